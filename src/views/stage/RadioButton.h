#pragma once

#include "views/stage/DisplayObject.h"

class Label;

// The stock radio button: a round indicator and a caption. Buttons of one
// group name on one stage exclude each other; a click selects.
class RadioButton : public DisplayObject
{
    Q_OBJECT
  public:
    explicit RadioButton(const QString &caption = QString());

    void setLabel(const QString &caption);
    QString label() const;
    void setFontSize(qreal px);
    qreal fontSize() const;
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setGroupName(const QString &name) { m_group = name; }
    QString groupName() const { return m_group; }
    Label *captionLabel() const { return m_caption; }

    QSizeF measure() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

  signals:
    void changed(bool selected);

  protected:
    bool drawsContent() const override { return true; }
    void layoutChildren() override;

  private:
    static constexpr qreal kIndicator = 18;
    Label *m_caption = nullptr;
    bool m_selected = false;
    QString m_group;
};
