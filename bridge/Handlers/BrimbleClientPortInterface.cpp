/*
 * Answers reads of ports, keypanels and setup pages, takes edits of ports and keys, forwards key
 * presses, and sends or drops the pending port edits. Reads check their indexes, subscribe to the
 * port and build the answer from the model. Edits are validated first and then run as actions
 * through the action tracker, which makes them undoable; they stay pending in the model until an
 * apply gathers them into changes for the data source. A key press skips all that and goes
 * directly to a live session. Indexes arrive as int and are narrowed to the model's types, so the
 * range checks have to come before the model is used.
 */
#include "Handlers/BrimbleClientPortInterface.h"

#include "BrimbleClient.h"
#include "ChangeActions.h"
#include "Client.h"
#include "Handlers/BrimbleUtility.h"
#include "Model/IntercomConfiguration.h"
#include "Model/Keypanel.h"
#include "Model/Page.h"
#include "Model/Port.h"
#include "Utility/BrimbleChangeStatisticsGenerator.h"
#include "Utility/KeyUtility.h"
#include "Utility/PortUtility.h"
#include "Utility/PreviewChangeItem.h"
#include "comm/KeyActivityChange.h"
#include "comm/KeypanelChange.h"
#include "comm/PortChange.h"

#include "messages/ChangeMessages.h"
#include "messages/KeyMessages.h"
#include "messages/PortMessages.h"

#include <Poco/LogStream.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace OrvelBridge {

using namespace BrimbleMessages;
using Kelto::Model::KeypanelModel;
using Kelto::Model::PortModel;

namespace {

constexpr auto kPortType = IntercomDefinitions::FunctionType::Port;

// The count is widened to int, so a negative index is compared as negative and not as a very large
// unsigned number.
bool Below(int index, uint16_t count) { return index >= 0 && index < static_cast<int>(count); }

// An API integer that fits the model field it is narrowed into.
template <typename Field>
bool Fits(const BrimbleProperty<int>& value)
{
    // An unset value fits, as there is nothing to narrow. For an eight-bit field 255 passes and
    // 256 is refused, because the cast would turn it into 0.
    return !value.IsSet() || (value.GetValue() >= 0 && value.GetValue() <= std::numeric_limits<Field>::max());
}

// Assignment indexes: -1 is the API's "none"; anything else must fit.
bool FitsOrNone(int value, int largest) { return value >= -1 && value <= largest; }

// Tells whether a request names this port. Matrix, resource type and index must all agree, so the
// same index on another matrix or of another resource type is no match, and an empty resource list
// names no port.
bool ListsPort(const ChangeRequest& request, uint16_t port)
{
    const Data::ResourceAddress wanted(0, BrimbleAPI::ResourceType(0), port);
    const auto& resources = request.GetResources();
    return std::any_of(resources.begin(), resources.end(), [&](const Data::ResourceAddress& address) {
        return address.GetMatrixIndex() == wanted.GetMatrixIndex() &&
               address.GetResourceType() == wanted.GetResourceType() &&
               address.GetResourceIndex() == wanted.GetResourceIndex();
    });
}

// Announces a keypanel as the connection now sees it. The update is a local object, so listeners
// may use the pointer only during the call. When no message can be built, nothing is raised.
void RaiseKeypanel(Model::IntercomConfiguration& config, const Model::Keypanel& keypanel)
{
    const KeypanelModel view = keypanel.GetView();
    auto data = PortUtility::GenerateBrimbleKeypanel(keypanel.GetPortIndex(), keypanel.GetIndex(), &view,
                                                     keypanel.GenerateKeyActivityModels());
    if (!data)
        return;
    KeyPanelUpdate update(*data);
    config.GetKeypanelChangedEvent()(&update);
}

// A port change as one undo step: the parameters through a PortChangeAction,
// the keypanel set-up through before and after copies of each keypanel (a
// port copy restores the keypanels as they were when it was taken, which
// would undo a keypanel edit as soon as it is executed). Only values that
// differ from what the connection sees are taken, so an edit that changes
// nothing is no undo step and no pending edit.
class PortEditAction : public IAction {
public:
    // Compares the request with the live port and keypanels and keeps only the differences; the
    // live objects are not altered here. The record is taken by value because its keypanels are
    // split off and handled on their own.
    PortEditAction(Model::IntercomConfiguration& config, Model::Port& port, PortModel record)
        : _config(config), _changed(port.GetIndex())
    {
        const std::map<uint8_t, KeypanelModel> keypanels = std::move(record.keypanels);
        // A map that was moved from is in an unspecified state. Clearing it makes sure the
        // parameter part carries no keypanels.
        record.keypanels.clear();
        // The edit is tried on a copy, which yields the values that differ while the live port
        // stays as it is. A null result means that no parameter changes, and then no parameter
        // action is made.
        Model::Port probe(port);
        if (std::unique_ptr<PortModel> differing = probe.ApplyChanges(record, true)) {
            _parameters = std::make_unique<PortChangeAction>(port, *differing);
            // What the action itself reports as changed is passed on to the answer. Without such a
            // report the changed record holds just the port index and any keypanels added below.
            if (const PortModel* applied = _parameters->GetChangedPortParametersConst())
                _changed = *applied;
        }
        for (const auto& [index, change] : keypanels) {
            // The pointer is used without a test, so the keypanel index must have been validated
            // before the action is built.
            Model::Keypanel* live = config.GetKeypanel(port.GetIndex(), index);
            Model::Keypanel after(*live);
            // The copy is edited and the call returns what differed. A keypanel without a
            // difference gets no undo data and does not show up in the answer.
            KeypanelModel differing = after.ApplyChange(change);
            if (!differing.IsAnyParameterSet())
                continue;
            // Both copies are taken at construction. A revert therefore restores the keypanel as
            // it stood when the request was handled.
            _keypanels.push_back({live, Model::Keypanel(*live), std::move(after)});
            _changed.keypanels[index] = differing;
        }
    }

    // Callers ask this before handing the action to the tracker, so that an edit without effect
    // never becomes an undo step.
    bool HasChanges() const { return _parameters != nullptr || !_keypanels.empty(); }
    const PortModel& GetChanged() const { return _changed; }

    // The parameters go first and the keypanels second, because the parameter step may bring back
    // keypanels from its own port copy. With redo false the keypanel change is not announced, as
    // the requester learns of it from the response. The result is true if any part took effect.
    bool Execute(bool redo) override
    {
        bool done = _parameters != nullptr && _parameters->Execute(redo);
        for (KeypanelEdit& edit : _keypanels) {
            if (edit.live->Update(edit.after)) {
                done = true;
                if (redo)
                    RaiseKeypanel(_config, *edit.live);
            }
        }
        return done;
    }
    // Keeps the order of Execute, so the keypanel copies have the last word over whatever the
    // parameter step restores. Here each restored keypanel is announced whatever the undo argument
    // says.
    bool Revert(bool undo) override
    {
        bool done = _parameters != nullptr && _parameters->Revert(undo);
        for (KeypanelEdit& edit : _keypanels) {
            if (edit.live->Update(edit.before)) {
                done = true;
                RaiseKeypanel(_config, *edit.live);
            }
        }
        return done;
    }

private:
    // One keypanel's undo data. The live pointer is borrowed from the configuration, while the two
    // copies belong to the action.
    struct KeypanelEdit {
        Model::Keypanel* live;
        Model::Keypanel before;
        Model::Keypanel after;
    };

    // Held by reference, like the live keypanels by pointer: the configuration has to outlive
    // every action kept for undo.
    Model::IntercomConfiguration& _config;
    std::unique_ptr<PortChangeAction> _parameters;
    std::vector<KeypanelEdit> _keypanels;
    PortModel _changed;
};

} // namespace

BrimbleClientPortInterface::BrimbleClientPortInterface(BrimbleClient* client)
    : IBrimbleClientInterface(client), PocoLogger("Orvel.Bridge")
{
}

// ---- bounds ------------------------------------------------------------------

bool BrimbleClientPortInterface::ValidatePortIndex(int port) const
{
    // A missing configuration makes every index invalid. A true result from this or the three
    // checks below thus also tells the caller that the configuration exists.
    const Model::IntercomConfiguration* config = GetConfig();
    return config != nullptr && Below(port, config->GetPortCount());
}

bool BrimbleClientPortInterface::ValidateKeypanelIndex(int keypanel) const
{
    const Model::IntercomConfiguration* config = GetConfig();
    return config != nullptr && Below(keypanel, config->GetOptions().GetKeypanelCount());
}

bool BrimbleClientPortInterface::ValidatePageIndex(int page) const
{
    const Model::IntercomConfiguration* config = GetConfig();
    return config != nullptr && Below(page, config->GetOptions().GetPageCount());
}

bool BrimbleClientPortInterface::ValidateKeyIndex(int key) const
{
    const Model::IntercomConfiguration* config = GetConfig();
    return config != nullptr && Below(key, config->GetOptions().GetKeyCount());
}

// Returns a port change result code as a plain number: 2 when the port index is out of range,
// otherwise the verdict of the port itself. The index is tested first because the cast would
// otherwise turn 65536 into port 0 and question the wrong port.
int BrimbleClientPortInterface::ValidateRequest(int port, const KeypanelRecords& keypanels) const
{
    constexpr int GENERAL_FAILURE = 2;
    if (!ValidatePortIndex(port))
        return GENERAL_FAILURE;
    return GetConfig()->GetPort(static_cast<uint16_t>(port))->ValidatePortUpdate(keypanels);
}

// ---- change counts -------------------------------------------------------------

int BrimbleClientPortInterface::GetPortChangeCount(uint16_t port) const
{
    // The port's own lines only: the whole list costs as much as the model
    // is large, and every port read asks for this count.
    std::vector<PreviewChangeItem> items;
    GetConfig()->GeneratePortChangeList(port, items);
    return static_cast<int>(items.size());
}

// Takes the whole change list, since the statistics cover more than this one port. The port's
// counter is created before the list is counted in, so the port has an entry even when nothing of
// it is pending.
void BrimbleClientPortInterface::PopulateChangeCounts(uint16_t port, PortChangeResponse& response) const
{
    std::vector<PreviewChangeItem> items;
    GetConfig()->GenerateChangeList(items);
    Data::ChangeStatistics& statistics = response.GetChangeStatistics();
    statistics.FindOrCreateResourceCounter(BrimbleAPI::ResourceType(0), port);
    BrimbleChangeStatisticsGenerator::Populate(statistics, items);
}

// ---- reads -----------------------------------------------------------------------

std::unique_ptr<PortResponse> BrimbleClientPortInterface::ProcessRequest(const PortRequest& request)
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        return nullptr;
    }
    const int index = request.GetPortIndex();
    if (!ValidatePortIndex(index)) {
        GetLogStream().warning() << "  Error: Port request for Port[" << index
                                 << "] exceeds valid range. Ignoring request..." << std::endl;
        return nullptr;
    }
    const auto port = static_cast<uint16_t>(index);
    GetBrimbleClient()->AddPortSubscription(port);

    // A live matrix is asked for a port's keypanels only once the port is
    // subscribed: the first answer waits for them, or the editor opens the
    // port without any.
    if (!config->WaitForKeypanelsPopulated(port, Model::IntercomConfiguration::KEYPANEL_WAIT_SECONDS)) {
        // Cancellation ends the request without an answer or a log entry. A plain timeout only
        // warns and goes on with the keypanels that did arrive.
        if (config->AreOperationsCancelled())
            return nullptr;
        GetLogStream().warning() << "  Error: Port[" << index
                                 << "] keypanel data not yet populated; answering with what arrived" << std::endl;
    }

    Model::Port* entity = config->GetPort(port);
    // A null record means that the port's own data is not there, and unlike missing keypanels this
    // cannot be bridged. The client is sent a timeout error, except when operations were cancelled
    // and the gap is expected.
    std::unique_ptr<PortModel> record = entity->GenerateModel();
    if (!record) {
        if (!config->AreOperationsCancelled()) {
            GetLogStream().warning() << "  Error: Port data not yet populated..." << std::endl;
            SendTimeoutError();
        }
        return nullptr;
    }
    // The keypanels come from a separate call and replace any entry the port record already holds
    // for the same index.
    for (auto& [keypanelIndex, keypanel] : entity->GenerateKeypanelModels())
        record->keypanels[keypanelIndex] = keypanel;

    auto response = std::make_unique<PortResponse>(index);
    std::unique_ptr<Data::Port> data = PortUtility::GenerateBrimblePort(*record);
    data->SetPageCount(config->GetOptions().GetPageCount());
    response->SetPort(*data);
    response->SetResponseId(request.GetRequestId());
    // The count is added after the port data was generated, from the list for this port alone.
    response->SetPendingPortChangeCount(GetPortChangeCount(port));
    return response;
}

std::unique_ptr<KeyPanelResponse> BrimbleClientPortInterface::ProcessRequest(const KeyPanelRequest& request)
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        return nullptr;
    }
    const int port = request.GetPortIndex();
    const int index = request.GetKeyPanelIndex();
    if (!ValidatePortIndex(port) || !ValidateKeypanelIndex(index)) {
        GetLogStream().warning() << "  Error: Keypanel request for Port[" << port << "] + Keypanel[" << index
                                 << "] exceeds valid ranges. Ignoring request..." << std::endl;
        return nullptr;
    }
    // A keypanel can be asked for without a port read before it, so the subscription is made here
    // if the port has none yet.
    GetBrimbleClient()->AddPortSubscriptionIfOneDoesNotExist(port);

    Model::Keypanel* keypanel = config->GetKeypanel(static_cast<uint16_t>(port), static_cast<uint8_t>(index));
    std::unique_ptr<KeypanelModel> record = keypanel->GenerateModel();
    // Handled like a missing port record: a timeout error goes to the client unless the wait ended
    // through cancellation.
    if (!record) {
        if (!config->AreOperationsCancelled()) {
            GetLogStream().warning() << "  Error: Keypanel data not yet populated..." << std::endl;
            SendTimeoutError();
        }
        return nullptr;
    }
    // The message joins two sources, the keypanel's set-up record and the current activity of its
    // keys.
    auto data = PortUtility::GenerateBrimbleKeypanel(static_cast<uint16_t>(port), static_cast<uint8_t>(index),
                                                     record.get(), keypanel->GenerateKeyActivityModels());
    auto response = std::make_unique<KeyPanelResponse>();
    response->SetKeyPanel(*data);
    response->SetResponseId(request.GetRequestId());
    return response;
}

std::unique_ptr<SetupPageResponse> BrimbleClientPortInterface::ProcessRequest(const SetupPageRequest& request)
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        return nullptr;
    }
    const int port = request.GetPortIndex();
    const int index = request.GetPageIndex();
    if (!ValidatePortIndex(port) || !ValidatePageIndex(index)) {
        GetLogStream().warning() << "  Error: Page request for Port[" << port << "] + Page[" << index
                                 << "] exceeds valid ranges. Ignoring request..." << std::endl;
        return nullptr;
    }
    GetBrimbleClient()->AddPortSubscriptionIfOneDoesNotExist(port);

    // The page comes back by value, so there is no null case to handle and no timeout to report,
    // in contrast to the port and keypanel reads.
    const Kelto::Model::PageModel page =
        config->GetPage(static_cast<uint16_t>(port), static_cast<uint8_t>(index))->GenerateModel();
    std::vector<Data::Key> keys;
    for (const auto& [keyIndex, key] : page.GetKeys())
        keys.push_back(KeyUtility::GenerateBrimbleKey(keyIndex, key));
    auto response = std::make_unique<SetupPageResponse>(port, index);
    response->SetKeys(keys);
    response->SetResponseId(request.GetRequestId());
    return response;
}

// ---- port change ----------------------------------------------------------------------

PortModel BrimbleClientPortInterface::GeneratePortModel(const Data::Port& port) const
{
    // Only values the message carries are set in the record. Fields left unset are no edits, so a
    // client can send a single parameter without touching the others.
    PortModel record(static_cast<uint16_t>(port.GetPortIndex()));
    // An empty list means that the client sent no states; it is not a request to clear the inputs.
    // The outputs are treated the same way.
    if (!port.GetGpioInputStatuses().empty())
        record.gpInputs = port.GetGpioInputStatuses();
    if (!port.GetGpioOutputStatuses().empty())
        record.gpOutputs = port.GetGpioOutputStatuses();
    using BrimbleUtility::Set;
    Set(record.defaultView, port.GetDefaultViewMode());
    Set(record.setupPageRestrict, port.GetSetupPageRestrict());
    Set(record.toneEnabled, port.GetToneEnabled());
    Set(record.keypanelPrivacy, port.GetKeyPanelPrivacy());
    Set(record.portIsBRASK, port.GetPortIsBrask());
    Set(record.braskDialOutRestrict, port.GetBraskDialOutRestrict());
    Set(record.keyLabels, port.GetKeyLabelsEnabled());
    Set(record.doNotInterrupt, port.GetDoNotInterrupt());
    Set(record.priorityCallMinimumVolumeEnabled, port.GetPriorityCallVolume());
    Set(record.priorityCallMinimumVolume, port.GetPriorityCallVolumeGain());
    Set(record.keypanelMirroring, port.GetKeyPanelMirroring());
    Set(record.remoteAssignmentGains, port.GetRemoteAssignmentGains());
    Set(record.testTone, port.GetTestTone());
    return record;
}

KeypanelModel BrimbleClientPortInterface::GenerateKeypanelModel(const Data::KeyPanelInfo& info) const
{
    KeypanelModel record;
    BrimbleUtility::Set(record.setupPageIndex, info.GetSetupPageIndex());
    const auto type = info.GetConfiguredKeypanelType();
    // The cast is not range-checked at this point. The port change handler tests the type and
    // refuses the request if it does not fit.
    if (type.IsSet())
        record.configuredType = static_cast<Kelto::KeypanelDefinitions::KeypanelType>(type.GetValue());
    return record;
}

PortModel BrimbleClientPortInterface::GeneratePortAndKeypanelModels(const Data::Port& port) const
{
    // Parameters and keypanels travel in one record so that they can be validated and turned into
    // an action together.
    PortModel record = GeneratePortModel(port);
    for (const Data::KeyPanelInfo& info : port.GetKeyPanelInfo()) {
        // The first entry for a keypanel index wins.
        record.keypanels.emplace(static_cast<uint8_t>(info.GetKeyPanelIndex()), GenerateKeypanelModel(info));
    }
    return record;
}

// Takes a port edit completely or not at all. The result is 1 for success, 2 for a general failure
// such as a value out of range, and 3 for an invalid page set-up. The response starts out from the
// request, and on success its port is replaced by the values that really changed.
std::unique_ptr<PortChangeResponse> BrimbleClientPortInterface::ProcessRequest(PortChangeRequest& request)
{
    constexpr int SUCCESS = 1;
    constexpr int GENERAL_FAILURE = 2;
    constexpr int INVALID_PAGE_SETUP = 3;
    auto response = std::make_unique<PortChangeResponse>(&request);
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        return response;
    }
    const Data::Port& port = request.GetPort();
    const int index = port.GetPortIndex();

    // Values that would wrap when narrowed into the model are refused, not
    // wrapped onto another keypanel, page, type or gain; so is a keypanel
    // position the matrix does not have.
    bool fits = Fits<uint8_t>(port.GetPriorityCallVolumeGain());
    for (const Data::KeyPanelInfo& info : port.GetKeyPanelInfo()) {
        const auto type = info.GetConfiguredKeypanelType();
        fits = fits && ValidateKeypanelIndex(info.GetKeyPanelIndex()) && Fits<uint8_t>(info.GetSetupPageIndex()) &&
               (!type.IsSet() || (static_cast<int>(type.GetValue()) >= 0 && static_cast<int>(type.GetValue()) <= 0xFFFF));
    }

    // The record is built even when the range check failed and may then hold a wrapped index, such
    // as keypanel 256 stored as 0. It goes no further in that case: validation is skipped, the
    // result is a failure and the keypanels are dropped.
    PortModel record = GeneratePortAndKeypanelModels(port);
    int result = fits ? ValidateRequest(index, record.keypanels) : GENERAL_FAILURE;
    if (result != SUCCESS)
        record.keypanels.clear();

    if (result == SUCCESS) {
        // Success has proved the port index to be in range, so the cast and the dereference rely
        // on that result.
        auto action = std::make_shared<PortEditAction>(*config, *config->GetPort(static_cast<uint16_t>(index)),
                                                       std::move(record));
        // An edit that matches the current state still answers with success, but it does not reach
        // the tracker and the response keeps the port built from the request.
        if (action->HasChanges()) {
            // The differences were worked out in the constructor, so the answer can be filled
            // before the action is executed.
            response->SetPort(*PortUtility::GenerateBrimblePort(action->GetChanged()));
            GetActionTracker().Execute(action);
        }
    } else if (result == INVALID_PAGE_SETUP) {
        // The refused keypanel set-up is taken out of the answer, so the client does not get it
        // back as if it had been accepted.
        response->GetPort().SetKeyPanelInfo({});
    }
    response->SetResult(static_cast<BrimbleAPI::PortChangeResult>(result));
    // The index may be the very value that was refused. Then there is no port to count for, and
    // the statistics are filled from an empty list.
    if (ValidatePortIndex(index))
        PopulateChangeCounts(static_cast<uint16_t>(index), *response);
    else
        BrimbleChangeStatisticsGenerator::Populate(response->GetChangeStatistics(), {});
    return response;
}

// ---- key change ---------------------------------------------------------------------------

std::unique_ptr<KeyChangeResponse> BrimbleClientPortInterface::ProcessRequest(KeyChangeRequest& request)
{
    using Result = BrimbleAPI::KeyChangeResult;
    // These defaults are what a client gets when there is no configuration; a count of -1 stands
    // for no count available. On the normal path the object is replaced further down.
    auto response = std::make_unique<KeyChangeResponse>();
    response->SetWarning(BrimbleAPI::KeyChangeWarning::None);
    response->SetPendingChangeCount(-1);
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        return response;
    }

    Result result = Result::Success;
    auto warning = Model::Definitions::KeyAssignmentValidationWarning::None;
    // Range pass; assignment indexes that would wrap when narrowed count as
    // out of range too.
    for (const Data::KeyChange& change : request.GetKeyChanges()) {
        // Each test runs only while the earlier ones held. For the assignments below -1 is
        // accepted, while a resource index of 65536 is refused because it would become 0 in
        // sixteen bits.
        bool inRange = ValidatePortIndex(change.GetPortIndex()) && ValidatePageIndex(change.GetPageIndex()) &&
                       ValidateKeyIndex(change.GetKey().GetKeyIndex());
        for (const auto* list : {&change.GetKey().GetTxKeyAssignments(), &change.GetKey().GetRxKeyAssignments()})
            for (const Data::KeyAssignment& assignment : *list)
                inRange = inRange && FitsOrNone(assignment.GetLevelIndex(), 0xFF) &&
                          FitsOrNone(assignment.GetMatrixIndex(), 0xFF) &&
                          FitsOrNone(static_cast<int>(assignment.GetResourceType()), 0xFF) &&
                          FitsOrNone(assignment.GetResourceIndex(), 0xFFFF);
        if (!inRange) {
            // The first bad change decides for the whole request, so the remaining changes are not
            // looked at.
            result = Result::Invalid_DestinationIndexesOutOfRange;
            break;
        }
    }
    // Rule pass: a confirmation request does not stop it, a later failure replaces it.
    const auto going = [&result] { return result == Result::Success || result == Result::NeedsConfirmation; };
    // This loop also runs after a failed range pass, but then no assignment is validated, so the
    // narrowed port, page and key are not put to use.
    for (const Data::KeyChange& change : request.GetKeyChanges()) {
        const auto port = static_cast<uint16_t>(change.GetPortIndex());
        const auto page = static_cast<uint8_t>(change.GetPageIndex());
        const auto key = static_cast<uint8_t>(change.GetKey().GetKeyIndex());
        const std::pair<IntercomDefinitions::KeypanelLayerDirection, const std::vector<Data::KeyAssignment>*> lists[] = {
            {IntercomDefinitions::KeypanelLayerDirection::Talk, &change.GetKey().GetTxKeyAssignments()},
            {IntercomDefinitions::KeypanelLayerDirection::Listen, &change.GetKey().GetRxKeyAssignments()},
        };
        for (const auto& [direction, assignments] : lists) {
            for (const Data::KeyAssignment& assignment : *assignments) {
                // The break leaves only the innermost loop. The outer loops come back to this test
                // and stop there again, so no further assignment is validated after a failure.
                if (!going())
                    break;
                const auto [code, bits] = config->ValidateAndGenerateWarningsForKeyAssignment(
                    KeyUtility::GenerateKeyAssignmentModel(direction, assignment), port, page, key, request.GetForce());
                // Success is not written back, so an earlier request for confirmation survives it.
                // With the codes NeedsConfirmation, Success the result stays NeedsConfirmation; a
                // real failure as the third code would replace it and end the pass.
                if (code != Model::Definitions::KeyAssignmentResult::Success)
                    result = static_cast<Result>(code);
                // Warnings are collected over all assignments that were validated, including the
                // one that failed.
                warning |= bits;
            }
        }
    }

    // Anything short of full success, a pending confirmation included, leaves the keys as they
    // are. The client gets its request back with the result and the warnings.
    if (result != Result::Success) {
        response = std::make_unique<KeyChangeResponse>(&request);
        response->SetPendingChangeCount(-1);
    } else {
        auto action = std::make_shared<KeyChangeAction>(*config, &request);
        GetActionTracker().Execute(action);
        // The changes the action reports are preferred for the answer. If it reports none, the
        // answer is built from the request, so the client still learns which keys it asked about.
        if (auto changed = action->GetChangedParameters())
            response = std::move(changed);
        else
            response = std::make_unique<KeyChangeResponse>(&request);
    }
    // Set at this point because both branches have replaced the response object, and values put
    // into the first one are gone.
    response->SetResult(result);
    response->SetWarning(static_cast<BrimbleAPI::KeyChangeWarning>(warning));

    // The list is generated after the edit was executed, so the new changes are part of the total
    // and of the counts per key below.
    std::vector<PreviewChangeItem> items;
    config->GenerateChangeList(items);
    response->SetPendingChangeCount(static_cast<int>(items.size()));
    for (Data::KeyChange& change : response->GetKeyChanges()) {
        int ofPort = 0;
        int ofPage = 0;
        // The index alone is not enough, as another kind of resource can have the same number; the
        // type tests sort those out. If port 5 has three pending items and two are port changes on
        // page 1, a key on page 1 gets a port count of 3 and a page count of 2.
        for (const PreviewChangeItem& item : items) {
            if (item.GetItemIndex() != change.GetPortIndex())
                continue;
            if (item.GetEffectiveFunctionType() == kPortType)
                ++ofPort;
            if (item.GetType() == PreviewChangeItem::ChangeType::Port &&
                static_cast<int>(item.GetPageIndex()) == change.GetPageIndex())
                ++ofPage;
        }
        change.SetPendingPortChangeCount(ofPort);
        change.SetPendingPageChangeCount(ofPage);
    }
    return response;
}

// ---- key activity ------------------------------------------------------------------------------

std::unique_ptr<KeyActivityChangeResponse>
BrimbleClientPortInterface::ProcessRequest(const KeyActivityChangeRequest& request)
{
    if (GetConfig() == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        return nullptr;
    }
    // All three indexes are checked before the casts below, so a press cannot land on another key
    // through wrapping.
    if (!ValidatePortIndex(request.GetPortIndex()) || !ValidateKeypanelIndex(request.GetKeyPanelIndex()) ||
        !ValidateKeyIndex(request.GetKeyIndex())) {
        GetLogStream().warning() << "Error: KeyActivityChangeRequest exceeds valid ranges. Ignoring request..."
                                 << std::endl;
        return nullptr;
    }
    // Only an intercom session carries a momentary key press; a file has no keys to press.
    const std::shared_ptr<Client> source = GetBrimbleClient()->GetDataSource();
    if (dynamic_cast<IntercomSessionSource*>(source.get()) != nullptr) {
        // Anything other than Talk is sent as Listen.
        const auto direction = request.GetDirection() == BrimbleAPI::KeyAssignmentLevelDirection::Talk
                                   ? OrvelComm::KeyActivityChange::Direction::Talk
                                   : OrvelComm::KeyActivityChange::Direction::Listen;
        // The press goes straight to the source. It is not run as an action, so it leaves no
        // pending edit and no undo step.
        source->AddChange(std::make_unique<OrvelComm::KeyActivityChange>(
            static_cast<uint16_t>(request.GetPortIndex()), static_cast<uint8_t>(request.GetKeyPanelIndex()),
            static_cast<uint8_t>(request.GetKeyIndex()), direction, request.IsActive()));
    }
    // The answer is the same whether or not a session took the press, so it confirms the request
    // and not its effect.
    return std::make_unique<KeyActivityChangeResponse>();
}

// ---- apply and clear ---------------------------------------------------------------------------

void BrimbleClientPortInterface::ProcessApplyChangesRequest(Data::ChangeStatistics& statistics,
                                                            const ChangeRequest& request)
{
    const BrimbleAPI::ChangeType type = request.GetType();
    const bool gainOnly = type == BrimbleAPI::ChangeType::PortOutputGain;
    Model::IntercomConfiguration* config = GetConfig();
    // The output gain type is tested separately, so it gets through whatever the function type
    // check says about it.
    if (config == nullptr || (!BrimbleUtility::IsChangeRequestApplicableToFunctionType(request, kPortType) && !gainOnly))
        return;
    const std::shared_ptr<Client> source = GetBrimbleClient()->GetDataSource();
    if (!source)
        return;
    const PortModel gainMask = PortUtility::GeneratePortOutputGainMask();
    const uint16_t keypanelCount = config->GetOptions().GetKeypanelCount();
    const uint16_t pageCount = config->GetOptions().GetPageCount();
    // Filled over the whole loop and sent as one change at the end, while parameters and pages go
    // out as one change per port.
    OrvelComm::KeypanelChange::Models keypanels;

    for (auto& [index, port] : config->GetPorts()) {
        // A request for all changes needs no resource list. Any other type takes only the ports it
        // names.
        const bool takesPart = type == BrimbleAPI::ChangeType::AllChanges || ListsPort(request, index);
        if (!takesPart)
            continue;
        std::unique_ptr<PortModel> record;
        std::vector<std::unique_ptr<Kelto::Model::PageModel>> pages;
        if (gainOnly) {
            // The record has to be generated before the flags are cleared, because the flags mark
            // what is pending and clearing them first would leave nothing to send. The mask keeps
            // other edits of the port pending.
            record = port->GeneratePortModelChanges(gainMask, false);
            port->ClearChangeFlags(gainMask, false, false);
        } else {
            const auto edited = port->GenerateKeypanelModelChanges();
            if (!edited.empty()) {
                // The matrix takes one slot per keypanel position, so every
                // position goes out as the connection sees it, edited or not.
                const std::size_t slots = std::max<std::size_t>(keypanelCount, edited.rbegin()->first + 1u);
                // The number of slots is the larger of the configured count and the highest edited
                // index plus one. With four configured keypanels and an edit on index 5 that makes
                // six slots, so the edited one is always included.
                auto& panels = keypanels[index];
                // Stops after 255, since the slot is narrowed to eight bits for the lookup.
                for (std::size_t slot = 0; slot < slots && slot <= 0xFF; ++slot)
                    panels.push_back(std::make_unique<KeypanelModel>(port->GetKeypanel(static_cast<uint8_t>(slot))->GetView()));
            }
            for (Kelto::Model::PageModel& page : port->GeneratePageModelChanges())
                pages.push_back(std::make_unique<Kelto::Model::PageModel>(std::move(page)));
            record = port->GeneratePortModelChanges();
            // Comes after keypanels, pages and parameters have all been gathered. Cleared any
            // earlier, the edits not yet gathered would be lost without being sent.
            port->ClearChangeFlags(false);
        }
        // A port with keypanel edits alone needs no change of its own here; its keypanels go out
        // after the loop.
        if (!record && pages.empty())
            continue;
        auto change = std::make_unique<OrvelComm::PortChange>(index, std::move(record), std::move(pages));
        // Key flags of unedited keys go out as the matrix last reported them.
        std::map<uint8_t, Kelto::Model::PageModel> current;
        // The pages are read from the source's live configuration and not from the one that holds
        // the edits, and all pages of the port are taken, not just the edited ones.
        for (uint16_t page = 0; page < pageCount && page <= 0xFF; ++page)
            current.emplace(page, source->GetLiveConfig().GetPage(index, static_cast<uint8_t>(page))->GenerateModel());
        change->SetCurrentPages(current);
        source->AddChange(std::move(change));
        // Creates an entry for the port in the statistics, so ports for which no change was sent
        // do not get one from this step.
        statistics.FindOrCreateResourceCounter(BrimbleAPI::ResourceType(0), index);
    }
    if (!keypanels.empty())
        source->AddChange(std::make_unique<OrvelComm::KeypanelChange>(std::move(keypanels)));
}

void BrimbleClientPortInterface::ProcessClearChangesRequest(Data::ChangeStatistics& statistics,
                                                            const ChangeRequest& request)
{
    const BrimbleAPI::ChangeType type = request.GetType();
    const bool gainOnly = type == BrimbleAPI::ChangeType::PortOutputGainClear;
    // Clearing works on the local model alone, so in contrast to the apply step no data source is
    // needed.
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr || (!BrimbleUtility::IsChangeRequestApplicableToFunctionType(request, kPortType) && !gainOnly))
        return;
    const PortModel gainMask = PortUtility::GeneratePortOutputGainMask();
    for (auto& [index, port] : config->GetPorts()) {
        // A request to clear everything skips the resource list; any other type affects only the
        // ports it names.
        if (type != BrimbleAPI::ChangeType::ClearAll && !ListsPort(request, index))
            continue;
        // The gain clear drops just the output gain and leaves the port's other edits pending,
        // while the other types drop all of them.
        if (gainOnly)
            port->ClearChangeFlags(gainMask, false, true);
        else
            port->ClearChangeFlags(true);
        // Every port that took part gets an entry, whether or not it had anything pending.
        statistics.FindOrCreateResourceCounter(BrimbleAPI::ResourceType(0), index);
    }
}

} // namespace OrvelBridge
