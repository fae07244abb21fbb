/*
 * Applies colour, firmware, export and file answers to the entities and view models, and writes
 * received files to disk. The two colour actions share applyColors, and the two firmware actions
 * share firmwareOf, which finds or builds the entity before the caller adds the panel type. The
 * export and the save both go through writeReceivedFile and hand its error text to their view
 * model. An open switches file mode on before its result is examined, and its failures run through
 * FileModeFailureHandler, which switches it off again.
 */
#include "handlers/api/ApiActionHandler.h"
#include "handlers/configuration/ConfigurationFileReader.h"
#include "AllEntities.h"
#include "handlers/api/ResourceLookup.h"

#include "messages/ColorMessages.h"
#include "messages/ExcelMessages.h"
#include "messages/FileMessages.h"
#include "messages/PortMessages.h"
#include "messages/data/IntercomColors.h"
#include "messages/data/IntercomConfigurationPreview.h"
#include "messages/data/KeyPanelInfo.h"
#include "messages/data/Port.h"
#include "messages/data/SystemColor.h"

#include <velmoclient/EntityContext.h>

#include <QCoreApplication>
#include <QDebug>
#include <QSaveFile>

#include <vector>

// Colours, keypanel firmware, the names export, and the open and save of
// configuration files.

namespace zorvan_desktopclient {

namespace {

// Writes received bytes to `path` through a temporary file in the same
// folder that replaces the file only once every byte is written, so a failed
// write leaves any earlier file as it was and no partial one. Returns the
// error text, empty on success.
QString writeReceivedFile(const QString& path, const std::vector<std::byte>& bytes)
{
    if (path.isEmpty())
        return QStringLiteral("No file was chosen");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const auto size = static_cast<qint64>(bytes.size());
    // An answer of zero bytes skips the write and still reaches the commit, which leaves an empty
    // file at the path. A short write counts as a failure, not just a negative return.
    if (size > 0 && file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        // The error text is read before the write is cancelled, so that it describes the failed
        // write and not the cancelling.
        const QString error = file.errorString();
        file.cancelWriting();
        return error.isEmpty() ? QStringLiteral("Not every byte could be written") : error;
    }
    // QSaveFile puts the new file in place here and not before; without the commit the written
    // bytes would be thrown away with the object.
    if (!file.commit())
        return file.errorString();
    return {};
}

// A colour the message does not carry keeps its present value, so an update may name one of the
// two and leave the other as it was.
void applyColors(velmoclient::EntityContext* context, const BrimbleMessages::Data::IntercomColors& colors)
{
    auto* target = context->getByAlias<IntercomColors>("intercomColors");
    const auto& system = colors.GetSystemColors();
    if (system.GetTalkActiveColor().IsSet())
        target->setTalkStateColor(QString::fromStdString(system.GetTalkActiveColor().GetValue()));
    if (system.GetListenActiveColor().IsSet())
        target->setListenStateColor(QString::fromStdString(system.GetListenActiveColor().GetValue()));
}

// The firmware rows by port number: one walk for an answer of many ports.
QHash<int, KeyPanelFirmware*> firmwaresByPort(velmoclient::EntityContext* context)
{
    return context->indexBy<KeyPanelFirmware>([](KeyPanelFirmware* f) { return f->portIndex(); });
}

// The firmware entity of one port, or null when no resource has the port's
// number (logged; the port is skipped).
KeyPanelFirmware* firmwareOf(velmoclient::EntityContext* context, const ResourceLookup& resources,
                             QHash<int, KeyPanelFirmware*>& firmwares, const BrimbleMessages::Data::Port& port)
{
    // Numbers below 1 are refused even if the lookup finds a resource for them, so no firmware
    // entity is ever built here under such a number.
    const int number = apiNumber(port.GetPortIndex());
    const auto resource = resources.withNumber(number);
    if (number < 1 || !resource) {
        qWarning() << "Keypanel firmware: no resource for port" << number << "; port skipped";
        return nullptr;
    }
    auto* firmware = firmwares.value(number, nullptr);
    if (firmware == nullptr) {
        firmware = context->build<KeyPanelFirmware>().data();
        // The caller's hash is extended at once, so a port that appears twice in one answer finds
        // the entity just built instead of getting a second one. The raw pointer taken above
        // relies on the context to keep the entity alive.
        firmwares.insert(number, firmware);
    }
    // Number and resource are written for found entities as well as new ones, which renews the
    // link if the resource behind the number has been replaced since.
    firmware->setPortIndex(number);
    firmware->setKeyAssignmentResource(resource);
    // Status and version are written when the port carries them; otherwise the entity keeps what
    // an earlier message gave it.
    if (port.GetOnlineStatus().IsSet())
        firmware->setOnlineStatus(port.GetOnlineStatus().GetValue());
    if (port.GetFirmwareVersion().IsSet())
        firmware->setFirmwareVersion(QString::fromStdString(port.GetFirmwareVersion().GetValue()));
    return firmware;
}

} // namespace

void ApiActionHandler::process(const BrimbleApiClient::ColorsResponseAction& action) const
{
    if (action.message)
        applyColors(entityContext_, action.message->GetIntercomColors());
}

void ApiActionHandler::process(const BrimbleApiClient::ColorsUpdateAction& action) const
{
    if (action.message)
        applyColors(entityContext_, action.message->GetIntercomColors());
}

void ApiActionHandler::process(const BrimbleApiClient::KeyPanelFirmwareResponseAction& action) const
{
    if (!action.message)
        return;
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    // Built once before the loop and passed by reference to firmwareOf, which adds the entities it
    // builds.
    auto firmwares = firmwaresByPort(entityContext_);
    for (const auto& port : action.message->GetPorts()) {
        auto* firmware = firmwareOf(entityContext_, resources(), firmwares, port);
        if (firmware == nullptr)
            continue;
        // A port without panel info is still listed below; its panel type and text just stay as
        // they are.
        if (port.GetKeyPanelInfo().empty()) {
            qWarning() << "Keypanel firmware: port" << apiNumber(port.GetPortIndex()) << "carries no keypanel info";
        } else {
            const auto& info = port.GetKeyPanelInfo().front();
            // The full answer overwrites: a type that is not set becomes 0 and a missing text
            // becomes empty. The update action further down differs and leaves both alone when
            // they are not set.
            firmware->setKeyPanelType(
                info.GetDetectedKeypanelType().IsSet() ? static_cast<int>(info.GetDetectedKeypanelType().GetValue()) : 0);
            firmware->setKeyPanelTypeAsString(QString::fromStdString(
                info.GetDetectedKeypanelTypeText().IsSet() ? info.GetDetectedKeypanelTypeText().GetValue() : std::string()));
        }
        // firmwareOf returns a raw pointer, while the list is given the shared pointer, so that is
        // fetched from the context by id.
        appState->keyPanelFirmwares()->append(entityContext_->getSharedPointerById<KeyPanelFirmware>(firmware->id()));
    }
}

void ApiActionHandler::process(const BrimbleApiClient::KeyPanelFirmwareUpdateAction& action) const
{
    if (!action.message)
        return;
    const auto& port = action.message->GetPort();
    auto firmwares = firmwaresByPort(entityContext_);
    auto* firmware = firmwareOf(entityContext_, resources(), firmwares, port);
    // By now firmwareOf has already stored the port's online status and version, so a port without
    // panel info still has those updated.
    if (firmware == nullptr || port.GetKeyPanelInfo().empty())
        return;
    const auto& info = port.GetKeyPanelInfo().front();
    if (info.GetDetectedKeypanelType().IsSet())
        firmware->setKeyPanelType(static_cast<int>(info.GetDetectedKeypanelType().GetValue()));
    if (info.GetDetectedKeypanelTypeText().IsSet())
        firmware->setKeyPanelTypeAsString(QString::fromStdString(info.GetDetectedKeypanelTypeText().GetValue()));
}

void ApiActionHandler::process(const BrimbleApiClient::ExportExcelResposeAction& action) const
{
    if (!action.message)
        return;
    auto* nameEditor = entityContext_->find<NameEditorViewModel>([](NameEditorViewModel*) { return true; });
    if (nameEditor == nullptr) {
        qWarning() << "Excel export: no names editor to take the file";
        return;
    }
    const auto& response = *action.message;
    // Result 1 means the workbook came with the answer. The export then counts as successful only
    // if the file was also written, since the result flag is taken from the empty error text.
    if (static_cast<int>(response.GetResult()) == 1) {
        const QString error = writeReceivedFile(nameEditor->exportedNamesFilePath(), response.GetFileContents());
        if (!error.isEmpty())
            qWarning() << "Excel export: could not write" << nameEditor->exportedNamesFilePath() << error;
        nameEditor->setExportedFileError(error);
        nameEditor->setExportedFileResult(error.isEmpty());
    } else {
        // The bridge made no workbook: the user is told why, not only that it failed.
        const int result = static_cast<int>(response.GetResult());
        // Code 2 gives the missing selection, code 3 the failed workbook, and whatever is left,
        // such as 0 or 4, the text about unread names.
        const QString reason = result == 2   ? QStringLiteral("No intercom is selected.")
                               : result == 3 ? QStringLiteral("The bridge could not make the workbook.")
                                             : QStringLiteral("The bridge could not read the intercom's names.");
        qWarning() << "Excel export: the bridge answered" << result << "for" << nameEditor->exportedNamesFilePath();
        nameEditor->setExportedFileError(reason);
        nameEditor->setExportedFileResult(false);
    }
    nameEditor->setIsExportedFileOperationPending(false);
    // The dialogs change here just when the minimum display time has already run out. Otherwise
    // the progress dialog stays up, with the error, the result and the cleared pending flag
    // already stored.
    if (nameEditor->isExportedMinTimerExpired()) {
        auto* vs = entityContext_->getByAlias<VisualStateModel>("vsModel");
        vs->setIsExportingToFileDialogVisible(false);
        vs->setIsExportResultDialogVisible(true);
    }
}

void ApiActionHandler::process(const BrimbleApiClient::OpenFileResponseAction& action) const
{
    if (!action.message)
        return;
    const auto& response = *action.message;
    auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    auto* vs = entityContext_->getByAlias<VisualStateModel>("vsModel");
    auto* fileMode = entityContext_->getByAlias<FileModeModel>("fileModeModel");
    // File mode is entered for whatever result follows; FileModeFailureHandler takes it back for
    // the results that are failures.
    fileMode->setIsInFileMode(true);
    fileMode->setOpeningFile(false);
    const QByteArray path = fileMode->fileModeFilePath().toUtf8();
    switch (static_cast<int>(response.GetResult())) {
    // An intermediate step: the transfer is done but the file is not open yet. The connecting
    // window shown here is hidden again by result 2 or by the failure handler.
    case 1:
        qDebug() << "File Open Transfer Complete -->" << fileMode->importedFileString();
        vs->setIsIntercomConnectingWindowVisible(true);
        break;
    case 2: {
        qDebug() << "File Open Complete --> " << fileMode->importedFileString();
        // The text of an earlier failed attempt is cleared before the new result is set, so a
        // completed open does not carry an old reason.
        fileMode->setFileOpenError(QString());
        fileMode->setFileOpenResult(FileOpenResult::FILE_OPEN_COMPLETE);
        auto* active = entityContext_->getByAlias<IntercomDevice>("activeIntercom");
        // The preview is applied before the checks below ask the active intercom about unicode and
        // secondary descriptions; asked earlier, they would answer for the configuration that was
        // active before.
        SetActiveIntercomConfiguration(response.GetPreview());
        active->setIntercomStatus(IntercomStatusState::CONNECTED);
        app->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
        // The unicode format falls back to the plain eight-character one when the opened
        // configuration does not support it; the other lengths are kept.
        if (app->applicationAlphaLength() == AlphaFormat::ALPHA_8U && !active->isUnicodeSupported())
            app->setApplicationAlphaLength(AlphaFormat::ALPHA_8);
        app->setShowSecondaryDescriptions(active->usesSecondaryDescriptions());
        // The bridge answers each in the order asked, so the matrices are in
        // before the resource list links its resources to them: asked
        // together, the bridge builds the list while the client takes the
        // matrices, not one answer after the other.
        if (apiClient_) {
            apiClient_->RequestMatrixList();
            apiClient_->RequestColors();
            apiClient_->RequestKeyAssignmentResourceList();
        }
        vs->setIsIntercomConnectingWindowVisible(false);
        // Its notice comes up with the file's resources (the resource list's
        // answer), as a connect's does: a dialog's first frame holds the main
        // window while it is drawn, and the user waits for the file's ports.
        fileMode->setOpenNoticeDue(true);
        break;
    }
    case 3:
        qDebug() << ("Transfer failure of " + path).constData();
        FileModeFailureHandler(FileOpenResult::TRANSFER_FAILURE,
                               QStringLiteral("The bridge refused the file: it is empty or larger than the bridge accepts."));
        break;
    case 4:
        qDebug() << ("File open failure " + path).constData();
        FileModeFailureHandler(FileOpenResult::FILE_OPEN_FAILURE, ConfigurationFileReader::damagedReason());
        break;
    case 5:
        qDebug() << ("Capability conflict in file " + path).constData();
        // No reason text goes with a capability conflict; the result type alone tells it apart
        // from the other failures.
        FileModeFailureHandler(FileOpenResult::CAPABILITY_CONFLICT, QString());
        break;
    case 6:
        qDebug() << ("Open file operation canceled for file " + path).constData();
        FileModeFailureHandler(FileOpenResult::FILE_OPEN_FAILURE, QStringLiteral("Opening the file was cancelled."));
        break;
    default:
        qDebug() << ("Unspecified error opening file " + path).constData();
        FileModeFailureHandler(FileOpenResult::UNSPECIFIED, QStringLiteral("The bridge gave no reason."));
        break;
    }
}

// Error text and type are stored before the result dialog is made visible, so the dialog does not
// come up with the values of an earlier attempt. Leaving file mode comes last and undoes what the
// open answer set at its start.
void ApiActionHandler::FileModeFailureHandler(FileOpenResult::Type type, const QString& reason) const
{
    auto* vs = entityContext_->getByAlias<VisualStateModel>("vsModel");
    auto* fileMode = entityContext_->getByAlias<FileModeModel>("fileModeModel");
    vs->setIsIntercomConnectingWindowVisible(false);
    fileMode->setFileOpenError(reason);
    fileMode->setFileOpenResult(type);
    vs->setIsFileModeResultDialogVisible(true);
    fileMode->setIsInFileMode(false);
}

void ApiActionHandler::process(const BrimbleApiClient::SaveFileResponseAction& action) const
{
    if (!action.message)
        return;
    const auto& response = *action.message;
    auto* fileMode = entityContext_->getByAlias<FileModeModel>("fileModeModel");
    auto* vs = entityContext_->getByAlias<VisualStateModel>("vsModel");
    const int result = static_cast<int>(response.GetResult());
    const QByteArray path = fileMode->fileModeFilePath().toUtf8();
    // A progress report and not the end of the save. It returns before takeSaveTarget is called,
    // so the pending target is still there for the final answer, and the progress dialog stays
    // open.
    if (result == 1) {
        qDebug() << ("Save File Status Update:  Loading configuration from file " + path).constData();
        return;
    }
    vs->setIsSaveFileProgressDialogVisible(false);
    auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    // The file the answered save was asked for: a save asked for since,
    // under another name, has its own answer still to come.
    QString target = apiClient_ ? apiClient_->takeSaveTarget() : QString();
    // Without a client, or without a remembered target, the current file mode path is used
    // instead.
    if (target.isEmpty())
        target = fileMode->fileModeFilePath();
    switch (result) {
    case 0:
        qDebug() << ("Save file unspecified for file " + path).constData();
        break;
    case 2: {
        qDebug() << "File Save Complete --> " << target;
        // Writes to the target of this answer and not to path, which is the current file mode path
        // and may have changed since the save was asked for.
        const QString error = writeReceivedFile(target, response.GetData());
        fileMode->setFileSaveError(error);
        if (!error.isEmpty()) {
            // Not saved: nothing that waits for the save may go on, and a
            // closing application stays open to show why.
            qWarning() << "Save file: could not write" << target << error;
            fileMode->setSavingFile(false);
            fileMode->setIsFileSaveCompleted(false);
            if (app->isClosing())
                app->setIsClosing(false);
            // Returning here skips the quit at the end of the method, which a closing application
            // would otherwise reach with its file unwritten.
            return;
        }
        fileMode->setIsFileSaveCompleted(true);
        fileMode->setSavingFile(false);
        // A file saved while connected to an intercom leads to the offer to switch to file mode; a
        // session already in file mode is not asked.
        if (app->intercomConnectionStatus() == IntercomConnectionState::CONNECTED && !fileMode->isInFileMode())
            vs->setIsSwitchToFileModeDialogVisible(true);
        // The merge dialog waits for a written file: a failed write has returned above and never
        // gets this far.
        if (fileMode->isInFileMode() && fileMode->mergingFile())
            fileMode->setShowMergeFileDialog(true);
        break;
    }
    case 3:
        qDebug() << ("Save file missing configuration source for file " + path).constData();
        break;
    case 4:
        qDebug() << ("Save file operation canceled for file " + path).constData();
        break;
    case 5:
        qDebug() << ("Save file timeout reached for file " + path).constData();
        break;
    case 6:
        qDebug() << ("Save file unspecified failure for file " + path).constData();
        break;
    default:
        break;
    }
    // When the application is not closing, the completed flag works as a pulse: a written file
    // sets it to true above and it drops back to false here, ready for the next save.
    if (app->isClosing())
        QCoreApplication::quit();
    else
        fileMode->setIsFileSaveCompleted(false);
}

} // namespace zorvan_desktopclient
