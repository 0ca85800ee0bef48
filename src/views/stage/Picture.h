#pragma once

#include "textures/PictureSink.h"
#include "views/stage/DisplayObject.h"

#include <QPixmap>

// A picture. Without a size of its own it is as large as its picture; with
// one, the picture is stretched to the box.
class Picture : public DisplayObject, public PictureSink
{
    Q_OBJECT
  public:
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

  private:
    QPixmap m_source;
    // The source scaled to the size it was last drawn at.
    QPixmap m_scaled;
    bool m_smooth = true;
};
