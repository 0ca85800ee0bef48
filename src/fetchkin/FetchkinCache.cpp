#include "fetchkin/FetchkinCache.h"

#include <algorithm>

FetchkinCache::FetchkinCache(int maxEntries, qint64 maxBytes)
    : m_maxEntries(std::max(0, maxEntries)), m_maxBytes(std::max<qint64>(0, maxBytes))
{
}

std::optional<QByteArray> FetchkinCache::find(const QString &hash)
{
    const auto it = m_index.find(hash);
    if (it == m_index.end())
        return std::nullopt;
    m_entries.splice(m_entries.begin(), m_entries, it.value());
    return m_entries.front().second;
}

void FetchkinCache::insert(const QString &hash, const QByteArray &bytes)
{
    remove(hash);
    if (m_maxEntries == 0 || bytes.size() > m_maxBytes)
        return;
    m_entries.emplace_front(hash, bytes);
    m_index.insert(hash, m_entries.begin());
    m_bytes += bytes.size();
    trim();
}

void FetchkinCache::remove(const QString &hash)
{
    const auto it = m_index.find(hash);
    if (it == m_index.end())
        return;
    m_bytes -= it.value()->second.size();
    m_entries.erase(it.value());
    m_index.erase(it);
}

void FetchkinCache::clear()
{
    m_entries.clear();
    m_index.clear();
    m_bytes = 0;
}

void FetchkinCache::setLimits(int maxEntries, qint64 maxBytes)
{
    m_maxEntries = std::max(0, maxEntries);
    m_maxBytes = std::max<qint64>(0, maxBytes);
    trim();
}

void FetchkinCache::trim()
{
    while (!m_entries.empty() && (int(m_entries.size()) > m_maxEntries || m_bytes > m_maxBytes)) {
        const Entry &last = m_entries.back();
        m_bytes -= last.second.size();
        m_index.remove(last.first);
        m_entries.pop_back();
    }
}
