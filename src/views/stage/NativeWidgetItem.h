#pragma once

#include "views/stage/DisplayObject.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

// The stand-in of a native widget. The widget itself is a real widget lying
// over the view at the stand-in's place, above everything the stage draws,
// shown while the stand-in is visible on a stage. Freezing hides the widget
// and draws a still picture of it in its place, so that something drawn on
// the stage can cover it; unfreezing brings the widget back.
class NativeWidgetItem : public DisplayObject
{
    Q_OBJECT
  public:
    // Takes ownership of the widget.
    explicit NativeWidgetItem(QWidget *widget);
    ~NativeWidgetItem() override;

    QWidget *widget() const { return m_widget.data(); }
    void freeze();
    void unfreeze();
    bool isFrozen() const { return m_frozen; }
    // From now on frozen while a pop-up or the wait dialog lies above it;
    // unfreeze() then leaves it frozen while it is covered.
    void freezeUnderPopUps();
    // The owner may keep the widget hidden while the stand-in shows.
    void setNativeShown(bool shown);
    bool isNativeShown() const { return m_nativeShown; }
    // Whether the widget is on screen now.
    bool isNativeVisible() const;

    void syncGeometry();
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *w) override;

  protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void sizeChanged() override;

  private:
    void followPopUpLayer();
    bool isCovered() const;

    QPointer<QWidget> m_widget;
    QPixmap m_still;
    bool m_frozen = false;
    bool m_nativeShown = true;
    bool m_followsPopUps = false;
};
