#pragma once

#include <QObject>
#include <QPointer>

class Box;
class DisplayObject;
class QGraphicsItem;
class Stage;

// The pop-up layer: components shown above the application, each above a
// modal blocker that takes the presses meant for what lies below. A press on
// a pop-up's blocker reaches the pop-up as "mouseDownOutside".
class PopUpManager : public QObject
{
    Q_OBJECT
public:
    explicit PopUpManager(Stage *stage);

    // Adds the component on top of the layer. The parent (none: the
    // application) is what centrePopUp centres it over.
    void addPopUp(DisplayObject *popUp, DisplayObject *parent = nullptr, bool modal = true);
    void centrePopUp(DisplayObject *popUp);
    void bringToFront(DisplayObject *popUp);
    // Takes the component and its blocker off the layer; the caller owns it.
    void removePopUp(DisplayObject *popUp);
    bool isShowing(const DisplayObject *popUp) const;
    // True while a pop-up lies above the item: one above the item's own
    // pop-up for an item on the layer, any pop-up for one of the application.
    bool isCovered(const QGraphicsItem *item) const;
    // Bottom to top.
    QList<DisplayObject *> popUps() const;
    DisplayObject *topPopUp() const;
    void layerResized();

signals:
    // A pop-up came onto the layer or left it.
    void layerChanged();

private:
    struct Entry
    {
        QPointer<DisplayObject> popUp;
        QPointer<DisplayObject> parent;
        QPointer<Box> blocker;
    };
    int indexOf(const DisplayObject *popUp) const;
    void prune();

    Stage *m_stage;
    QList<Entry> m_entries;
    qreal m_z = 1;
};
