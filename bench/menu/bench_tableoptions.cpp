// The table's options, offscreen at 1280 x 720, at a table of the hub on a
// fake link: from a pushed "table info" (decoded by the link, handled by the
// hub) to the house-rule form's first painted frame, and from a tap on the
// menu icon to the table menu's first frame (drawn as its fade ends).
// Median, best and worst of 20 runs (argument: the number of runs). Goals
// (medians): the form under 30 ms, the menu under 16 ms. Exits 1 when one is
// missed.
#include "../support/BenchFigures.h"
#include "../support/BenchScreen.h"
#include "TableHub.h"

#include "views/menu/DovoTableSetup.h"
#include "views/menu/TableMenu.h"
#include "views/stage/Stage.h"
#include "views/stage/Tween.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    benchPlatform();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    Figures form, menu;
    {
        TableHub f;
        f.app->resize(1280, 720);
        CData::screenWidth = 1280;
        CData::screenHeight = 720;
        CData::ratio = CData::ratioDistance();
        f.enterTable();
        CPopUp::removeAllPopUp();
        QWidget *view = Stage::instance()->viewport();
        const QJsonObject rules{{"cc", 1000}, {"bet_range", QJsonArray{500, 1000, 2000, 5000, 10000, 20000}},
                                {"cac", 9},   {"tgud", 1},
                                {"utron", 0}, {"uthong", 1},
                                {"ukhan", 0}, {"umau", 1},
                                {"ps", 0},    {"ptt", 1},
                                {"bamt", 1},  {"ls", 0},
                                {"lp", ""},   {"ed", true},
                                {"pv", 0}};
        for (int run = -3; run < runs; ++run) {
            QElapsedTimer t;
            t.start();
            f.push("table info", rules);
            view->repaint();
            const double took = t.nsecsElapsed() / 1e6;
            if (!qobject_cast<DovoTableSetup *>(CPopUp::topPopUp())) {
                std::fprintf(stderr, "no form\n");
                return 1;
            }
            if (run >= 0)
                form.add(took);
            CPopUp::removeAllPopUp();
            f.settle();
        }
        for (int run = -3; run < runs; ++run) {
            QElapsedTimer t;
            t.start();
            V::tableView->showTableMenu_clickHandler();
            TableMenu *m = V::tableView->tableMenu;
            Tween::stopAll(m->panelItem());
            m->panelItem()->setAlpha(1);
            view->repaint();
            const double took = t.nsecsElapsed() / 1e6;
            if (run >= 0)
                menu.add(took);
            m->closeThis();
            f.settle(OverlayMenu::FADE_MS + 40);
        }
    }
    form.print("pushed \"table info\" to the house-rule form's first frame", 30);
    menu.print("menu tap to the table menu's first frame", 16);
    return benchExitStatus();
}
