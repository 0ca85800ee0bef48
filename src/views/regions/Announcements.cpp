/*
 * Picks the announcements that are due, shows them in a pop-up and keeps a persistent count of
 * showings for each id. The constructor takes the due list once into m_due. When there are
 * several, m_items holds their tiles in the same order, so a tile's position is also its index in
 * m_due. Showing an entry goes through showAnnouncementContent(), which raises the count and
 * rebuilds the content column. V::isShowingAnnouncement is set at the end of construction and
 * cleared on the close event, or by the destructor if that event never came.
 */
#include "views/regions/Announcements.h"

#include "Assets.h"
#include "CData.h"
#include "Config.h"
#include "V.h"
#include "base/BaseView.h"
#include "views/regions/AnnouncementItem.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/Scroller.h"
#include "views/stage/StageEvent.h"
#include "views/stage/VGroup.h"

#include <QLoggingCategory>
#include <QPointer>
#include <cmath>

Q_LOGGING_CATEGORY(lcAnnouncements, "keldora.announcements")

namespace {
// A whole number sent as a number or as a numeric text.
std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    // Fractions are cut toward zero, so 2.9 gives 2. NaN and infinity are kept out because
    // converting them to an integer is undefined.
    if (value.isDouble() && std::isfinite(value.toDouble()))
        return qint64(std::trunc(value.toDouble()));
    if (value.isString()) {
        // The whole text has to be a number: " 5 " gives 5, while "5x" gives nothing.
        bool ok = false;
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

// Gives 0 for a key that is missing, not a number, negative or not finite, so callers can read 0
// as "not set".
qreal positive(const QJsonObject &style, const char *key)
{
    const double v = style.value(QLatin1String(key)).toDouble();
    return std::isfinite(v) && v > 0 ? v : 0;
}
} // namespace

// The id becomes part of a storage key, so both forms must give the same text: 7 and "7" both
// become "7". An id of another type, or an empty one, counts as none.
std::optional<QString> Announcements::idOf(const QJsonObject &announcement)
{
    const QJsonValue id = announcement.value(QStringLiteral("id"));
    QString text;
    if (id.isString())
        text = id.toString();
    else if (id.isDouble() && std::isfinite(id.toDouble()))
        text = QString::number(qint64(id.toDouble()));
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// A stored value that is missing or not numeric counts as 0.
int Announcements::storedCount(const QString &id)
{
    return int(wholeNumber(BaseView::getPersistenceData(COUNT_KEY_PREFIX + id)).value_or(0));
}

// Due means an id, a `num_show` above 0, a stored count still below it, and a stored `max_pc` of
// at least `check_count`. With `num_show` 3, stored counts 0 to 2 pass and 3 does not. A missing
// `check_count` or `max_pc` counts as 0, so an entry without `check_count` passes the last test at
// a `max_pc` of 0.
bool Announcements::isDue(const QJsonObject &announcement)
{
    const std::optional<QString> id = idOf(announcement);
    if (!id)
        return false;
    const qint64 numShow = wholeNumber(announcement.value(QStringLiteral("num_show"))).value_or(0);
    if (numShow <= 0)
        return false;
    const QJsonValue stored = BaseView::getPersistenceData(COUNT_KEY_PREFIX + *id);
    if (!stored.isNull() && !stored.isUndefined() && storedCount(*id) >= numShow)
        return false;
    const qint64 checkCount = wholeNumber(announcement.value(QStringLiteral("check_count"))).value_or(0);
    const qint64 maxPc = wholeNumber(BaseView::getPersistenceData(QStringLiteral("max_pc"))).value_or(0);
    return maxPc >= checkCount;
}

QList<Announcements::Due> Announcements::dueAnnouncements()
{
    QList<Due> due;
    for (int i = 0; i < Config::ANNOUNCEMENTS.size(); ++i) {
        // An entry that is not an object becomes an empty one here and is dropped without a
        // warning.
        const QJsonObject record = Config::ANNOUNCEMENTS.at(i).toObject();
        if (!idOf(record) && !record.isEmpty())
            qCWarning(lcAnnouncements) << "announcement without an id dropped at" << i;
        // The position is kept with the record because raiseCount() writes its mark back to that
        // place in Config::ANNOUNCEMENTS.
        if (isDue(record))
            due.append({i, record});
    }
    return due;
}

int Announcements::countShowNumber()
{
    // Works the list out afresh on each call, warnings included, so the result follows the counts
    // stored so far.
    return int(dueAnnouncements().size());
}

bool Announcements::checkAllToShow()
{
    return countShowNumber() > 0;
}

// Counts an entry once for as long as its `increased` mark stays in the configuration held in
// memory, however often it is opened. The mark is looked up there and not in `due.record`, which
// was copied before the mark was set.
void Announcements::raiseCount(const Due &due)
{
    QJsonObject inConfig = Config::ANNOUNCEMENTS.at(due.configIndex).toObject();
    if (inConfig.value(QStringLiteral("increased")).toBool())
        return;
    inConfig.insert(QStringLiteral("increased"), true);
    // The object read above is a copy, so it has to be put back for the mark to last.
    Config::ANNOUNCEMENTS.replace(due.configIndex, inConfig);

    // The id can be dereferenced without a test, since isDue() lets no record without one into the
    // list.
    const QString key = COUNT_KEY_PREFIX + *idOf(due.record);
    const QJsonValue stored = BaseView::getPersistenceData(key);
    const qint64 numShow = wholeNumber(due.record.value(QStringLiteral("num_show"))).value_or(0);
    // With `num_show` 3 the stored value goes 1, 2, 3 over three counted showings and then stays.
    if (stored.isNull() || stored.isUndefined())
        BaseView::savePersistenceData(key, 1);
    else if (const int count = storedCount(*idOf(due.record)); count < numShow)
        BaseView::savePersistenceData(key, count + 1);
}

Announcements::Announcements()
{
    const qreal r = CData::ratio;
    const qreal W = CData::screenWidth * 2.0 / 3.0;
    const qreal H = CData::screenHeight * 3.0 / 4.0;
    setSize(W, H);
    renderBasic(QStringLiteral("THÔNG BÁO"), this, true);

    m_due = dueAnnouncements();
    const int n = int(m_due.size());

    // With several entries the 40 units are two margins of 15 and a gap of 10, and the rest is
    // split two to one. For W = 640 at a ratio of 1 the panel gets 400 and the list 200. Otherwise
    // the panel takes the full width less the margins.
    const qreal panelWidth = n > 1 ? (W - 40 * r) * 2 / 3 : W - 30 * r;
    m_panel = newRect(0xF0DCC3, 0xD62705, 1, 2, 2);
    m_panel->setPos(15 * r, 53 * r);
    m_panel->setSize(panelWidth, H - 70 * r);
    addChild(m_panel);

    if (n > 1) {
        const qreal listWidth = (W - 40 * r) / 3;
        m_titleList = new Scroller;
        m_titleList->setPos(15 * r + panelWidth + 10 * r, 53 * r);
        m_titleList->setSize(listWidth, H - 70 * r);
        auto *tiles = new VGroup;
        tiles->setGap(3 * r);
        // H - 76 units is the list's height less two gaps of 3, so three tiles fill it exactly.
        // With more, dividing by 3.4 lets part of a fourth tile show: for H = 416 at a ratio of 1
        // each tile is 100 high, and 37 of the list's 346 remain for the fourth.
        const qreal tileHeight = (H - 76 * r) / (n > 3 ? 3.4 : 3.0);
        for (const Due &due : std::as_const(m_due)) {
            auto *item = new AnnouncementItem(due.record, listWidth, tileHeight);
            item->onClick([this, item] { announcementItem_click(item); }, this);
            tiles->addChild(item);
            m_items.append(item);
        }
        m_titleList->setContent(tiles);
        addChild(m_titleList);
    }

    m_contentScroller = new Scroller;
    m_contentScroller->setPos(15 * r + 6 * r, 53 * r + 6 * r);
    m_contentScroller->setSize(panelWidth - 12 * r, H - 70 * r - 12 * r);
    m_columnWidth = panelWidth - 12 * r;
    m_column = new VGroup;
    m_column->setGap(3 * r);
    m_column->setWidth(m_columnWidth);
    m_contentScroller->setContent(m_column);
    addChild(m_contentScroller);

    // Going through the click handler also marks the first tile as selected. Without tiles n is 0
    // or 1, so the loop below shows one entry at most.
    if (!m_items.isEmpty()) {
        announcementItem_click(m_items.first());
    } else {
        for (int i = 0; i < n; ++i)
            showAnnouncementContent(i);
    }

    addEventListener(QStringLiteral("close"), [this](StageEvent &) { closeHandler(); }, this);
    V::isShowingAnnouncement = true;
    m_showingFlag = true;
}

Announcements::~Announcements()
{
    // Clears the global flag only while this pop-up still holds it. One that was closed earlier
    // and is destroyed late would otherwise clear the flag of a newer pop-up.
    if (m_showingFlag)
        V::isShowingAnnouncement = false;
}

void Announcements::closeHandler()
{
    // The listeners go first, so a second close event does not run this again.
    removeEventListeners(QStringLiteral("close"));
    V::isShowingAnnouncement = false;
    m_showingFlag = false;
}

// False means that nothing changed: the index is out of range, such as the -1 of an unknown tile,
// or that announcement is already on show.
bool Announcements::showAnnouncementContent(int index)
{
    if (index < 0 || index >= m_due.size())
        return false;
    const Due &due = m_due.at(index);
    const QString id = *idOf(due.record);
    // Tapping the current tile again stops here, which keeps the column and its scroll position as
    // they are.
    if (id == m_currentId)
        return false;
    m_currentId = id;
    raiseCount(due);

    // Pictures still on their way land in items that are gone: nothing shows.
    const auto old = m_column->childItems();
    // The loop runs over a list of its own, because each removal changes the column's children.
    for (QGraphicsItem *child : old) {
        m_column->removeChild(child);
        delete child;
    }
    m_contentScroller->setVerticalScrollPosition(0);
    const QJsonValue messages = due.record.value(QStringLiteral("messages"));
    // The count has been raised and the column emptied by now, so this still reports a change and
    // the tile gets selected.
    if (!messages.isArray())
        return true;
    // Only needed without tiles, which otherwise carry the title.
    if (m_items.isEmpty())
        addHeading(due.record.value(QStringLiteral("title")).toString());
    for (const QJsonValue &value : messages.toArray()) {
        const QJsonObject message = value.toObject();
        const QJsonValue type = message.value(QStringLiteral("type"));
        // A message without a type counts as text. One of an unknown type is left out, and the
        // rest keep their order.
        if (type.isUndefined() || type.isNull() || type.toString() == QLatin1String("text"))
            addText(message);
        else if (type.toString() == QLatin1String("image"))
            addImage(message);
    }
    return true;
}

void Announcements::announcementItem_click(AnnouncementItem *item)
{
    const int index = int(m_items.indexOf(item));
    // Leaves before the tiles are repainted, so the current one keeps its selected look when
    // nothing changed.
    if (!showAnnouncementContent(index))
        return;
    for (AnnouncementItem *other : std::as_const(m_items))
        other->showNormal();
    item->showSelected();
}

void Announcements::addHeading(const QString &title)
{
    Label *heading = newLabel2(title, 0, 20, QStringLiteral("bold"), 0xD62705, QStringLiteral("middle"),
                               QStringLiteral("center"));
    heading->setWidth(m_columnWidth);
    m_column->addChild(heading);
}

void Announcements::addText(const QJsonObject &message)
{
    const qreal r = CData::ratio;
    const QJsonObject style = message.value(QStringLiteral("style")).toObject();
    const qreal fontSize = positive(style, "fontSize") > 0 ? positive(style, "fontSize") : 16;
    const QString weight = style.value(QStringLiteral("fontWeight")).toString(QStringLiteral("normal"));
    const QString align = style.value(QStringLiteral("align")).toString(QStringLiteral("left"));
    const double colour = style.value(QStringLiteral("color")).toDouble(0);
    // The range is tested before the conversion, since a double that does not fit quint32 has no
    // defined result. Anything outside it falls back to black.
    const quint32 rgb = std::isfinite(colour) && colour >= 0 && colour <= 0xFFFFFF ? quint32(colour) : 0;
    Label *label = newLabel2(message.value(QStringLiteral("content")).toString(), 0, fontSize,
                             weight == QLatin1String("bold") ? weight : QStringLiteral("normal"), rgb,
                             QStringLiteral("top"), align);
    if (style.contains(QStringLiteral("valign")))
        label->setVerticalAlign(style.value(QStringLiteral("valign")).toString());
    // The height is in layout units: 40 at a ratio of 2 gives 80 pixels. The width is the column's
    // whatever the style says.
    if (const qreal h = positive(style, "height"); h > 0)
        label->setHeight(h * r);
    label->setWidth(m_columnWidth);
    m_column->addChild(label);
}

void Announcements::addImage(const QJsonObject &message)
{
    const qreal r = CData::ratio;
    const QJsonObject style = message.value(QStringLiteral("style")).toObject();
    const QString align = style.value(QStringLiteral("align")).toString(QStringLiteral("left"));
    // The picture stands in a row as wide as the column, placed by its align.
    auto *row = new Group;
    row->setWidth(m_columnWidth);
    auto *picture = new Picture;
    picture->setSmooth(true);
    // The picture takes no room until it has loaded, when the callback below gives it a size.
    picture->setSize(0, 0);
    row->addChild(picture);
    m_column->addChild(row);

    // Copied to a local so that the callback does not need `this`, which may be gone when the
    // picture arrives.
    const qreal columnWidth = m_columnWidth;
    QPointer<Picture> guard(picture);
    Assets::ImageLoaderWithUrl2(message.value(QStringLiteral("url")).toString(), picture,
                                [guard, style, align, columnWidth, r] {
                                    if (!guard)
                                        return;
                                    const QSizeF own = guard->source().deviceIndependentSize();
                                    qreal w = positive(style, "width") > 0 ? positive(style, "width") * r
                                                                           : columnWidth;
                                    // Without a height in the style, the picture's own height is
                                    // used and not multiplied by the ratio.
                                    qreal h = positive(style, "height") > 0 ? positive(style, "height") * r
                                                                            : own.height();
                                    const qreal ow = positive(style, "originWidth");
                                    const qreal oh = positive(style, "originHeight");
                                    // When both original sizes are given they override width and
                                    // height: the picture fills the column and keeps its
                                    // proportions. An original of 800 by 400 in a column 600 wide
                                    // gives h = 400 * 600 / 800 = 300.
                                    if (ow > 0 && oh > 0) {
                                        w = columnWidth;
                                        h = oh * columnWidth / ow;
                                    }
                                    guard->setSize(w, h);
                                    if (align == QLatin1String("center"))
                                        guard->setHorizontalCenter(0);
                                    else if (align == QLatin1String("right"))
                                        guard->setRight(0);
                                    else
                                        guard->setLeft(0);
                                });
}
