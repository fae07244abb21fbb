/*
 * Turns configuration actions into edits of a preview of the frames and into requests to the
 * bridge. Frame actions work on the first view model of appState: live frames are copied into it,
 * then their number or port sizes change and the port ranges behind an edit move along, with no
 * request sent. Counts, switches and options take the other path: a value that differs from the
 * model's drops the valid mark and goes out as a request, while the model keeps its old value
 * here. The validity check sets the mark again once the test result is a success.
 */
#include "handlers/configuration/IntercomConfigurationActionHandler.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"

#include <velmoclient/EntityContext.h>

namespace zorvan_desktopclient {

namespace {

constexpr int HighestPort = 2400;
// Ports given to each ordinary frame that a resize adds, and to a cloud frame that has no earlier
// one to take its size from.
constexpr int NewFramePorts = 128;

// The first frame view model of the application state is the preview. Null without a context,
// without the state or with an empty list, so callers test the result before they touch any frame.
IntercomFrameViewModel* previewOf(const ActionHandlerContext& context)
{
    auto* state = context.entityContext
        ? context.entityContext->getByAlias<ApplicationState>(QStringLiteral("appState"))
        : nullptr;
    if (state == nullptr || state->intercomFrameVms()->list().isEmpty())
        return nullptr;
    return state->intercomFrameVms()->list().first().data();
}

IntercomConfigurationModel* configurationOf(const ActionHandlerContext& context)
{
    return context.entityContext
        ? context.entityContext->getByAlias<IntercomConfigurationModel>(QStringLiteral("intercomConfigurationModel"))
        : nullptr;
}

// Stands in for a panel count when labels or gains are switched on by their number per panel
// alone; 0 when there is no active intercom.
int portCountOf(const ActionHandlerContext& context)
{
    const auto* active = context.entityContext
        ? context.entityContext->getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"))
        : nullptr;
    return active ? active->portCount() : 0;
}

// The frames of the preview in list order.
QList<IntercomFrameModel*> framesOf(IntercomFrameViewModel* vm)
{
    // Bare pointers: the view model's list keeps the frames alive, so the result is good only
    // while no frame is removed from that list.
    QList<IntercomFrameModel*> frames;
    for (const auto& frame : vm->intercomFrameModels()->list())
        frames.append(frame.data());
    return frames;
}

// Cuts the range at its end and keeps the start, so size and end still agree. A frame of 128 ports
// starting at 2305 would end at 2432: it ends at 2400 instead and its size becomes 2400 - 2305 + 1
// = 96.
void limitCloudFrame(IntercomFrameModel* frame)
{
    if (frame->endingPortIndex() > HighestPort) {
        frame->setEndingPortIndex(HighestPort);
        frame->setFrameSize(HighestPort - frame->startingPortIndex() + 1);
    }
}

// A count or switch: an edit to the present value changes nothing; any other
// edit needs a new test by the bridge before it may be applied.
template <typename Value, typename Send>
void changeTested(IntercomConfigurationModel* model, Value present, Value wanted, Send send)
{
    // Value is deduced from both arguments, so the model's getter and the action's field must have
    // the same type, or the call does not compile.
    if (model == nullptr || present == wanted)
        return;
    // UNKNOWN is the state in which CheckIfValidAction asks for a new test. With an old SUCCESS
    // left standing, that check would mark the edited configuration valid without one.
    model->setTestResult(ConfigurationChangeResult::UNKNOWN);
    model->setIsValidConfiguration(false);
    // Called last, when the old verdict is already gone, and before this function returns, so the
    // callers' lambdas may capture their locals by reference.
    send();
}

// A numeric option: the bridge's answer brings the new test result.
template <typename Send>
void changeOption(IntercomConfigurationModel* model, int present, int wanted, Send send)
{
    // Unlike changeTested, this leaves the old test result in place until the answer replaces it;
    // only the valid mark is dropped here.
    if (model == nullptr || present == wanted)
        return;
    model->setIsValidConfiguration(false);
    send();
}

} // namespace

IntercomConfigurationActionHandler::IntercomConfigurationActionHandler(ActionHandlerContext context)
    : context_(context)
{
}

void IntercomConfigurationActionHandler::process(const RequestFrameLicensesAction&) const
{
    if (context_.apiClient)
        context_.apiClient->RequestFrameLicenses();
}

// Hands the type to the preview's view model and sends nothing to the bridge. The load and resize
// actions carry an intercom type of their own and do not read this one.
void IntercomConfigurationActionHandler::process(const ChangeIntercomTypeAction& action) const
{
    if (auto* vm = previewOf(context_))
        vm->setNewIntercomConfiguration(action.intercomType);
}

// Refills the preview from the live frames that suit the chosen type. The copies are new models,
// so later edits of the preview leave the live frames as they are.
void IntercomConfigurationActionHandler::process(const LoadLiveFramesAction& action) const
{
    auto* vm = previewOf(context_);
    auto* state = context_.entityContext->getByAlias<ApplicationState>(QStringLiteral("appState"));
    if (vm == nullptr || state == nullptr)
        return;
    // Emptied first: a second load replaces the preview instead of adding the same frames again.
    auto* preview = vm->intercomFrameModels();
    preview->clear();
    preview->updateSync();
    int ports = 0;
    const auto& live = state->intercomFrameModels()->list();
    for (int i = 0; i < live.size(); ++i) {
        const IntercomFrameModel* frame = live[i].data();
        if (frame == nullptr)
            continue;
        // PLOVA takes only the last live frame, HALVO takes the frames that are not cloud frames,
        // and any other type takes them all.
        bool taken = true;
        if (action.intercomType == IntercomDeviceType::PLOVA)
            taken = i == live.size() - 1;
        else if (action.intercomType == IntercomDeviceType::HALVO)
            taken = !frame->isCloud();
        if (!taken)
            continue;
        auto copy = context_.entityContext->build<IntercomFrameModel>();
        // Index and port range are copied unchanged, not counted anew. If the second of two live
        // frames is loaded alone, it keeps index 1 and, behind a first frame of 128 ports, its
        // start at 129, although it is now at position 0.
        copy->setFrameIndex(frame->frameIndex());
        copy->setFrameSize(frame->frameSize());
        copy->setStartingPortIndex(frame->startingPortIndex());
        copy->setEndingPortIndex(frame->endingPortIndex());
        copy->setIsCloud(frame->isCloud());
        preview->append(copy);
        // Counts the copied frames alone: live frames of 128 and 64 ports give 192 when both are
        // taken, and 64 when only the last one is.
        ports += frame->frameSize();
    }
    preview->updateSync();
    const int count = preview->list().size();
    // Previous and new sizes start out equal and the changed flag is off, so a freshly loaded
    // preview shows no difference until it is edited.
    vm->setPreviousFrameSize(count);
    vm->setNewFrameSize(count);
    vm->setPreviousPortSize(ports);
    vm->setNewPortSize(ports);
    vm->setFrameSize_changed(false);
    preview->updateSync();
}

// Brings the preview to the wanted number of frames, which does not include the cloud frame: for
// PLOVA and PLOVA_HYBRID one more is put behind them. With frames 1-128, 129-256 and a cloud frame
// 257-320, asking for 3 adds 257-384, moves the cloud frame to 385-448 and gives a new port size
// of 448.
void IntercomConfigurationActionHandler::process(const ResizeFrameCountAction& action) const
{
    auto* vm = previewOf(context_);
    if (vm == nullptr)
        return;
    auto* preview = vm->intercomFrameModels();
    vm->setFrameSize_changed(true);
    preview->updateSync();
    const bool withCloud = action.intercomType == IntercomDeviceType::PLOVA
        || action.intercomType == IntercomDeviceType::PLOVA_HYBRID;
    // Kept alive while it is out of the list: it may move behind the new frames.
    QSharedPointer<IntercomFrameModel> carried = preview->list().isEmpty() ? nullptr : preview->list().last();
    // The last frame comes out before the others are counted, so that new frames are added in
    // front of the cloud frame and shrinking does not take the cloud frame for one of the others.
    if (withCloud && !preview->list().isEmpty()) {
        preview->remove(preview->list().size() - 1);
        preview->updateSync();
    }
    // A negative count is taken as 0.
    const int wanted = std::max(0, action.frameSize);
    int n = preview->list().size();
    for (int i = n; i < wanted; ++i) {
        auto frame = context_.entityContext->build<IntercomFrameModel>();
        // The first frame starts at port 1 and each later one right behind its predecessor, so the
        // ranges have no gap. The predecessor exists because every pass appends one frame, leaving
        // i frames in the list when pass i begins.
        const int start = i == 0 ? 1 : preview->list()[i - 1]->endingPortIndex() + 1;
        frame->setFrameSize(NewFramePorts);
        frame->setFrameIndex(i);
        frame->setStartingPortIndex(start);
        frame->setEndingPortIndex(start + NewFramePorts - 1);
        frame->setIntercomType(IntercomDeviceType::HALVO);
        frame->setIsCloud(false);
        preview->append(frame);
        preview->updateSync();
    }
    // Runs from the end, so a removal does not shift the positions still to be visited. n is the
    // count from before the loop above: if that one added frames, n is below wanted and nothing is
    // removed here.
    for (int i = n - 1; i >= wanted; --i) {
        preview->remove(i);
        preview->updateSync();
    }
    // The cloud frame is built anew even when there was one before, since its index and start
    // depend on the frames now in front of it.
    if (withCloud) {
        auto cloud = context_.entityContext->build<IntercomFrameModel>();
        const int position = preview->list().size();
        const int start = position == 0 ? 1 : preview->list().last()->endingPortIndex() + 1;
        cloud->setFrameIndex(position);
        cloud->setStartingPortIndex(start);
        cloud->setIsCloud(true);
        // The frame taken out may have been an ordinary one, as when the type has just changed to
        // one with a cloud. Its values are then not used and the cloud frame gets the default
        // size.
        if (carried && carried->isCloud()) {
            cloud->setFrameSize(carried->frameSize());
            cloud->setIntercomType(carried->intercomType());
            cloud->setConnectionString(carried->connectionString());
            cloud->setMacAddress(carried->macAddress());
            // The carried size is kept and the end follows from the new start. Frames added in
            // front can push that end past the highest port, hence the limit right after it.
            cloud->setEndingPortIndex(start + carried->frameSize() - 1);
            limitCloudFrame(cloud.data());
        } else {
            cloud->setFrameSize(NewFramePorts);
            cloud->setIntercomType(IntercomDeviceType::PLOVA);
            cloud->setEndingPortIndex(start + NewFramePorts - 1);
        }
        preview->append(cloud);
        preview->updateSync();
    }
    vm->setNewFrameSize(preview->list().size());
    // The ranges run on without gaps, so the end of the last frame serves as the total number of
    // ports.
    vm->setNewPortSize(preview->list().isEmpty() ? 0 : preview->list().last()->endingPortIndex());
    preview->updateSync();
}

// Gives one frame a new number of ports and moves the frames behind it, so that the ranges stay
// joined. The start of the edited frame does not change.
void IntercomConfigurationActionHandler::process(const ChangePortIndexAction& action) const
{
    auto* vm = previewOf(context_);
    if (vm == nullptr)
        return;
    const QList<IntercomFrameModel*> frames = framesOf(vm);
    // The dialogs pass the frame index, which is the position but for the cloud
    // frame of a hybrid loaded alone; no frame there leaves the preview alone.
    if (action.frameIndex < 0 || action.frameIndex >= frames.size() || frames[action.frameIndex] == nullptr)
        return;
    IntercomFrameModel* frame = frames[action.frameIndex];
    const int start = frame->startingPortIndex();
    // Read before the end is overwritten: the old size, and with it the shift of the later frames,
    // is worked out from it.
    const int oldEnd = frame->endingPortIndex();
    frame->setEndingPortIndex(start + action.newPortSize - 1);
    frame->setFrameSize(action.newPortSize);
    frame->setFrameSize_changed(true);
    // Ports given up by the frame, negative when it grows. Cutting 1-128 to 64 ports gives 64, so
    // a next frame at 129-256 moves to 65-192; growing it to 192 gives -64 and moves that frame to
    // 193-320.
    const int lost = (oldEnd - start + 1) - action.newPortSize;
    for (int i = action.frameIndex + 1; i < frames.size(); ++i) {
        frames[i]->setStartingPortIndex(frames[i]->startingPortIndex() - lost);
        frames[i]->setEndingPortIndex(frames[i]->endingPortIndex() - lost);
    }
    IntercomFrameModel* last = frames.last();
    // Moving up can carry a cloud frame past the highest port, so it is cut again. This has to
    // come before the new port size is taken from its end.
    if (last->isCloud())
        limitCloudFrame(last);
    vm->setNewPortSize(last->endingPortIndex());
}

// Writes one process method per row. The field names the action's member, which is both compared
// with the model's getter modelField and passed to Request. Without a client the valid mark is
// still dropped, but nothing is sent.
#define ORVEL_COUNT_ROW(Action, field, modelField, Request)                                         \
    void IntercomConfigurationActionHandler::process(const Action& action) const                    \
    {                                                                                               \
        auto* model = configurationOf(context_);                                                    \
        if (model == nullptr)                                                                       \
            return;                                                                                 \
        changeTested(model, model->modelField(), action.field, [&] {                                \
            if (context_.apiClient)                                                                 \
                context_.apiClient->Request(action.field);                                          \
        });                                                                                         \
    }

// With 10 party lines in the model, an action for 10 does nothing; one for 12 sets the result to
// UNKNOWN, drops the valid mark and sends 12. The model's count is not written here, so until it
// is updated a repeated 12 is sent again.
ORVEL_COUNT_ROW(ChangePartyLineCountAction, partyLineCount, partyLineCount, RequestChangePartyLineCount)
ORVEL_COUNT_ROW(ChangeIFBCountAction, ifbCount, ifbCount, RequestChangeIfbCount)
ORVEL_COUNT_ROW(ChangeIFBSpecialListCountAction, ifbSpecialListCount, ifbSpecialListCount, RequestChangeIfbSpecialListCount)
ORVEL_COUNT_ROW(ChangeSpecialListCountAction, specialListCount, specialListCount, RequestChangeSpecialListCount)
ORVEL_COUNT_ROW(ChangeGPIOutputCountAction, gpiOutputCount, gpiOutputCount, RequestChangeGpiOutputsCount)
ORVEL_COUNT_ROW(ChangeISOCountAction, isoCount, isoCount, RequestChangeIsoCount)
ORVEL_COUNT_ROW(ChangeAssignmentGroupCountAction, assignmentGroupCount, assignmentGroupCount, RequestChangeAssignmentGroupCount)
ORVEL_COUNT_ROW(ChangeUPLResourceCountAction, uplResourceCount, uplResourceCount, RequestChangeUplResourcesCount)
ORVEL_COUNT_ROW(ChangeUPLStatementCountAction, uplStatementCount, uplStatementCount, RequestChangeUplStatementsCount)
ORVEL_COUNT_ROW(ChangeAutoDialCountAction, autoDialCount, autoDialCount, RequestChangeAutoDialCount)
ORVEL_COUNT_ROW(ChangeGPIInputCountAction, gpiInputCount, gpiInputCount, RequestChangeGpiInputsCount)
ORVEL_COUNT_ROW(ChangeInterpanelDimCountAction, interpanelDimCount, interpanelDimCount, RequestChangeInterpanelDimCount)
ORVEL_COUNT_ROW(ChangeTAV4186CountAction, tav4186Count, tav4186Count, RequestChangeTav4186Count)

ORVEL_COUNT_ROW(SetUseInputAlphasAction, value, useInputAlphas, RequestUseInputAlphas)
ORVEL_COUNT_ROW(SetEnableUnicodeAlphasAction, value, enableUnicodeAlphas, RequestEnableUnicodeAlphas)
ORVEL_COUNT_ROW(SetTalliesForTrunkAssignmentsAction, value, generateTalliesForInUseTrunkAssignments,
                RequestTalliesForTrunkAssignments)
ORVEL_COUNT_ROW(SetTalliesForOffHookBraskAssignmentsAction, value, generateTalliesForOffHookBRASKAssignments,
                RequestTalliesForOffHookBraskAssignments)
ORVEL_COUNT_ROW(SetTalliesForIndefiniteforPartyLinesAction, value, generateIndefinitePartyLineTallies,
                RequestTalliesForIndefiniteforPartyLines)
ORVEL_COUNT_ROW(SetTalliesForSnoopTalliesAction, value, generateSnoopTallies, RequestTalliesForSnoopTalliesAction)
ORVEL_COUNT_ROW(SetAutoListenFunctionsAllTalkLevelsAction, value, autoListenFunctionsPickUpAllTalkLevels,
                RequestAutoListenFunctionsAllTalkLevels)
ORVEL_COUNT_ROW(SetForceAutonomousModeWhenNoAudioLinksUpAction, value, forceAutonomousModeWhenNoAudioLinksUp,
                RequestForceAutonomousModeWhenNoAudioLinksUp)
ORVEL_COUNT_ROW(SetAlwaysStackCallersInCallWaitingWindowAction, value, alwaysStackCallersInCallWaitingWindow,
                RequestAlwaysStackCallersInCallWaitingWindow)

#undef ORVEL_COUNT_ROW

void IntercomConfigurationActionHandler::process(const SetKeysPerPortAction& action) const
{
    auto* model = configurationOf(context_);
    if (model == nullptr)
        return;
    changeOption(model, model->keysPerPort(), action.value, [&] {
        // Whole pages of 16 keys, rounded down: 40 keys give 2. With 1 setup page in the model, 2
        // is sent along; with 2 or more, -1 is sent in its place, so this request never names a
        // lower page count than the model has.
        const int pages = action.value / 16;
        if (context_.apiClient)
            context_.apiClient->RequestKeysPerPort(action.value, model->setupPagesPerPort() < pages ? pages : -1);
    });
}

void IntercomConfigurationActionHandler::process(const SetSetupPagesPerPortAction& action) const
{
    auto* model = configurationOf(context_);
    if (model == nullptr)
        return;
    changeOption(model, model->setupPagesPerPort(), action.value, [&] {
        if (context_.apiClient)
            context_.apiClient->RequestSetupPagesPerPort(action.value);
    });
}

void IntercomConfigurationActionHandler::process(const SetTalkLevelsAction& action) const
{
    auto* model = configurationOf(context_);
    if (model == nullptr)
        return;
    changeOption(model, model->talkLevelCount(), action.value, [&] {
        if (context_.apiClient)
            context_.apiClient->RequestTalkLevelCount(action.value);
    });
}

void IntercomConfigurationActionHandler::process(const SetMaximumIfbPriorityAction& action) const
{
    auto* model = configurationOf(context_);
    if (model == nullptr)
        return;
    changeOption(model, model->maximumIfbPriority(), action.value, [&] {
        if (context_.apiClient)
            context_.apiClient->RequestMaximumIfbPriorityLevel(action.value);
    });
}

void IntercomConfigurationActionHandler::process(const SetPanelsWithKeyLabelsAction& action) const
{
    auto* model = configurationOf(context_);
    // The client is tested before changeOption, not inside the lambda: without one the edit is
    // dropped whole and the valid mark stays as it was.
    if (model == nullptr || context_.apiClient == nullptr)
        return;
    changeOption(model, model->panelsWithKeyLabelsCount(), action.value, [&] {
        // Panels and labels per panel go to 0 together. Coming from 0 panels, both are sent, with
        // 96 labels each to begin with; otherwise the panel count goes alone and the labels per
        // panel are left out of the request.
        if (action.value == 0)
            context_.apiClient->RequestPanelsWithKeyLabelsCountAndKeyLabelsPerPanelCount(0, 0);
        else if (model->panelsWithKeyLabelsCount() == 0)
            context_.apiClient->RequestPanelsWithKeyLabelsCountAndKeyLabelsPerPanelCount(action.value, 96);
        else
            context_.apiClient->RequestPanelsWithKeyLabelsCount(action.value);
    });
}

void IntercomConfigurationActionHandler::process(const SetKeyLabelsPerPanelAction& action) const
{
    auto* model = configurationOf(context_);
    if (model == nullptr || context_.apiClient == nullptr)
        return;
    changeOption(model, model->keyLabelsPerPanelCount(), action.value, [&] {
        // The counterpart of the panel count action: 0 labels also clears the panels, and labels
        // set while no panel has them are asked for on as many panels as the active intercom has
        // ports.
        if (action.value == 0)
            context_.apiClient->RequestPanelsWithKeyLabelsCountAndKeyLabelsPerPanelCount(0, 0);
        else if (model->panelsWithKeyLabelsCount() == 0)
            context_.apiClient->RequestPanelsWithKeyLabelsCountAndKeyLabelsPerPanelCount(portCountOf(context_), action.value);
        else
            context_.apiClient->RequestKeyLabelsPerPanelCount(action.value);
    });
}

void IntercomConfigurationActionHandler::process(const SetPanelsWithRemoteGainsAction& action) const
{
    auto* model = configurationOf(context_);
    if (model == nullptr || context_.apiClient == nullptr)
        return;
    changeOption(model, model->panelsWithGainsCount(), action.value, [&] {
        if (action.value == 0)
            context_.apiClient->RequestPanelsWithGainsCountAndRemoteGainsPerPanelCount(0, 0);
        else if (model->remoteVolumesPerPortCount() == 0)
            context_.apiClient->RequestPanelsWithGainsCountAndRemoteGainsPerPanelCount(action.value, 128);
        else
            context_.apiClient->RequestPanelsWithGainsCount(action.value);
    });
}

void IntercomConfigurationActionHandler::process(const SetRemoteGainsPerPanelAction& action) const
{
    auto* model = configurationOf(context_);
    if (model == nullptr || context_.apiClient == nullptr)
        return;
    changeOption(model, model->remoteVolumesPerPortCount(), action.value, [&] {
        if (action.value == 0)
            context_.apiClient->RequestPanelsWithGainsCountAndRemoteGainsPerPanelCount(0, 0);
        else if (model->panelsWithGainsCount() == 0)
            context_.apiClient->RequestPanelsWithGainsCountAndRemoteGainsPerPanelCount(portCountOf(context_), action.value);
        else
            context_.apiClient->RequestRemoteGainsPerPanelCount(action.value);
    });
}

// Sends the request alone; the model's values, test result and valid mark are not touched here.
void IntercomConfigurationActionHandler::process(const ClearConfigurationChangesAction&) const
{
    if (context_.apiClient)
        context_.apiClient->ClearConfigurationChanges();
}

void IntercomConfigurationActionHandler::process(const CheckIfValidAction&) const
{
    auto* model = configurationOf(context_);
    if (model == nullptr)
        return;
    // A known success is enough to set the valid mark, with no further request. An unknown result
    // starts a test, and the mark can be set by a later check once the result has come in. Any
    // other result leaves the model as it is.
    switch (model->testResult()) {
    case ConfigurationChangeResult::SUCCESS:
        model->setIsValidConfiguration(true);
        break;
    case ConfigurationChangeResult::UNKNOWN:
        // One test at a time: the window shows it pending until the answer.
        if (context_.apiClient && !model->isTestPending()) {
            // Set before the request goes out, so that a further check finds the test pending and
            // does not send a second one. Without a client it is not set, as no answer would come
            // to end the wait.
            model->setIsTestPending(true);
            context_.apiClient->RequestIntercomConfigurationChange();
        }
        break;
    default:
        break;
    }
}

// Passes the apply on to the bridge without reading or changing the test result or the valid mark.
void IntercomConfigurationActionHandler::process(const ApplyConfigurationChangesAction&) const
{
    if (context_.apiClient)
        context_.apiClient->ApplyConfigurationChanges();
}

} // namespace zorvan_desktopclient
