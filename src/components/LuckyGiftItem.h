#pragma once

#include "views/base/BasicGroup.h"

class Box;
class Picture;

// One cell of the lucky-gift wheel: the reward's picture inside a frame
// whose width marks the lit cell.
class LuckyGiftItem : public BasicGroup
{
    Q_OBJECT
public:
    static constexpr qreal BASE_SIZE = 62;
    static constexpr qreal INSET = 4;
    static constexpr quint32 FRAME_COLOUR = 0xFFD700;
    static inline const QString PICTURE_PREFIX = QStringLiteral("lucky_gift_item_");

    // A reward name without a picture of the app leaves the cell blank.
    explicit LuckyGiftItem(const QString &name = {});

    void setLit(bool lit);
    bool isLit() const { return m_lit; }
    QString rewardName() const { return m_name; }
    // The frame's colour and width.
    quint32 strokeColor() const;
    qreal strokeWeight() const;

    Picture *picture = nullptr;
    Box *frame = nullptr;

private:
    QString m_name;
    bool m_lit = false;
};
