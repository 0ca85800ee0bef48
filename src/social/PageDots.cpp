/*
 * Converts scroll positions to pages, and pages to dots and back, counting dots past 5 from the
 * list's end.
 */
#include "social/PageDots.h"

#include <algorithm>
#include <cmath>

namespace PageDots {

int pageCount(qreal contentWidth, qreal visibleWidth)
{
    if (visibleWidth <= 0 || contentWidth <= 0)
        return 0;
    return int(std::lround(contentWidth / visibleWidth));
}

int pageInView(qreal position, qreal visibleWidth)
{
    if (visibleWidth <= 0)
        return 0;
    return std::max(0, int(std::lround(position / visibleWidth)));
}

int pageOfDot(int dot, int pages)
{
    int page = dot;
    // With 20 pages, dot 6 gives 20 - 11 + 6 = 15 and dot 10 gives 19.
    if (pages > MAX_DOTS && dot > 5)
        page = pages - MAX_DOTS + dot;
    return std::clamp(page, 0, std::max(0, pages - 1));
}

int dotOfPage(int page, int pages, int dotsShown)
{
    int dot = page;
    // Of 20 pages, 6 to 14 share dot 5; page 15 gets dot 6.
    if (dotsShown == MAX_DOTS && page > 5)
        dot = page < pages - 5 ? 5 : MAX_DOTS - (pages - page);
    return std::clamp(dot, 0, std::max(0, dotsShown - 1));
}

qreal scrollOfPage(int page, qreal listWidth, qreal gap)
{
    return page * (listWidth + gap) + gap;
}

} // namespace PageDots
