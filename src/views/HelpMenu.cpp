/*
 * Builds a drop-down menu of five guide pages, announcements, an error report and a fan page
 * entry. The constructor creates the entries and binds each to its handler; initialize() sets the
 * panel's size and position and removes the fan page entry if the remote configuration does not
 * allow it. The guide handlers all end in openGuide(), which shows a web page in a pop-up, while
 * announcements and the error report take the menu away first.
 */
#include "views/HelpMenu.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "Config.h"
#include "Language.h"
#include "components/MenuItem.h"
#include "components/TextMenuItem.h"
#include "views/Dialog.h"
#include "views/WebDialog.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Tween.h"
#include "views/stage/VGroup.h"


namespace {

// Both strings are UTF-8 and go through QString::fromUtf8 at use. The path is appended directly to
// the domain address, hence its leading slash.
struct Guide
{
    const char *caption;
    const char *path;
};
// The order is fixed in three places: this table, guideHandlers in the constructor, and the index
// in each handler. Entry 3, for example, gets its caption here, calls tinhDiem_clickHandler() and
// opens kGuides[3].path.
const Guide kGuides[] = {
    {"Nhập môn", "/html/nhap_mon.html"},   {"Cách chơi", "/html/cach_choi.html"}, {"Luật chơi", "/html/luat_choi.html"},
    {"Tính điểm", "/html/tinh_diem.html"}, {"Gà", "/html/ga.html"},
};

} // namespace

HelpMenu::HelpMenu()
{
    backdrop = addBackdrop(0x000000, 0.2);

    groupMenu = new Group;
    setPanel(groupMenu);
    auto *panel = newRect(0xD5D8DE, 0x391301, 2, 8, 8, 0, 0, 0, 0);
    groupMenu->addChild(panel);
    m_list = new VGroup;
    m_list->setGap(0);
    m_list->setPadding(4 * CData::ratio);
    m_list->setHorizontalAlign(QStringLiteral("justify"));
    m_list->setLeft(0);
    m_list->setRight(0);
    m_list->setTop(0);
    groupMenu->addChild(m_list);
    // Touches on the panel stay on the panel.
    groupMenu->setHitWholeBox(true);
    addChild(groupMenu);

    using Handler = void (HelpMenu::*)();
    const Handler guideHandlers[] = {&HelpMenu::nhapMon_clickHandler, &HelpMenu::cachChoi_clickHandler,
                                     &HelpMenu::luatChoi_clickHandler, &HelpMenu::tinhDiem_clickHandler,
                                     &HelpMenu::ga_clickHandler};
    // The bound matches the five entries of kGuides and guideHandlers; a new guide has to be added
    // to both and counted here.
    for (int i = 0; i < 5; ++i) {
        auto *item = new TextMenuItem;
        item->setTitle(QString::fromUtf8(kGuides[i].caption));
        // Copied for the lambda to capture by value, because the array is local and gone once the
        // constructor returns.
        const Handler h = guideHandlers[i];
        item->onClick([this, h] { (this->*h)(); }, this);
        guideItems << item;
        m_list->addChild(item);
    }
    menuAnnouncements = MenuItem::withIcon(QStringLiteral("icon_notify"), QStringLiteral("Thông báo"));
    menuAnnouncements->onClick([this] { announcements_clickHandler(); }, this);
    m_list->addChild(menuAnnouncements);
    menuReportError = MenuItem::withIcon(QStringLiteral("icon_report_error"), QStringLiteral("Báo lỗi"));
    menuReportError->onClick([this] { reportError_clickHandler(); }, this);
    m_list->addChild(menuReportError);

    groupOnline = new VGroup;
    groupOnline->setGap(0);
    groupOnline->setHorizontalAlign(QStringLiteral("justify"));
    menuFanPage = MenuItem::withIcon(QStringLiteral("icon_cskh"), QString());
    menuFanPage->setUseSeperator(false);
    menuFanPage->onClick([this] { fanPage_clickHandler(); }, this);
    groupOnline->addChild(menuFanPage);
    m_list->addChild(groupOnline);
}

void HelpMenu::initialize()
{
    const qreal r = CData::ratio;
    groupMenu->setWidth(CData::screenWidth * 0.5);
    groupMenu->setTop(50 * r);
    groupMenu->setRight(10 * r);
    groupOnline->setPaddingLeft(50 * r);
    // Must come before the check below, which may delete the entry and null its pointer.
    menuFanPage->setTitle(QStringLiteral("Hỗ trợ FB: ") + Language::APP_FB_PAGE_NAME);
    const QJsonValue fanPage = Config::REMOTE_CONFIG.value(QStringLiteral("show_fan_page"));
    // toBool() yields false for a missing key and for a value that is not a JSON boolean, so the
    // entry needs an explicit true.
    if (!fanPage.toBool()) {
        // The entry goes before the group that holds it, and each is detached before it is
        // deleted. With groupOnline null, entries() matches no child against it.
        groupOnline->removeChild(menuFanPage);
        delete menuFanPage;
        menuFanPage = nullptr;
        m_list->removeChild(groupOnline);
        delete groupOnline;
        groupOnline = nullptr;
    }
}

QList<DisplayObject *> HelpMenu::entries() const
{
    // Replaces the nested group by its children, so callers see a flat list: eight entries with
    // the fan page, seven without.
    QList<DisplayObject *> out;
    for (DisplayObject *d : m_list->displayChildren()) {
        if (d == groupOnline) {
            out << groupOnline->displayChildren();
            continue;
        }
        out << d;
    }
    return out;
}

void HelpMenu::unhook()
{
    // A closing menu takes no more touches on its entries.
    m_list->setMouseChildren(false);
}

void HelpMenu::openGuide(const QString &path)
{
    auto *d = new WebDialog;
    d->setCurrentState(QStringLiteral("state_information"));
    d->setTitle(QStringLiteral("Hướng dẫn"));
    d->setUrl(Language::APP_DOMAIN_URL + path);
    CPopUp::addAndShowPopUp(d);
}

void HelpMenu::nhapMon_clickHandler()
{
    openGuide(QString::fromUtf8(kGuides[0].path));
}

void HelpMenu::cachChoi_clickHandler()
{
    openGuide(QString::fromUtf8(kGuides[1].path));
}

void HelpMenu::luatChoi_clickHandler()
{
    openGuide(QString::fromUtf8(kGuides[2].path));
}

void HelpMenu::tinhDiem_clickHandler()
{
    openGuide(QString::fromUtf8(kGuides[3].path));
}

void HelpMenu::ga_clickHandler()
{
    openGuide(QString::fromUtf8(kGuides[4].path));
}

void HelpMenu::announcements_clickHandler()
{
    closeThis();
    // Both hooks are tested before either is called, since calling an empty std::function throws.
    // If the maker returns null, the player still gets the message below.
    if (announcementsDue && makeAnnouncements && announcementsDue()) {
        if (DisplayObject *a = makeAnnouncements()) {
            CPopUp::addAndShowPopUp(a);
            return;
        }
    }
    Dialog::showInfoDialog(nullptr, QStringLiteral("Hiện không có thông báo nào, quý khách vui lòng thử lại sau"));
}

void HelpMenu::reportError_clickHandler()
{
    // Once the menu has left its parent, a second click does nothing.
    if (!parentElement || !parentElement->containsChild(this))
        return;
    Tween::stopAll(groupMenu);
    parentElement->removeChild(this);
    // Raised after the removal, so a listener finds the menu already out of its parent.
    dispatchEvent(QStringLiteral("reportError"));
    leaveNow();
}

void HelpMenu::fanPage_clickHandler()
{
    Common::callFanPage();
}
