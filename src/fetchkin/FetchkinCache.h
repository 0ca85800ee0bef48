#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <list>
#include <optional>
#include <utility>

// The memory cache of downloaded pictures, keyed by the MD5 of their URL.
// Least recently used entries go first once it holds too many entries or
// too many bytes.
class FetchkinCache
{
public:
    FetchkinCache(int maxEntries, qint64 maxBytes);

    // The bytes under the hash, which becomes the most recently used entry.
    std::optional<QByteArray> find(const QString &hash);
    bool contains(const QString &hash) const { return m_index.contains(hash); }
    // Stores or replaces an entry; bytes larger than the whole budget are not kept.
    void insert(const QString &hash, const QByteArray &bytes);
    void remove(const QString &hash);
    void clear();

    int count() const { return int(m_index.size()); }
    qint64 totalBytes() const { return m_bytes; }
    void setLimits(int maxEntries, qint64 maxBytes);
    int maxEntries() const { return m_maxEntries; }
    qint64 maxBytes() const { return m_maxBytes; }

private:
    using Entry = std::pair<QString, QByteArray>;
    void trim();

    std::list<Entry> m_entries; // most recently used first
    QHash<QString, std::list<Entry>::iterator> m_index;
    qint64 m_bytes = 0;
    int m_maxEntries;
    qint64 m_maxBytes;
};
