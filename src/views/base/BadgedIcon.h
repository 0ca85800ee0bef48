#pragma once

#include "views/base/BasicGroup.h"

class Box;
class Label;
class Picture;

// An icon with a red count badge at its top or bottom right corner.
class BadgedIcon : public BasicGroup
{
    Q_OBJECT
  public:
    BadgedIcon(const QPixmap &icon, qreal baseWidth, qreal baseHeight, bool showBadge = false,
               const QString &badgeText = QStringLiteral("0"), qreal badgeBaseWidth = 30,
               qreal badgeBaseHeight = 30, const QString &position = QStringLiteral("top"),
               qreal badgeBaseFontSize = 16);

    // "0" hides the badge; any other text shows it. A badge already showing
    // only takes the new text.
    void showBadge(const QString &text = QStringLiteral("0"), qreal badgeBaseWidth = 30,
                   qreal badgeBaseHeight = 30, const QString &position = QStringLiteral("top"),
                   qreal badgeBaseFontSize = 16);
    void hideBadge();
    bool isBadgeShowing() const { return m_badgeRect != nullptr; }
    QString badgeText() const;
    Picture *icon() const { return m_icon; }
    Box *badgeRect() const { return m_badgeRect; }
    Label *badgeLabel() const { return m_badgeLabel; }

  private:
    void cleanup();

    Picture *m_icon = nullptr;
    Box *m_badgeRect = nullptr;
    Label *m_badgeLabel = nullptr;
    int m_cleanupListener = 0;
};
