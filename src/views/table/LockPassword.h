#pragma once

#include <QString>

// The table's lock password in the house rules (ti.ls, ti.lp). Whoever
// offers to lock an unlocked table draws a new one first; a locked table
// keeps the one it has.
class LockPassword
{
public:
    // 1000 and a whole number drawn evenly below 9000: always four digits.
    static QString draw();
    // ti.ls is 1.
    static bool isLocked();
    // ti.lp as text.
    static QString current();
    // On an unlocked table a newly drawn password replaces ti.lp; the
    // password the table now offers.
    static QString renew();
};
