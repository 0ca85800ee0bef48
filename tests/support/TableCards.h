#pragma once

#include "StageTest.h"

#include "V.h"
#include "views/table/OpenCardGroup.h"
#include "views/table/Table.h"

// The player's hand on the table shown, and presses on it through a window.
struct TableCards
{
    static QStringList handIds()
    {
        QStringList out;
        for (OpenCardGroup *c : V::tableView->myCards())
            out << c->cardId;
        return out;
    }
    static OpenCardGroup *handCard(const QString &id)
    {
        for (OpenCardGroup *c : V::tableView->myCards())
            if (c->cardId == id)
                return c;
        return nullptr;
    }
    // A press on a card of the hand, on its strip that the next card leaves free.
    static void pressCard(Stage *window, const QString &id)
    {
        OpenCardGroup *card = handCard(id);
        QVERIFY2(card, qPrintable(id));
        clickItem(window, card, QPointF(8, card->height() / 2));
    }
};
