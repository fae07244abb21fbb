#include "handlers/configuration/FileIOActionHandler.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "api/QueuedHandOver.h"
#include "handlers/configuration/ConfigurationFileReader.h"
#include "handlers/configuration/FileRefusal.h"

#include <velmoclient/EntityContext.h>

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QPointer>


namespace zorvan_desktopclient {

namespace {

FileModeModel* fileModeOf(const ActionHandlerContext& context)
{
    return context.entityContext ? context.entityContext->getByAlias<FileModeModel>(QStringLiteral("fileModeModel"))
                                 : nullptr;
}

VisualStateModel* visualStateOf(const ActionHandlerContext& context)
{
    return context.entityContext ? context.entityContext->getByAlias<VisualStateModel>(QStringLiteral("vsModel"))
                                 : nullptr;
}

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

// A file that could not be read after its checks, on its way back to the
// GUI thread to be reported. Under ThreadSanitizer its copies state the
// hand-over to the GUI thread's queue (api/QueuedHandOver.h).
struct UnreadFile {
    QPointer<velmoclient::EntityContext> entityContext;
    QString name;
    QString reason;
};
struct UnreadFileHandOver {
    ORVEL_QUEUED_HAND_OVER_MEMBERS(UnreadFileHandOver, UnreadFile, file)
    UnreadFile file;
};

} // namespace

FileIOActionHandler::FileIOActionHandler(ActionHandlerContext context) : context_(context) {}

void FileIOActionHandler::process(const SetIsInFileModeAction& action) const
{
    if (auto* model = fileModeOf(context_))
        model->setIsInFileMode(action.isInFileMode);
}

void FileIOActionHandler::process(const SetSavingFileValueAction& action) const
{
    if (auto* model = fileModeOf(context_))
        model->setSavingFile(action.isSaving);
}

void FileIOActionHandler::process(const SetOpeningFileValueAction& action) const
{
    if (auto* model = fileModeOf(context_))
        model->setOpeningFile(action.isOpening);
}

void FileIOActionHandler::process(const SetMergingFileValueAction& action) const
{
    if (auto* model = fileModeOf(context_))
        model->setMergingFile(action.isMerging);
}

void FileIOActionHandler::process(const SetShowMergeFileDialogAction& action) const
{
    if (auto* model = fileModeOf(context_))
        model->setShowMergeFileDialog(action.value);
}

void FileIOActionHandler::process(const OpenFileAction& action) const
{
    const QString& path = action.fileString;
    auto* model = fileModeOf(context_);
    if (model == nullptr)
        return;
    qDebug() << "Attempting to open KORB file:" << path;
    // Checked here, read where the request is built (the connection's
    // thread): the window does not wait on the file's megabytes.
    ConfigurationFileReader::Checked file = ConfigurationFileReader::check(path);
    if (file.outcome != ConfigurationFileReader::Outcome::Read) {
        qWarning() << "Error opening KORB file:" << path << "-" << file.reason;
        // The user chose this file and the intercom has been left for it:
        // say so, and why, instead of leaving the window silent.
        model->setImportedFileString(fileNameOf(path));
        showFileRefusal(context_.entityContext, fileNameOf(path), file.reason);
        return;
    }
    qDebug() << "Opening KORB file:" << path;
    model->setImportedFileString(fileNameOf(path));
    // The name the error window gives should the bridge fail the open.
    model->setFailedFileName(fileNameOf(path));
    model->setFileModeFilePath(path);
    model->setFileOpenError(QString());
    if (!context_.apiClient)
        return;
    UnreadFile unread{context_.entityContext, fileNameOf(path), QString()};
    context_.apiClient->OpenFileRequest(
        path.toUtf8().toStdString(),
        [opened = std::move(file.file), path, unread]() mutable -> std::optional<std::vector<std::byte>> {
            std::vector<std::byte> bytes;
            if (ConfigurationFileReader::readChecked(*opened, bytes, unread.reason))
                return bytes;
            qWarning() << "Error opening KORB file:" << path << "-" << unread.reason;
            // Gone since its check (cut short, grown, a disk error): the user
            // is told as of a file refused at once; nothing is sent.
            UnreadFileHandOver handed{std::move(unread)};
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [handed = std::move(handed)] {
                    if (handed.file.entityContext)
                        showFileRefusal(handed.file.entityContext, handed.file.name, handed.file.reason);
                },
                Qt::AutoConnection);
            return std::nullopt;
        });
}

void FileIOActionHandler::process(const SaveFileAction& action) const
{
    auto* model = fileModeOf(context_);
    if (model == nullptr)
        return;
    model->setImportedFileString(fileNameOf(action.fileString));
    model->setFileModeFilePath(action.fileString);
    // The error shown is the last save's: a new save starts without one.
    model->setFileSaveError(QString());
    qDebug() << "Saving file to:" << action.fileString;
    if (context_.apiClient)
        context_.apiClient->SaveFileRequest(action.fileString);
}

void FileIOActionHandler::process(const CancelSaveFileAction&) const
{
    auto* model = fileModeOf(context_);
    qDebug() << "Requst to cancel saving file to:" << (model ? model->fileModeFilePath() : QString());
    if (context_.apiClient)
        context_.apiClient->CancelOperationRequest();
}

void FileIOActionHandler::process(const MergeFileAction& action) const
{
    const QString& path = action.fileString;
    auto* model = fileModeOf(context_);
    if (model == nullptr)
        return;
    qDebug() << "Merging KORB file:" << path;
    model->setMergeSoureFilePath(path);
    const ConfigurationFileReader::Result file = ConfigurationFileReader::read(path);
    if (file.outcome != ConfigurationFileReader::Outcome::Read) {
        // No answer will come: end the wait and show the error at once.
        qWarning() << "Error reading KORB file to merge:" << path << "-" << file.reason;
        model->setMergeSourceUnreadable(true);
        if (auto* vs = visualStateOf(context_)) {
            vs->setIsMergeFileProgressDialogVisible(false);
            vs->setIsFileIncompatibilityErrorDialogVisible(true);
        }
        return;
    }
    model->setMergeSourceUnreadable(false);
    // An id of its own, so that its answers are told from others of their
    // form (the bridge marking pending edits again after a refused apply).
    const int requestId = model->mergeRequestId() % 0x7FFFFFFF + 1;
    model->setMergeRequestId(requestId);
    if (context_.apiClient)
        context_.apiClient->MergeFileRequest(path.toUtf8().toStdString(), file.bytes, action.forceMerge, requestId);
}

void FileIOActionHandler::process(const CancelMergeFileAction&) const
{
    auto* model = fileModeOf(context_);
    qDebug() << "Requst to cancel merging file to:" << (model ? model->mergeSoureFilePath() : QString());
    if (context_.apiClient)
        context_.apiClient->CancelOperationRequest();
}

void FileIOActionHandler::process(const SetFilePathAction& action) const
{
    auto* model = fileModeOf(context_);
    if (model == nullptr)
        return;
    model->setFileModeFilePath(action.filePath);
    if (model->isInFileMode() || model->openingFile())
        model->setImportedFileString(fileNameOf(action.filePath));
}

void FileIOActionHandler::process(const ShowMergeFileProgressDialogAction& action) const
{
    auto* model = fileModeOf(context_);
    auto* vs = visualStateOf(context_);
    if (action.bShow && model && vs && model->mergeSourceUnreadable())
        vs->setIsMergeFileProgressDialogVisible(false);
}

void FileIOActionHandler::process(const ShowFileIncompatibilityErrorDialogAction& action) const
{
    auto* model = fileModeOf(context_);
    if (!action.bShow && model)
        model->setMergeSourceUnreadable(false);
}

} // namespace zorvan_desktopclient
