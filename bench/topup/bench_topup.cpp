// The top-up screen over the lobby, offscreen at 1280x720: from the top-up
// icon's tap to the first frame of the first tab with its provider tiles
// painted, and from a tab's press to its frame painted (the card, SMS and
// store tabs in turn), each the median of 20. Goals: the first tab under
// 100 ms, a tab change under 30 ms. Exits 1 when one is missed.
#include "../support/BenchFigures.h"
#include "../support/BenchScreen.h"
#include "HubFixture.h"

#include "Device.h"
#include "topup/TopupTabbedView.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <cstdio>

namespace {
QJsonObject payment()
{
    QJsonArray cards, products, amounts;
    for (const char *n : {"topup_logo_viettel", "topup_logo_mobifone", "topup_logo_vinaphone"})
        cards.append(QJsonObject{{"l", n}, {"n", n}});
    for (int i = 0; i < 3; ++i)
        amounts.append(QJsonObject{{"title", "10.000 đ"},
                                   {"sms", "KD NAP10 {account_code}"},
                                   {"target", "8779"},
                                   {"real_target", "8779"},
                                   {"real_body", "KD NAP10 {account_code}"}});
    for (const char *p : {"topup_bank_tuibao", "topup_bank_vibao", "topup_bank_xaubao", "topup_bank_hopbao",
                          "topup_bank_ruongbao", "topup_bank_tybao"})
        products.append(QJsonObject{{"id", p}, {"coin", "20.000 Bảo"}, {"cost", "22.000 đ"}, {"image_url", p}});
    const QJsonObject card{
        {"show", true},   {"title", "Thẻ cào"},          {"seri_required", true},
        {"cards", cards}, {"instruct", "Chọn nhà mạng"}, {"card_bonus", "Thẻ cào: 10.000 đ = 10.000 Bảo"}};
    return {{"card", card},
            {"card_manual", QJsonObject{{"show", false}}},
            {"sms", true},
            {"sms_providers", QJsonArray{QJsonObject{{"l", "topup_logo_viettel"}, {"n", "VTT"}, {"amounts", amounts}}}},
            {"android", products}};
}
} // namespace

int main(int argc, char **argv)
{
    benchPlatform();
    QApplication app(argc, argv);
    HubFixture f;
    benchScreen(f.app.get());
    Device::setManufacturer(QStringLiteral("Android 13"));
    f.makeHub();
    f.acceptHandshake({{"cc", 1500000}, {"account_code", "KD12AB"}});
    f.showLobby();
    f.settle(3000);
    Config::PAYMENT = payment();
    Config::REMOTE_CONFIG = {{"vip_enable", true}, {"show_fan_page", true}};

    Figures opens, changes;
    const QString states[] = {TopupTabbedView::STATE_SMS, TopupTabbedView::STATE_BANK, TopupTabbedView::STATE_CARD};
    for (int run = 0; run < 20; ++run) {
        QElapsedTimer t;
        t.start();
        auto *view = new TopupTabbedView;
        CPopUp::addAndShowPopUp(view);
        QCoreApplication::processEvents();
        f.app->viewport()->repaint();
        opens.add(t.nsecsElapsed() / 1e6);
        if (view->currentState() != TopupTabbedView::STATE_CARD || view->cardTiles.size() != 3) {
            std::fprintf(stderr, "bench_topup: the first tab did not show its tiles\n");
            return 1;
        }
        for (const QString &state : states) {
            t.restart();
            view->setCurrentState(state);
            f.app->viewport()->repaint();
            changes.add(t.nsecsElapsed() / 1e6);
        }
        if (view->bankTileCount != 6) {
            std::fprintf(stderr, "bench_topup: the store tab did not show its tiles\n");
            return 1;
        }
        CPopUp::removeAllPopUp();
        f.settle(0);
    }
    opens.print("icon tap to the first tab painted", 100);
    changes.print("tab change painted", 30);
    return benchExitStatus();
}
