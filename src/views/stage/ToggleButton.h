#pragma once

#include "views/stage/DisplayObject.h"

class Label;

// A caption beside a small indicator that shows a selected state; a click
// acts through press(). Disabled, it is dimmed and takes no clicks.
class ToggleButton : public DisplayObject
{
    Q_OBJECT
public:
    explicit ToggleButton(const QString &caption = QString());

    void setLabel(const QString &caption);
    QString label() const;
    void setFontSize(qreal px);
    qreal fontSize() const;
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    Label *captionLabel() const { return m_caption; }

    QSizeF measure() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void changed(bool selected);

protected:
    static constexpr qreal kIndicator = 18;
    static constexpr qreal kDisabledAlpha = 0.45;

    virtual void press() = 0;
    // Called once the state changed, before `changed` goes out.
    virtual void selectionChanged() {}
    virtual void paintIndicator(QPainter *painter, const QRectF &box) const = 0;
    bool drawsContent() const override { return true; }
    void layoutChildren() override;
    bool layoutJoined(DisplayObject *) override { return false; }
    bool layoutLeft(DisplayObject *) override { return false; }
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    Label *m_caption = nullptr;
    bool m_selected = false;
};
