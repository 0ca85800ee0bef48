#include "tournament/TournamentMenuItem.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "components/FixedSizeLabel.h"
#include "tournament/TournamentInfo.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

#include <algorithm>

TournamentMenuItem::TournamentMenuItem(qreal width)
{
    const qreal r = CData::ratio;
    setSize(width, BASE_HEIGHT * r);
    setHitWholeBox(true);
    setButtonMode(true);
    setPressFade(true);

    bg = newRect(0xF2B705, 0, 0, 6, 6, 2, 2, 2, 2, 0.35);
    bg->setMouseEnabled(false);
    bg->setVisible(false);
    addChild(bg);

    imageAvatar = newImage(Assets::getTexture(QStringLiteral("icon_top_0")), 40, 40);
    imageAvatar->setPos(6 * r, 5 * r);
    imageAvatar->setMouseEnabled(false);
    addChild(imageAvatar);

    const qreal textLeft = 54 * r;
    const qreal sideWidth = 120 * r;
    const qreal mainWidth = std::max<qreal>(0, width - textLeft - sideWidth - 8 * r);
    auto label = [&](qreal baseLeft, qreal baseTop, qreal labelWidth, qreal baseFont, const QString &weight,
                     quint32 color, const QString &align) {
        auto *l = new FixedSizeLabel;
        l->setSize(labelWidth, 22 * r);
        l->setPos(baseLeft, baseTop * r);
        l->setFontSize(baseFont * r);
        l->setFontWeight(weight);
        l->setColor(color);
        l->setVerticalAlign(QStringLiteral("middle"));
        l->setTextAlign(align);
        l->setMaxDisplayedLines(1);
        l->setMouseEnabled(false);
        addChild(l);
        return l;
    };
    const qreal sideLeft = width - sideWidth - 8 * r;
    labelName = label(textLeft, 3, mainWidth, 15, QStringLiteral("bold"), 0xFFFFFF, QStringLiteral("left"));
    labelTime = label(textLeft, 25, mainWidth, 12, QStringLiteral("normal"), 0xE6D5C3, QStringLiteral("left"));
    labelPeople = label(sideLeft, 3, sideWidth, 12, QStringLiteral("normal"), 0xFFFFFF, QStringLiteral("right"));
    labelBuyIn = label(sideLeft, 25, sideWidth, 12, QStringLiteral("bold"), 0xFFD54A, QStringLiteral("right"));

    m_separator = newHairline(0xFFFFFF, 0, 6 * r);
    m_separator->setMouseEnabled(false);
    addChild(m_separator);

    onClick([this] { openInfo(); }, this);
}

QString TournamentMenuItem::buyInText(qint64 fee)
{
    if (fee == 0)
        return QStringLiteral("Miễn phí");
    return QStringLiteral("Phí: ") + Common::formatVND(QString::number(fee)) + QStringLiteral(" bảo");
}

void TournamentMenuItem::bindData(const TournamentRecord &record, bool highlightAllowed)
{
    info = record;
    // Four new texts, one layout of the row.
    changeChildren([&] {
        labelName->setText(record.n);
        labelTime->setText(record.ts == TournamentRecord::Finished ? record.et : record.st);
        labelPeople->setText(QStringLiteral("Tham gia: ") + QString::number(record.cp));
        labelBuyIn->setText(buyInText(record.rc));
    });
    m_highlighted = highlightAllowed && record.isRegister == 1;
    bg->setVisible(m_highlighted);
}

void TournamentMenuItem::setUseSeperator(bool on)
{
    m_useSeperator = on;
    m_separator->setVisible(on);
}

void TournamentMenuItem::openInfo()
{
    auto *detail = new TournamentInfo;
    detail->bindData(info);
    CPopUp::addAndShowPopUp(detail);
}
