#pragma once

#include "views/stage/HGroup.h"

#include <QString>

class Label;
class Picture;

// One line of the friend notices at the table: an icon that answers the
// notice in one tap (invite the friend, or accept the friend's invitation)
// and the notice text, outlined. The key names the friend the line was made
// for and never changes; a later notice may reuse the line for another
// friend. The icon answers until it is tapped once.
class FriendNotice : public HGroup
{
    Q_OBJECT
public:
    enum class Kind { Invite, Accept };

    static constexpr qreal ICON_SIZE = 30;
    static constexpr qreal TEXT_WIDTH = 200;
    static constexpr int TEXT_LINES = 4;

    explicit FriendNotice(const QString &key);

    const QString key;
    // Sets the icon's picture, answer and friend and the text; an icon
    // already tapped stays hidden.
    void setNotice(const QString &picture, Kind kind, const QString &accountId, const QString &text);

    Kind kind() const { return m_kind; }
    QString accountId() const { return m_accountId; }
    QString pictureName() const { return m_pictureName; }
    bool isAnswered() const { return m_answered; }
    Picture *icon() const { return m_icon; }
    Label *label() const { return m_label; }

signals:
    // The icon was tapped, once.
    void answered(FriendNotice::Kind kind, const QString &accountId);

private:
    void iconTapped();

    Picture *m_icon = nullptr;
    Label *m_label = nullptr;
    Kind m_kind = Kind::Invite;
    QString m_accountId;
    QString m_pictureName;
    bool m_answered = false;
};
