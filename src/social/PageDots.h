#pragma once

#include <QtGlobal>

// The arithmetic of a sideways-paged list and its row of page dots: at most
// 11 dots; past 11 pages dots 6 to 10 stand for the last five pages.
namespace PageDots {

constexpr int MAX_DOTS = 11;

// Pages of a list: its content width over its visible width, rounded.
int pageCount(qreal contentWidth, qreal visibleWidth);
// The page in view at a scroll position, rounded.
int pageInView(qreal position, qreal visibleWidth);
// The page a tap on dot i shows, within the pages.
int pageOfDot(int dot, int pages);
// The active dot for page p with dotsShown dots, within the dots.
int dotOfPage(int page, int pages, int dotsShown);
// The scroll position of page p.
qreal scrollOfPage(int page, qreal listWidth, qreal gap);

} // namespace PageDots
