/*
 * Handles the names editor's view choices, column visibility, export, import and duplicate checks.
 * View actions set one property on the NameEditorViewModel, found anew for each action, while the
 * others send requests through the API client. Export resets the view model's result fields, then
 * asks the bridge for the workbook; writeWorkbook stores bytes on disk. Import reads the file on a
 * pool thread and queues the result back to the GUI thread, where it is sent on or refused.
 * Duplicate checks send just the names that differ from the stored ones.
 */
#include "handlers/nameseditor/NameEditorActionHandler.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "messages/data/Resource.h"
#include "messages/data/ResourceAddress.h"

#include <velmoclient/EntityContext.h>
#include <velmoclient/ThreadSanitizer.h>

#include "handlers/configuration/ConfigurationFileReader.h"
#include "handlers/configuration/FileRefusal.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QSaveFile>
#include <QThreadPool>

#include <functional>

namespace zorvan_desktopclient {

namespace {

// Compared with the device's intercomType(), while the equal constant below is compared with the
// active role. The two share a value but not a meaning, so changing one must not change the other.
constexpr int TarnDeviceType = 13;
constexpr int AssignmentGroupType = 13;
// The largest workbook one request carries: the bridge takes no larger message.
constexpr qint64 MaximumWorkbookSize = BrimbleUtilities::MaximumConfigurationFileSize;

// A workbook read for import, on its way back to the GUI thread.
struct WorkbookAnswer {
    // Turns null when the client is destroyed while the file is being read. Delivery tests it
    // first and stops there, before it uses the plain entityContext pointer.
    QPointer<BrimbleApiClient> api;
    velmoclient::EntityContext* entityContext = nullptr;
    QString name;
    bool forceAscii = false;
    bool forceUnicode = false;
    ConfigurationFileReader::Result read;
};

// Under ThreadSanitizer its copies state the hand-over to the GUI thread's
// queue (api/QueuedHandOver.h); the pool's own queue lock is Qt's as well,
// so the task's start is stated too.
struct WorkbookHandOver {
    ORVEL_QUEUED_HAND_OVER_MEMBERS(WorkbookHandOver, WorkbookAnswer, answer)
    WorkbookAnswer answer;
};

#ifdef VELMO_THREAD_SANITIZER
// Only the address matters: release and acquire must name the same object for the sanitizer to
// link the two threads. The value is never read.
char poolHandOver;
void releaseToPool()
{
    __tsan_release(&poolHandOver);
}
void acquireFromGui()
{
    __tsan_acquire(&poolHandOver);
}
#else
// Without the sanitizer these do nothing, and the real ordering comes from the locks of Qt's pool
// queue.
void releaseToPool() {}
void acquireFromGui() {}
#endif

// On the GUI thread: the workbook goes to the bridge, or the user is told why not.
void deliverWorkbook(const WorkbookAnswer& answer)
{
    // The client went first (the program or the test ends): nothing to tell.
    if (!answer.api)
        return;
    // Every outcome other than Read ends here with the reader's reason shown to the user, so the
    // bridge never receives a partial or refused file.
    if (answer.read.outcome != ConfigurationFileReader::Outcome::Read) {
        qDebug() << "Error: Unable to open file." << answer.read.reason;
        showFileRefusal(answer.entityContext, answer.name, answer.read.reason);
        return;
    }
    // The name is stored before the request goes out, so it is in place when an answer arrives. A
    // missing view model only skips the name; the import still goes ahead.
    if (auto* vm = answer.entityContext->find<NameEditorViewModel>([](NameEditorViewModel*) { return true; }))
        vm->setImportedWorkbookName(answer.name);
    answer.api->ImportExcel(answer.read.bytes, answer.forceAscii, answer.forceUnicode);
}

} // namespace

NameEditorActionHandler::NameEditorActionHandler(ActionHandlerContext context) : context_(context) {}

// The predicate accepts any instance, so this gives the first names editor view model the context
// finds. A null result also covers a missing context, so callers that get a view model need not
// test the context again.
NameEditorViewModel* NameEditorActionHandler::viewModel() const
{
    if (context_.entityContext == nullptr)
        return nullptr;
    return context_.entityContext->find<NameEditorViewModel>([](NameEditorViewModel*) { return true; });
}

EditNameChangeViewModel* NameEditorActionHandler::workingCopy() const
{
    NameEditorViewModel* vm = viewModel();
    return vm ? vm->editNameVm().data() : nullptr;
}

// A null id is refused before the lookup. The raw pointer does not keep the row alive, so it is
// meant for use within the current call.
NameModel* NameEditorActionHandler::row(const QUuid& id) const
{
    if (context_.entityContext == nullptr || id.isNull())
        return nullptr;
    return context_.entityContext->getSharedPointerById<NameModel>(id).data();
}

// Active trunking is enough on any device. Otherwise trunked names are available only in file
// mode, and not for device type 13. Needs an entity context; without an active intercom the answer
// is false.
bool NameEditorActionHandler::trunkedNamesAvailable() const
{
    auto* ctx = context_.entityContext;
    auto* intercom = ctx->getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
    auto* fileMode = ctx->getByAlias<FileModeModel>(QStringLiteral("fileModeModel"));
    if (intercom == nullptr)
        return false;
    if (intercom->isTrunkingActive())
        return true;
    return fileMode != nullptr && fileMode->isInFileMode() && static_cast<int>(intercom->intercomType()) != TarnDeviceType;
}

// Input names belong to role 0 on matrix 0. With input names enabled, a role 0 row on matrix 1
// gives false, and so does a role 2 row on matrix 0.
bool NameEditorActionHandler::isInputNameRow(const NameModel& nameRow) const
{
    auto* intercom = context_.entityContext->getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
    const auto resource = nameRow.intercomManagerItemViewModel()->keyAssignmentResource();
    return intercom != nullptr && intercom->isInputAlphaEnabled() && resource->matrixResource()->matrixIndex() == 0
           && resource->role() == 0;
}

// View choices: each sets one property of the view model, which signals only on a change.
#define ORVEL_NAME_VIEW_ACTION(Action, expression)                 \
    void NameEditorActionHandler::process(const Action& action) const \
    {                                                              \
        (void)action;                                              \
        if (NameEditorViewModel* vm = viewModel())                 \
            vm->expression;                                        \
    }

// The second argument is pasted after "vm->", so it can read fields of the action. The void cast
// in the macro keeps open and close, which have no use for the action, free of unused-parameter
// warnings. Without a view model the action is dropped.
ORVEL_NAME_VIEW_ACTION(NameEditorOpenAction, setIsEditorOpen(true))
ORVEL_NAME_VIEW_ACTION(NameEditorCloseAction, setIsEditorOpen(false))
ORVEL_NAME_VIEW_ACTION(ViewResourceTypeAction, setActiveRole(action.resourceType))
ORVEL_NAME_VIEW_ACTION(UpdateSearchTextAction, setSearchText(action.value))
ORVEL_NAME_VIEW_ACTION(IsMatchCaseActiveAction, setIsMatchCaseActive(action.value))
ORVEL_NAME_VIEW_ACTION(IsWholeWordActiveAction, setIsWholeWordActive(action.value))
ORVEL_NAME_VIEW_ACTION(IsExcludeMatchesActiveAction, setIsExcludeMatchesActive(action.value))
ORVEL_NAME_VIEW_ACTION(Show4CharNamesAction, setAre4CharNamesShown(action.bShow))
ORVEL_NAME_VIEW_ACTION(Show6CharNamesAction, setAre6CharNamesShown(action.bShow))
ORVEL_NAME_VIEW_ACTION(Show8CharNamesAction, setAre8CharNamesShown(action.bShow))
ORVEL_NAME_VIEW_ACTION(ShowUnicodeNamesAction, setAreUnicodeNamesShown(action.bShow))
ORVEL_NAME_VIEW_ACTION(ShowInputNamesAction, setAreInputNamesShown(action.bShow))
ORVEL_NAME_VIEW_ACTION(ShowDescription1Action, setIsDescription1Shown(action.bShow))
ORVEL_NAME_VIEW_ACTION(ShowDescription2Action, setIsDescription2Shown(action.bShow))
ORVEL_NAME_VIEW_ACTION(ShowScrollEnablesAction, setAreScrollEnablesShown(action.bShow))
ORVEL_NAME_VIEW_ACTION(ShowTrunkedNamesAction, setAreTrunkedNamesShown(action.bShow))

#undef ORVEL_NAME_VIEW_ACTION

bool NameEditorActionHandler::isColumnVisible(int column) const
{
    NameEditorViewModel* vm = viewModel();
    if (vm == nullptr || context_.entityContext == nullptr)
        return false;
    auto* ctx = context_.entityContext;
    auto* intercom = ctx->getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
    auto* visualState = ctx->getByAlias<VisualStateModel>(QStringLiteral("vsModel"));
    // With no active intercom these flags are all false. That hides the Unicode, input, second
    // description and trunked columns, but it does not hide columns 14 and 15, which are hidden
    // only when the device is known to be type 13.
    const bool unicode = intercom && intercom->isUnicodeSupported();
    const bool input = intercom && intercom->isInputAlphaEnabled();
    const bool secondary = intercom && intercom->usesSecondaryDescriptions();
    const bool trunking = intercom && intercom->isTrunkingActive();
    const bool tarn = intercom && static_cast<int>(intercom->intercomType()) == TarnDeviceType;
    const int type = vm->activeRole();
    const bool notGroup = type != AssignmentGroupType;

    switch (column) {
    // Column 1 depends on the duplicates dialog and not on a choice in the editor's view model.
    case 1:
        return visualState && visualState->isDuplicatesDialogVisible();
    case 2:
        return true;
    case 3:
        return vm->are4CharNamesShown();
    case 4:
        return vm->are6CharNamesShown();
    case 5:
        return vm->are8CharNamesShown();
    case 6:
        return unicode && vm->areUnicodeNamesShown();
    // An input-name column needs four things: device support, the input-names choice, the choice
    // for its own width and role 0. Showing input names with 6-character names off therefore hides
    // column 8 but leaves column 7 to its own width choice.
    case 7:
        return input && vm->areInputNamesShown() && vm->are4CharNamesShown() && type == 0;
    case 8:
        return input && vm->areInputNamesShown() && vm->are6CharNamesShown() && type == 0;
    case 9:
        return input && vm->areInputNamesShown() && vm->are8CharNamesShown() && type == 0;
    case 10:
        // The Unicode form needs device support for both input names and Unicode, besides the two
        // view choices.
        return input && unicode && vm->areInputNamesShown() && vm->areUnicodeNamesShown() && type == 0;
    case 11:
        return vm->isDescription1Shown();
    case 12:
        return secondary && vm->isDescription2Shown() && notGroup;
    case 13:
        return vm->areScrollEnablesShown();
    case 14:
    case 15:
        return vm->areScrollEnablesShown() && !tarn;
    // Shown under the same terms as 14 and 15, but only for roles 0 and 2.
    case 16:
        return vm->areScrollEnablesShown() && !tarn && (type == 0 || type == 2);
    // Trunked columns follow the width choices of the ordinary names and are hidden for role 13.
    // Unlike trunkedNamesAvailable, file mode does not count here; trunking must be active.
    case 17:
        return trunking && vm->areTrunkedNamesShown() && vm->are4CharNamesShown() && notGroup;
    case 18:
        return trunking && vm->areTrunkedNamesShown() && vm->are6CharNamesShown() && notGroup;
    case 19:
        return trunking && vm->areTrunkedNamesShown() && vm->are8CharNamesShown() && notGroup;
    case 20:
        return trunking && vm->areTrunkedNamesShown() && unicode && vm->areUnicodeNamesShown() && notGroup;
    default:
        return false;
    }
}

int NameEditorActionHandler::GetNextVisibleColumn(int column) const
{
    // The search starts after the given column. From 2, with 4-character names off and 6-character
    // names on, column 3 fails and 4 is returned. From 20 the loop does not run and the result is
    // -1.
    for (int next = column + 1; next <= 20; ++next) {
        if (isColumnVisible(next))
            return next;
    }
    return -1;
}

// Gives the short label for a role number, with 13 matching AssignmentGroupType. Numbers outside 0
// to 14, such as -1 or 15, give "UNKNOWN".
QString NameEditorActionHandler::ResourceTypeToString(int type)
{
    switch (type) {
    case 0: return QStringLiteral("P-P");
    case 1: return QStringLiteral("PL");
    case 2: return QStringLiteral("IFB");
    case 3: return QStringLiteral("SL");
    case 4: return QStringLiteral("RY");
    case 5: return QStringLiteral("ISO");
    case 6: return QStringLiteral("SPCL");
    case 7: return QStringLiteral("MATRIX_NAME");
    case 8: return QStringLiteral("GROUP_NAME");
    case 9: return QStringLiteral("UR");
    case 10: return QStringLiteral("INPUT_NAME");
    case 11: return QStringLiteral("LOOKUP_NAME");
    case 12: return QStringLiteral("Auto Dial");
    case 13: return QStringLiteral("AGRP");
    case 14: return QStringLiteral("IFB SL");
    default: return QStringLiteral("UNKNOWN");
    }
}

// Reads comma-separated "id=column" pieces and skips the ones it cannot use. "A=5,B=+7x,C" with
// real ids for A and B gives (A, 5) and (B, 7); C has no equals sign and is dropped. Duplicates
// are kept, and empty text gives an empty list.
std::vector<std::pair<QUuid, int>> NameEditorActionHandler::parseSelection(const QString& text)
{
    std::vector<std::pair<QUuid, int>> pairs;
    const QStringList pieces = text.split(QLatin1Char(','));
    for (const QString& piece : pieces) {
        const int equals = piece.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        // A malformed id becomes a null QUuid and the pair is still kept; row() answers nullptr
        // for such an id.
        const QUuid id(piece.left(equals).trimmed());
        // Leading blanks and a sign are allowed; reading stops at the first non-digit.
        QString rest = piece.mid(equals + 1).trimmed();
        int digitsEnd = 0;
        if (digitsEnd < rest.size() && (rest[0] == QLatin1Char('+') || rest[0] == QLatin1Char('-')))
            ++digitsEnd;
        const int digitsStart = digitsEnd;
        while (digitsEnd < rest.size() && rest[digitsEnd].isDigit())
            ++digitsEnd;
        // Drops pieces with no number at all, such as "id=", "id=abc" or "id=-".
        if (digitsEnd == digitsStart)
            continue;
        bool ok = false;
        const int column = rest.left(digitsEnd).toInt(&ok);
        // Digits alone are not enough: 99999999999 does not fit an int, so the conversion fails
        // and the piece is skipped.
        if (!ok)
            continue;
        pairs.emplace_back(id, column);
    }
    return pairs;
}

// Apply and clear of all pending name changes.
void NameEditorActionHandler::process(const ApplyNameEditorChangesAction&) const
{
    if (context_.apiClient)
        context_.apiClient->ApplyNamesEditorChanges();
}

void NameEditorActionHandler::process(const ClearAllNameEditorChangesAction&) const
{
    // The counters stay as they are until the bridge confirms the clear: its
    // change response sets them from the bridge's own statistics. Zeroing them
    // here would show no pending changes while the request may never arrive.
    if (context_.apiClient)
        context_.apiClient->ClearNamesEditorChanges({});
}

// Excel export and import, duplicate checks.
void NameEditorActionHandler::process(const ExportNamesToXlsAction& action) const
{
    qDebug() << "Saving Excel file:" << action.filepath;
    NameEditorViewModel* vm = viewModel();
    if (vm == nullptr) {
        qWarning() << "Names Editor View Model was not found." << "Cannot export to file" << action.filepath;
        return;
    }
    // Clears what the last export left behind, so an old result or error is not shown for this
    // one. The path is kept in the view model because the request to the bridge does not carry it.
    vm->setIsExportedMinTimerExpired(false);
    vm->setExportedFileResult(false);
    vm->setExportedFileError(QString());
    vm->setExportedNamesFilePath(action.filepath);
    // The context needs no null test here, because viewModel() returns nullptr without one.
    auto* visualState = context_.entityContext->getByAlias<VisualStateModel>(QStringLiteral("vsModel"));
    auto* app = context_.entityContext->getByAlias<ApplicationModel>(QStringLiteral("appModel"));
    // Without the bridge no answer would ever end the export: it fails at
    // once, with the reason, instead of a progress window that never closes.
    if (context_.apiClient == nullptr || app == nullptr
        || app->bridgeConnectionStatus() != BridgeConnectionState::CONNECTED) {
        qWarning() << "Excel export: the bridge is not connected;" << action.filepath << "not written";
        // Pending is lowered and the error set before the result dialog is shown, so the dialog
        // opens on the final state.
        vm->setIsExportedFileOperationPending(false);
        vm->setExportedFileError(QStringLiteral("The bridge is not connected."));
        if (visualState)
            visualState->setIsExportResultDialogVisible(true);
        return;
    }
    // Raised before the request, so the pending state is already in place when the answer comes.
    vm->setIsExportedFileOperationPending(true);
    context_.apiClient->RequestExcelExport();
    if (visualState)
        visualState->setIsExportingToFileDialogVisible(true);
}

bool NameEditorActionHandler::writeWorkbook(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and leaves the target alone until commit. Leaving this
    // method on an error path therefore keeps the old workbook.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "Cannot write the exported workbook" << path << file.errorString();
        return false;
    }
    // A short write counts as a failure too: 600 bytes accepted out of 1000 must not replace the
    // old file. An error returns -1, which also differs from the size.
    if (file.write(bytes) != bytes.size()) {
        qWarning() << "Cannot write the exported workbook" << path << file.errorString();
        file.cancelWriting();
        return false;
    }
    // Only here does the new file take the target's place, so success cannot be reported earlier,
    // even when all bytes were written.
    if (!file.commit()) {
        qWarning() << "Cannot write the exported workbook" << path << file.errorString();
        return false;
    }
    return true;
}

void NameEditorActionHandler::process(const SetExportedMinTimerExpiredAction& action) const
{
    NameEditorViewModel* vm = viewModel();
    if (vm == nullptr) {
        qWarning() << "Names Editor View Model was not found for SetExportedMinTimerExpiredAction.";
        return;
    }
    // An export starts with this flag at false; the action's value is stored as given, so it can
    // go either way.
    vm->setIsExportedMinTimerExpired(action.value);
}

void NameEditorActionHandler::process(const ImportExcelNamesAction& action) const
{
    auto* settings = context_.entityContext
                         ? context_.entityContext->getByAlias<ApplicationSettings>(QStringLiteral("applicationSettings"))
                         : nullptr;
    // Missing settings count as both options off. The values are read now, so a change made while
    // the file is loading does not affect this import.
    const bool forceAscii = settings && settings->forceUpperCaseAlphasAscii();
    const bool forceUnicode = settings && settings->forceUpperCaseAlphasUnicode();
    qDebug() << "Importing Excel file:" << action.filepath;
    // Messages and the view model get the bare file name; the full path is used only for the log
    // and for reading.
    const QString name = QFileInfo(action.filepath).fileName();
    auto* app = context_.entityContext
                    ? context_.entityContext->getByAlias<ApplicationModel>(QStringLiteral("appModel"))
                    : nullptr;
    // Tested before the file is opened, so a workbook is not read when there is no connection to
    // send it through.
    if (context_.apiClient == nullptr || app == nullptr
        || app->bridgeConnectionStatus() != BridgeConnectionState::CONNECTED) {
        qWarning() << "Excel import: the bridge is not connected;" << action.filepath << "not read";
        showFileRefusal(context_.entityContext, name, QStringLiteral("The bridge is not connected."));
        return;
    }
    // Read on a pool thread, with the checks of an offline file: a large
    // workbook or a slow disk never holds the window, and a pipe or a device
    // in the file's place is refused, not waited on. The answer comes back on
    // the GUI thread through the application object, which outlives the pool.
    WorkbookAnswer answer;
    // Everything the task needs is copied here, on the GUI thread, so the pool thread does not
    // have to look up any entity.
    answer.api = context_.apiClient;
    answer.entityContext = context_.entityContext;
    answer.name = name;
    answer.forceAscii = forceAscii;
    answer.forceUnicode = forceUnicode;
    // Mutable because the task writes the read result into its captured answer and then moves that
    // answer out. It can run only once for that reason.
    std::function<void()> task = [path = action.filepath, answer = std::move(answer)]() mutable {
        acquireFromGui();
        // A file that fails the reader's checks, including the size limit, still travels back as
        // an answer, so the refusal is shown on the GUI thread.
        answer.read = ConfigurationFileReader::readWhole(path, MaximumWorkbookSize);
        WorkbookHandOver handed{std::move(answer)};
        // The queued call runs in the application object's thread when its event loop gets to it.
        // Delivery touches the view model and may show a refusal, neither of which belongs on a
        // pool thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [handed = std::move(handed)] { deliverWorkbook(handed.answer); },
            Qt::QueuedConnection);
    };
    // Must come before start: once the task is queued it may run at once, and its acquire has to
    // find this release already made.
    releaseToPool();
    QThreadPool::globalInstance()->start(std::move(task));
}

void NameEditorActionHandler::process(const CopyImportErrorsToClipboardAction& action) const
{
    // Empty text leaves the clipboard as it was instead of wiping it.
    if (action.clipboardText.isEmpty())
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(action.clipboardText, QClipboard::Clipboard);
}

void NameEditorActionHandler::process(const GlobalDuplicateAlphaRequestAction&) const
{
    if (context_.apiClient)
        context_.apiClient->RequestGlobalDuplicateAlphaCheck();
}

void NameEditorActionHandler::process(const ResourceDuplicateAlphaRequestAction& action) const
{
    NameEditorViewModel* vm = viewModel();
    if (vm == nullptr || context_.apiClient == nullptr)
        return;
    const auto copy = vm->editNameVm();
    // The row being edited is the working copy's: the popup fills that one.
    const auto item = copy->nameModel()->intercomManagerItemViewModel();
    const auto resource = item->keyAssignmentResource();

    using BrimbleMessages::Data::Alphas;
    using BrimbleMessages::Data::Resource;
    // The action's index counts from 1 and the record's from 0, so resource 12 is sent as 11. The
    // input-name record below uses the same shift.
    Resource record(action.resourceIndex - 1, 0, static_cast<BrimbleAPI::ResourceType>(action.resourceType));
    // Adds a name to the record only where the edited text differs from the stored one. If just
    // the 6-character name changed, Alpha6 is the single entry. A name edited to empty also
    // differs and is sent as an empty string.
    const auto fill = [](Alphas& alphas, const QString (&edited)[4], const QString (&present)[4]) {
        // The order of sizes must match that of the arrays passed in: 4, 6, 8, then Unicode 8. A
        // different order would file a name under the wrong size.
        const BrimbleAPI::AlphaSize sizes[4] = {BrimbleAPI::AlphaSize::Alpha4, BrimbleAPI::AlphaSize::Alpha6,
                                                BrimbleAPI::AlphaSize::Alpha8, BrimbleAPI::AlphaSize::Alpha8U};
        for (int i = 0; i < 4; ++i) {
            if (edited[i] != present[i])
                alphas.SetAlpha(sizes[i], edited[i].toStdString());
        }
    };
    Alphas names;
    fill(names, {copy->alpha_4(), copy->alpha_6(), copy->alpha_8(), copy->alpha_8U()},
         {resource->alpha_4(), resource->alpha_6(), resource->alpha_8(), resource->alpha_8U()});
    record.SetAlphas(names);
    Alphas trunked;
    fill(trunked, {copy->trunkedAlpha_4(), copy->trunkedAlpha_6(), copy->trunkedAlpha_8(), copy->trunkedAlpha_8U()},
         {resource->trunkedAlpha_4(), resource->trunkedAlpha_6(), resource->trunkedAlpha_8(), resource->trunkedAlpha_8U()});
    record.SetTrunkedAlphas(trunked);
    // Sent even when no name differs; the record then carries no changed names, only the
    // resource's number and type.
    context_.apiClient->RequestResourceDuplicateAlphaCheck(record);

    auto* intercom = context_.entityContext->getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
    // Input names are a resource of their own type, so they need a second request. It is sent only
    // when the device has input names enabled, and it compares against the input resource's stored
    // names.
    if (intercom != nullptr && intercom->isInputAlphaEnabled()) {
        const auto input = item->inputAlphaResource();
        Resource inputRecord(action.resourceIndex - 1, 0, BrimbleAPI::ResourceType::InputAlpha);
        Alphas inputs;
        fill(inputs, {copy->inputAlpha_4(), copy->inputAlpha_6(), copy->inputAlpha_8(), copy->inputAlpha_8U()},
             {input->alpha_4(), input->alpha_6(), input->alpha_8(), input->alpha_8U()});
        inputRecord.SetAlphas(inputs);
        context_.apiClient->RequestResourceDuplicateAlphaCheck(inputRecord);
    }
}

} // namespace zorvan_desktopclient
