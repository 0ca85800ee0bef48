#pragma once

#include "CPopUp.h"

#include <QList>

// The pop-ups of type T on the pop-up stack, lowest first.
template <class T> QList<T *> popUpsOf()
{
    QList<T *> out;
    for (const auto &p : CPopUp::childList)
        if (auto *t = qobject_cast<T *>(p.data()))
            out << t;
    return out;
}
