/*
 * Reads the preferences file into member fields, checks each value on the way in, and writes the
 * fields back as JSON. OpenApplicationSettings drives the reading: it opens the file, sets aside
 * content it cannot use, hands the JSON object to ReadParameters, and announces the result with
 * one signal. A value that fails its check leaves a default in place and puts its key in
 * invalidSettings_, which decides whether a copy of the file is kept. The constructor must have
 * set the folders first, since the file path is built from them.
 */
#include "services/ApplicationSettingsService.h"

#include "docking/RegularFile.h"
#include "services/KDDockWidgetService.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>
#include <limits>

namespace zorvan_desktopclient {

namespace {

// Both limits apply while reading: items past them are skipped without the key being reported as
// invalid.
constexpr int SearchHistoryLimit = 10;
constexpr int ConnectionHistoryLimit = 20;

// What the program writes stays within a few kilobytes (ten search texts,
// twenty intercoms); a file far beyond that is not its own and is not read.
constexpr qint64 SettingsFileLimit = 1024 * 1024;

// A ".." step, with either separator: the location could walk up out of
// the folder it names.
bool hasParentStep(const QString& path)
{
    // Compares whole steps, so "/a/../b" is caught while "/a/..b" passes. Splitting at both
    // separators catches "a\..\b" too.
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    return path.split(separators).contains(QStringLiteral(".."));
}

// An integral JSON number that fits, else 0.
std::int32_t integerOf(const QJsonValue& value)
{
    // A value that is not a number gives 0, and so do 2.5 and 3000000000. As 0 can also be a
    // stored value, callers compare the result with the original number to tell the two apart.
    const double number = value.toDouble();
    if (std::trunc(number) != number || number < std::numeric_limits<std::int32_t>::min()
        || number > std::numeric_limits<std::int32_t>::max())
        return 0;
    // The range test above has to come first: converting a double that does not fit the integer
    // type is undefined behaviour.
    return static_cast<std::int32_t>(number);
}

// Accepts ASCII digits alone. Signs and surrounding spaces, which toInt would let through, fail
// here.
bool isDecimal(const QString& text)
{
    // Without this test an empty text would pass, as the loop would find nothing to refuse.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The bridge's old default port becomes its current one; nothing else of
// the text is touched.
QString withCurrentBridgePort(const QString& connectionString)
{
    const int colon = connectionString.indexOf(QLatin1Char(':'));
    if (colon < 0 || connectionString.mid(colon + 1) != QLatin1String("8080"))
        return connectionString;
    return connectionString.left(colon + 1) + QStringLiteral("7882");
}

} // namespace

namespace Validator {

// Both ends are included: 1054 and 65535 pass, 1053 and 65536 do not.
bool IsIpPortValid(int port)
{
    return port >= 1054 && port <= 65535;
}

bool IsIpAddressValid(const QString& text)
{
    // Keeping empty parts makes "1..2.3" four parts, one of them empty and refused below; "1.2.3"
    // already fails on the count.
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 4)
        return false;
    // Each part a decimal number of up to three digits: an empty or
    // non-numeric part is no address.
    for (const QString& part : parts) {
        // Digits and length are tested before the conversion, so toInt sees at most 999. "256" is
        // refused by value, "0001" by length.
        if (!isDecimal(part) || part.size() > 3 || part.toInt() > 255)
            return false;
    }
    return true;
}

bool IsConnectionStringValid(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    return parts.size() == 2 && IsIpAddressValid(parts[0]) && isDecimal(parts[1]) && parts[1].size() <= 5
           && IsIpPortValid(parts[1].toInt());
}

} // namespace Validator

// The level names are upper case because ReadParameters converts the stored name to upper case
// before looking it up.
ApplicationSettingsService::ApplicationSettingsService()
    : logLevels_{{"DEBUG", velmocommon::Debug},     {"INFO", velmocommon::Info},
                 {"WARNING", velmocommon::Warning}, {"ERROR", velmocommon::Error},
                 {"FATAL", velmocommon::Fatal},     {"NONE", velmocommon::None}}
{
    // Without HOME both folders stay empty: no files folder is created, and
    // SaveApplicationSettings returns false until a settings path is set.
    const QByteArray home = qgetenv("HOME");
    if (!home.isEmpty()) {
        settingsFolder_ = QString::fromUtf8(home) + QStringLiteral("/.orvel/");
        defaultFileLocation_ = QString::fromUtf8(home) + QStringLiteral("/Documents/Orvel/Intercom Files/");
    }
    // Has to follow the assignment above, since it creates the folder that defaultFileLocation_
    // names.
    VerifyIntercomFilesFolderPath();
}

void ApplicationSettingsService::OpenApplicationSettings()
{
    // Opened without waiting and checked on what was opened: a FIFO or a
    // device in the file's place would hold the start for good.
    RegularFile opened = RegularFile::open(settingsFilePath(), SettingsFileLimit);
    // Such an object is left where it is, neither read nor moved, and the fields keep their
    // defaults.
    if (opened.refusal == RegularFile::Refusal::Folder || opened.refusal == RegularFile::Refusal::NotRegular) {
        qWarning() << "Application setting file" << settingsFilePath() << "is not a regular file; defaults are used";
    } else if (opened.refusal == RegularFile::Refusal::TooLarge) {
        // Not read, and moved aside whole rather than copied: the next save
        // writes the settings in its place.
        opened.file.reset();
        const QString kept = settingsFilePath() + QStringLiteral(".unreadable");
        // QFile::rename does not overwrite an existing file, so one kept from an earlier start is
        // removed first.
        QFile::remove(kept);
        const bool moved = QFile::rename(settingsFilePath(), kept);
        qWarning().noquote() << "Application setting file is larger than" << SettingsFileLimit << "bytes ("
                             << opened.size << "); defaults are used"
                             << (moved ? QStringLiteral("and the file is kept as %1").arg(kept)
                                       : QStringLiteral("and the file could not be moved aside"));
    } else if (opened.refusal == RegularFile::Refusal::None) {
        qDebug() << "Opening Application setting file";
        // Bounded also when the file grew since it was opened.
        const QByteArray bytes = opened.file->read(SettingsFileLimit + 1);
        opened.file.reset();
        qDebug() << QString::fromUtf8(bytes);
        QJsonParseError error{};
        // The read asked for one byte more than the limit, so a larger size shows that the file
        // went past it. Parsing is then skipped and error still says NoError, which is why the
        // next condition tests the size again.
        const QJsonDocument document = bytes.size() > SettingsFileLimit ? QJsonDocument() : QJsonDocument::fromJson(bytes, &error);
        if (bytes.size() > SettingsFileLimit || error.error != QJsonParseError::NoError || !document.isObject()) {
            // The next save writes the defaults over it: keep the user's text aside.
            const QString kept = keepCopy(QStringLiteral(".unreadable"));
            qWarning().noquote() << "Application setting file is not a JSON object ("
                                 << (bytes.size() > SettingsFileLimit ? QStringLiteral("too large")
                                     : document.isNull()              ? error.errorString()
                                                                      : QStringLiteral("not an object"))
                                 << "); defaults are used and the file is kept as" << kept;
        }
        // Also runs after a failed parse: document.object() is then empty, no key counts as
        // present, the defaults stay and invalidSettings_ ends up empty, so the file is not copied
        // a second time as ".invalid".
        ReadParameters(document.object());
        if (!invalidSettings_.isEmpty()) {
            // What the file held there is replaced at the next save.
            const QString kept = keepCopy(QStringLiteral(".invalid"));
            qWarning().noquote() << "Application setting file holds values that are not valid ("
                                 << invalidSettings_.join(QStringLiteral(", "))
                                 << "); defaults are used for them and the file is kept as" << kept;
        }
        // Applied after ReadParameters, which may have replaced logLevel_. When the file was not
        // read, the logger's level is not touched here.
        velmocommon::setLogLevel(logLevel_);
    } else {
        qDebug() << "Unable to open Application setting file";
    }
    // Reached from every branch above, so listeners get the settings even when these are all
    // defaults.
    ApplicationSettingsChanged();
}

QString ApplicationSettingsService::keepCopy(const QString& suffix) const
{
    const QString kept = settingsFilePath() + suffix;
    // QFile::copy refuses to overwrite, so the previous copy has to go first; one copy per suffix
    // is kept.
    QFile::remove(kept);
    if (!QFile::copy(settingsFilePath(), kept))
        qWarning() << "Unable to keep a copy of the Application setting file as" << kept;
    return kept;
}

// Treats each key on its own, so one bad value does not cost the others. Fields are mostly left
// alone when their value is missing or unusable, which is how the defaults set at construction
// survive.
void ApplicationSettingsService::ReadParameters(const QJsonObject& settings)
{
    invalidSettings_.clear();
    // A key that is there with a value this program cannot use; a missing
    // key is an older file's, not a fault.
    const auto invalid = [this, &settings](const char* key) {
        // The second test lists a key once, however many of its items are bad: three broken
        // history entries still give one "intercomConnectionHistory".
        if (settings.contains(QLatin1String(key)) && !invalidSettings_.contains(QLatin1String(key)))
            invalidSettings_.append(QLatin1String(key));
    };

    const QJsonValue bridge = settings.value(QStringLiteral("bridgeConnectionString"));
    if (bridge.isString() && Validator::IsConnectionStringValid(bridge.toString())) {
        // The port is replaced after the check, so the stored field, and with it the next save,
        // carries the current port.
        bridgeConnectionString_ = withCurrentBridgePort(bridge.toString());
    } else {
        invalid("bridgeConnectionString");
        // Signalled for a missing key as well, with an empty text. A string that failed the check
        // is passed on as it was read.
        BridgeConnectionStringValidationFailed(bridge.isString() ? bridge.toString() : QString());
    }

    const QJsonValue alpha = settings.value(QStringLiteral("preferredAlphaLength"));
    if (alpha.isDouble()) {
        // Only the four formats exist; another stored number reads as the default.
        const std::int32_t format = integerOf(alpha);
        // The last comparison catches fractions: 2.5 comes back from integerOf as 0, which would
        // otherwise pass as Alpha_4. A stored 2 gives Alpha_8; a stored 7 gives Alpha_4 and is
        // reported.
        const bool known = format >= Alpha_4 && format <= Alpha_8U && format == alpha.toDouble();
        preferredAlphaFormat_ = known ? static_cast<AlphaFormat>(format) : Alpha_4;
        if (!known)
            invalid("preferredAlphaLength");
    } else {
        invalid("preferredAlphaLength");
    }
    // Writes the field only for a real JSON boolean; a 1 or "true" is reported and the field keeps
    // its value.
    const auto readBool = [&settings, &invalid](const char* key, bool& field) {
        const QJsonValue value = settings.value(QLatin1String(key));
        if (value.isBool())
            field = value.toBool();
        else
            invalid(key);
    };
    readBool("isSortedByAlpha", isSortedByAlpha_);

    const QJsonValue termsValue = settings.value(QStringLiteral("resourceSearchHistory"));
    if (!termsValue.isArray())
        invalid("resourceSearchHistory");
    // A value that is not an array converts to an empty one, so the loop below does not run.
    const QJsonArray terms = termsValue.toArray();
    // The limit counts positions, not accepted terms: a bad item among the first ten uses up its
    // place.
    for (int i = 0; i < terms.size() && i < SearchHistoryLimit; ++i) {
        if (terms[i].isString())
            resourceSearchTerms_.append(terms[i].toString());
        else
            invalid("resourceSearchHistory");
    }

    const QJsonValue historyValue = settings.value(QStringLiteral("intercomConnectionHistory"));
    if (!historyValue.isArray())
        invalid("intercomConnectionHistory");
    const QJsonArray history = historyValue.toArray();
    for (int i = 0; i < history.size() && i < ConnectionHistoryLimit; ++i) {
        const QJsonObject item = history[i].toObject();
        // Collects the verdict on the whole entry. Missing members leave it true, so entries
        // without some of the fields still count as valid.
        bool usable = history[i].isObject();
        IntercomConnectionHistoryEntry entry;
        const QJsonValue stamp = item.value(QStringLiteral("lastConnectionTimestamp"));
        // The time stamp is stored as text because a JSON number read as a double is exact only up
        // to 2^53. "1700000000000" is accepted, a bare number is reported, and a missing one
        // leaves 0.
        if (stamp.isString()) {
            bool number = false;
            entry.lastConnectionTimestamp = stamp.toString().toULongLong(&number);
            usable = usable && number;
        } else {
            usable = usable && stamp.isUndefined();
        }
        const auto readText = [&item, &usable](const char* key, QString& field) {
            const QJsonValue value = item.value(QLatin1String(key));
            if (value.isString())
                field = value.toString();
            else
                usable = usable && value.isUndefined();
        };
        readText("intercomName", entry.intercomName);
        readText("connectionString", entry.connectionString);
        readText("partnerConnectionString", entry.partnerConnectionString);
        const auto readInteger = [&item, &usable](const char* key, std::int32_t& field) {
            const QJsonValue value = item.value(QLatin1String(key));
            if (value.isDouble()) {
                field = integerOf(value);
                // Detects values integerOf had to turn into 0: for 2.5 the field is 0, which
                // differs from 2.5, so the entry is marked.
                usable = usable && field == value.toDouble();
            } else {
                usable = usable && value.isUndefined();
            }
        };
        readInteger("intercomType", entry.intercomType);
        readInteger("intercomPortCount", entry.intercomPortCount);
        if (!usable)
            invalid("intercomConnectionHistory");
        // Added even when marked as unusable, with defaults in the fields that could not be read.
        // Reporting the key makes the caller keep a copy of the file.
        connectionHistory_.append(entry);
    }

    const QJsonValue level = settings.value(QStringLiteral("logLevel"));
    // A value that is not a string becomes "" here and matches no level. Case does not matter:
    // "warning" finds WARNING.
    const auto found = logLevels_.find(level.toString().toUpper().toStdString());
    if (level.isString() && found != logLevels_.end())
        logLevel_ = found->second;
    else
        invalid("logLevel");
    readBool("useKeyPanelAlphaLength", useKeyPanelAlphaLength_);
    readBool("forceUpperCaseAlphasAscii", forceUpperCaseAlphasAscii_);
    readBool("forceUpperCaseAlphasUnicode", forceUpperCaseAlphasUnicode_);
    const auto readString = [&settings, &invalid](const char* key, QString& field) {
        const QJsonValue value = settings.value(QLatin1String(key));
        if (value.isString())
            field = value.toString();
        else
            invalid(key);
    };
    // No start-up layout is stored as "". A name the workspaces folder would
    // not take, or a location that walks up with "..", keeps the default.
    QString layout = startupLayout_;
    // The local starts with the current value, so a missing key passes the check with that value,
    // and startupLayout_ changes only after the name has been accepted.
    readString("startupLayout", layout);
    if (layout.isEmpty() || KDDockWidgetService::IsLoadableLayoutName(layout))
        startupLayout_ = layout;
    else
        invalid("startupLayout");
    QString location = defaultFileLocation_;
    readString("defaultFileLocation", location);
    if (!hasParentStep(location))
        defaultFileLocation_ = location;
    else
        invalid("defaultFileLocation");
}

// Gathers the current fields into one action for the listeners. The log level is not part of it;
// OpenApplicationSettings gives that to the logger directly.
void ApplicationSettingsService::ApplicationSettingsChanged()
{
    ApplicationSettingsChangedAction action;
    action.bridgeConnectionString = bridgeConnectionString_;
    action.preferredAlphaFormat = preferredAlphaFormat_;
    action.resourceSearchTerms = resourceSearchTerms_;
    action.connectionHistory = connectionHistory_;
    action.isSortedByAlpha = isSortedByAlpha_;
    action.useKeyPanelAlphaLength = useKeyPanelAlphaLength_;
    action.forceUpperCaseAlphasAscii = forceUpperCaseAlphasAscii_;
    action.forceUpperCaseAlphasUnicode = forceUpperCaseAlphasUnicode_;
    action.startupLayout = startupLayout_;
    action.defaultFileLocation = defaultFileLocation_;
    emit applicationSettingsChanged(action);
}

void ApplicationSettingsService::BridgeConnectionStringValidationFailed(QString connectionString)
{
    emit bridgeConnectionStringInvalid(BridgeConnectionStringInvalidAction{connectionString});
}

// Writes the keys that ReadParameters reads, in the same JSON types; a key or type changed on one
// side must change on the other, or the value falls back to its default at the next start.
bool ApplicationSettingsService::SaveApplicationSettings() const
{
    if (settingsFolder_.isEmpty())
        return false;
    // QSaveFile does not create missing folders, so the folder has to be there before the file is
    // opened.
    VerifySettingsFolderPath();
    QJsonObject settings;
    settings.insert(QStringLiteral("bridgeConnectionString"), bridgeConnectionString_);
    settings.insert(QStringLiteral("preferredAlphaLength"), static_cast<int>(preferredAlphaFormat_));
    settings.insert(QStringLiteral("isSortedByAlpha"), isSortedByAlpha_);
    settings.insert(QStringLiteral("resourceSearchHistory"), QJsonArray::fromStringList(resourceSearchTerms_));
    QJsonArray history;
    for (const IntercomConnectionHistoryEntry& entry : connectionHistory_) {
        QJsonObject item;
        // Written as text, the form ReadParameters requires, so that all 64 bits survive.
        item.insert(QStringLiteral("lastConnectionTimestamp"), QString::number(entry.lastConnectionTimestamp));
        item.insert(QStringLiteral("intercomName"), entry.intercomName);
        item.insert(QStringLiteral("connectionString"), entry.connectionString);
        item.insert(QStringLiteral("intercomType"), entry.intercomType);
        item.insert(QStringLiteral("intercomPortCount"), entry.intercomPortCount);
        item.insert(QStringLiteral("partnerConnectionString"), entry.partnerConnectionString);
        history.append(item);
    }
    settings.insert(QStringLiteral("intercomConnectionHistory"), history);
    settings.insert(QStringLiteral("logLevel"), QString::fromStdString(GetLogLevelString(logLevel_)));
    settings.insert(QStringLiteral("useKeyPanelAlphaLength"), useKeyPanelAlphaLength_);
    settings.insert(QStringLiteral("forceUpperCaseAlphasAscii"), forceUpperCaseAlphasAscii_);
    settings.insert(QStringLiteral("forceUpperCaseAlphasUnicode"), forceUpperCaseAlphasUnicode_);
    settings.insert(QStringLiteral("startupLayout"), startupLayout_);
    settings.insert(QStringLiteral("defaultFileLocation"), defaultFileLocation_);

    QSaveFile file(settingsFilePath());
    // The steps run in order and stop at the first failure. The old file is replaced at commit(),
    // so an earlier failure leaves it as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(settings).toJson()) < 0 || !file.commit()) {
        qWarning() << "Unable to write Application setting file" << settingsFilePath();
        return false;
    }
    return true;
}

// Creates missing parent folders as well; an empty path is skipped.
void ApplicationSettingsService::VerifySettingsFolderPath() const
{
    if (!settingsFolder_.isEmpty() && !QDir(settingsFolder_).exists())
        QDir().mkpath(settingsFolder_);
}

// Runs from the constructor, so at that point it creates the default folder, before a location
// from the file has been read.
void ApplicationSettingsService::VerifyIntercomFilesFolderPath() const
{
    if (defaultFileLocation_.isEmpty() || QDir(defaultFileLocation_).exists())
        return;
    qDebug() << "Creating file path " << defaultFileLocation_;
    QDir().mkpath(defaultFileLocation_);
}

// Searches the map by value, the reverse of the lookup in ReadParameters. A level without a name
// is written as "DEBUG", which is also the default level.
std::string ApplicationSettingsService::GetLogLevelString(velmocommon::SeverityLevel level) const
{
    for (const auto& [name, value] : logLevels_)
        if (value == level)
            return name;
    return "DEBUG";
}

} // namespace zorvan_desktopclient
