#pragma once

#include "components/PeopleRow.h"

#include <QJsonValue>

class Label;
class PushButton;

// One player in the people search and in the friend requests: avatar, name,
// level, the mutual line, and the friend-state button that walks through
// the states (a request, its withdrawal, accepting a received one, ending a
// friendship), with a delete button while a received request waits. A tap on
// the row outside its buttons opens the player's profile.
class PersonItem : public PeopleRow
{
    Q_OBJECT
public:
    static constexpr qreal HEIGHT = 68;
    static constexpr qreal AVATAR_SIZE = 44;
    static constexpr qreal BUTTON_WIDTH = 60;
    static constexpr qreal WIDE_BUTTON_WIDTH = 80;
    static constexpr qreal BUTTON_HEIGHT = 24;

    // width in pixels.
    explicit PersonItem(qreal width);

    // The action the friend-state button sends next: "make", "cancel" or "un".
    QString friendAction = QStringLiteral("make");

    // Fills the row from a PersonRow.
    void bindData(const QJsonObject &person);
    // The friend-state button from a FriendState (or from nothing).
    void updateActionButton(const QJsonValue &state);

    void actionButton_clickHandler();
    void actionButtonDelete_clickHandler();
    // Asks the service; the button follows the answer.
    void performAction(const QString &action);

    Label *nameLabel() const { return m_name; }
    Label *levelLabel() const { return m_level; }
    Label *mutualLabel() const { return m_mutual; }
    PushButton *actionButton() const { return m_action; }
    // In the row only while a received request waits.
    PushButton *actionButtonDelete() const { return m_delete; }
    bool hasDeleteButton() const;

    // The mutual line: mutual friends, then hands played together.
    static QString mutualText(const QJsonObject &person);

private:
    void confirm(const QString &question, const QString &action);

    Label *m_name = nullptr;
    Label *m_level = nullptr;
    Label *m_mutual = nullptr;
    PushButton *m_action = nullptr;
    PushButton *m_delete = nullptr;
};
