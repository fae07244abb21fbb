#include "Model/IntercomConfiguration.h"

#include "Model/FunctionFields.h"
#include "Utility/IFBChangedEventParameters.h"
#include "Utility/PortChangedEventParameters.h"
#include "Utility/ResourceChangedEventParameters.h"

#include <algorithm>

namespace OrvelBridge {
namespace Model {

using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using Kelto::Model::FunctionModel;

namespace {

// Calls visit(fieldOfA, fieldOfB) for every field of a function record apart
// from its address (alpha texts, descriptions, flags, colours).
template <typename A, typename B, typename Visitor>
void ForEachFunctionField(A& a, B& b, Visitor&& visit)
{
    for (const AlphaSize size : ALL_ALPHA_SIZES) {
        visit(a.GetAlpha(size).Text(), b.GetAlpha(size).Text());
        visit(a.GetRemoteAlpha(size).Text(), b.GetRemoteAlpha(size).Text());
    }
    visit(a.GetEnhancedDescription(), b.GetEnhancedDescription());
    VisitPlainFunctionFields(a, b, visit);
}

// The fields of after that are set and were unset or different before.
FunctionModel ChangedFields(const FunctionModel& before, const FunctionModel& after)
{
    FunctionModel changed = after;
    ForEachFunctionField(changed, before, [](auto& field, const auto& old) {
        if (field.IsSet() && old.IsSet() && field.GetValue() == old.GetValue())
            field.ClearIsSet();
    });
    return changed;
}

const Kelto::Model::FunctionListModel::FunctionMap& NoFunctions()
{
    static const Kelto::Model::FunctionListModel::FunctionMap none;
    return none;
}

// The fields of after that were set before with another value: what someone
// else changed. A first arrival is not such a change.
FunctionModel ReplacedFields(const FunctionModel& before, const FunctionModel& after)
{
    FunctionModel replaced = ChangedFields(before, after);
    ForEachFunctionField(replaced, before, [](auto& field, const auto& old) {
        if (!old.IsSet())
            field.ClearIsSet();
    });
    return replaced;
}

bool AnyFieldSet(const FunctionModel& record)
{
    bool any = false;
    FunctionModel copy = record;
    ForEachFunctionField(copy, copy, [&any](auto& field, auto&) { any = any || field.IsSet(); });
    return any;
}

} // namespace

// ---- Construction of the parts of subsystem 10 --------------------------------------

void IntercomConfiguration::CreateEntityParts()
{
    IntercomConfiguration* live = IsDerived() ? const_cast<IntercomConfiguration*>(GetSource()) : nullptr;
    const IntercomCapabilities& capabilities = live != nullptr ? live->_capabilities : _capabilities;
    _matrixHost = std::make_unique<ConfigurationMatrixHost>(capabilities, _options);
    const ModelContext context = GetContext();
    _ports = std::make_unique<PortConfiguration>(context, _events, live != nullptr ? live->_ports.get() : nullptr, this);
    _partyLines = std::make_unique<ListMap<PartyLine>>(context, _events, live ? live->_partyLines.get() : nullptr);
    _ifbs = std::make_unique<ListMap<IFB>>(context, _events, live ? live->_ifbs.get() : nullptr);
    _specialLists = std::make_unique<ListMap<SpecialList>>(context, _events, live ? live->_specialLists.get() : nullptr);
    _ifbSpecialLists =
        std::make_unique<ListMap<IFBSpecialList>>(context, _events, live ? live->_ifbSpecialLists.get() : nullptr);
    _assignmentGroups =
        std::make_unique<ListMap<AssignmentGroup>>(context, _events, live ? live->_assignmentGroups.get() : nullptr);
}

template <typename Entity, typename Record>
bool IntercomConfiguration::DropListEdits(ListMap<Entity>& derived, ListMap<Entity>& live, uint16_t index,
                                          const Record& changed, const ModelContext& context,
                                          const std::shared_ptr<IntercomConfigurationEvents>& events)
{
    // A fresh entry over the same live entry remembers the touched cells with
    // no edits; restoring it into the connection's entry drops those edits.
    Entity& entry = derived.Get(index);
    Entity fresh(context, events, index, &live.Get(index));
    auto touched = fresh.CreateTargetedConfigCopy(entry.ReplacedOf(changed));
    return entry.Update(*touched);
}

// A derived root hears the live root's entity events (ports and lists): it
// drops the fields that connection has edited and passes the change on.
void IntercomConfiguration::SubscribeToLive()
{
    IntercomConfiguration* live = const_cast<IntercomConfiguration*>(GetSource());
    // Handlers run on the raising thread; the guard keeps a root that is
    // being destroyed from being used by a raise already under way.
    auto guard = _alive;
    auto& liveEvents = *live->_events;
    _liveSubscriptions.emplace_back(liveEvents.portChanged.Subscribe([this, guard](const PortChangedEventParameters* p) {
        std::lock_guard<std::mutex> alive(guard->mutex);
        if (!guard->alive)
            return;
        if (p == nullptr)
            return;
        const auto& changed = p->GetChangedPortParameters();
        Port& port = _ports->GetPort(changed.GetFunctionIndex());
        port.DropLiveChanges(changed);
        // Edits that stood (made before the live value first came) go out
        // over the live values they hide.
        if (const auto shown = port.ShownOf(changed)) {
            const PortChangedEventParameters parameters(*shown);
            _events->portChanged(&parameters);
            return;
        }
        _events->portChanged(p);
    }));
    // A list entry's live change drops that entry's edits; a change that
    // left edits standing is passed on.
    const auto relayList = [this, live, guard](auto lists, auto event) {
        _liveSubscriptions.emplace_back((*live->_events.*event).Subscribe(
            [this, live, guard, lists, event](uint16_t index, auto* record) {
                std::lock_guard<std::mutex> alive(guard->mutex);
                if (!guard->alive)
                    return;
                if (record == nullptr ||
                    DropListEdits(*(this->*lists), *(live->*lists), index, *record, GetContext(), _events))
                    return;
                // Edits that stood (made before the live value first came)
                // go out over the live values they hide.
                auto shown = (this->*lists)->Get(index).ShownOf(*record);
                (*_events.*event)(index, &shown);
            }));
    };
    relayList(&IntercomConfiguration::_partyLines, &IntercomConfigurationEvents::partyLineChanged);
    relayList(&IntercomConfiguration::_specialLists, &IntercomConfigurationEvents::specialListChanged);
    relayList(&IntercomConfiguration::_ifbSpecialLists, &IntercomConfigurationEvents::ifbSpecialListChanged);
    relayList(&IntercomConfiguration::_assignmentGroups, &IntercomConfigurationEvents::assignmentGroupChanged);
    _liveSubscriptions.emplace_back(liveEvents.ifbChanged.Subscribe([this, live, guard](IFBChangedEventParameters* p) {
        std::lock_guard<std::mutex> alive(guard->mutex);
        if (!guard->alive)
            return;
        if (p == nullptr)
            return;
        const uint16_t index = p->GetFunctionIndex();
        const bool dropped = p->GetChangedParameters() != nullptr &&
                             DropListEdits(*_ifbs, *live->_ifbs, index, *p->GetChangedParameters(), GetContext(), _events);
        if (!dropped)
            _events->ifbChanged(p);
    }));
}

// ---- Matrices, ports and lists ---------------------------------------------------------

BridgeMatrix* IntercomConfiguration::GetMatrixLocked(uint8_t index, bool create)
{
    auto found = _matrixes.find(index);
    if (found != _matrixes.end())
        return found->second.get();
    BridgeMatrix* live = nullptr;
    if (IsDerived()) {
        live = const_cast<IntercomConfiguration*>(GetSource())->GetMatrixLocked(index, create);
        if (live == nullptr)
            return nullptr;
    } else if (!create) {
        return nullptr;
    }
    auto matrix = std::make_unique<BridgeMatrix>(index, _matrixHost.get(), live, GetLock());
    return _matrixes.emplace(index, std::move(matrix)).first->second.get();
}

BridgeMatrix* IntercomConfiguration::GetMatrix(uint8_t index)
{
    ModelLockGuard hold(GetLock());
    return GetMatrixLocked(index, false);
}

std::map<uint8_t, BridgeMatrix*> IntercomConfiguration::GetMatrixes()
{
    ModelLockGuard hold(GetLock());
    std::map<uint8_t, BridgeMatrix*> matrixes;
    if (IsDerived())
        for (const auto& entry : GetSource()->_matrixes)
            GetMatrixLocked(entry.first, false);
    for (const auto& entry : _matrixes)
        matrixes.emplace(entry.first, entry.second.get());
    return matrixes;
}

Port* IntercomConfiguration::GetPort(uint16_t index) { return &_ports->GetPort(index); }

std::map<uint16_t, Port*> IntercomConfiguration::GetPorts()
{
    std::map<uint16_t, Port*> ports;
    const uint16_t count = GetPortCount();
    for (uint16_t index = 0; index < count; ++index)
        ports.emplace(index, &_ports->GetPort(index));
    return ports;
}

PartyLine* IntercomConfiguration::GetPartyLine(uint16_t index) { return &_partyLines->Get(index); }
IFB* IntercomConfiguration::GetIFB(uint16_t index) { return &_ifbs->Get(index); }
SpecialList* IntercomConfiguration::GetSpecialList(uint16_t index) { return &_specialLists->Get(index); }
IFBSpecialList* IntercomConfiguration::GetIFBSpecialList(uint16_t index) { return &_ifbSpecialLists->Get(index); }
AssignmentGroup* IntercomConfiguration::GetAssignmentGroup(uint16_t index) { return &_assignmentGroups->Get(index); }

std::vector<FunctionType> IntercomConfiguration::GetDuplicateCheckableFunctionTypes() const
{
    return BridgeMatrix::GetDuplicateCheckableFunctionTypes(_options.UseInputAlphas());
}

std::vector<FunctionType> IntercomConfiguration::GetDuplicateCheckableFunctionTypesRemote()
{
    return {FunctionType::Port, FunctionType::PartyLine, FunctionType::IFB,         FunctionType::SpecialList,
            FunctionType::Relay, FunctionType::ISO,      FunctionType::UPLResource, FunctionType::IFBSL};
}

bool IntercomConfiguration::WaitForFunctionListsPopulated(int seconds) const
{
    const IntercomConfiguration* live = IsDerived() ? GetSource() : this;
    const auto populated = [live] {
        // Every list of matrix 0 whose names the source asks for has them
        // all: a read in between would answer a part, or nothing.
        const auto found = live->_matrixes.find(0);
        if (found == live->_matrixes.end())
            return false;
        const auto& lists = found->second->GetFunctionLists();
        if (lists.empty())
            return false;
        const auto asked = found->second->GetSupportedFunctionTypes();
        const auto sizes = live->GetCapabilities().GetSupportedAlphaSizes();
        // A matrix gives its special function's entry with the key colours,
        // not with the names: where it reads them, that entry is waited for.
        const bool specialByColours =
            live->GetConfigurationSource() == IntercomConfigurationSource::LiveIntercom &&
            live->GetCapabilities().IsSupported(Kelto::Capability::KEYPANEL_COLORS);
        return std::all_of(lists.begin(), lists.end(), [&](const auto& entry) {
            if (entry.first == FunctionType::SPCL && specialByColours)
                return entry.second->GetFunction(0) != nullptr;
            if (!live->AreNamesAsked(entry.first, asked))
                return entry.second->IsPopulated();
            return entry.second->HasNames(sizes);
        });
    };
    if (IsCancelled())
        return false;
    return GetLock()->WaitUntil(GetLock()->DeadlineAfter(seconds), [&] { return populated() || IsCancelled(); }) &&
           !IsCancelled();
}

bool IntercomConfiguration::WaitForKeypanelsPopulated(uint16_t port, int seconds) const
{
    // Only a matrix reads a port's keypanels when the port is subscribed; a
    // file or a simulated intercom has all of it at once or never will.
    if (GetLock() == nullptr || !GetLock()->DataArrivesLater() ||
        GetConfigurationSource() != IntercomConfigurationSource::LiveIntercom)
        return true;
    const IntercomConfiguration* live = IsDerived() ? GetSource() : this;
    const auto populated = [live, port] {
        // What the port's read-out asks: the setup page of every position,
        // and its configured and detected types where the matrix reports them.
        const IntercomCapabilities& capabilities = live->GetCapabilities();
        const bool types = capabilities.IsSupported(Kelto::Capability::KEYPANEL_TYPES) &&
                           (capabilities.IsSupported(Kelto::Capability::MORE_KP_TYPES) ||
                            capabilities.IsSupported(Kelto::Capability::_128_KEYS));
        const uint16_t count = live->GetOptions().GetKeypanelCount();
        for (uint16_t index = 0; index < count && index <= 0xFF; ++index) {
            const auto found = live->_keypanels.find({port, static_cast<uint8_t>(index)});
            if (found == live->_keypanels.end())
                return false;
            const Kelto::Model::KeypanelModel held = found->second.GetView();
            if (!held.setupPageIndex.IsSet() || (types && (!held.configuredType.IsSet() || !held.detectedType.IsSet())))
                return false;
        }
        return true;
    };
    if (IsCancelled())
        return false;
    return GetLock()->WaitUntil(GetLock()->DeadlineAfter(seconds), [&] { return populated() || IsCancelled(); }) &&
           !IsCancelled();
}

// As the session's names pass for matrix 0 chooses the lists it reads.
bool IntercomConfiguration::AreNamesAsked(FunctionType type, const std::vector<FunctionType>& supported) const
{
    if (std::find(supported.begin(), supported.end(), type) == supported.end())
        return false;
    switch (type) {
    case FunctionType::SPCL:
    case FunctionType::Group:
        return false;
    case FunctionType::AssignmentGroup:
        return GetCapabilities().IsSupported(Kelto::Capability::ASGN_GRPS);
    case FunctionType::IFBSL:
        return GetCapabilities().IsSupported(Kelto::Capability::IFB_SL);
    case FunctionType::Reserved42:
        return GetCapabilities().IsSupported(Kelto::Capability::UPL);
    default:
        return IntercomDefinitions::DoesFunctionTypeUseAlphas(type);
    }
}

bool IntercomConfiguration::WaitForMatrixAlphasPopulated() const
{
    const IntercomConfiguration* live = IsDerived() ? GetSource() : this;
    const auto populated = [live] {
        const auto found = live->_matrixes.find(0);
        if (found == live->_matrixes.end())
            return false;
        const auto& lists = found->second->GetFunctionLists();
        const auto names = lists.find(FunctionType::MatrixName);
        return names != lists.end() && names->second->IsPopulated();
    };
    if (IsCancelled())
        return false;
    return GetLock()->WaitUntil(GetLock()->DeadlineAfter(INITIAL_CONFIG_WAIT_SECONDS),
                                [&] { return populated() || IsCancelled(); }) &&
           !IsCancelled();
}

std::unique_ptr<Kelto::Model::IntercomConfigurationModel> IntercomConfiguration::GenerateNameModel()
{
    if (!IsDerived())
        return nullptr;
    ModelLockGuard hold(GetLock());
    auto model = std::make_unique<Kelto::Model::IntercomConfigurationModel>();
    BridgeMatrix* matrix = GetMatrixLocked(0, false);
    FunctionList* names = matrix != nullptr ? matrix->GetFunctionList(FunctionType::MatrixName) : nullptr;
    Function* own = names != nullptr ? names->GetFunction(0) : nullptr;
    for (const AlphaSize size : GetCapabilities().GetSupportedAlphaSizes())
        model->intercomNames[size] = own != nullptr ? own->GetAlpha(size) : std::string();
    return model;
}

std::unique_ptr<Kelto::Model::IntercomConfigurationModel> IntercomConfiguration::GenerateNameModelChanges()
{
    if (!IsDerived())
        return nullptr;
    ModelLockGuard hold(GetLock());
    BridgeMatrix* matrix = GetMatrixLocked(0, false);
    FunctionList* names = matrix != nullptr ? matrix->GetFunctionList(FunctionType::MatrixName) : nullptr;
    Function* own = names != nullptr ? names->GetFunction(0) : nullptr;
    if (own == nullptr || own->GetSource() == nullptr)
        return nullptr;
    auto model = std::make_unique<Kelto::Model::IntercomConfigurationModel>();
    for (const AlphaSize size : GetCapabilities().GetSupportedAlphaSizes())
        if (own->GetAlpha(size) != own->GetSource()->GetAlpha(size))
            model->intercomNames[size] = own->GetAlpha(size);
    if (model->intercomNames.empty())
        return nullptr;
    return model;
}

void IntercomConfiguration::ClearIntercomNameChangeFlags(bool notify)
{
    std::unique_ptr<ResourceChangedEventParameters> restored;
    {
        ModelLockGuard hold(GetLock());
        BridgeMatrix* matrix = GetMatrixLocked(0, false);
        FunctionList* names = matrix != nullptr ? matrix->GetFunctionList(FunctionType::MatrixName) : nullptr;
        Function* own = names != nullptr ? names->GetFunction(0) : nullptr;
        if (own == nullptr || !IsDerived())
            return;
        const FunctionModel values = own->ClearChangeFlags();
        if (notify && AnyFieldSet(values))
            restored = std::make_unique<ResourceChangedEventParameters>(0, values);
    }
    if (restored)
        _events->functionChanged(restored.get());
}

// ---- Live data of subsystem 10 ----------------------------------------------------------

int IntercomConfiguration::DropFunctionEdits(Function& derived, const FunctionModel& changed)
{
    FunctionModel kept = derived.GetHeldValues();
    int dropped = 0;
    ForEachFunctionField(kept, changed, [&dropped](auto& field, const auto& mark) {
        if (field.IsSet() && mark.IsSet()) {
            field.ClearIsSet();
            ++dropped;
        }
    });
    if (dropped == 0)
        return 0;
    Function rebuilt(derived);
    rebuilt.ClearChangeFlags();
    ApplyFunctionChangeResultModel change(derived.GetMatrixIndex(), kept);
    rebuilt.ApplyChange(change, false, false, false);
    derived.Update(rebuilt);
    return dropped;
}

void IntercomConfiguration::ReceiveFunctionLocked(uint8_t matrixIndex, const FunctionModel& record, bool single,
                                                  Raises& raises, std::map<IntercomConfiguration*, int>& dropped)
{
    BridgeMatrix* matrix = GetMatrixLocked(matrixIndex, true);
    FunctionList& list = matrix->CreateOrGetFunctionList(record.GetFunctionType());
    Function* held = list.GetFunction(record.GetIndex());
    const FunctionModel before = held != nullptr ? held->GetHeldValues() : FunctionModel(record.GetFunctionType(), record.GetIndex());
    list.Update(&record);
    const FunctionModel& after = list.CreateOrGetFunction(record.GetIndex()).GetHeldValues();
    const FunctionModel changed = ChangedFields(before, after);
    const FunctionModel replaced = ReplacedFields(before, after);
    for (IntercomConfiguration* derived : _derived) {
        BridgeMatrix* derivedMatrix = derived->GetMatrixLocked(matrixIndex, true);
        FunctionList& derivedList = derivedMatrix->CreateOrGetFunctionList(record.GetFunctionType());
        if (Function* edited = derivedList.GetFunction(record.GetIndex()))
            dropped[derived] += DropFunctionEdits(*edited, replaced);
    }
    if (!single || !AnyFieldSet(changed))
        return;
    for (IntercomConfiguration* viewer : ViewersLocked()) {
        FunctionList& shown = viewer->GetMatrixLocked(matrixIndex, true)->CreateOrGetFunctionList(record.GetFunctionType());
        auto parameters =
            std::make_shared<ResourceChangedEventParameters>(matrixIndex, shown.CreateOrGetFunction(record.GetIndex()).GenerateModel());
        auto events = viewer->_events;
        raises.push_back([events, parameters] { events->functionChanged(parameters.get()); });
    }
}

void IntercomConfiguration::OnFunctionListDataReceived(uint8_t matrixIndex, Kelto::Model::FunctionListModel* record)
{
    if (record != nullptr)
        ReceiveFunctionList(matrixIndex, *record);
}

void IntercomConfiguration::ReceiveFunctionList(uint8_t matrixIndex, const Kelto::Model::FunctionListModel& record)
{
    if (IsDerived())
        return;
    Raises raises;
    {
        ModelLockGuard hold(GetLock());
        std::map<IntercomConfiguration*, int> dropped;
        BridgeMatrix* matrix = GetMatrixLocked(matrixIndex, true);
        FunctionList& list = matrix->CreateOrGetFunctionList(record.GetFunctionType());
        // A count that arrives again with another value is a new structure;
        // its first arrival, or the same count after a lost session, is not.
        const bool resized = record.GetExpectedCount().IsSet() && list.HasAnnouncedCount() &&
                             list.GetCount() != record.GetExpectedCount().GetValue();
        // Count and colours first, then each function with its changed fields.
        // What a read replaced matters only to a derived root's edits: a
        // file's first read has none to work it out for.
        const Kelto::Model::FunctionListModel::FunctionMap& compared =
            _derived.empty() ? NoFunctions() : record.GetFunctions();
        std::map<uint16_t, FunctionModel> before;
        for (const auto& entry : compared)
            if (Function* held = list.GetFunction(entry.first))
                before.emplace(entry.first, held->GetHeldValues());
        list.Update(record);
        for (const auto& entry : compared) {
            const auto old = before.find(entry.first);
            const FunctionModel replaced =
                ReplacedFields(old != before.end() ? old->second : FunctionModel(record.GetFunctionType(), entry.first),
                               list.CreateOrGetFunction(entry.first).GetHeldValues());
            for (IntercomConfiguration* derived : _derived) {
                FunctionList& derivedList =
                    derived->GetMatrixLocked(matrixIndex, true)->CreateOrGetFunctionList(record.GetFunctionType());
                if (Function* edited = derivedList.GetFunction(entry.first))
                    dropped[derived] += DropFunctionEdits(*edited, replaced);
            }
        }
        GetLock()->NotifyAll(); // waits for populated lists
        for (IntercomConfiguration* viewer : ViewersLocked()) {
            const FunctionList* shown =
                &viewer->GetMatrixLocked(matrixIndex, true)->CreateOrGetFunctionList(record.GetFunctionType());
            const int count = dropped[viewer];
            auto events = viewer->_events;
            raises.push_back([events, shown, count, resized] { events->functionListChanged(shown, count, resized); });
        }
    }
    RunRaises(raises);
}

void IntercomConfiguration::OnFunctionDataReceived(uint8_t matrixIndex, FunctionModel* record)
{
    if (record == nullptr || IsDerived())
        return;
    Raises raises;
    {
        ModelLockGuard hold(GetLock());
        std::map<IntercomConfiguration*, int> dropped;
        ReceiveFunctionLocked(matrixIndex, *record, true, raises, dropped);
        GetLock()->NotifyAll();
    }
    RunRaises(raises);
}

void IntercomConfiguration::OnPortModelDataReceived(uint16_t port, Kelto::Model::PortModel* record)
{
    if (record != nullptr)
        ReceivePort(port, *record);
}

void IntercomConfiguration::ReceivePort(uint16_t port, const Kelto::Model::PortModel& record, bool fromFile)
{
    if (IsDerived())
        return;
    // The port raises its event after releasing the lock; derived roots hear it.
    _ports->GetPort(port).Update(record);
    // Its keypanels and pages under one hold of the lock: a file has
    // thousands of ports, each with several of both.
    Raises raises;
    {
        ModelLockGuard hold(GetLock());
        const std::vector<IntercomConfiguration*> viewers = ViewersLocked();
        for (const auto& keypanel : record.keypanels)
            ReceiveKeypanelLocked(port, keypanel.first, keypanel.second, viewers, raises);
        // Asked once for the port: a file's page has dozens of keys.
        const bool heard = KeysHeardLocked(viewers);
        for (const auto& page : record.pages)
            ReceivePageLocked(port, page.first, page.second, fromFile, viewers, heard, raises);
    }
    RunRaises(raises);
}

void IntercomConfiguration::OnPartyLineModelDataReceived(uint16_t index, Kelto::Model::PartyLineModel* record)
{
    if (record != nullptr && !IsDerived())
        _partyLines->Get(index).Update(*record);
}

void IntercomConfiguration::OnIFBModelDataReceived(uint16_t index, Kelto::Model::IFBModel* record)
{
    if (record != nullptr && !IsDerived())
        _ifbs->Get(index).Update(*record);
}

void IntercomConfiguration::OnSpecialListModelDataReceived(uint16_t index, Kelto::Model::SpecialListModel* record)
{
    if (record != nullptr && !IsDerived())
        _specialLists->Get(index).Update(*record);
}

void IntercomConfiguration::OnIFBSpecialListModelDataReceived(uint16_t index, Kelto::Model::IFBSpecialListModel* record)
{
    if (record != nullptr && !IsDerived())
        _ifbSpecialLists->Get(index).Update(*record);
}

void IntercomConfiguration::OnAssignmentGroupModelDataReceived(uint16_t index,
                                                               Kelto::Model::AssignmentGroupModel* record)
{
    if (record != nullptr && !IsDerived())
        _assignmentGroups->Get(index).Update(*record);
}

// ---- Snapshot copies of subsystem 10's edits --------------------------------------------------

void IntercomConfiguration::CopyEntityEdits(IntercomConfiguration& target, IntercomConfiguration& from, bool restoring)
{
    for (const auto& entry : from._matrixes) {
        BridgeMatrix* matrix = target.GetMatrixLocked(entry.first, true);
        if (matrix == nullptr)
            continue;
        for (const auto& list : entry.second->GetFunctionLists()) {
            FunctionList& targetList = matrix->CreateOrGetFunctionList(list.first);
            for (auto& function : list.second->GetFunctions()) {
                Function& copy = targetList.CreateOrGetFunction(function.first);
                if (function.second.HasChanges() || (restoring && copy.HasChanges()))
                    copy.Update(function.second);
            }
        }
    }
    const uint16_t ports = std::max(target.GetPortCount(), from.GetPortCount());
    for (uint16_t index = 0; index < ports; ++index)
        target._ports->GetPort(index).Update(from._ports->GetPort(index));
    const auto copyList = [](auto& targetMap, auto& fromMap, uint16_t count) {
        for (uint16_t index = 0; index < count; ++index)
            targetMap.Get(index).Update(fromMap.Get(index));
    };
    copyList(*target._partyLines, *from._partyLines, std::max(target.GetPartyLineCount(), from.GetPartyLineCount()));
    copyList(*target._ifbs, *from._ifbs, std::max(target.GetIFBCount(), from.GetIFBCount()));
    copyList(*target._specialLists, *from._specialLists,
             std::max(target.GetSpecialListCount(), from.GetSpecialListCount()));
    copyList(*target._ifbSpecialLists, *from._ifbSpecialLists,
             std::max(target.GetIFBSpecialListCount(), from.GetIFBSpecialListCount()));
    copyList(*target._assignmentGroups, *from._assignmentGroups,
             std::max(target.GetAssignmentGroupCount(), from.GetAssignmentGroupCount()));
}

} // namespace Model
} // namespace OrvelBridge
