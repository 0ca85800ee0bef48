#pragma once

#include <QGraphicsView>
#include <QPointer>
#include <QSet>
#include <memory>

class Group;
class NativeWidgetItem;
class PopUpManager;
class DisplayObject;
class ScaledPictures;

// The window's one view of the one scene. The scene always fills the view;
// the application draws into appRoot(), pop-ups lie above it in the pop-up
// layer, and native widgets (text fields, the web view) lie above both.
class Stage : public QGraphicsView
{
    Q_OBJECT
  public:
    explicit Stage(QWidget *parent = nullptr);
    ~Stage() override;

    // The stage made last and still alive.
    static Stage *instance();
    // The stage showing an item, or none.
    static Stage *of(const QGraphicsItem *item);

    Group *appRoot() const { return m_appRoot; }
    Group *popUpLayer() const { return m_popUpLayer; }
    PopUpManager *popUps() const { return m_popUps; }
    // The scaled copies of pictures that the pictures on this stage share;
    // they go with the stage.
    ScaledPictures &scaledPictures() const { return *m_scaledPictures; }

    // What the player sees now, native widgets included.
    QImage snapshot();

    // Native widgets follow their stand-ins; the stand-ins register here.
    void attachNative(NativeWidgetItem *item);
    void detachNative(NativeWidgetItem *item);
    void syncNatives();

  signals:
    void stageResized(QSize size);

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    void fitScene();

    Group *m_appRoot = nullptr;
    Group *m_popUpLayer = nullptr;
    PopUpManager *m_popUps = nullptr;
    std::unique_ptr<ScaledPictures> m_scaledPictures;
    QList<QPointer<NativeWidgetItem>> m_natives;
};
