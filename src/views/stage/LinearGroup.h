#pragma once

#include "views/stage/Group.h"

// A row or a column: children one after the other with a gap, inside
// paddings, aligned across ("justify" stretches them to the full breadth).
class LinearGroup : public Group
{
    Q_OBJECT
  public:
    enum class Direction { Vertical, Horizontal };
    explicit LinearGroup(Direction direction);

    void setGap(qreal gap);
    qreal gap() const { return m_gap; }
    void setPadding(qreal all);
    void setPaddingLeft(qreal v);
    void setPaddingRight(qreal v);
    void setPaddingTop(qreal v);
    void setPaddingBottom(qreal v);
    qreal paddingLeft() const { return m_padL; }
    qreal paddingRight() const { return m_padR; }
    qreal paddingTop() const { return m_padT; }
    qreal paddingBottom() const { return m_padB; }
    // "left", "center", "right", "justify"
    void setHorizontalAlign(const QString &align);
    // "top", "middle", "bottom", "justify"
    void setVerticalAlign(const QString &align);

    QSizeF measure() const override;

  protected:
    void layoutChildren() override;
    // A child added at the end goes after the last one where nothing else moves.
    bool layoutJoined(DisplayObject *child) override;
    bool layoutLeft(DisplayObject *) override { return false; }

  private:
    QList<DisplayObject *> laidOut() const;
    bool stretches(const DisplayObject *child) const;
    // The breadth the row gives a child inside an inner breadth: all of it
    // when justified, its share when it has one, else none.
    std::optional<qreal> givenBreadth(const DisplayObject *child, qreal inner) const;
    // Where a child starts across the row, by the row's alignment.
    qreal acrossStart(const DisplayObject *child, qreal inner) const;
    Direction m_dir;
    qreal m_gap = 6;
    qreal m_padL = 0, m_padR = 0, m_padT = 0, m_padB = 0;
    QString m_hAlign = QStringLiteral("left");
    QString m_vAlign = QStringLiteral("top");
    // Of the children at the last measure: how many, their sizes along and
    // across, the highest z, and how many take a share of the breadth.
    mutable int m_count = 0;
    mutable qreal m_along = 0;
    mutable qreal m_across = 0;
    mutable qreal m_topZ = 0;
    mutable int m_shares = 0;
};
