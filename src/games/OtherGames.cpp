#include "games/OtherGames.h"

#include "Config.h"
#include "platform/AppLauncher.h"
#include "platform/ExternalUrl.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <cmath>

namespace {
QString codeText(const QJsonValue &v)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        return d == std::trunc(d) ? QString::number(qint64(d)) : QString::number(d);
    }
    return v.toString();
}
} // namespace

OtherGames &OtherGames::getInstance()
{
    static OtherGames instance;
    return instance;
}

QString OtherGames::scanCurrentInstallGames() const
{
    const QJsonValue games =
        Config::REMOTE_CONFIG.value(QLatin1String("other_game")).toObject().value(QLatin1String("games"));
    if (!games.isArray())
        return QString();
    QStringList codes;
    for (const QJsonValue &entry : games.toArray()) {
        const QJsonObject game = entry.toObject();
        const auto address = ExternalUrl::appAddress(game.value(QLatin1String("url_scheme")).toString());
        if (!address || !AppLauncher::instance()->canOpenUrl(*address))
            continue;
        const QString code = codeText(game.value(QLatin1String("code")));
        if (!code.isEmpty())
            codes << code;
    }
    return codes.join(QLatin1Char(','));
}
