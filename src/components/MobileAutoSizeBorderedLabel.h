#pragma once

#include "views/stage/Group.h"

#include <optional>

class Box;
class Label;

// A rounded box with a label, built when first added from base sizes.
class MobileAutoSizeBorderedLabel : public Group
{
    Q_OBJECT
  public:
    MobileAutoSizeBorderedLabel() = default;

    qreal baseFontSize = 16;
    QString fontWeight = QStringLiteral("normal");
    QString fontFamily = QStringLiteral("OpenSans");
    QString text;
    quint32 textColor = 0xFFFFFF;
    quint32 bgColor = 0x000000;
    qreal bgAlpha = 1;
    QString verticalAlign = QStringLiteral("middle");
    std::optional<qreal> baseBottom, baseRight;

    // Built at initialisation.
    Label *label = nullptr;
    Box *box() const { return m_box; }
    qreal fontSize() const { return m_fontSize; }

  protected:
    void initialize() override;

  private:
    Box *m_box = nullptr;
    qreal m_fontSize = 0;
};
