/*
 * Builds the list of texture names and turns a name into its picture by sending it to one of the
 * painter classes according to its prefix. textureNames() and texture() must agree: a name added
 * to the list needs a branch or a painter that knows it, since whatever matches no earlier test
 * goes to ScenePainter::draw(). The density-folder buttons take a separate path, where button()
 * redraws an icon at the pixel size its scale gives.
 */
#include "PictureCatalog.h"

#include "BadgePainter.h"
#include "CardPainter.h"
#include "EmoticonPainter.h"
#include "IconPainter.h"
#include "ScenePainter.h"
#include "WelcomePainter.h"

namespace {
// The names here have no prefix test in texture(), so they end in ScenePainter::draw(), which has
// to know their spelling.
const char *const OTHERS[] = {
    "avatar", "avatar_blocked", "avatar_default", "avatar300", "nha_tranh", "nha_ngoi", "biet_thu",
    "chieu_choi_action_button_bg", "chieu_choi_action_button_bg_disable", "chieu_choi_pot",
    "lucky_gift_item_100k", "lucky_gift_item_200k", "lucky_gift_item_500k", "lucky_gift_item_1m",
    "lucky_gift_item_2m", "lucky_gift_item_lost",
    "topup_bank_hopbao", "topup_bank_item_bg", "topup_bank_ruongbao", "topup_bank_tuibao", "topup_bank_tybao",
    "topup_bank_vibao", "topup_bank_xaubao", "topup_bg", "topup_btn_submit", "topup_customer_care",
    "topup_fanpage", "topup_logo_mobifone", "topup_logo_sms", "topup_logo_viettel", "topup_logo_vinaphone",
    "topup_selected_indicator", "topup_tab_active", "topup_tab_normal", "topup_title_bank",
    "bachthu_icon", "bachthu_bg", "bachthu_thap", "bachthu_thap_thang", "bachthu_thap_thua", "bachthu_cao",
    "bachthu_cao_thang", "bachthu_cao_thua", "bachthu_raise_focus", "bachthu_raise_normal", "bachthu_help",
    "bachthu_history", "bachthu_coin", "bachthu_1", "bachthu_2", "bachthu_3", "bachthu_4", "bachthu_5",
    "bachthu_6",
    "inbox_tab_all", "inbox_tab_all_active", "inbox_tab_coin", "inbox_tab_coin_active", "inbox_tab_cskh",
    "inbox_tab_cskh_active", "inbox_picker", "inbox_camera", "inbox_send_button",
    "letter", "user_dropdown", "setup_table_tab_bg", "timer_star",
};

constexpr int ICON_SIZE = 120;
constexpr int BADGE_SIZE = 96;
constexpr int EMOTICON_SIZE = 120;
// Base size of a density-folder button, in base units.
constexpr qreal BUTTON_BASE = 60;
} // namespace

QStringList PictureCatalog::textureNames()
{
    QStringList names;
    // The rank is padded to two digits, as in "card200_07_3", because texture() cuts it out by
    // fixed position.
    for (int rank = 1; rank <= 13; ++rank)
        for (int suit = 1; suit <= 4; ++suit)
            names << QStringLiteral("card200_%1_%2").arg(rank, 2, 10, QLatin1Char('0')).arg(suit);
    names << "card200_0_1" << "card200_0_2" << "card200_0_6";
    for (const QString &rank : BadgePainter::ranks())
        names << "cap_bac_" + rank;
    names << IconPainter::names() << EmoticonPainter::codes();
    for (const char *n : OTHERS)
        names << QString::fromLatin1(n);
    names << WelcomePainter::names();
    return names;
}

QImage PictureCatalog::texture(const QString &name)
{
    // Backs must be tested before faces, as "card200_0_1" also begins with "card200_". A padded
    // face such as "card200_01_1" does not match here.
    if (name.startsWith("card200_0_"))
        return CardPainter::back(name.mid(10).toInt());
    // In "card200_07_3" the rank is the two characters from 8, giving 7, and the suit is the one
    // at 11, giving 3.
    if (name.startsWith("card200_"))
        return CardPainter::face(name.mid(8, 2).toInt(), name.mid(11, 1).toInt());
    if (name.startsWith("cap_bac_"))
        return BadgePainter::badge(name.mid(8), BADGE_SIZE);
    if (name.startsWith("icon_"))
        return IconPainter::icon(name, ICON_SIZE);
    if (name.startsWith("smiley_"))
        return EmoticonPainter::emoticon(name, EMOTICON_SIZE);
    if (WelcomePainter::names().contains(name))
        return WelcomePainter::draw(name);
    return ScenePainter::draw(name);
}

QList<PictureCatalog::Density> PictureCatalog::densities()
{
    // One base unit in pixels near the top of each class's screen heights.
    return {{"mdpi", 0.94}, {"xmdpi", 1.13}, {"hdpi", 1.5}, {"xhdpi", 2.25}, {"xxhdpi", 3.0}, {"xxxhdpi", 4.0}};
}

QStringList PictureCatalog::buttonNames()
{
    QStringList names = IconPainter::names();
    names.removeAll("icon_button_bg");
    return names;
}

QImage PictureCatalog::button(const QString &name, qreal scale)
{
    // The size is rounded to whole pixels: 60 * 0.94 = 56.4 gives 56, and 60 * 1.13 = 67.8 gives
    // 68.
    return IconPainter::icon(name, qRound(BUTTON_BASE * scale));
}
