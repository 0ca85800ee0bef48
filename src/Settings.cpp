/*
 * Reads settings from an INI file and the command line and writes them into the static fields of
 * Language and Config. A single table ties each key to its field, with a getter, a setter and the
 * form that check() tests. parseCommandLine() gathers the file's values and then those of --set,
 * and applyAll() stores them only if every one fits. The values live in the fields themselves, so
 * a change made to a field elsewhere shows in value() too.
 */
#include "Settings.h"

#include "Config.h"
#include "Language.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>
#include <functional>
#include <vector>

namespace {

enum class Form { Text, Url, Host, HostList, Port, PositiveInt, Secret };

struct Entry
{
    QString key;
    Form form;
    std::function<QString()> get;
    std::function<void(const QString &)> put;
    // For secrets: the form the value must have, and its description.
    QRegularExpression pattern = {};
    QString patternText = {};
    // What the field held when the table was built; reset() writes it back.
    QString builtIn = {};
};

// The lambdas keep a reference to the field, so it must outlive the table. The static members
// bound below do.
Entry text(const QString &key, QString &field, Form form = Form::Text)
{
    return {key, form, [&field] { return field; }, [&field](const QString &v) { field = v; }};
}

Entry number(const QString &key, int &field, Form form)
{
    return {key, form, [&field] { return QString::number(field); },
            [&field](const QString &v) { field = v.toInt(); }};
}

Entry secret(const QString &key, QString &field, const QString &pattern, const QString &description)
{
    Entry e = text(key, field, Form::Secret);
    // Anchored, so the whole value has to match and not just a part of it.
    e.pattern = QRegularExpression(QRegularExpression::anchoredPattern(pattern));
    // This description goes into the error message in place of the value, which keeps a mistyped
    // secret out of it.
    e.patternText = description;
    return e;
}

std::vector<Entry> &table()
{
    // Built on the first call and never resized afterwards, so the pointers that find() returns
    // stay valid.
    static std::vector<Entry> entries = [] {
        std::vector<Entry> t = {
            text("Language/APP_DOMAIN", Language::APP_DOMAIN, Form::Host),
            text("Language/APP_DOMAIN_URL", Language::APP_DOMAIN_URL, Form::Url),
            number("Language/APP_PORT", Language::APP_PORT, Form::Port),
            number("Language/GATE_PORT", Language::GATE_PORT, Form::Port),
            text("Language/CDN_DOMAIN", Language::CDN_DOMAIN, Form::Host),
            {"Language/CDN_HOSTS", Form::HostList, [] { return Language::CDN_HOSTS.join(','); },
             [](const QString &v) { Language::CDN_HOSTS = v.split(',', Qt::SkipEmptyParts); }},
            number("Language/CDN_SHIFT", Language::CDN_SHIFT, Form::PositiveInt),
            text("Language/CONTENT_HOST", Language::CONTENT_HOST, Form::Host),
            text("Language/PUSH_SERVER_URL", Language::PUSH_SERVER_URL, Form::Url),
            text("Language/HELLO_SERVER_URL", Language::HELLO_SERVER_URL, Form::Url),
            text("Language/REPORT_ERROR_URL", Language::REPORT_ERROR_URL, Form::Url),
            text("Language/SHARE_URL", Language::SHARE_URL, Form::Url),
            text("Language/TOURNAMENT_URL", Language::TOURNAMENT_URL, Form::Url),
            text("Language/APP_FB_PAGE_URL", Language::APP_FB_PAGE_URL, Form::Url),
            text("Language/APP_FB_PAGE_ID", Language::APP_FB_PAGE_ID),
            text("Language/APP_FB_PAGE_NAME", Language::APP_FB_PAGE_NAME),
            text("Language/FB_MOBILE_SITE_URL", Language::FB_MOBILE_SITE_URL, Form::Url),
            text("Language/SIBLING_DOMAIN_URL", Language::SIBLING_DOMAIN_URL, Form::Url),
            text("Language/SIBLING_CDN_HOST", Language::SIBLING_CDN_HOST, Form::Host),
            secret("Language/ANDROID_IAB_LICENSE_KEY", Language::ANDROID_IAB_LICENSE_KEY, "[A-Za-z0-9+/]{390}[A-Za-z0-9+/=]{2}",
                   "the Base64 text of an RSA public key, 392 characters"),
            secret("Config/FB_KEY", Config::FB_KEY, "[\\x21-\\x7e]{17}", "17 printable characters"),
            secret("Config/CLIENT_TOKEN", Config::CLIENT_TOKEN, "[a-z0-9]{16}",
                   "16 lower-case letters and digits"),
            secret("Config/CARD_TOPUP_KEY", Config::CARD_TOPUP_KEY, "[A-Za-z0-9]{14}", "14 letters and digits"),
        };
        // Runs once, at the table's first use. A field changed before then would have the changed
        // value recorded as its built-in one.
        for (auto &e : t)
            e.builtIn = e.get();
        return t;
    }();
    return entries;
}

// Keys are compared exactly, upper and lower case included. Null means the key is unknown.
Entry *find(const QString &key)
{
    for (auto &e : table())
        if (e.key == key)
            return &e;
    return nullptr;
}

bool validHost(const QString &v)
{
    // host or host:port, no scheme or path
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(R"(([A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*|\[[0-9A-Fa-f:.]+\])(:[0-9]{1,5})?)"));
    if (!re.match(v).hasMatch())
        return false;
    const int colon = v.lastIndexOf(':');
    // A text ending in "]" is a bracketed IPv6 address without a port, so its last colon belongs
    // to the address: "[::1]" stops here, while "[::1]:80" has its port tested.
    if (colon > 0 && !v.endsWith(']')) {
        const int port = v.mid(colon + 1).toInt();
        // The pattern allows any five digits, so "host:70000" gets this far and is refused by the
        // range.
        return port > 0 && port < 65536;
    }
    return true;
}

// Returns an empty text when the value fits, otherwise a description of what was expected, which
// applyAll() puts into its message.
QString check(const Entry &e, const QString &v)
{
    bool ok = false;
    switch (e.form) {
    case Form::Text:
        // Free text takes anything, an empty value included.
        return {};
    case Form::Url: {
        const QUrl url(v, QUrl::StrictMode);
        if (url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty())
            return {};
        return QStringLiteral("an http or https address");
    }
    case Form::Host:
        return validHost(v) ? QString() : QStringLiteral("a host name, or host:port");
    case Form::HostList: {
        // Split the same way as the setter does, so what is counted here is what gets stored:
        // "a,b,c," is three hosts.
        const QStringList hosts = v.split(',', Qt::SkipEmptyParts);
        if (hosts.size() == 3 && std::all_of(hosts.begin(), hosts.end(), validHost))
            return {};
        return QStringLiteral("three hosts (host or host:port) separated by commas");
    }
    case Form::Port: {
        // ok also turns false for a number too large for an int.
        const int port = v.toInt(&ok);
        return ok && port > 0 && port < 65536 ? QString() : QStringLiteral("a port number from 1 to 65535");
    }
    case Form::PositiveInt: {
        const int n = v.toInt(&ok);
        return ok && n > 0 ? QString() : QStringLiteral("a positive whole number");
    }
    case Form::Secret:
        return e.pattern.match(v).hasMatch() ? QString() : e.patternText;
    }
    return {};
}

// Values are checked all together first, so a bad one changes nothing.
bool applyAll(const QList<QPair<QString, QString>> &values, QString *error)
{
    for (const auto &[key, value] : values) {
        const Entry *e = find(key);
        if (!e) {
            if (error)
                *error = QStringLiteral("unknown setting %1").arg(key);
            return false;
        }
        const QString expected = check(*e, value);
        if (!expected.isEmpty()) {
            if (error)
                *error = QStringLiteral("setting %1: expected %2").arg(key, expected);
            return false;
        }
    }
    // The first pass has proved that each key exists, so find() cannot return null here. Values
    // are stored in order, so the last one wins when a key occurs twice.
    for (const auto &[key, value] : values)
        find(key)->put(value);
    return true;
}

bool readFile(const QString &path, QList<QPair<QString, QString>> *out, QString *error)
{
    const QFileInfo info(path);
    // QSettings treats a missing file as an empty one without an error, so this has to be tested
    // first.
    if (!info.isFile() || !info.isReadable()) {
        if (error)
            *error = QStringLiteral("cannot read the settings file %1").arg(path);
        return false;
    }
    QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        if (error)
            *error = QStringLiteral("the settings file %1 is not a valid INI file").arg(path);
        return false;
    }
    // Keys come as "Group/NAME", the same shape as in the table. They are only collected here; an
    // unknown one is refused in applyAll().
    for (const QString &key : file.allKeys()) {
        const QVariant v = file.value(key);
        // An unquoted value with commas reads as a list.
        const QString text = v.userType() == QMetaType::QStringList ? v.toStringList().join(',') : v.toString();
        out->append({key, text});
    }
    return true;
}

bool parseSize(const QString &text, QSize *size)
{
    // At most five digits a side, so the conversion to int cannot overflow. Zero passes the
    // pattern and is refused below.
    static const QRegularExpression re(QRegularExpression::anchoredPattern("([0-9]{1,5})[xX]([0-9]{1,5})"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    const QSize s(m.captured(1).toInt(), m.captured(2).toInt());
    if (s.width() < 1 || s.height() < 1)
        return false;
    *size = s;
    return true;
}

bool splitAssignment(const QString &assignment, QPair<QString, QString> *out, QString *error)
{
    // Splits at the first "=", so the value may contain more of them: "K=x?a=b" gives "K" and
    // "x?a=b". An empty value is let through here and left to check().
    const int eq = assignment.indexOf('=');
    if (eq <= 0) {
        if (error)
            *error = QStringLiteral("--set: expected Class/NAME=value, got %1").arg(assignment);
        return false;
    }
    *out = {assignment.left(eq), assignment.mid(eq + 1)};
    return true;
}

QCommandLineOption settingsOption()
{
    return {"settings", "Read settings from the INI file FILE.", "FILE"};
}
QCommandLineOption setOption()
{
    return {"set", "Set one setting, e.g. Language/APP_DOMAIN=example.org (repeatable).", "KEY=VALUE"};
}
QCommandLineOption sizeOption()
{
    return {"size", "Window size in pixels, landscape (default 960x540).", "WxH"};
}

// Used for both parsing and the help text, so the two list the same options.
void addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(Language::APP_NAME);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(settingsOption());
    parser.addOption(setOption());
    parser.addOption(sizeOption());
}

} // namespace

bool Settings::parseCommandLine(const QStringList &arguments, QString *error)
{
    QCommandLineParser parser;
    addOptions(parser);
    // parse() reports errors through its result, whereas process() would end the program by
    // itself.
    if (!parser.parse(arguments)) {
        if (error)
            *error = parser.errorText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        if (error)
            *error = QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first());
        return false;
    }
    // Set before the remaining options are checked, so both flags are valid even when a later step
    // returns false.
    wantsHelp = parser.isSet("help");
    wantsVersion = parser.isSet("version");

    // Kept in a local until all else has succeeded, so a failed call leaves the window size as it
    // was.
    QSize size = windowSize;
    if (parser.isSet("size") && !parseSize(parser.value("size"), &size)) {
        if (error)
            *error = QStringLiteral("--size: expected WIDTHxHEIGHT, e.g. 960x540");
        return false;
    }

    QList<QPair<QString, QString>> values;
    // The file's values go in first and those of --set after them, so the command line overrides
    // the file.
    if (parser.isSet("settings") && !readFile(parser.value("settings"), &values, error))
        return false;
    for (const QString &assignment : parser.values("set")) {
        QPair<QString, QString> pair;
        if (!splitAssignment(assignment, &pair, error))
            return false;
        values.append(pair);
    }
    if (!applyAll(values, error))
        return false;
    windowSize = size;
    return true;
}

// Lists the keys without their values, so no secret is printed.
QString Settings::helpText()
{
    QCommandLineParser parser;
    addOptions(parser);
    QString text = parser.helpText();
    text += QStringLiteral("\nSettings (see README.md):\n");
    for (const auto &e : table())
        text += QStringLiteral("  %1\n").arg(e.key);
    return text;
}

bool Settings::setValue(const QString &key, const QString &value, QString *error)
{
    // A single value takes the same path as a batch and is refused in the same way.
    return applyAll({{key, value}}, error);
}

// Reads the field as it is now, secrets included. An unknown key gives a null text, so a caller
// that must tell it from an empty value has to look in keys().
QString Settings::value(const QString &key)
{
    const Entry *e = find(key);
    return e ? e->get() : QString();
}

QStringList Settings::keys()
{
    QStringList out;
    for (const auto &e : table())
        out << e.key;
    return out;
}

bool Settings::isSecret(const QString &key)
{
    const Entry *e = find(key);
    // An unknown key counts as not secret.
    return e && e->form == Form::Secret;
}

void Settings::reset()
{
    for (auto &e : table())
        e.put(e.builtIn);
    windowSize = DEFAULT_WINDOW_SIZE;
    wantsHelp = false;
    wantsVersion = false;
}
