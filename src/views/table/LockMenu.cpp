#include "views/table/LockMenu.h"

#include "Assets.h"
#include "CData.h"
#include "V.h"
#include "components/MenuItem.h"
#include "socket/EventBodies.h"
#include "socket/ServerLink.h"
#include "support/JsonRead.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/VGroup.h"

#include <QRandomGenerator>
#include <cmath>

namespace {
QJsonObject rules()
{
    return CData::objTableInfo.value(QLatin1String("ti")).toObject();
}

bool isLocked()
{
    return JsonRead::integer(rules().value(QLatin1String("ls"))) == 1;
}

} // namespace

QString LockMenu::drawPassword()
{
    return QString::number(1000 + int(std::floor(QRandomGenerator::global()->generateDouble() * 9000)));
}

LockMenu::LockMenu(DisplayObject *parent) : OverlayMenu(parent)
{
    const qreal r = CData::ratio;
    addBackdrop(0x391301, 0.3);
    DisplayObject *box = addPanel(150, 70, 500);
    box->setHitWholeBox(true);
    box->addChild(newRect(0xD5D8DE, 0x391301, 2, 0, 0, 0, 0, 0, 0));
    auto *list = new VGroup;
    list->setGap(0);
    list->setPadding(4 * r);
    list->setHorizontalAlign(QStringLiteral("justify"));
    list->setLeft(0);
    list->setRight(0);
    box->addChild(list);

    const bool locked = isLocked();
    header = newLabel2(QStringLiteral("    ") +
                           (locked ? QStringLiteral("Chiếu đang khóa") : QStringLiteral("Chiếu không khóa")),
                       40, 24, QStringLiteral("bold"), 0x0000FF);
    list->addChild(header);
    // Each opening on an unlocked table draws the password the items offer.
    if (!locked) {
        QJsonObject ti = rules();
        ti.insert(QStringLiteral("lp"), drawPassword());
        CData::objTableInfo.insert(QStringLiteral("ti"), ti);
    }
    const QString password = JsonRead::text(rules().value(QLatin1String("lp")));
    lockItem = locked ? MenuItem::withIcon(QStringLiteral("icon_lock_open"), QStringLiteral("Mở khóa chiếu"))
                      : MenuItem::withIcon(QStringLiteral("icon_lock"),
                                           QStringLiteral("Khóa chiếu với mật khẩu: ") + password);
    lockItem->onClick([this] { lock_clickHandler(); }, this);
    list->addChild(lockItem);
    const bool playsPot = JsonRead::integer(rules().value(QLatin1String("ps"))) == 0;
    const double pot =
        CData::models.match.currentMatchObj
            ? JsonRead::number(CData::models.match.currentMatchObj->value(QLatin1String("pv"))).value_or(0)
            : 0;
    if (!locked && playsPot && pot > 0) {
        lockPotItem =
            MenuItem::withIcon(QStringLiteral("icon_lock"), QStringLiteral("Khóa GÀ với mật khẩu: ") + password);
        lockPotItem->onClick([this] { lockPot_clickHandler(); }, this);
        list->addChild(lockPotItem);
    }
    box->setHeight(list->height());
    connect(list, &DisplayObject::resized, box, [box, list] { box->setHeight(list->height()); });
}

void LockMenu::lock_clickHandler()
{
    const QJsonValue tid = CData::objTableInfo.value(QLatin1String("id"));
    V::showLoadingDialog();
    if (isLocked())
        ServerLink::send(EventBodies::unlockTable(tid, CData::lox()));
    else
        ServerLink::send(EventBodies::lockTable(tid, rules().value(QLatin1String("lp")), CData::lox()));
    closeThis();
}

void LockMenu::lockPot_clickHandler()
{
    if (!isLocked()) {
        V::showLoadingDialog();
        ServerLink::send(EventBodies::lockPot(CData::objTableInfo.value(QLatin1String("id")),
                                              rules().value(QLatin1String("lp")), CData::lox()));
    }
    closeThis();
}
