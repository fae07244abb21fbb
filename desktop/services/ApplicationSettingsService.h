#pragma once

#include <velmocommon/Logger.h>

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <string>

namespace zorvan_desktopclient {

// The client's preferences file, HOME/.orvel/applicationSettings.conf: read
// once at start-up and announced as one action, written back at shut-down.
class ApplicationSettingsService : public QObject {
    Q_OBJECT

public:
    enum AlphaFormat : std::int32_t { Alpha_4 = 0, Alpha_6 = 1, Alpha_8 = 2, Alpha_8U = 3 };
    Q_ENUM(AlphaFormat)

    struct IntercomConnectionHistoryEntry {
        std::uint64_t lastConnectionTimestamp = 0;
        QString intercomName;
        QString connectionString;
        std::int32_t intercomType = 0;
        std::int32_t intercomPortCount = 0;
        QString partnerConnectionString;
    };

    struct ApplicationSettingsChangedAction {
        QString bridgeConnectionString;
        AlphaFormat preferredAlphaFormat = Alpha_4;
        QStringList resourceSearchTerms;
        QList<IntercomConnectionHistoryEntry> connectionHistory;
        bool isSortedByAlpha = false;
        bool useKeyPanelAlphaLength = true;
        bool forceUpperCaseAlphasAscii = true;
        bool forceUpperCaseAlphasUnicode = true;
        QString startupLayout;
        QString defaultFileLocation;
    };

    struct BridgeConnectionStringInvalidAction {
        QString connectionString;
    };

    ApplicationSettingsService();

    // Reads the file (a missing or broken file leaves the defaults), sets the
    // log level and announces the settings; always emits once. A file that
    // does not parse is kept as applicationSettings.conf.unreadable, one with
    // values that are not valid as applicationSettings.conf.invalid, since
    // the next save replaces them.
    void OpenApplicationSettings();
    // Writes every setting; atomically, so a failed write keeps the old file.
    bool SaveApplicationSettings() const;
    void ReadParameters(const QJsonObject& settings);
    // The keys whose values the last ReadParameters could not use.
    QStringList GetInvalidSettings() const { return invalidSettings_; }
    void ApplicationSettingsChanged();
    void BridgeConnectionStringValidationFailed(QString connectionString);
    void VerifySettingsFolderPath() const;
    void VerifyIntercomFilesFolderPath() const;
    std::string GetLogLevelString(velmocommon::SeverityLevel level) const;

    QString GetApplicationSettingsPath() const { return settingsFolder_; }
    void SetApplicationSettingsPath(const QString& path) { settingsFolder_ = path; }
    QString GetBridgeConnectionString() const { return bridgeConnectionString_; }
    void SetBridgeConnectionString(const QString& value) { bridgeConnectionString_ = value; }
    AlphaFormat GetPreferredAlphaFormat() const { return preferredAlphaFormat_; }
    void SetPreferredAlphaFormat(AlphaFormat value) { preferredAlphaFormat_ = value; }
    bool GetIsSortedByAlpha() const { return isSortedByAlpha_; }
    void SetIsSortedByAlpha(bool value) { isSortedByAlpha_ = value; }
    QStringList GetResourceSearchTerms() const { return resourceSearchTerms_; }
    void SetResourceSearchTerms(const QStringList& value) { resourceSearchTerms_ = value; }
    velmocommon::SeverityLevel GetLogLevel() const { return logLevel_; }
    void SetLogLevel(velmocommon::SeverityLevel value) { logLevel_ = value; }
    bool GetUseKeyPanelAlphaLength() const { return useKeyPanelAlphaLength_; }
    void SetUseKeyPanelAlphaLength(bool value) { useKeyPanelAlphaLength_ = value; }
    bool GetForceUpperCaseAlphasAscii() const { return forceUpperCaseAlphasAscii_; }
    void SetForceUpperCaseAlphasAscii(bool value) { forceUpperCaseAlphasAscii_ = value; }
    bool GetForceUpperCaseAlphasUnicode() const { return forceUpperCaseAlphasUnicode_; }
    void SetForceUpperCaseAlphasUnicode(bool value) { forceUpperCaseAlphasUnicode_ = value; }
    QList<IntercomConnectionHistoryEntry> GetConnectionHistoryList() const { return connectionHistory_; }
    void SetConnectionHistoryList(const QList<IntercomConnectionHistoryEntry>& value) { connectionHistory_ = value; }
    QString GetStartupLayout() const { return startupLayout_; }
    void SetStartupLayout(const QString& value) { startupLayout_ = value; }
    QString GetDefaultFileLocation() const { return defaultFileLocation_; }
    void SetDefaultFileLocation(const QString& value) { defaultFileLocation_ = value; }

    QString settingsFilePath() const { return settingsFolder_ + settingsFileName_; }

signals:
    void applicationSettingsChanged(zorvan_desktopclient::ApplicationSettingsService::ApplicationSettingsChangedAction action);
    void bridgeConnectionStringInvalid(zorvan_desktopclient::ApplicationSettingsService::BridgeConnectionStringInvalidAction action);

private:
    // Copies the settings file beside itself; the copy's path.
    QString keepCopy(const QString& suffix) const;

    std::map<std::string, velmocommon::SeverityLevel> logLevels_;
    QString settingsFileName_ = QStringLiteral("applicationSettings.conf");
    QString settingsFolder_;
    QString bridgeConnectionString_ = QStringLiteral("127.0.0.1:7882");
    AlphaFormat preferredAlphaFormat_ = Alpha_4;
    bool isSortedByAlpha_ = false;
    velmocommon::SeverityLevel logLevel_ = velmocommon::Debug;
    QStringList resourceSearchTerms_;
    bool useKeyPanelAlphaLength_ = true;
    bool forceUpperCaseAlphasAscii_ = true;
    bool forceUpperCaseAlphasUnicode_ = true;
    QList<IntercomConnectionHistoryEntry> connectionHistory_;
    QString startupLayout_;
    QString defaultFileLocation_;
    QStringList invalidSettings_;
};

// The rules a bridge connection string must pass: "a.b.c.d:port".
namespace Validator {
bool IsIpPortValid(int port);
bool IsIpAddressValid(const QString& text);
bool IsConnectionStringValid(const QString& text);
} // namespace Validator

} // namespace zorvan_desktopclient
