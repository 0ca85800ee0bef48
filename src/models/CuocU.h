#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The winner's categories of a winning hand, as the chooser keeps them in
// Match::cuocU: one entry "-" + text + ";" per chosen category, in the order
// each was last added. Pure text steps; the server does every scoring.
class CuocU
{
public:
    // One category of the chooser: toggles have a maximum of 0; a counter's
    // text holds "{0}" for its count.
    struct Category
    {
        QString control;
        QString text;
        int maximum = 0;

        bool isCounter() const { return maximum > 0; }
    };
    // The 22 categories, in the chooser's order.
    static const QList<Category> &categories();

    // The Ù of the entries: the one precomposed character.
    static constexpr char16_t U = u'\u00D9';

    // A counter's entry for a count: "{0}" gives "" for 1, "N " otherwise.
    static QString entryText(const Category &category, int count = 1);
    // The count after one tap: up by one, from the maximum back to 0.
    static int nextCount(int count, int maximum);

    // The choice with the entry added at the end, or its first occurrence taken out.
    static QString added(const QString &cuocU, const QString &entry);
    static QString removed(const QString &cuocU, const QString &entry);
    // A toggle's tap: off when chosen, else on.
    static QString toggled(const QString &cuocU, const QString &entry, bool wasChosen);
    // A counter's tap from oldCount to newCount: the old entry out, the new one at the end.
    static QString counted(const QString &cuocU, const Category &category, int oldCount, int newCount);

    // The entries' texts in order.
    static QStringList entries(const QString &cuocU);
    // The announcement: a blank, the entries holding Ù (all but the last
    // without it), then the others, joined by blanks; "" for no entry.
    static QString announcement(const QString &cuocU);
};
