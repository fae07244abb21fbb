/*
 * Keeps an intercom's configuration in two layers: a live root that takes what the matrix or a
 * file delivers, and derived roots that hold a connection's edits over it. Reads overlay the edits
 * on the live values, and live data that replaces a known value drops the derived edits of it. A
 * live root, its derived roots and their copies share one model lock. Methods change state under
 * that lock and collect their events as closures, which run after it is released. A copy of a root
 * serves as a snapshot that Update or RestoreEdits puts back.
 */
#include "Model/IntercomConfiguration.h"

#include "Utility/KeyChangedEventParameters.h"
#include "comm/KeyActivityModel.h"
#include "Utility/PreviewChangeItem.h"
#include "model/records/IntercomModel.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <vector>

namespace OrvelBridge {
namespace Model {

using Kelto::Model::FrameTableModel;
using Kelto::Model::IntercomConfigurationModel;
using Kelto::Model::KeyModel;
using Kelto::Model::KeypanelModel;

namespace {

ModelContext NewContext(const ICancellationSource* cancellation)
{
    // Just a live root starts with a new lock. Derived roots and copies reuse the lock of the root
    // they come from, so one guard covers both layers.
    return ModelContext{std::make_shared<ModelLock>(), cancellation};
}

} // namespace

// ---- Construction -------------------------------------------------------------

IntercomConfiguration::IntercomConfiguration()
    : IDerivedConfiguration(nullptr),
      IWaitableConfigurationEntity(NewContext(this), nullptr),
      _events(std::make_shared<IntercomConfigurationEvents>()),
      _options(this),
      _resources(this),
      _statistics(GetContext(), nullptr),
      _frameTable(GetContext(), nullptr, &_capabilities),
      _colors(GetContext(), nullptr, &_capabilities),
      _fileParameters(GetContext(), nullptr)
{
    // The initialiser list cannot give the capabilities their lock or the frame table its
    // callbacks, so this has to run before the parts are used.
    RebindParts();
    CreateEntityParts();
}

IntercomConfiguration::IntercomConfiguration(IntercomConfiguration* live)
    : IDerivedConfiguration(live),
      IWaitableConfigurationEntity(ModelContext{live->GetContext().lock, this}, live),
      _events(std::make_shared<IntercomConfigurationEvents>()),
      _options(this),
      _resources(this),
      _statistics(GetContext(), &live->_statistics),
      _frameTable(GetContext(), &live->_frameTable, &live->_capabilities),
      _colors(GetContext(), &live->_colors, &live->_capabilities),
      _fileParameters(GetContext(), &live->_fileParameters)
{
    // The context pairs the live root's lock with this root as the cancellation source, so
    // cancelling one connection leaves the flag of the others alone.
    RebindParts();
    CreateEntityParts();
    SubscribeToLive();
    ModelLockGuard hold(GetLock());
    // Joining the list comes last: from here on, arriving live data walks _derived and reads and
    // changes this root's parts, which must be complete by then. It happens under the lock because
    // a receive may be walking the list on another thread.
    live->_derived.push_back(this);
    _registered = true;
}

// The common base of copies: same source and same lock as the other root, but its own events
// object. A copy does not enter the live root's _derived list, so later live data neither drops
// its edits nor raises events on it. That is what lets it serve as a snapshot. When targetPorts is
// given, Update restores pages through RestorePages and nothing else.
IntercomConfiguration::IntercomConfiguration(SnapshotBase, const IntercomConfiguration& other,
                                             std::optional<std::set<uint16_t>> targetPorts)
    : IDerivedConfiguration(other.GetSource()),
      IWaitableConfigurationEntity(ModelContext{other.GetContext().lock, this}, other.GetSource()),
      _events(std::make_shared<IntercomConfigurationEvents>()),
      _options(this),
      _resources(this),
      _statistics(other._statistics),
      _frameTable(other._frameTable),
      _colors(other._colors),
      _fileParameters(other._fileParameters),
      _targetPorts(std::move(targetPorts))
{
}

IntercomConfiguration::IntercomConfiguration(const IntercomConfiguration& other)
    : IntercomConfiguration(SnapshotBase{}, other, std::nullopt)
{
    // The maps and records below must belong to one moment, so they are copied under one guard.
    ModelLockGuard hold(GetLock());
    _source = other._source.load();
    _configuration = other._configuration;
    // A derived root answers capability questions from its source, so there is nothing of its own
    // to copy. A live root's copy has no source and needs the states itself; they travel in a
    // record because Update takes one.
    if (!IsDerived()) {
        Kelto::Model::IntercomCapabilitiesModel states;
        states.SetCapabilities(other._capabilities.GetStates());
        _capabilities.Update(states);
    }
    _keypanels = other._keypanels;
    _pages = other._pages;
    _portFacts = other._portFacts;
    // The copied keypanels and pages must not keep the context of the root they came from. This
    // gives them the new root's context and points the frame table's callbacks at the new root and
    // its events.
    RebindParts();
    CreateEntityParts();
    CopyEntityEdits(*this, const_cast<IntercomConfiguration&>(other), false);
}

IntercomConfiguration::~IntercomConfiguration()
{
    {
        // The flag changes under its own mutex, so code that checks it while holding that mutex
        // sees either a root whose destruction has not gone past this point or false.
        std::lock_guard<std::mutex> alive(_alive->mutex);
        _alive->alive = false;
    }
    _liveSubscriptions.clear();
    // The constructor over a live root sets _registered; a live root and a copy were never in a
    // list and are done here.
    if (!_registered)
        return;
    ModelLockGuard hold(GetLock());
    auto& list = const_cast<IntercomConfiguration*>(GetSource())->_derived;
    // Without this the live root would go on handing a dangling pointer to its receive methods
    // through ViewersLocked.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Points the parts at this root. The constructors call it after the members exist, and the copy
// constructor calls it once the maps are filled, since the loops at the end reach just the entries
// held at that moment.
void IntercomConfiguration::RebindParts()
{
    const ModelContext context = GetContext();
    _capabilities.SetLock(GetLock());
    // A derived root also has a _capabilities member, but reports go to the live root, so its
    // parts must read the live one.
    const IntercomCapabilities* capabilities = IsDerived() ? &GetSource()->_capabilities : &_capabilities;
    _statistics.SetContext(context);
    _frameTable.SetContext(context);
    _frameTable.SetCapabilities(capabilities);
    // The reader captures this root itself, so the frame table must not call it after the root is
    // gone.
    _frameTable.SetDeviceTypeReader([this] { return static_cast<int>(GetDeviceType()); });
    // Captures the shared events object instead of the root, which keeps that object alive for as
    // long as the raiser exists.
    _frameTable.SetLicenseChangedRaiser(
        [events = _events](const FrameTableModel& licenses) { events->frameLicenseChanged(licenses); });
    _colors.SetContext(context);
    _colors.SetCapabilities(capabilities);
    _fileParameters.SetContext(context);
    for (auto& entry : _keypanels)
        entry.second.SetContext(context);
    for (auto& entry : _pages)
        entry.second.SetContext(context);
}

// Returns this root followed by its derived roots. The caller must hold the lock, and the pointers
// are good just while it does, because a derived root leaves the list under the same lock when it
// is destroyed. KeysHeardLocked relies on this root being counted: a size of 1 means no derived
// root.
std::vector<IntercomConfiguration*> IntercomConfiguration::ViewersLocked()
{
    std::vector<IntercomConfiguration*> viewers{this};
    viewers.insert(viewers.end(), _derived.begin(), _derived.end());
    return viewers;
}

// Called after the guard's scope has ended, so a handler may call back into the configuration
// without the model lock being held around it. The closures own copies of their data and share the
// events object, so they stay usable even if a viewer is destroyed in the meantime.
void IntercomConfiguration::RunRaises(Raises& raises)
{
    for (auto& raise : raises)
        raise();
}

// ---- Cancellation and data-ready ---------------------------------------------------

void IntercomConfiguration::CancelAllOperations()
{
    // The flag is set before the wake-up: a waiter that woke first would find nothing changed and
    // wait on. The lock is shared, so waiters of other roots wake as well, but their own flag is
    // untouched.
    _cancelled = true;
    GetLock()->NotifyAll();
}

void IntercomConfiguration::ResetDataReady()
{
    ModelLockGuard hold(GetLock());
    // The base class is named because the call would otherwise recurse into this method. The file
    // parameters are left out; they have a reset of their own.
    IWaitableConfigurationEntity::ResetDataReady();
    _statistics.ResetDataReady();
    _frameTable.ResetDataReady();
    _colors.ResetDataReady();
    for (const auto& entry : _keypanels)
        entry.second.ResetDataReady();
    // A cancelled connection that goes on (the cancel request) waits again.
    _cancelled = false;
}

void IntercomConfiguration::ResumeOperations()
{
    // Unlike ResetDataReady this leaves the ready states alone, so what has already arrived still
    // satisfies a wait.
    _cancelled = false;
}

void IntercomConfiguration::ResetFrameTableDataReady() { _frameTable.ResetDataReady(); }
void IntercomConfiguration::ResetFileParametersDataReady() { _fileParameters.ResetDataReady(); }
bool IntercomConfiguration::IsFileParametersDataReady() const { return _fileParameters.IsDataReady(); }
void IntercomConfiguration::SetFileParametersDataReady() { _fileParameters.SetDataReady(); }

void IntercomConfiguration::SetConfigurationSource(IntercomConfigurationSource source)
{
    _source = static_cast<int>(source);
}

IntercomConfigurationSource IntercomConfiguration::GetConfigurationSource() const
{
    const int own = _source.load();
    // None means that this root sets no source of its own, so a derived root then shows the live
    // root's. Any other value it holds wins.
    if (own == static_cast<int>(IntercomConfigurationSource::None) && IsDerived())
        return GetSource()->GetConfigurationSource();
    return static_cast<IntercomConfigurationSource>(own);
}

// ---- Parts -------------------------------------------------------------------------

const IntercomCapabilities& IntercomConfiguration::GetCapabilities() const
{
    // The same choice as in RebindParts: there is one set of reported capabilities, and the live
    // root has it.
    return IsDerived() ? GetSource()->_capabilities : _capabilities;
}

namespace {

// The held keypanel or page of (port, index), made on first use over the
// live root's one (which liveOf makes, or nullptr on a live root).
template <typename Entity, typename LiveOf>
Entity* FindOrAddPanelEntity(std::map<std::pair<uint16_t, uint8_t>, Entity>& held, const ModelContext& context,
                             uint16_t port, uint8_t index, LiveOf&& liveOf)
{
    const std::pair<uint16_t, uint8_t> key{port, index};
    // A file's read adds them in order: past the last one, no search.
    const bool past = held.empty() || std::prev(held.end())->first < key;
    // With (3,0) and (3,1) held, a request for (4,0) lies past the last key and takes end() as its
    // place. A request for (3,0) does not, and lower_bound finds it.
    const auto at = past ? held.end() : held.lower_bound(key);
    if (at != held.end() && at->first == key)
        return &at->second;
    // The live entity is asked for on a miss and no sooner. On a derived root this may add an
    // entry to the live root's map, which is a different map, so the position found above still
    // holds.
    const Entity* live = liveOf();
    // The hint spares a second search. A map's nodes do not move when others are added, so the
    // returned pointer stays good as the map grows; the map keeps ownership.
    return &held.emplace_hint(at, key, Entity(context, port, index, live))->second;
}

} // namespace

// Needs the lock held. A derived root's keypanel reads through to the live one, so creating it
// creates the live one too. The recursion stops there, because a live root passes nullptr.
Keypanel* IntercomConfiguration::GetKeypanelLocked(uint16_t port, uint8_t index)
{
    return FindOrAddPanelEntity(_keypanels, GetContext(), port, index, [&]() -> const Keypanel* {
        return IsDerived() ? const_cast<IntercomConfiguration*>(GetSource())->GetKeypanelLocked(port, index) : nullptr;
    });
}

// Works like GetKeypanelLocked, for pages: the entity made for a derived root sits over the live
// root's page of the same port and number.
Page* IntercomConfiguration::GetPageLocked(uint16_t port, uint8_t page)
{
    return FindOrAddPanelEntity(_pages, GetContext(), port, page, [&]() -> const Page* {
        return IsDerived() ? const_cast<IntercomConfiguration*>(GetSource())->GetPageLocked(port, page) : nullptr;
    });
}

Keypanel* IntercomConfiguration::GetKeypanel(uint16_t port, uint8_t index)
{
    ModelLockGuard hold(GetLock());
    return GetKeypanelLocked(port, index);
}

Page* IntercomConfiguration::GetPage(uint16_t port, uint8_t page)
{
    ModelLockGuard hold(GetLock());
    return GetPageLocked(port, page);
}

std::map<uint8_t, Keypanel*> IntercomConfiguration::GetKeypanels(uint16_t port)
{
    ModelLockGuard hold(GetLock());
    std::map<uint8_t, Keypanel*> result;
    // A derived root makes its own keypanels on demand, so its map alone could miss some that the
    // live root holds.
    if (IsDerived()) {
        // The live side knows every keypanel that arrived.
        const auto& live = GetSource()->_keypanels;
        // Keys sort by port, then index, so the port's entries are neighbours: with (2,0), (2,1)
        // and (3,0) held, port 2 yields 0 and 1 and stops at (3,0). The live entries exist
        // already, so GetKeypanelLocked adds to the derived map alone and the walk over the live
        // map is not disturbed.
        for (auto it = live.lower_bound({port, 0}); it != live.end() && it->first.first == port; ++it)
            result[it->first.second] = GetKeypanelLocked(port, it->first.second);
    }
    // For a live root this is the whole answer. For a derived root it adds keypanels that just its
    // own map holds and meets the others again with the same pointers.
    for (auto it = _keypanels.lower_bound({port, 0}); it != _keypanels.end() && it->first.first == port; ++it)
        result[it->first.second] = &it->second;
    return result;
}

std::map<uint8_t, KeypanelModel> IntercomConfiguration::GenerateKeypanelModels(uint16_t port) const
{
    std::map<uint8_t, KeypanelModel> models;
    // The cast is needed because GetKeypanels may add entries to a derived root's map, even though
    // a caller sees a plain read.
    for (const auto& entry : const_cast<IntercomConfiguration*>(this)->GetKeypanels(port))
        models.emplace(entry.first, entry.second->GetView());
    return models;
}

// ---- Plain reads -------------------------------------------------------------------

IntercomConfigurationModel IntercomConfiguration::ConfigurationViewLocked() const
{
    // A live root's record is the data itself; a derived root's record holds nothing but edits and
    // has to be laid over the live one.
    if (!IsDerived())
        return _configuration;
    IntercomConfigurationModel view = RecordFields::Overlay(LiveConfigurationLocked(), _configuration);
    // Names are merged per size: an edited name for one size replaces that size and leaves the
    // live names of the others visible.
    for (const auto& name : _configuration.intercomNames)
        view.intercomNames[name.first] = name.second;
    return view;
}

IntercomConfigurationModel IntercomConfiguration::GetConfigurationView() const
{
    ModelLockGuard hold(GetLock());
    return ConfigurationViewLocked();
}

std::string IntercomConfiguration::GetIntercomName() const
{
    ModelLockGuard hold(GetLock());
    const IntercomConfigurationModel view = ConfigurationViewLocked();
    // A connection name that is set is returned even when it is empty. The names by size are
    // looked at just when it is not set.
    if (view.connectionName.IsSet())
        return view.connectionName.GetValue();
    // The longest name the intercom has.
    for (auto it = view.intercomNames.rbegin(); it != view.intercomNames.rend(); ++it)
        if (!it->second.empty())
            return it->second;
    return std::string();
}

std::string IntercomConfiguration::GetIntercomDescription() const
{
    ModelLockGuard hold(GetLock());
    return ConfigurationViewLocked().deviceDescription.GetValue();
}

Kelto::KeltoProtocol::DeviceCode IntercomConfiguration::GetDeviceType() const
{
    ModelLockGuard hold(GetLock());
    const auto view = ConfigurationViewLocked();
    // A type that neither layer has set reads as DEVICE_NONE, so callers need no check of their
    // own.
    return view.deviceType.IsSet() ? view.deviceType.GetValue() : Kelto::KeltoProtocol::DEVICE_NONE;
}

uint32_t IntercomConfiguration::GetPartnerIP() const
{
    ModelLockGuard hold(GetLock());
    const auto view = ConfigurationViewLocked();
    return view.partnerIP.IsSet() ? view.partnerIP.GetValue() : 0;
}

uint16_t IntercomConfiguration::GetPortCount() const
{
    const uint16_t frames = _frameTable.GetPortCount();
    // The frame table's count wins. Zero means it has none to offer, and the configuration
    // record's count is used instead.
    if (frames != 0)
        return frames;
    ModelLockGuard hold(GetLock());
    return ConfigurationViewLocked().portCount.GetValue();
}

uint16_t IntercomConfiguration::GetPartyLineCount() const { return _resources.GetCount(IntercomDefinitions::FunctionType::PartyLine); }
uint16_t IntercomConfiguration::GetIFBCount() const { return _resources.GetCount(IntercomDefinitions::FunctionType::IFB); }
uint16_t IntercomConfiguration::GetSpecialListCount() const
{
    return _resources.GetCount(IntercomDefinitions::FunctionType::SpecialList);
}
uint16_t IntercomConfiguration::GetIFBSpecialListCount() const
{
    return _resources.GetCount(IntercomDefinitions::FunctionType::IFBSL);
}
uint16_t IntercomConfiguration::GetAssignmentGroupCount() const
{
    return _resources.GetCount(IntercomDefinitions::FunctionType::AssignmentGroup);
}

// A second matrix is reached through a trunk; the matrix reports trunk
// inspection only then.
bool IntercomConfiguration::IsTrunkingActive() const { return GetCapabilities().IsTrunkInspectSupported(); }

bool IntercomConfiguration::IsIntercomNameChangeAllowed() const
{
    return GetCapabilities().IsIntercomNameChangeSupported();
}

// ---- Waits and generators ---------------------------------------------------------

bool IntercomConfiguration::WaitForInitialConfigPopulated() const
{
    return WaitForDataReady(INITIAL_CONFIG_WAIT_SECONDS);
}

std::unique_ptr<IntercomConfigurationModel> IntercomConfiguration::GenerateInitialConfigModel() const
{
    // A null result means that the wait did not succeed, not that the configuration is empty.
    if (!WaitForInitialConfigPopulated())
        return nullptr;
    return std::make_unique<IntercomConfigurationModel>(GetConfigurationView());
}

std::unique_ptr<IntercomConfigurationModel> IntercomConfiguration::GenerateStructuralModel() const
{
    if (!WaitForDataReady(STRUCTURE_WAIT_SECONDS))
        return nullptr;
    auto model = std::make_unique<IntercomConfigurationModel>(GetConfigurationView());
    // The frame table lives in a part of its own, so its view is put into the model here;
    // GenerateInitialConfigModel does not do this.
    model->frameTable = _frameTable.GetView();
    return model;
}

std::unique_ptr<IntercomConfigurationModel> IntercomConfiguration::GenerateStructuralModelChanges() const
{
    ModelLockGuard hold(GetLock());
    // A live root holds values rather than edits, so it has no changes to report and returns null.
    if (!IsDerived())
        return nullptr;
    auto pending =
        std::make_unique<IntercomConfigurationModel>(RecordFields::PendingEdits(_configuration, LiveConfigurationLocked()));
    pending->intercomNames.clear();
    pending->frameTable = FrameTableModel();
    // The fresh frame table is cleared as well, so none of its fields counts as set when the part
    // reports no changes.
    RecordFields::ClearAll(pending->frameTable);
    if (auto frames = _frameTable.GenerateModelChanges())
        pending->frameTable = *frames;
    return pending;
}

// ---- Edits ----------------------------------------------------------------------------

std::unique_ptr<IntercomConfigurationModel> IntercomConfiguration::ApplyChange(const IntercomConfigurationModel& change)
{
    std::unique_ptr<IntercomConfigurationModel> changed;
    Raises raises;
    {
        ModelLockGuard hold(GetLock());
        // Has to be read before Take: afterwards the view would already show the new values, and
        // the comparison below would find no difference.
        const IntercomConfigurationModel before = ConfigurationViewLocked();
        RecordFields::Take(_configuration, change);
        changed = std::make_unique<IntercomConfigurationModel>(change);
        // Reduces the result to what differs from the view before. With a port count of 128 shown,
        // a change that sets the count to 128 and a new partner address returns with just the
        // address set. A field that was not set before stays in the result.
        RecordFields::ZipRead(*changed, before, [](auto& field, const auto& shown) {
            if (field.IsSet() && shown.IsSet() && field.GetValue() == shown.GetValue())
                field.ClearIsSet();
        });
        changed->intercomNames.clear();
        changed->frameTable = FrameTableModel();
        RecordFields::ClearAll(changed->frameTable);
        // An untouched frame table is not passed on, so the returned model keeps the cleared one
        // from above.
        if (change.frameTable.IsAnyStructuralParameterSet() || RecordFields::Count(change.frameTable) > 0)
            changed->frameTable = *_frameTable.ApplyChange(change.frameTable);
        auto events = _events;
        // Raised on each call, whatever the comparison left in the returned model.
        raises.push_back([events] { events->configStructureChanged(); });
    }
    RunRaises(raises);
    return changed;
}

bool IntercomConfiguration::Update(const IntercomConfiguration& snapshot)
{
    // A snapshot limited to certain ports says nothing about the rest of the configuration, so it
    // must not reach the code below, which treats what is missing as not edited.
    if (snapshot._targetPorts)
        return RestorePages(snapshot, *snapshot._targetPorts);
    bool anything = false;
    Raises raises;
    {
        ModelLockGuard hold(GetLock());
        auto events = _events;
        bool structure = false;
        // Compared first, so that restoring an equal record counts as no change and raises
        // nothing.
        if (!(_configuration == snapshot._configuration)) {
            _configuration = snapshot._configuration;
            structure = true;
        }
        // The call stands left of the || on purpose: the other way round, an already changed
        // record would skip the frame table's restore. The loops below keep the same order for the
        // same reason.
        structure = _frameTable.Update(snapshot._frameTable) || structure;
        if (structure)
            raises.push_back([events] { events->configStructureChanged(); });
        anything = structure;

        // Keypanels and pages: what the snapshot holds is restored; what it
        // does not hold had no edits then.
        for (auto& entry : _keypanels) {
            const auto other = snapshot._keypanels.find(entry.first);
            // Update takes over the snapshot's state. A keypanel the snapshot does not hold loses
            // its edits instead, and the count of cleared fields tells whether it had any.
            const bool changed = other != snapshot._keypanels.end()
                                     ? entry.second.Update(other->second)
                                     : RecordFields::Count(entry.second.ClearChangeFlags()) > 0;
            anything = anything || changed;
        }
        // Takes the keypanels that just the snapshot holds. GetKeypanelLocked creates them first,
        // which is why this is a second loop and not part of the walk over _keypanels.
        for (const auto& entry : snapshot._keypanels)
            if (_keypanels.find(entry.first) == _keypanels.end())
                anything = GetKeypanelLocked(entry.first.first, entry.first.second)->Update(entry.second) || anything;

        for (auto& entry : _pages) {
            Page& page = entry.second;
            // Kept so that, after the restore, a key by key comparison can tell which keys now
            // look different.
            const Kelto::Model::PageModel before = page.GenerateModel();
            const auto other = snapshot._pages.find(entry.first);
            const bool changed = other != snapshot._pages.end() ? page.Update(other->second)
                                                                : !page.ClearChangeFlags().empty();
            if (!changed)
                continue;
            anything = true;
            const Kelto::Model::PageModel after = page.GenerateModel();
            for (const auto& key : after.GetKeys()) {
                const auto old = before.GetKeys().find(key.first);
                // A key that shows the same before and after gets no event, so a page with one
                // restored key raises one keyChanged.
                if (old != before.GetKeys().end() && old->second == key.second)
                    continue;
                const uint16_t port = entry.first.first;
                const uint8_t pageIndex = entry.first.second;
                const uint8_t keyIndex = key.first;
                // The event carries a raw pointer and fires after this loop and the lock are gone;
                // the closure's shared copy keeps the model alive until then.
                auto shown = std::make_shared<KeyModel>(key.second);
                raises.push_back([events, port, pageIndex, keyIndex, shown] {
                    KeyChangedEventParameters parameters(port, pageIndex, keyIndex, shown.get());
                    events->keyChanged(&parameters);
                });
            }
        }
        for (const auto& entry : snapshot._pages)
            if (_pages.find(entry.first) == _pages.end())
                anything = GetPageLocked(entry.first.first, entry.first.second)->Update(entry.second) || anything;
    }
    RunRaises(raises);
    // Functions, ports and lists raise their own events once they let go of the lock.
    CopyEntityEdits(*this, const_cast<IntercomConfiguration&>(snapshot), true);
    return anything;
}

bool IntercomConfiguration::RestoreEdits(const IntercomConfiguration& snapshot)
{
    // A live root has no edits to get back, and a snapshot limited to certain ports does not
    // describe a whole connection.
    if (!IsDerived() || snapshot._targetPorts)
        return false;
    std::vector<PreviewChangeItem> own;
    GenerateChangeList(own);
    // The usual case: nothing edited since the apply, so the snapshot is
    // exactly what the connection had.
    if (own.empty())
        return Update(snapshot);
    // Something was edited since the snapshot. Update would overwrite it, so the merge puts back
    // just what has no newer edit.
    return MergeRefusedEdits(snapshot);
}

bool IntercomConfiguration::MergeRefusedEdits(const IntercomConfiguration& snapshot)
{
    // Works per entity, and the newer edit wins: if the snapshot has edits of pages 1 and 2 of a
    // port and page 2 was edited again since, page 1 is restored and page 2 stays as it is.
    // Nothing is cleared here, unlike in Update, because an entity without edits in the snapshot
    // may have been edited later.
    bool anything = false;
    Raises raises;
    auto& from = const_cast<IntercomConfiguration&>(snapshot);
    {
        ModelLockGuard hold(GetLock());
        auto events = _events;
        // The structure (counts, options, flags, frame table) is one edit.
        const bool structureEdited = RecordFields::Count(_configuration) > 0 || !_configuration.intercomNames.empty() ||
                                     _frameTable.HasChanges();
        if (!structureEdited) {
            bool structure = false;
            if (!(_configuration == snapshot._configuration)) {
                _configuration = snapshot._configuration;
                structure = true;
            }
            structure = _frameTable.Update(snapshot._frameTable) || structure;
            if (structure)
                raises.push_back([events] { events->configStructureChanged(); });
            anything = structure;
        }
        for (const auto& entry : snapshot._keypanels) {
            Keypanel* keypanel = GetKeypanelLocked(entry.first.first, entry.first.second);
            // Both conditions are needed: the first skips keypanels that the snapshot has nothing
            // for, the second protects a newer edit.
            if (entry.second.HasChanges() && !keypanel->HasChanges())
                anything = keypanel->Update(entry.second) || anything;
        }
        for (const auto& entry : snapshot._pages) {
            Page* page = GetPageLocked(entry.first.first, entry.first.second);
            // Update comes last in the condition because it changes the page; it must not run when
            // one of the earlier checks rules the page out.
            if (!entry.second.HasChanges() || page->HasChanges() || !page->Update(entry.second))
                continue;
            anything = true;
            const uint16_t port = entry.first.first;
            const uint8_t pageIndex = entry.first.second;
            const Kelto::Model::PageModel restored = page->GenerateModel();
            // Raises for each key of the restored page, without the comparison that Update makes.
            for (const auto& key : restored.GetKeys()) {
                const uint8_t keyIndex = key.first;
                auto shown = std::make_shared<KeyModel>(key.second);
                raises.push_back([events, port, pageIndex, keyIndex, shown] {
                    KeyChangedEventParameters parameters(port, pageIndex, keyIndex, shown.get());
                    events->keyChanged(&parameters);
                });
            }
        }
        for (const auto& entry : from._matrixes) {
            BridgeMatrix* matrix = GetMatrixLocked(entry.first, true);
            // A matrix that cannot be had on this side is passed over together with its function
            // edits.
            if (matrix == nullptr)
                continue;
            for (const auto& list : entry.second->GetFunctionLists()) {
                FunctionList& targetList = matrix->CreateOrGetFunctionList(list.first);
                for (auto& function : list.second->GetFunctions()) {
                    Function& current = targetList.CreateOrGetFunction(function.first);
                    // Decided function by function, so a newer edit of one function does not hold
                    // back the restore of its neighbours in the same list.
                    if (function.second.HasChanges() && !current.HasChanges())
                        anything = current.Update(function.second) || anything;
                }
            }
        }
    }
    RunRaises(raises);
    // Ports and lists raise their own events once they let go of the lock.
    const auto hasEdits = [](const auto& entity) {
        // Ports are judged by whether they produce change items, while the lists below are asked
        // through HasChanges.
        std::vector<PreviewChangeItem> items;
        entity.GenerateChangeList(items);
        return !items.empty();
    };
    // The counts can differ between the two sides, and the larger one reaches the edits of both:
    // with 16 ports here and 32 in the snapshot, indexes 0 to 31 are visited.
    const uint16_t ports = std::max(GetPortCount(), snapshot.GetPortCount());
    for (uint16_t index = 0; index < ports; ++index) {
        Port& target = _ports->GetPort(index);
        Port& source = from._ports->GetPort(index);
        if (hasEdits(source) && !hasEdits(target))
            anything = target.Update(source) || anything;
    }
    // One rule for five kinds of list. The index ends below the count, so even the largest count,
    // 65535, stops the loop without the 16-bit index wrapping round.
    const auto mergeList = [&anything](auto& targetMap, auto& fromMap, uint16_t count) {
        for (uint16_t index = 0; index < count; ++index) {
            auto& target = targetMap.Get(index);
            auto& source = fromMap.Get(index);
            if (source.HasChanges() && !target.HasChanges())
                anything = target.Update(source) || anything;
        }
    };
    mergeList(*_partyLines, *from._partyLines, std::max(GetPartyLineCount(), snapshot.GetPartyLineCount()));
    mergeList(*_ifbs, *from._ifbs, std::max(GetIFBCount(), snapshot.GetIFBCount()));
    mergeList(*_specialLists, *from._specialLists, std::max(GetSpecialListCount(), snapshot.GetSpecialListCount()));
    mergeList(*_ifbSpecialLists, *from._ifbSpecialLists,
              std::max(GetIFBSpecialListCount(), snapshot.GetIFBSpecialListCount()));
    mergeList(*_assignmentGroups, *from._assignmentGroups,
              std::max(GetAssignmentGroupCount(), snapshot.GetAssignmentGroupCount()));
    return anything;
}


void IntercomConfiguration::ClearChangeFlags(bool notify)
{
    bool had = false;
    {
        ModelLockGuard hold(GetLock());
        // On a live root _configuration is the received data, not edits, and clearing it would
        // lose the configuration.
        if (IsDerived()) {
            had = RecordFields::Count(_configuration) > 0 || !_configuration.intercomNames.empty();
            RecordFields::ClearAll(_configuration);
            _configuration.intercomNames.clear();
        }
        // Called before the || is decided, so the frame table is cleared even when the record had
        // edits already.
        had = _frameTable.ClearChangeFlags(notify) || had;
    }
    // Raised outside the guard's scope, and just when there was something to clear.
    if (notify && had)
        _events->configStructureChanged();
}

std::unique_ptr<KeyModel> IntercomConfiguration::ApplyKeyChange(uint16_t port, uint8_t page, uint8_t key,
                                                                 const KeyModel& change, bool notify)
{
    std::unique_ptr<KeyModel> shown;
    {
        ModelLockGuard hold(GetLock());
        // The page returns null when there is nothing to show for the change; then no event is
        // raised and the caller gets null too.
        shown = GetPageLocked(port, page)->ApplyKeyChange(key, change);
    }
    if (notify && shown) {
        // The event receives a pointer to a copy, so whatever a handler does with it cannot alter
        // the model returned to the caller.
        KeyModel copy = *shown;
        KeyChangedEventParameters parameters(port, page, key, &copy);
        _events->keyChanged(&parameters);
    }
    return shown;
}

std::unique_ptr<KeypanelModel> IntercomConfiguration::ApplyKeypanelChange(uint16_t port, uint8_t index,
                                                                          const KeypanelModel& change, bool notify)
{
    KeypanelModel changed;
    Raises raises;
    {
        ModelLockGuard hold(GetLock());
        Keypanel* keypanel = GetKeypanelLocked(port, index);
        changed = keypanel->ApplyChange(change);
        // The raise is built while the lock still protects the keypanel it is made from, and run
        // after the release. A change that alters nothing raises no event.
        if (notify && RecordFields::Count(changed) > 0)
            raises.push_back(MakeKeypanelRaise(_events, *keypanel));
    }
    RunRaises(raises);
    // Never null, unlike ApplyKeyChange: a change without effect comes back as a model with no
    // field set.
    return std::make_unique<KeypanelModel>(changed);
}

bool IntercomConfiguration::ClearPortKeyChangeFlags(uint16_t port, bool notify)
{
    bool had = false;
    Raises raises;
    {
        ModelLockGuard hold(GetLock());
        // Starts at the port's first possible key and ends at the next port's, so the cost follows
        // the port's own entries and not the whole map.
        for (auto it = _keypanels.lower_bound({port, 0}); it != _keypanels.end() && it->first.first == port; ++it) {
            if (RecordFields::Count(it->second.ClearChangeFlags()) == 0)
                continue;
            had = true;
            if (notify)
                raises.push_back(MakeKeypanelRaise(_events, it->second));
        }
        for (auto it = _pages.lower_bound({port, 0}); it != _pages.end() && it->first.first == port; ++it) {
            // ClearChangeFlags returns the keys it cleared, so events go out for those and not for
            // the whole page.
            for (const uint8_t key : it->second.ClearChangeFlags()) {
                had = true;
                if (!notify)
                    continue;
                // Read after the clearing, so the event shows the value that is visible now that
                // the edit is gone.
                auto shown = std::make_shared<KeyModel>(it->second.GetKey(key));
                const uint8_t page = it->first.second;
                auto events = _events;
                raises.push_back([events, port, page, key, shown] {
                    KeyChangedEventParameters parameters(port, page, key, shown.get());
                    events->keyChanged(&parameters);
                });
            }
        }
    }
    RunRaises(raises);
    return had;
}

void IntercomConfiguration::SetPortFactsProvider(PortFactsProvider provider)
{
    ModelLockGuard hold(GetLock());
    // Set under the lock because the copy constructor reads the provider under it.
    _portFacts = std::move(provider);
}

// ---- Live data handlers ---------------------------------------------------------------

void IntercomConfiguration::ReceiveConfigurationLocked(const IntercomConfigurationModel& record, Raises& raises)
{
    // A value's first arrival (the names read after a connection, a field
    // the identity did not carry) is no new structure; a known value that
    // differs is.
    IntercomConfigurationModel replaced = record;
    // Must run before Receive, which makes the held values equal to the record. With a port count
    // of 128 held and no device type, a record with 256 and a type leaves just the port count in
    // replaced: it differs from a known value, while the type is a first arrival.
    RecordFields::ZipRead(replaced, _configuration, [](auto& field, const auto& held) {
        if (!held.IsSet() || (field.IsSet() && field.GetValue() == held.GetValue()))
            field.ClearIsSet();
    });
    RecordFields::Receive(_configuration, record);
    // Only what replaced a known value is another writer's change, which
    // drops a connection's edit of it.
    std::vector<std::decay_t<decltype(record.intercomNames)>::key_type> replacedNames;
    // The same distinction for names: an unknown size is stored, an equal name is skipped, and a
    // different one is stored and noted as replaced.
    for (const auto& name : record.intercomNames) {
        const auto known = _configuration.intercomNames.find(name.first);
        if (known == _configuration.intercomNames.end() || known->second != name.second) {
            if (known != _configuration.intercomNames.end())
                replacedNames.push_back(name.first);
            _configuration.intercomNames[name.first] = name.second;
        }
    }
    for (const auto& label : record.volumeLabels)
        _configuration.volumeLabels[label.first] = label.second;

    // An edit of a replaced value gives way, so the connection sees the new live value. Edits of
    // other fields and of names that were not replaced stay.
    for (IntercomConfiguration* derived : _derived) {
        RecordFields::Drop(derived->_configuration, replaced);
        for (const auto& size : replacedNames)
            derived->_configuration.intercomNames.erase(size);
    }

    if (record.activeTalkColor.IsSet() || record.activeListenColor.IsSet()) {
        IntercomColorModel colors;
        if (record.activeTalkColor.IsSet())
            colors.talkActiveColor = record.activeTalkColor.GetValue();
        if (record.activeListenColor.IsSet())
            colors.listenActiveColor = record.activeListenColor.GetValue();
        // Listeners hear of colours when the colour part reports a change. The model they get
        // carries the colours of this record, so one that came alone leaves the other unset.
        if (_colors.Receive(colors)) {
            for (IntercomConfiguration* viewer : ViewersLocked()) {
                auto events = viewer->_events;
                raises.push_back([events, colors] { events->colorChanged(colors); });
            }
        }
    }
    if (record.frameTable.IsAnyStructuralParameterSet() || RecordFields::Count(record.frameTable) > 0)
        ReceiveFrameTableLocked(record.frameTable, raises);

    // Set after the values are stored and while the lock is held, so a wait that ends because of
    // it finds the record in place.
    SetDataReady();
    // Only another size is another structure: a matrix that comes back with
    // the same sizes is the same intercom, whatever else it now reports (a
    // name, a description, what its capabilities allow).
    replaced.frameTable = FrameTableModel();
    if (replaced.IsAnyStructuralParameterSet()) {
        // The frame table was taken out of replaced just before because ReceiveFrameTableLocked
        // raises the structure event for it; keeping it would tell listeners twice.
        for (IntercomConfiguration* viewer : ViewersLocked()) {
            auto events = viewer->_events;
            raises.push_back([events] { events->configStructureChanged(); });
        }
    }
}

namespace {

// The frames' count or a known frame's port count replaced by another; a
// first arrival (the table after a connection, versions, licences) is none.
bool FrameSizesReplaced(const FrameTableModel& before, const FrameTableModel& received)
{
    // Both sides must be set and differ: 64 ports becoming 128 counts, an unset count becoming 128
    // does not.
    const auto replaces = [](const auto& held, const auto& field) {
        return held.IsSet() && field.IsSet() && held.GetValue() != field.GetValue();
    };
    if (replaces(before.frameCount, received.frameCount))
        return true;
    for (const auto& frame : received.frames) {
        // Frames are matched by their index, not by their place in the list, since a record may
        // carry just some of them. A frame that is not known yet is no replacement.
        const auto known = std::find_if(before.frames.begin(), before.frames.end(),
                                        [&](const auto& held) { return held.GetIndex() == frame.GetIndex(); });
        if (known != before.frames.end() && replaces(known->portCount, frame.portCount))
            return true;
    }
    return false;
}

} // namespace

void IntercomConfiguration::ReceiveFrameTableLocked(const FrameTableModel& record, Raises& raises)
{
    bool licenseChanged = false;
    // Compared before Receive merges the record, because afterwards the view would already hold
    // the new sizes.
    const bool structure = FrameSizesReplaced(_frameTable.GetView(), record);
    const FrameTableModel changed = _frameTable.Receive(record, &licenseChanged);
    // The derived frame tables give up edits of what has changed on the live side before viewers
    // are told about it.
    for (IntercomConfiguration* derived : _derived)
        derived->_frameTable.DropLiveChanges(changed);
    for (IntercomConfiguration* viewer : ViewersLocked()) {
        auto events = viewer->_events;
        if (structure)
            raises.push_back([events] { events->configStructureChanged(); });
        if (licenseChanged) {
            // Builds a table that carries nothing but each frame's index and licence, so listeners
            // are not handed other fields as if they had changed.
            FrameTableModel licenses;
            for (const auto& frame : _frameTable.GetView().frames) {
                Kelto::Model::FrameModel licensed(frame.GetIndex());
                licensed.license = frame.license;
                licenses.frames.push_back(licensed);
            }
            raises.push_back([events, licenses] { events->frameLicenseChanged(licenses); });
        }
    }
}

void IntercomConfiguration::OnConfigurationReceived(IntercomConfigurationModel* record)
{
    // Live data belongs to the live root. A derived root ignores it here and sees it through its
    // view.
    if (record == nullptr || IsDerived())
        return;
    Raises raises;
    {
        ModelLockGuard hold(GetLock());
        ReceiveConfigurationLocked(*record, raises);
    }
    // A configuration record after a save's reset is the read-out's answer:
    // the configurable part of the file is then complete.
    _fileParameters.SetDataReady();
    RunRaises(raises);
}

void IntercomConfiguration::OnFrameDataReceived(const FrameTableModel* record)
{
    // Null and derived roots are turned away as for a configuration record, but the ready state
    // and the file parameters are not touched on this path.
    if (record == nullptr || IsDerived())
        return;
    Raises raises;
    {
        ModelLockGuard hold(GetLock());
        ReceiveFrameTableLocked(*record, raises);
    }
    RunRaises(raises);
}

void IntercomConfiguration::OnCapabilitiesReceived(Kelto::Model::IntercomCapabilitiesModel* record)
{
    if (record == nullptr || IsDerived())
        return;
    Raises raises;
    {
        ModelLockGuard hold(GetLock());
        // Update merges, so a report that repeats known states leaves the map equal, and then no
        // viewer hears an event.
        const auto before = _capabilities.GetStates();
        _capabilities.Update(*record);
        if (before != _capabilities.GetStates()) {
            // Derived roots read the live root's capabilities, so one update serves them all; what
            // remains is to raise the event on each root's own events object.
            for (IntercomConfiguration* viewer : ViewersLocked()) {
                auto events = viewer->_events;
                raises.push_back([events] { events->capabilitiesChanged(); });
            }
        }
    }
    RunRaises(raises);
}

void IntercomConfiguration::OnKeypanelModelDataReceived(uint16_t port, uint8_t index, const KeypanelModel* record)
{
    if (record == nullptr || IsDerived())
        return;
    Raises raises;
    {
        ModelLockGuard hold(GetLock());
        ReceiveKeypanelLocked(port, index, *record, ViewersLocked(), raises);
    }
    RunRaises(raises);
}

void IntercomConfiguration::ReceiveKeypanelLocked(uint16_t port, uint8_t index, const KeypanelModel& record,
                                                  const std::vector<IntercomConfiguration*>& viewers, Raises& raises)
{
    // Needs the lock held, and viewers taken under the same hold. The comparison with the live
    // view just below must come before Receive, while the old values are still there to compare
    // with.
    Keypanel* live = GetKeypanelLocked(port, index);
    // A first arrival is nobody's change of a connection's edit. Only a
    // derived root has edits to drop (a file's first read has none).
    const KeypanelModel replacing =
        _derived.empty() ? KeypanelModel() : RecordFields::Replacing(live->GetView(), record);
    const KeypanelModel changed = live->Receive(record);
    // A record that repeats known values ends here, without dropping edits or raising events.
    if (RecordFields::Count(changed) == 0)
        return;
    for (IntercomConfiguration* viewer : viewers) {
        // A viewer's keypanel is created if it had none yet. The edits are dropped before the
        // raise is made, so the event is built from the keypanel as it is after the drop.
        Keypanel* shown = viewer == this ? live : viewer->GetKeypanelLocked(port, index);
        if (viewer != this)
            shown->DropLiveChanges(replacing);
        // Nobody listens while a whole file is taken over: no update is built.
        if (viewer->_events->keypanelChanged.HasSubscribers())
            raises.push_back(MakeKeypanelRaise(viewer->_events, *shown));
    }
}

void IntercomConfiguration::OnKeyActivityDataReceived(uint16_t port, uint8_t index, uint8_t key,
                                                      const OrvelComm::KeyActivityModel* record)
{
    // A null record is ignored; otherwise its two states go to the overload that does the work.
    if (record != nullptr)
        OnKeyActivityDataReceived(port, index, key, record->talkActive, record->listenActive);
}

void IntercomConfiguration::OnKeyActivityDataReceived(uint16_t port, uint8_t index, uint8_t key,
                                                      const Property<bool>& talk, const Property<bool>& listen)
{
    if (IsDerived())
        return;
    Raises raises;
    {
        ModelLockGuard hold(GetLock());
        // The matrix reports key states over a flat key range that may reach
        // past the port's keypanel positions; those states belong to no keypanel.
        const uint16_t positions = GetOptions().GetKeypanelCount();
        // With 8 positions, index 7 is taken and index 8 is dropped before GetKeypanelLocked could
        // create a keypanel for it. A count of 0 sets no limit, since it gives nothing to compare
        // with.
        if (positions != 0 && index >= positions)
            return;
        Keypanel* live = GetKeypanelLocked(port, index);
        // Raises when the live keypanel reports a change of activity, so repeated key states stay
        // silent. Activity is stored on the live side alone; no derived edit is dropped for it.
        if (live->ReceiveKeyActivity(key, talk, listen))
            for (IntercomConfiguration* viewer : ViewersLocked())
                raises.push_back(MakeKeypanelRaise(viewer->_events, *viewer->GetKeypanelLocked(port, index)));
    }
    RunRaises(raises);
}

void IntercomConfiguration::OnIntercomSizeParametersReceived(OrvelComm::IntercomSizeModel* record)
{
    if (record != nullptr)
        _statistics.Receive(*record);
}

void IntercomConfiguration::OnKeyModelDataReceived(uint16_t port, uint8_t page, uint8_t key, KeyModel* record)
{
    if (record != nullptr)
        ReceiveKey(port, page, key, *record);
}

void IntercomConfiguration::ReceiveKey(uint16_t port, uint8_t page, uint8_t key, const KeyModel& record)
{
    if (IsDerived())
        return;
    Raises raises;
    {
        ModelLockGuard hold(GetLock());
        // The viewers and the heard flag are taken once under the guard and passed on, so
        // ReceiveKeyLocked works with the same set of roots throughout.
        const std::vector<IntercomConfiguration*> viewers = ViewersLocked();
        ReceiveKeyLocked(*GetPageLocked(port, page), viewers, KeysHeardLocked(viewers), port, page, key, record,
                         raises);
    }
    RunRaises(raises);
}

void IntercomConfiguration::ReceivePageLocked(uint16_t port, uint8_t page, const Kelto::Model::PageModel& record,
                                              bool fromFile, const std::vector<IntercomConfiguration*>& viewers,
                                              bool heard, Raises& raises)
{
    Page& live = *GetPageLocked(port, page);
    // A file's first read: the live page starts out as the file's, its
    // keys shared until either side changes one.
    if (fromFile && !heard && live.ShareKeysLocked(record))
        return;
    // The number of keys is known up front, so space is made once before they are stored one by
    // one.
    live.ReserveKeys(record.GetKeys().size());
    for (const auto& key : record.GetKeys())
        ReceiveKeyLocked(live, viewers, heard, port, page, key.first, key.second, raises);
}

bool IntercomConfiguration::KeysHeardLocked(const std::vector<IntercomConfiguration*>& viewers) const
{
    // A derived root counts as a listener even without a subscriber, because it may hold an edit
    // of the key that has to give way.
    return viewers.size() > 1 || _events->keyChanged.HasSubscribers();
}

void IntercomConfiguration::ReceiveKeyLocked(Page& live, const std::vector<IntercomConfiguration*>& viewers,
                                             bool heard, uint16_t port, uint8_t page, uint8_t key,
                                             const KeyModel& record, Raises& raises)
{
    // Without a derived root or a subscriber nobody needs to know what changed
    // (a file's first read): the key is only stored.
    if (!heard) {
        // Stores without comparing or building a result, which the path below does for each key.
        live.StoreReceivedKeyLocked(key, record);
        return;
    }
    // A connection's edit of the key gives way only to what replaced a known
    // value (another writer's change), not to a first arrival.
    const bool edited = std::any_of(viewers.begin(), viewers.end(), [&](IntercomConfiguration* viewer) {
        return viewer != this && viewer->GetPageLocked(port, page)->HasKeyEdit(key);
    });
    KeyModel replacing;
    // What replaced a known value is worked out just when some viewer has an edit of this key;
    // otherwise nullptr spares the work. Null comes back when the key did not change, and then
    // nothing is dropped or raised.
    const std::unique_ptr<KeyModel> changed = live.ReceiveKey(key, record, edited ? &replacing : nullptr);
    if (!changed)
        return;
    for (IntercomConfiguration* viewer : viewers) {
        Page* shown = viewer == this ? &live : viewer->GetPageLocked(port, page);
        if (viewer != this && edited)
            shown->DropLiveChanges(key, replacing);
        if (!viewer->_events->keyChanged.HasSubscribers())
            continue;
        auto events = viewer->_events;
        // Copied under the lock and after the drop, so a viewer whose edit survived still shows
        // its edit and one whose edit gave way shows the live value.
        auto view = std::make_shared<KeyModel>(shown->GetKey(key));
        raises.push_back([events, port, page, key, view] {
            KeyChangedEventParameters parameters(port, page, key, view.get());
            events->keyChanged(&parameters);
        });
    }
}

// Takes over a whole file's model in two stages: capabilities and configuration under one guard,
// then the functions, ports and lists after it is released. A derived root ignores the call.
void IntercomConfiguration::Update(const Kelto::Model::IntercomModel& model)
{
    if (IsDerived())
        return;
    Raises raises;
    {
        ModelLockGuard hold(GetLock());
        // Update alone would merge, and a capability that the file does not mention would keep the
        // state of the earlier configuration. Both calls take the model lock again while it is
        // held here, so ModelLock must let its holder enter once more.
        _capabilities.Clear();
        _capabilities.Update(model.capabilities);
        // Follows the capabilities, so the parts that read them already see the file's set while
        // the configuration is stored.
        ReceiveConfigurationLocked(model.configuration, raises);
        for (IntercomConfiguration* viewer : ViewersLocked()) {
            auto events = viewer->_events;
            raises.push_back([events] { events->capabilitiesChanged(); });
        }
    }
    RunRaises(raises);
    // The rest as a matrix's answers are taken, read in place: no record is copied.
    for (const auto& matrix : model.matrices)
        for (const auto& list : matrix.second.functionLists)
            ReceiveFunctionList(static_cast<uint8_t>(matrix.first), list.second);
    // Ports come in through their own receive method, marked as coming from a file.
    for (const auto& port : model.ports)
        ReceivePort(port.first, port.second, true);
    // Each record goes to the entity of its own index, so indexes without a record in the file are
    // not visited here.
    const auto receiveEach = [](const auto& entries, auto& lists) {
        for (const auto& entry : entries)
            lists.Get(entry.first).TakeFileRecord(entry.second);
    };
    receiveEach(model.partyLines, *_partyLines);
    receiveEach(model.ifbs, *_ifbs);
    receiveEach(model.specialLists, *_specialLists);
    receiveEach(model.ifbSpecialLists, *_ifbSpecialLists);
    receiveEach(model.assignmentGroups, *_assignmentGroups);
    // A file holds all its data at once.
    _fileParameters.SetDataReady();
}

} // namespace Model
} // namespace OrvelBridge
