#pragma once

// A table on a 1280 x 720 stage, for the table's benchmarks: the player u1 at
// table t7, both clocks manual.

#include "BenchScreen.h"

#include "CData.h"
#include "views/stage/Group.h"
#include "views/stage/Stage.h"
#include "views/table/Table.h"

#include <QApplication>
#include <QJsonObject>

struct BenchTableSession
{
    BenchTableSession()
    {
        benchScreen();
        CData::userHandshakeData = {{"uid", "u1"}, {"uname", "Tester"}, {"cc", 125000}};
        CData::objTableInfo = {{"id", "t7"},
                               {"first", false},
                               {"t", QJsonObject{{"pv", 0}, {"pt", "15"}}},
                               {"ti", QJsonObject{{"cc", 1000}, {"ps", 0}, {"ls", 0}}}};
        manualClocks(true);
    }
};

struct BenchTable : BenchTableSession
{
    Stage stage;
    Table *table = nullptr;

    BenchTable()
    {
        stage.resize(BENCH_WIDTH, BENCH_HEIGHT);
        stage.show();
        table = new Table;
        stage.appRoot()->addChild(table);
        QApplication::processEvents();
    }
};
