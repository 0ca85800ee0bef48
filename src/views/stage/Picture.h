#pragma once

#include "textures/PictureSink.h"
#include "views/stage/DisplayObject.h"

#include <QPixmap>
#include <QPointer>

class DelayedCall;

// A picture. Without a size of its own it is as large as its picture; with
// one, the picture is stretched to the box.
//
// Drawn without a scale or a turn, it blits a copy made at its size, which
// the stage shares with every picture of the same source and size. While its
// size is tweened it draws the copy it has through the painter, and blits an
// exact copy again once the size has rested for SETTLE_MS.
class Picture : public DisplayObject, public PictureSink
{
    Q_OBJECT
  public:
    static constexpr int SETTLE_MS = 50;

    explicit Picture(const QPixmap &source = QPixmap());

    void setSource(const QPixmap &source);
    // Encoded picture data (PNG, JPEG, GIF); false when it does not decode.
    bool setSourceData(const QByteArray &data);
    // A picture file; false when it cannot be read.
    bool setSourcePath(const QString &path);
    void clearSource();
    // Remote pictures arrive here.
    void showPictureBytes(const QByteArray &bytes) override { setSourceData(bytes); }
    QPixmap source() const { return m_source; }
    bool hasSource() const { return !m_source.isNull(); }
    void setSmooth(bool smooth);
    bool smooth() const { return m_smooth; }

    QSizeF measure() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

  protected:
    bool drawsContent() const override { return !m_source.isNull(); }
    void sizeChanged() override;

  private:
    QPixmap scaledCopy(QSize px) const;
    bool isTweened() const;
    void settleLater();
    void forgetCopy();

    QPixmap m_source;
    // The source scaled to its own size, as last blitted.
    QPixmap m_scaled;
    // The last two moments the size changed, on the app's clock.
    qint64 m_resizedAt = -(qint64(1) << 40);
    qint64 m_resizedBefore = -(qint64(1) << 41);
    // The last paint drew m_scaled at another size.
    bool m_approximate = false;
    QPointer<DelayedCall> m_settle;
    bool m_smooth = true;
};
