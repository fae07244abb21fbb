/*
 * Holds one port's values as cells keyed by group, item and field, and shows a derived port as its
 * own edits laid over the live port it points to. A live port keeps its gains in two byte tables
 * and the other cells in own_; a derived port keeps gain edits as cells too. Lookups go through
 * LiveValue and Find, edits enter through Store and leave through DropOwn, and received records
 * enter through Update. The small private helpers take no lock, so the public methods take the
 * model lock before calling them. Changed events are raised after that guard has been released.
 */
#include "Model/Port.h"

#include "Model/IntercomConfiguration.h"
#include "Model/Page.h"
#include "Model/PortRecord.h"
#include "Model/PreviewLines.h"
#include "Utility/PortChangedEventParameters.h"

#include "model/definitions/KeypanelDefinitions.h"

#include <Poco/Logger.h>

namespace OrvelBridge {
namespace Model {

using Kelto::Model::PortAllocationModel;
using Kelto::Model::PortModel;
using ChangeType = PreviewChangeItem::ChangeType;

namespace {

using GainMap = Kelto::Model::GainMap;

// One bit per parameter group, 0 to GroupCount - 1. The port allocation has no bit here, so
// clearing with this mask leaves the allocation edits alone.
CellOps::GroupMask AllParameterGroups()
{
    CellOps::GroupMask groups;
    for (uint8_t g = 0; g < PortRecord::GroupCount; ++g) {
        groups.set(g);
    }
    return groups;
}

// The cells of held that are absent from or differ in before (a null before
// counts as empty), appended to out in key order.
void AppendGainChanges(Cells& out, uint8_t group, const GainMap* before, const GainMap& held)
{
    // With before {5:10, 6:20} and held {5:10, 6:30, 7:1}, this appends 6 as 30 and 7 as 1. An
    // entry found just in before is not reported.
    for (const auto [entry, gain] : held) {
        if (before != nullptr) {
            const auto it = before->find(entry);
            if (it != before->end() && (*it).second == gain) {
                continue;
            }
        }
        out.emplace({group, entry, 0}, gain);
    }
}

// The port record that carries the given cells.
PortModel RecordOf(uint16_t index, const Cells& cells)
{
    PortModel record(index);
    PortRecord::IntoRecord(cells, record);
    return record;
}

void PutAllocation(PortModel& record, const PortAllocationModel& allocation)
{
    record.portAllocation.connectionType.Set(allocation.connectionType);
    record.portAllocation.channel.Set(allocation.channel);
    record.portAllocation.warning.Set(allocation.warning);
    record.portAllocation.cloudConnectionType.Set(allocation.cloudConnectionType);
    record.portAllocation.reserved.Set(allocation.reserved);
}

} // namespace

// The allocation is chained to the source's allocation in the same way as the port itself, so both
// are live or both are derived. The source must outlive this port, because live values are read
// through it at each lookup.
Port::Port(const ModelContext& context, Events events, uint16_t index, const Port* source,
           IntercomConfiguration* root)
    : IDerivedConfiguration<Port>(source),
      IWaitableConfigurationEntity(context, source),
      events_(std::move(events)),
      index_(index),
      allocation_(index, source != nullptr ? &source->allocation_ : nullptr),
      received_(index),
      root_(root)
{
}

// Written out by hand because keypanelSnapshot_ is not copied from other: it is filled from the
// root with the keypanels as they stand now. A member added to the class must be added here as
// well, or an undo would restore its default value.
Port::Port(const Port& other)
    : IDerivedConfiguration<Port>(other),
      IWaitableConfigurationEntity(other),
      events_(other.events_),
      index_(other.index_),
      own_(other.own_),
      unseen_(other.unseen_),
      gains_{other.gains_[0], other.gains_[1]},
      allocation_(other.allocation_),
      received_(other.received_),
      configurableReady_(other.configurableReady_),
      root_(other.root_)
{
    // Without a root the snapshot stays empty, and restoring from this copy then touches no
    // keypanel.
    if (root_ != nullptr) {
        for (const auto& [index, keypanel] : root_->GetKeypanels(index_)) {
            keypanelSnapshot_.emplace(index, *keypanel);
        }
    }
}

// Must be called on the live port: on a derived one own_ holds edits, and the gain tables are
// empty. An empty result means the value is not known yet, which differs from a known value of
// zero.
std::optional<int64_t> Port::LiveValue(const CellKey& key) const
{
    if (PortRecord::IsGainGroup(key.group)) {
        // The range check comes before the cast to 16 bits. Without it item 0x10005 would be cut
        // to 5 and return the gain of another entry.
        if (key.item > 0xFFFF || key.field != 0) {
            return std::nullopt;
        }
        // The group number is the index into the array, so the gain groups must stay numbered 0
        // and 1.
        const GainMap& gains = gains_[key.group];
        const auto it = gains.find(static_cast<uint16_t>(key.item));
        return it != gains.end() ? std::optional<int64_t>((*it).second) : std::nullopt;
    }
    const auto it = own_.find(key);
    return it != own_.end() ? std::optional<int64_t>(it->second) : std::nullopt;
}

// An own edit wins even when it equals the live value. The result is empty when neither side knows
// the cell.
std::optional<int64_t> Port::Find(const CellKey& key) const
{
    if (!IsDerived()) {
        return LiveValue(key);
    }
    const auto it = own_.find(key);
    return it != own_.end() ? std::optional<int64_t>(it->second) : GetSource()->LiveValue(key);
}

// Gains come from two places: the live tables are copied first, then the cells go over them. In
// the other order the table copy would wipe out a derived port's gain edits.
void Port::WriteShown(PortModel& record, const CellOps::GroupMask& groups) const
{
    const Port& live = Live();
    for (uint8_t g = 0; g < PortRecord::GainGroupCount; ++g) {
        // An empty table is skipped, so the record's field keeps the state it came with. For the
        // full record that is the mark in received_ that tells whether gains have arrived.
        if (groups.test(g) && !live.gains_[g].empty()) {
            PortRecord::GainsOf(record, g) = live.gains_[g];
        }
    }
    Cells shown = IsDerived() ? CellOps::Overlay(live.own_, own_) : own_;
    // Bits beyond the parameter groups are forced to one, so all() is true exactly when the mask
    // holds each parameter group. The cells then need no filtering.
    if ((groups | ~AllParameterGroups()).all()) {
        PortRecord::IntoRecord(shown, record, true);
        return;
    }
    shown.RemoveIf([&](const Cells::value_type& cell) { return !groups.test(cell.first.group); });
    PortRecord::IntoRecord(shown, record, true);
}

// An edit counts as pending while its live value is unknown or different. With a live value of 10,
// an edit to 12 is returned and an edit to 10 is not, though it stays in own_. A live port has no
// pending changes.
Cells Port::PendingChanges() const
{
    Cells changes;
    if (!IsDerived()) {
        return changes;
    }
    const Port& live = *GetSource();
    for (const auto& [key, value] : own_) {
        const auto shown = live.LiveValue(key);
        if (!shown || *shown != value) {
            changes.emplace(key, value);
        }
    }
    return changes;
}

// For derived ports: on a live port Live() is the port itself, and this would erase its real
// values. Both callers return early for that case.
Cells Port::DropOwn(const CellOps::GroupMask& groups)
{
    Cells restored;
    const Port& live = Live();
    // The hidden live values are collected before the edits are removed, since own_ is the list of
    // cells to look up. A cell whose live value is unknown has nothing to restore and is left out
    // of the result.
    for (const auto& [key, value] : own_) {
        (void)value;
        if (groups.test(key.group)) {
            if (const auto shown = live.LiveValue(key)) {
                restored.emplace(key, *shown);
            }
        }
    }
    own_.RemoveIf([&](const Cells::value_type& cell) { return groups.test(cell.first.group); });
    // The marks go together with their edits. A mark left behind would make DropLiveChanges spare
    // a later edit of the same cell.
    for (auto it = unseen_.begin(); it != unseen_.end();) {
        it = groups.test(it->group) ? unseen_.erase(it) : std::next(it);
    }
    return restored;
}

// On a derived port each stored cell also updates unseen_. Editing a cell again once its live
// value is known removes the mark, so the next live change to it drops the edit.
void Port::Store(const Cells& cells)
{
    if (IsDerived()) {
        CellOps::Assign(own_, cells);
        const Port& live = *GetSource();
        for (const auto& [key, value] : cells) {
            (void)value;
            if (live.LiveValue(key)) {
                unseen_.erase(key);
            } else {
                unseen_.insert(key);
            }
        }
        return;
    }
    // Gains are split off because LiveValue looks for them in the tables alone; a gain stored in a
    // live port's own_ would never be found there.
    Cells others;
    for (const auto& [key, value] : cells) {
        if (PortRecord::IsGainGroup(key.group)) {
            gains_[key.group].insert_or_assign(static_cast<uint16_t>(key.item), static_cast<uint8_t>(value));
        } else {
            others.emplace(key, value);
        }
    }
    CellOps::Assign(own_, others);
}

// The parameters object lives on the stack for the duration of the call, so a handler must not
// keep the pointer. Without events nothing is raised.
void Port::Raise(const PortModel& changed) const
{
    if (events_) {
        PortChangedEventParameters parameters(changed);
        events_->portChanged(&parameters);
    }
}

std::unique_ptr<PortModel> Port::GenerateModel() const
{
    // A cancelled wait returns null silently, and a time-out is logged as well.
    if (!WaitForDataReady(WAIT_SECONDS)) {
        if (!IsCancelled()) {
            Poco::Logger::get("Orvel.Bridge")
                .warning("  Error: Port[" + std::to_string(index_) + "] data retrieval timed out");
        }
        return nullptr;
    }
    ModelLockGuard hold(GetLock());
    // Starting from the live port's received record brings along the reported status values, which
    // are not kept as cells. The shown values are then written over it.
    auto record = std::make_unique<PortModel>(Live().received_);
    WriteShown(*record, AllParameterGroups());
    // The allocation fills in the fields that are set in the mask it is given, so a full record
    // needs each of them marked first.
    PortAllocationModel everything;
    everything.connectionType.SetIsSet();
    everything.channel.SetIsSet();
    everything.warning.SetIsSet();
    everything.cloudConnectionType.SetIsSet();
    everything.reserved.SetIsSet();
    record->portAllocation = allocation_.GenerateModel(everything);
    record->isTrunk = allocation_.IsTrunk();
    return record;
}

// Starts from an empty record instead of the received one, so status values kept just in received_
// do not appear. A time-out is not logged here.
std::unique_ptr<PortModel> Port::GenerateModel(const PortModel& mask) const
{
    if (!WaitForDataReady(WAIT_SECONDS)) {
        return nullptr;
    }
    ModelLockGuard hold(GetLock());
    auto record = std::make_unique<PortModel>(index_);
    WriteShown(*record, CellOps::MaskOf(PortRecord::MaskGroups(mask)));
    record->portAllocation = allocation_.GenerateModel(mask.portAllocation);
    if (mask.isTrunk.IsSet()) {
        record->isTrunk = allocation_.IsTrunk();
    }
    return record;
}

// Covers the parameter cells alone; pending allocation edits are reported by the overload that
// takes a mask.
std::unique_ptr<PortModel> Port::GeneratePortModelChanges() const
{
    ModelLockGuard hold(GetLock());
    const Cells changes = PendingChanges();
    if (changes.empty()) {
        return nullptr;
    }
    auto record = std::make_unique<PortModel>(index_);
    PortRecord::IntoRecord(changes, *record);
    return record;
}

std::unique_ptr<PortModel> Port::GeneratePortModelChanges(const PortModel& mask, bool includeConnection) const
{
    ModelLockGuard hold(GetLock());
    const Cells changes = CellOps::Filter(PendingChanges(), PortRecord::MaskGroups(mask));
    const PortAllocationModel allocation = allocation_.GenerateModelChanges(mask.portAllocation, includeConnection);
    // With includeConnection the allocation part can be set without any edit, so a record may be
    // returned although nothing is pending.
    if (changes.empty() && !allocation.IsAnyParameterSet()) {
        return nullptr;
    }
    auto record = std::make_unique<PortModel>(index_);
    PortRecord::IntoRecord(changes, *record);
    PutAllocation(*record, allocation);
    return record;
}

bool Port::IsChangePresent(const PortModel& mask) const
{
    ModelLockGuard hold(GetLock());
    return !CellOps::Filter(PendingChanges(), PortRecord::MaskGroups(mask)).empty() ||
           allocation_.IsChangePresent(mask.portAllocation);
}

// Takes three steps: drop the port's edits under the lock, let the root clear the keypanel and
// page edits, then raise the event. If the live gain is 10 and the edit was 14, the event carries
// 10. With notify the event is raised even when nothing was restored, and then carries just the
// port index.
void Port::ClearChangeFlags(bool notify)
{
    Cells restored;
    {
        ModelLockGuard hold(GetLock());
        if (!IsDerived()) {
            return;
        }
        restored = DropOwn(AllParameterGroups());
    }
    if (root_ != nullptr) {
        root_->ClearPortKeyChangeFlags(index_, notify);
    }
    if (notify) {
        Raise(RecordOf(index_, restored));
    }
}

// Unlike the overload without a mask, this one also clears allocation edits and leaves keypanels
// and pages alone. The event carries the restored cells but not the allocation.
void Port::ClearChangeFlags(const PortModel& mask, bool, bool notify)
{
    Cells restored;
    {
        ModelLockGuard hold(GetLock());
        if (!IsDerived()) {
            return;
        }
        restored = DropOwn(CellOps::MaskOf(PortRecord::MaskGroups(mask)));
        allocation_.ClearChangeFlags(mask.portAllocation);
    }
    if (notify) {
        Raise(RecordOf(index_, restored));
    }
}

// Example: a cell is edited to 12 while its live value is unknown. When 10 arrives first, the mark
// in unseen_ is used up and the edit stays. When 11 arrives later there is no mark, so the edit is
// dropped.
void Port::DropLiveChanges(const PortModel& changed)
{
    ModelLockGuard hold(GetLock());
    if (!IsDerived()) {
        return;
    }
    for (const auto& [key, value] : PortRecord::ToCells(changed)) {
        (void)value;
        if (unseen_.erase(key) == 0) {
            own_.erase(key);
        }
    }
    allocation_.ClearChangeFlags(changed.portAllocation);
}

// Called after DropLiveChanges, this finds just the edits that survived the change. If the change
// carries cells A and B and only A has an edit, the result shows A as edited and B as live. An
// empty result lets the caller use the live change as it is.
std::optional<PortModel> Port::ShownOf(const PortModel& liveChange) const
{
    ModelLockGuard hold(GetLock());
    if (!IsDerived()) {
        return std::nullopt;
    }
    Cells standing;
    for (const auto& [key, value] : PortRecord::ToCells(liveChange)) {
        (void)value;
        const auto own = own_.find(key);
        if (own != own_.end()) {
            standing.emplace(key, own->second);
        }
    }
    if (standing.empty()) {
        return std::nullopt;
    }
    std::optional<PortModel> shown(liveChange);
    PortRecord::IntoRecord(standing, *shown, true);
    return shown;
}

// Works on both sides, since Store picks the place to write. A cell with no known value is applied
// even with compare. The allocation part of the change is not applied here.
std::unique_ptr<PortModel> Port::ApplyChanges(const PortModel& change, bool compare)
{
    ModelLockGuard hold(GetLock());
    Cells applied;
    for (const auto& [key, value] : PortRecord::ToCells(change)) {
        const auto current = Find(key);
        if (compare && current && *current == value) {
            continue;
        }
        applied.emplace(key, value);
    }
    // Stored after the loop, so each comparison above sees the values from before this change.
    Store(applied);
    auto record = std::make_unique<PortModel>(index_);
    PortRecord::IntoRecord(applied, *record);
    for (const auto& [index, keypanel] : change.keypanels) {
        if (root_ == nullptr) {
            break;
        }
        // This name hides the outer cells of the same name inside the loop. The empty check after
        // the loop refers to the outer one.
        auto applied = root_->ApplyKeypanelChange(index_, index, keypanel, false);
        Kelto::Model::KeypanelModel taken = applied ? *applied : Kelto::Model::KeypanelModel();
        if (!compare) {
            // Without comparing, every set field counts as applied.
            taken.setupPageIndex.Set(keypanel.setupPageIndex);
            taken.configuredType.Set(keypanel.configuredType);
        }
        if (taken.IsAnyParameterSet()) {
            record->keypanels.emplace(index, taken);
        }
    }
    if (applied.empty() && record->keypanels.empty()) {
        return nullptr;
    }
    return record;
}

std::unique_ptr<PortModel> Port::ApplyChanges(const Property<Gain>& outputGain)
{
    if (!outputGain.IsSet()) {
        return nullptr;
    }
    PortModel change(index_);
    change.outputGain = outputGain.GetValue();
    return ApplyChanges(change, true);
}

// The differences are worked out before own_ and the gain tables are overwritten, because the old
// content is needed for the comparison.
bool Port::Update(const Port& copy)
{
    Cells changed;
    bool allocationChanged = false;
    {
        ModelLockGuard hold(GetLock());
        if (IsDerived()) {
            const Port& live = *GetSource();
            // A derived port is compared by what it shows. An edit that the copy lacks therefore
            // counts as a change back to the live value, unless the edit equalled it.
            changed = CellOps::OverlayChangesBy([&](const CellKey& key) { return live.LiveValue(key); }, own_,
                                              copy.own_);
        } else {
            for (uint8_t g = 0; g < PortRecord::GainGroupCount; ++g) {
                AppendGainChanges(changed, g, &gains_[g], copy.gains_[g]);
                gains_[g] = copy.gains_[g];
            }
            CellOps::Assign(changed, CellOps::OverlayChanges(Cells(), own_, copy.own_));
        }
        own_ = copy.own_;
        // Marks are rebuilt rather than copied: a live value may have arrived since the snapshot
        // was taken. Such an edit now stands over a known value and must be dropped by the next
        // live change.
        unseen_.clear();
        if (IsDerived()) {
            const Port& live = *GetSource();
            for (const CellKey& key : copy.unseen_) {
                if (own_.find(key) != own_.end() && !live.LiveValue(key)) {
                    unseen_.insert(key);
                }
            }
        }
        allocationChanged = allocation_.Update(copy.allocation_);
        // Keypanel changes are folded into the allocation flag, so they raise the port event too.
        // Its record then carries the changed cells only, possibly none.
        for (const auto& [index, keypanel] : copy.keypanelSnapshot_) {
            if (Keypanel* current = GetKeypanel(index)) {
                allocationChanged |= current->Update(keypanel);
            }
        }
    }
    if (changed.empty() && !allocationChanged) {
        return false;
    }
    Raise(RecordOf(index_, changed));
    return true;
}

// Merges a received record into the live port. The changed cells are gathered for the event, while
// separate flags decide the result, so the return value is right even when nobody listens and gain
// changes are not collected.
bool Port::Update(const PortModel& received)
{
    Cells changed;
    bool cellsChanged = false;
    bool allocationChanged = false;
    bool listened = false;
    {
        ModelLockGuard hold(GetLock());
        // A whole file taken over before anyone listens raises no records.
        listened = events_ && events_->portChanged.HasSubscribers();
        // What a record changes is what it carries that differs; the rest stays.
        for (uint8_t g = 0; g < PortRecord::GainGroupCount; ++g) {
            const auto& field = PortRecord::GainsOf(received, g);
            if (!field.IsSet()) {
                continue;
            }
            // The gains live in gains_; received_ keeps only that they came.
            PortRecord::GainsOf(received_, g).SetIsSet();
            const GainMap& incoming = field.GetReference();
            GainMap& held = gains_[g];
            if (held == incoming) {
                continue;
            }
            // The first table is taken over whole, without comparing entry by entry.
            if (held.empty()) {
                held = incoming;
                cellsChanged = true;
                if (listened) {
                    AppendGainChanges(changed, g, nullptr, held);
                }
                continue;
            }
            // Entries missing from the record stay. With held {1:10, 2:20} and incoming {2:25} the
            // table becomes {1:10, 2:25}, and just entry 2 is reported.
            for (const auto [entry, gain] : incoming) {
                const auto it = held.find(entry);
                if (it != held.end() && (*it).second == gain) {
                    continue;
                }
                held.insert_or_assign(entry, gain);
                cellsChanged = true;
                if (listened) {
                    changed.emplace({g, entry, 0}, gain);
                }
            }
        }
        Cells incoming = PortRecord::ToCells(received, false);
        // On the first arrival all cells count as changed. They are copied to changed before the
        // move empties incoming.
        if (own_.empty()) {
            cellsChanged |= !incoming.empty();
            if (listened) {
                CellOps::Assign(changed, incoming);
            }
            own_ = std::move(incoming);
        } else {
            const Cells differing = CellOps::Differences(incoming, own_);
            cellsChanged |= !differing.empty();
            CellOps::Assign(own_, differing);
            CellOps::Assign(changed, differing);
        }
        allocationChanged = allocation_.Update(received.portAllocation, received.isTrunk);
        received_.UpdateStatus(received);
        // Set after the values are stored and still under the lock, so a woken waiter finds the
        // complete data. It is set even when nothing differed, or a repeated record would leave
        // waiters to time out.
        SetDataReady();
    }
    // Status values taken into received_ do not count: a record that alters just those returns
    // false and raises no event.
    if (!cellsChanged && !allocationChanged) {
        return false;
    }
    if (listened) {
        Raise(RecordOf(index_, changed));
    }
    return true;
}

std::unique_ptr<PortModel> Port::GeneratePortAllocationModel(const PortModel& mask, const PortAllocationFrame& frame,
                                                             Counter<IntercomDefinitions::PortConnectionType>& counter,
                                                             bool isTARN)
{
    ModelLockGuard hold(GetLock());
    // The warning is calculated before the record is built, so that the record can carry the new
    // one. The counter is the caller's and is passed on by reference, so a port's result may
    // depend on the ports counted before it.
    allocation_.CalculateWarning(frame, counter, isTARN);
    auto record = std::make_unique<PortModel>(index_);
    record->portAllocation = allocation_.GenerateModel(mask.portAllocation);
    if (mask.isTrunk.IsSet()) {
        record->isTrunk = allocation_.IsTrunk();
    }
    return record;
}

Keypanel* Port::GetKeypanel(uint8_t index) const
{
    return root_ != nullptr ? root_->GetKeypanel(index_, index) : nullptr;
}

Page* Port::GetPage(uint8_t index) const { return root_ != nullptr ? root_->GetPage(index_, index) : nullptr; }

std::map<uint8_t, Kelto::Model::KeypanelModel> Port::GenerateKeypanelModels() const
{
    return root_ != nullptr ? root_->GenerateKeypanelModels(index_) : std::map<uint8_t, Kelto::Model::KeypanelModel>();
}

std::map<uint8_t, Kelto::Model::KeypanelModel> Port::GenerateKeypanelModelChanges() const
{
    std::map<uint8_t, Kelto::Model::KeypanelModel> changes;
    if (root_ == nullptr) {
        return changes;
    }
    for (const auto& [index, keypanel] : root_->GetKeypanels(index_)) {
        if (auto record = keypanel->GenerateModelChanges()) {
            changes.emplace(index, *record);
        }
    }
    return changes;
}

std::vector<Kelto::Model::PageModel> Port::GeneratePageModelChanges() const
{
    std::vector<Kelto::Model::PageModel> changes;
    if (root_ == nullptr) {
        return changes;
    }
    const uint16_t pageCount = root_->GetOptions().GetPageCount();
    // The index is wider than the page's 8-bit number so that the loop can end: with 300 pages it
    // stops after 255, where an 8-bit index would wrap to 0.
    for (uint16_t index = 0; index < pageCount && index <= 0xFF; ++index) {
        if (auto record = root_->GetPage(index_, static_cast<uint8_t>(index))->GenerateModelChanges()) {
            changes.push_back(*record);
        }
    }
    return changes;
}

// A map without any setup page is valid whatever its keypanel indexes are. Once one record carries
// a page, the index of each record is checked, including those without a page.
int Port::ValidatePortUpdate(const std::map<uint8_t, Kelto::Model::KeypanelModel>& keypanels, uint8_t keypanelCount,
                             uint8_t pageCount) const
{
    constexpr int VALID = 1;
    constexpr int INVALID_PAGE_SETUP = 3;
    bool anySetupPage = false;
    for (const auto& [index, keypanel] : keypanels) {
        (void)index;
        anySetupPage |= keypanel.setupPageIndex.IsSet();
    }
    if (!anySetupPage) {
        return VALID;
    }
    // Keypanel 0's type decides whether the port's panels map setup pages:
    // the configured type, or the detected one while none is configured.
    const Keypanel* keypanel0 = GetKeypanel(0);
    if (keypanel0 == nullptr) {
        return INVALID_PAGE_SETUP;
    }
    // This is the keypanel as it stands before the update, so a type configured by the same set of
    // records does not count yet.
    const Kelto::Model::KeypanelModel first = keypanel0->GetView();
    auto type = first.configuredType.GetValue();
    if (!first.configuredType.IsSet() || type == Kelto::KeypanelDefinitions::KP_UNKNOWN ||
        static_cast<uint16_t>(type) == 1) {
        type = first.detectedType.GetValue();
    }
    if (!Kelto::KeypanelDefinitions::DoesKeypanelSupportPortOptions(type)) {
        return INVALID_PAGE_SETUP;
    }
    for (const auto& [index, keypanel] : keypanels) {
        if (index >= keypanelCount) {
            return INVALID_PAGE_SETUP;
        }
        if (keypanel.setupPageIndex.IsSet()) {
            const uint8_t page = keypanel.setupPageIndex.GetValue();
            // With a pageCount of 4, pages 0 to 3 and NO_SETUP_PAGE pass, and page 4 is refused.
            if (page >= pageCount && page != Kelto::KeypanelDefinitions::NO_SETUP_PAGE) {
                return INVALID_PAGE_SETUP;
            }
        }
    }
    return VALID;
}

int Port::ValidatePortUpdate(const std::map<uint8_t, Kelto::Model::KeypanelModel>& keypanels) const
{
    if (root_ == nullptr) {
        return ValidatePortUpdate(keypanels, 0, 0);
    }
    // A count above 255 is capped, because a plain cast would turn 300 into 44 and refuse valid
    // indexes.
    const auto clamp = [](uint16_t count) { return static_cast<uint8_t>(count > 0xFF ? 0xFF : count); };
    return ValidatePortUpdate(keypanels, clamp(root_->GetOptions().GetKeypanelCount()),
                              clamp(root_->GetOptions().GetPageCount()));
}

uint8_t Port::GetOutputGain() const
{
    ModelLockGuard hold(GetLock());
    const auto gain = Find({PortRecord::OutputGain, 0, 0});
    return gain ? static_cast<uint8_t>(*gain) : static_cast<uint8_t>(Gain::NotAvailable);
}

// Must be called on the live port, whose flag the waiters read. Clearing the flag wakes nobody.
void Port::SetConfigurableParametersReady(bool ready)
{
    ModelLockGuard hold(GetLock());
    configurableReady_ = ready;
    if (ready && GetLock() != nullptr) {
        GetLock()->NotifyAll();
    }
}

// Without a lock there is nothing to wait on, so the flag is returned at once. The result is the
// flag itself, so a time-out or a cancelled wait gives false unless the port became ready.
bool Port::WaitForConfigurableParametersReady() const
{
    const Port* live = IsDerived() ? GetSource() : this;
    if (GetLock() == nullptr) {
        return live->configurableReady_;
    }
    ModelLockGuard hold(GetLock());
    GetLock()->WaitUntil(GetLock()->DeadlineAfter(WAIT_SECONDS),
                         [&] { return live->configurableReady_ || IsCancelled(); });
    return live->configurableReady_;
}

void Port::GenerateChangeList(std::vector<PreviewChangeItem>& items) const
{
    ModelLockGuard hold(GetLock());
    if (!IsDerived()) {
        return;
    }
    const Port& live = *GetSource();
    const int index = static_cast<int>(index_);
    for (const auto& [key, value] : PendingChanges()) {
        const ChangeType type = key.group == PortRecord::OutputGain ? ChangeType::PortOther : ChangeType::Port;
        const auto held = live.LiveValue(key);
        // An unknown live value gives an empty old text, not a zero.
        const std::string oldText = held ? PortRecord::ValueText(key, *held) : std::string();
        // Both port change types print "Port".
        items.emplace_back(type, index,
                           PreviewLines::Format(ChangeType::Port, index, PortRecord::CellName(key), oldText,
                                                PortRecord::ValueText(key, value)));
    }
    // The warning is left out of the mask because it is calculated, not edited.
    PortAllocationModel all;
    all.connectionType.SetIsSet();
    all.channel.SetIsSet();
    all.cloudConnectionType.SetIsSet();
    all.reserved.SetIsSet();
    // With includeConnection the connection type and channel would be listed even without an edit,
    // so it is false here.
    const PortAllocationModel changes = allocation_.GenerateModelChanges(all, false);
    const PortAllocation& liveAllocation = GetSource()->allocation_;
    auto add = [&](const char* name, int64_t oldValue, int64_t newValue) {
        items.emplace_back(ChangeType::Port, index,
                           PreviewLines::Format(ChangeType::Port, index, name, std::to_string(oldValue),
                                                std::to_string(newValue)));
    };
    if (changes.connectionType.IsSet()) {
        add("ConnectionType", static_cast<int64_t>(liveAllocation.GetConnectionType()),
            static_cast<int64_t>(changes.connectionType.GetValue()));
    }
    if (changes.channel.IsSet()) {
        add("AllocationIndex", liveAllocation.GetChannel(), changes.channel.GetValue());
    }
    if (changes.cloudConnectionType.IsSet()) {
        add("CloudConnectionType", static_cast<int64_t>(liveAllocation.GetCloudConnectionType()),
            static_cast<int64_t>(changes.cloudConnectionType.GetValue()));
    }
    if (changes.reserved.IsSet()) {
        add("Reserve", liveAllocation.IsReserved(), changes.reserved.GetValue());
    }
}

} // namespace Model
} // namespace OrvelBridge
