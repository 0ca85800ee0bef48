#pragma once

#include <QString>

// One chat emoticon: its code (also the texture name and the chat text), its
// two-digit number, its caption and whether the picker offers it.
class Emoticon
{
public:
    Emoticon(QString equivalent, QString name, QString description, bool addToGroup = true)
        : equivalent(std::move(equivalent)), name(std::move(name)), description(std::move(description)),
          addToGroup(addToGroup)
    {
    }

    QString equivalent;
    QString name;
    QString description;
    bool addToGroup;
};
