#pragma once

#include "views/stage/HGroup.h"

#include <QJsonObject>

class Box;
class Label;
class Picture;

// One row of the inbox panel: the player's own messages on the right (a
// picture sent with it, the text on light grey, the player's avatar), the
// operator's on the left (the icon of its kind, the picture of a link, the
// text on blue). A row with a picture to load stays empty until the picture
// has come or failed.
class InboxItem : public HGroup
{
    Q_OBJECT
public:
    static constexpr qreal OWN_PICTURE_HEIGHT = 26;
    static constexpr qreal LINK_PICTURE_HEIGHT = 46;
    static constexpr qreal AVATAR_SIZE = 26;
    static constexpr qreal ICON_SIZE = 20;
    static constexpr qreal FONT_SIZE = 13;
    static constexpr quint32 OWN_BOX = 0xDFDEE2;
    static constexpr quint32 OPERATOR_BOX = 0x2589D6;
    static inline const QString PICTURE_FAILED = QStringLiteral("Ảnh không tải được");
    static inline const QString LINK_TEXT = QStringLiteral("Liên kết trang web");

    // columnWidth in pixels.
    InboxItem(const QJsonObject &item, qreal columnWidth);

    const QJsonObject item;
    // Written by the player (from 1).
    bool isOwn() const { return m_own; }
    // The row's parts once built; null while a picture is awaited or when
    // the row has none.
    Label *textLabel() const { return m_text; }
    Box *textBox() const { return m_box; }
    Picture *picture() const { return m_picture; }
    Picture *avatar() const { return m_avatar; }
    Picture *icon() const { return m_icon; }
    // The picture has come or failed (at once for rows without one).
    bool isComplete() const { return m_complete; }

    // The message, " - " and the time; the time alone for an empty message.
    static QString textOf(const QJsonObject &item);
    // "icon_cskh_coin", "icon_cskh_avatar" or "" by the operator item's type.
    static QString iconOf(const QJsonObject &item);

signals:
    void completed();

private:
    void buildOwn(const QString &text);
    void buildOperator(const QString &text);
    void addTextBox(const QString &text, bool underline);
    void addPicture(const QByteArray &bytes, qreal baseHeight, const QString &address);
    void addIcon();
    void complete();

    const qreal m_columnWidth;
    const bool m_own;
    qreal m_sideWidth = 0;
    Label *m_text = nullptr;
    Box *m_box = nullptr;
    Picture *m_picture = nullptr;
    Picture *m_avatar = nullptr;
    Picture *m_icon = nullptr;
    bool m_complete = false;
};
