/*
 * Builds one fixed-size row from a friend entry and writes its ticks to the shared list. The row
 * keeps its index, not the entry, so that index must go on matching the entry's place in
 * CData::invitableList.
 */
#include "skins/InvitableFriendItem.h"

#include "Assets.h"
#include "CData.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/base/BasicGroup.h"
#include "views/stage/Box.h"
#include "views/stage/CheckBox.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

#include <QJsonArray>

namespace {
constexpr qreal kPicture = 32;
constexpr qreal kBox = 24;
} // namespace

InvitableFriendItem::InvitableFriendItem(qreal width, int index, const QJsonObject &entry) : m_index(index)
{
    // The window has a fixed size: nothing here is scaled.
    setSize(width, HEIGHT);
    m_picture = new Picture;
    m_picture->setSource(Assets::getTexture(QStringLiteral("avatar")));
    m_picture->setSize(kPicture, kPicture);
    m_picture->setPos(4, (HEIGHT - kPicture) / 2);
    addChild(m_picture);
    const QString url = JsonRead::text(entry.value(QLatin1String("a")));
    if (!url.isEmpty())
        Assets::ImageLoaderWithUrl1(url, m_picture);

    m_name = new Label;
    m_name->setText(JsonRead::text(entry.value(QLatin1String("n"))));
    m_name->setFontSize(14);
    m_name->setColor(0x000000);
    m_name->setMaxDisplayedLines(1);
    m_name->setVerticalAlign(QStringLiteral("middle"));
    m_name->setPos(4 + kPicture + 8, 0);
    // The name gets what picture and box leave: at width 300 it starts at 44 and is 300 - 44 - 24
    // - 12 = 220 wide, ending at 264, 6 short of the box at 270.
    m_name->setSize(width - (4 + kPicture + 8) - kBox - 12, HEIGHT);
    addChild(m_name);

    m_checkBox = new CheckBox;
    m_checkBox->setSelected(JsonTruth::isTruthy(entry.value(QLatin1String("s"))));
    m_checkBox->setPos(width - kBox - 6, (HEIGHT - kBox) / 2);
    addChild(m_checkBox);
    connect(m_checkBox, &CheckBox::changed, this, [this](bool ticked) {
        // Qt's JSON types are values, so the changed entry must go back into the array and the
        // array back into CData; an index outside the list changes nothing.
        QJsonArray list = CData::invitableList.toArray();
        if (m_index < 0 || m_index >= list.size())
            return;
        QJsonObject e = list.at(m_index).toObject();
        e.insert(QStringLiteral("s"), ticked);
        list.replace(m_index, e);
        CData::invitableList = list;
    });

    auto *line = new Box;
    line->setFillColor(0xC9BFB5);
    line->setSize(width - 8, 1);
    line->setPos(4, HEIGHT - 1);
    addChild(line);
}
