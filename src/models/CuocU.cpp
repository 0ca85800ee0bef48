#include "models/CuocU.h"

namespace {
QString wrapped(const QString &entry)
{
    return QLatin1Char('-') + entry + QLatin1Char(';');
}

// "Thiên Ù" becomes "Thiên", "Ù bòn" becomes "bòn".
QString withoutU(QString entry)
{
    const qsizetype at = entry.indexOf(QChar(CuocU::U));
    if (at < 0)
        return entry;
    if (at > 0 && entry.at(at - 1) == QLatin1Char(' '))
        return entry.remove(at - 1, 2);
    if (at + 1 < entry.size() && entry.at(at + 1) == QLatin1Char(' '))
        return entry.remove(at, 2);
    return entry.remove(at, 1);
}
} // namespace

const QList<CuocU::Category> &CuocU::categories()
{
    static const QList<Category> all{
        {QStringLiteral("cuoc_u_xuong"), QStringLiteral("Xuông")},
        {QStringLiteral("cuoc_u_thong"), QStringLiteral("Thông")},
        {QStringLiteral("cuoc_u_thienu"), QStringLiteral("Thiên Ù")},
        {QStringLiteral("cuoc_u_diau"), QStringLiteral("Địa Ù")},
        {QStringLiteral("cuoc_u_chiuu"), QStringLiteral("Chíu Ù")},
        {QStringLiteral("cuoc_u_ubon"), QStringLiteral("Ù bòn")},
        {QStringLiteral("cuoc_u_chi"), QStringLiteral("Chì")},
        {QStringLiteral("cuoc_u_bachthu"), QStringLiteral("Bạch thủ")},
        {QStringLiteral("cuoc_u_bachthuchi"), QStringLiteral("Bạch thủ Chi")},
        {QStringLiteral("cuoc_u_bachdinh"), QStringLiteral("Bạch định")},
        {QStringLiteral("cuoc_u_tamdo"), QStringLiteral("Tám đỏ")},
        {QStringLiteral("cuoc_u_thapthanh"), QStringLiteral("Thập thành")},
        {QStringLiteral("cuoc_u_tom"), QStringLiteral("{0}Tôm"), 4},
        {QStringLiteral("cuoc_u_leo"), QStringLiteral("{0}Lèo"), 4},
        {QStringLiteral("cuoc_u_cochiu"), QStringLiteral("Có {0}chíu"), 5},
        {QStringLiteral("cuoc_u_anbon"), QStringLiteral("Có {0}bòn"), 5},
        {QStringLiteral("cuoc_u_thienkhai"), QStringLiteral("Có {0}thiên khai"), 5},
        {QStringLiteral("cuoc_u_kinhtuchi"), QStringLiteral("Kính tứ Chi")},
        {QStringLiteral("cuoc_u_caloisandinh"), QStringLiteral("Cá lội Sân đình")},
        {QStringLiteral("cuoc_u_hoaroicuaphat"), QStringLiteral("Hoa rơi cửa Phật")},
        {QStringLiteral("cuoc_u_nhalauxehoiHRCP"), QStringLiteral("Nhà lầu Xe hơi Hoa rơi cửa Phật")},
        {QStringLiteral("cuoc_u_nguongbatca"), QStringLiteral("Ngư ông bắt cá")},
    };
    return all;
}

QString CuocU::entryText(const Category &category, int count)
{
    if (!category.isCounter())
        return category.text;
    QString text = category.text;
    return text.replace(QLatin1String("{0}"), count == 1 ? QString() : QString::number(count) + QLatin1Char(' '));
}

int CuocU::nextCount(int count, int maximum)
{
    return count >= maximum ? 0 : count + 1;
}

QString CuocU::added(const QString &cuocU, const QString &entry)
{
    return cuocU + wrapped(entry);
}

QString CuocU::removed(const QString &cuocU, const QString &entry)
{
    QString out = cuocU;
    const QString w = wrapped(entry);
    const qsizetype at = out.indexOf(w);
    if (at >= 0)
        out.remove(at, w.size());
    return out;
}

QString CuocU::toggled(const QString &cuocU, const QString &entry, bool wasChosen)
{
    return wasChosen ? removed(cuocU, entry) : added(cuocU, entry);
}

QString CuocU::counted(const QString &cuocU, const Category &category, int oldCount, int newCount)
{
    QString out = oldCount > 0 ? removed(cuocU, entryText(category, oldCount)) : cuocU;
    if (newCount > 0)
        out = added(out, entryText(category, newCount));
    return out;
}

QStringList CuocU::entries(const QString &cuocU)
{
    QStringList out;
    for (const QString &part : cuocU.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString text = part.startsWith(QLatin1Char('-')) ? part.mid(1) : part;
        if (!text.isEmpty())
            out << text;
    }
    return out;
}

QString CuocU::announcement(const QString &cuocU)
{
    QStringList withU;
    QStringList others;
    for (const QString &entry : entries(cuocU))
        (entry.contains(QChar(U)) ? withU : others) << entry;
    if (withU.isEmpty() && others.isEmpty())
        return {};
    for (qsizetype i = 0; i + 1 < withU.size(); ++i)
        withU[i] = withoutU(withU[i]);
    return QLatin1Char(' ') + (withU + others).join(QLatin1Char(' '));
}
