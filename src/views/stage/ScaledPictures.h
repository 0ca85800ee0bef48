#pragma once

#include <QCache>
#include <QPixmap>
#include <QSize>

// Scaled copies of pictures, made once per picture, size and filter and
// shared by every item that draws that picture at that size. The copies that
// were used least recently go once the copies pass their budget; a copy
// still drawn by an item lives on with that item.
class ScaledPictures
{
  public:
    static constexpr int BUDGET_KB = 16 * 1024;

    explicit ScaledPictures(int budgetKb = BUDGET_KB);

    // The source at size (whole pixels, stretched), made on first use, ready
    // to blit; the source itself when it has that size already.
    QPixmap get(const QPixmap &source, QSize size, bool smooth);
    void clear();

    int count() const { return int(m_copies.size()); }
    int costKb() const { return int(m_copies.totalCost()); }
    // How many copies were made since the start.
    int made() const { return m_made; }

    // A copy made without a cache.
    static QPixmap scale(const QPixmap &source, QSize size, bool smooth);

  private:
    struct Key
    {
        qint64 source;
        QSize size;
        bool smooth;
        bool operator==(const Key &o) const { return source == o.source && size == o.size && smooth == o.smooth; }
        friend size_t qHash(const Key &k, size_t seed)
        {
            return qHashMulti(seed, k.source, k.size.width(), k.size.height(), k.smooth);
        }
    };

    QCache<Key, QPixmap> m_copies;
    int m_made = 0;
};
