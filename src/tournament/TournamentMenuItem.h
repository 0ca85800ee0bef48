#pragma once

#include "tournament/TournamentRecord.h"
#include "views/base/BasicGroup.h"

class Box;
class Label;
class Picture;

// One row of the tournament list: name, time, players, fee and a picture,
// with a highlight behind a tournament the player is registered for. A tap
// opens the tournament's detail pop-up.
class TournamentMenuItem : public BasicGroup
{
    Q_OBJECT
public:
    static constexpr qreal BASE_HEIGHT = 50;

    explicit TournamentMenuItem(qreal width);

    // highlightAllowed: the row stands in the running or the not-yet-started section.
    void bindData(const TournamentRecord &record, bool highlightAllowed);
    void setUseSeperator(bool on);
    bool useSeperator() const { return m_useSeperator; }
    bool isHighlighted() const { return m_highlighted; }

    TournamentRecord info;
    Label *labelName;
    Label *labelTime;
    Label *labelPeople;
    Label *labelBuyIn;
    Box *bg;
    Picture *imageAvatar;

    // "Miễn phí", or the fee with dots: "Phí: 20.000 bảo".
    static QString buyInText(qint64 fee);

private:
    void openInfo();

    Box *m_separator;
    bool m_useSeperator = true;
    bool m_highlighted = false;
};
