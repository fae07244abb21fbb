#include "Model/FrameTable.h"

#include "Model/IntercomCapabilities.h"
#include "comm/FrameDiscoveryData.h"

#include <algorithm>
#include <type_traits>

namespace OrvelBridge {
namespace Model {

using Kelto::Model::FrameModel;
using Kelto::Model::FrameTableModel;
using Kelto::Model::RedundantFrameModel;

namespace {

constexpr int kWaitSeconds = 3;

const char* const kTableFieldNames[] = {"FrameID", "FrameCount", "Redundancy", "RedundancyFailover", "BehindNAT",
                                        "SetResult"};
// Tie() order of a frame: index, MAC, IP, connected, ports, type, cloud, ...
const char* const kFrameFieldNames[] = {"Index", "MAC", "IPAddress", "Connected", "PortCount", "FrameType",
                                        "Cloud", "Base16", "Slots"};
const char* const kRedundantFrameFieldNames[] = {"Index", "MAC", "IPAddress", "Connected", "GuardBitmap"};

template <typename FrameRecord>
FrameRecord* FindByIndex(std::vector<FrameRecord>& frames, uint8_t index)
{
    for (auto& frame : frames)
        if (frame.GetIndex() == index)
            return &frame;
    return nullptr;
}

template <typename FrameRecord>
const FrameRecord* FindByIndex(const std::vector<FrameRecord>& frames, uint8_t index)
{
    for (const auto& frame : frames)
        if (frame.GetIndex() == index)
            return &frame;
    return nullptr;
}

// Own frames over live frames, matched by frame index; frames only the own
// table has (added by an edit) follow in their order.
template <typename FrameRecord>
std::vector<FrameRecord> OverlayFrames(const std::vector<FrameRecord>& live, const std::vector<FrameRecord>& own)
{
    std::vector<FrameRecord> view = live;
    for (const auto& edit : own) {
        if (auto* shown = FindByIndex(view, edit.GetIndex()))
            *shown = RecordFields::Overlay(*shown, edit);
        else
            view.push_back(edit);
    }
    return view;
}

template <typename FrameRecord>
std::vector<FrameRecord> PendingFrames(const std::vector<FrameRecord>& own, const std::vector<FrameRecord>& live)
{
    std::vector<FrameRecord> pending;
    for (const auto& edit : own) {
        const auto* source = FindByIndex(live, edit.GetIndex());
        FrameRecord diff = source != nullptr ? RecordFields::PendingEdits(edit, *source) : edit;
        if (RecordFields::Count(diff) > 0)
            pending.push_back(diff);
    }
    return pending;
}

// Live side: merges received frames; returns the frames with what changed.
template <typename FrameRecord>
std::vector<FrameRecord> ReceiveFrames(std::vector<FrameRecord>& live, const std::vector<FrameRecord>& received,
                                       bool& licenseChanged)
{
    std::vector<FrameRecord> changed;
    for (const auto& incoming : received) {
        FrameRecord* target = FindByIndex(live, incoming.GetIndex());
        if (target == nullptr) {
            live.push_back(FrameRecord(incoming.GetIndex()));
            target = &live.back();
        }
        FrameRecord diff = RecordFields::Receive(*target, incoming);
        if (incoming.license.IsAnyParameterSet()) {
            auto license = target->license;
            license.Update(incoming.license);
            if (!(license == target->license)) {
                target->license = license;
                licenseChanged = true;
            }
        }
        if (RecordFields::Count(diff) > 0)
            changed.push_back(diff);
    }
    return changed;
}

template <typename FrameRecord>
int DropFrames(std::vector<FrameRecord>& own, const std::vector<FrameRecord>& changed)
{
    int dropped = 0;
    for (const auto& marks : changed)
        if (auto* edit = FindByIndex(own, marks.GetIndex()))
            dropped += RecordFields::Drop(*edit, marks);
    return dropped;
}

// Frame lines carry the frame index; the preview line puts it after the type.
void AppendFrameLines(ChangeLines& lines, const ChangeLines& frameLines, uint8_t index)
{
    for (auto line : frameLines) {
        line.index = index;
        lines.push_back(std::move(line));
    }
}

using WarningCode = RedundantFrameModel::WarningDetail::Code;
// Numbered as the clients' redundant frame warnings; the record names only the first.
constexpr auto kNotLicensedForIntelligentRedundancy = static_cast<WarningCode>(2);
constexpr auto kInsufficientLicenses = static_cast<WarningCode>(3);

// Discovered facts over a shown frame: address data and licence, never the
// frame's configured values.
template <typename FrameRecord>
void OverlayDiscovered(std::vector<FrameRecord>& view, const std::vector<FrameRecord>& discovered)
{
    for (const auto& facts : discovered) {
        if (auto* shown = FindByIndex(view, facts.GetIndex())) {
            shown->mac.Set(facts.mac);
            shown->connected.Set(facts.connected);
            shown->license.Update(facts.license);
        }
    }
}

// Takes the reply's facts into the discovered record of one frame; true when
// something changed.
template <typename FrameRecord>
bool TakeDiscovery(std::vector<FrameRecord>& discovered, uint8_t index, const FrameRecord& shown,
                   const OrvelComm::FrameDiscoveryData& data)
{
    FrameRecord* facts = FindByIndex(discovered, index);
    if (facts == nullptr) {
        discovered.push_back(FrameRecord(index));
        facts = &discovered.back();
    }
    FrameRecord next = *facts;
    next.mac.Set(data.MAC);
    next.connected.Set(data.IsActive);
    if (data.PortCount.IsSet())
        next.license.portCount = data.PortCount.GetValue();
    next.license.intelligentRedundancy.Set(data.IsLicensed);
    const auto differs = [](const auto& fact, const auto& was) {
        return fact.IsSet() && (!was.IsSet() || !(fact.GetValue() == was.GetValue()));
    };
    const bool changed = differs(next.mac, shown.mac) || differs(next.connected, shown.connected) ||
                         differs(next.license.portCount, shown.license.portCount) ||
                         differs(next.license.intelligentRedundancy, shown.license.intelligentRedundancy);
    *facts = next;
    return changed;
}

// Warnings of a redundant frame about its guard and its licence.
std::vector<RedundantFrameModel::WarningDetail> LicenseWarnings(const FrameTableModel& view,
                                                                const RedundantFrameModel& frame)
{
    std::vector<RedundantFrameModel::WarningDetail> warnings;
    const bool intelligent = view.redundancy.GetValue() == FrameTableModel::RedundancyMode::Intelligent;
    const uint8_t guards = frame.guardBitmap.GetValue();
    if (intelligent && guards == 0)
        warnings.emplace_back(WarningCode::GuardsNoFrame);
    if (intelligent && frame.license.intelligentRedundancy.IsSet() && !frame.license.intelligentRedundancy.GetValue())
        warnings.emplace_back(kNotLicensedForIntelligentRedundancy);
    if (frame.license.portCount.IsSet()) {
        for (const auto& core : view.frames) {
            const uint8_t index = core.GetIndex();
            const bool guarded = index < 8 && (guards & (1u << index)) != 0;
            if (guarded && core.portCount.IsSet() && frame.license.portCount.GetValue() < core.portCount.GetValue())
                warnings.emplace_back(kInsufficientLicenses, index);
        }
    }
    return warnings;
}

} // namespace

FrameModel Frame::GeneratePortAllocationModel() const
{
    FrameModel model(_record.GetIndex());
    model.portCount = _record.portCount.GetValue();
    model.frameType.Set(_record.frameType);
    model.isCloud.Set(_record.isCloud);
    return model;
}

FrameTable::FrameTable(const ModelContext& context, const FrameTable* source, const IntercomCapabilities* capabilities)
    : IDerivedConfiguration(source),
      IWaitableConfigurationEntity(context, source),
      _capabilities(capabilities),
      _testReady(context, source != nullptr ? &source->_testReady : nullptr)
{
}

FrameTable::FrameTable(const FrameTable& other)
    : IDerivedConfiguration(other.GetSource()),
      IWaitableConfigurationEntity(other),
      _capabilities(other._capabilities),
      _deviceType(other._deviceType),
      _testReady(other._testReady)
{
    ModelLockGuard hold(other.GetLock());
    _own = other._own;
    _discoveredFrames = other._discoveredFrames;
    _discoveredRedundantFrames = other._discoveredRedundantFrames;
}

FrameTableModel FrameTable::ViewLocked() const
{
    if (!IsDerived()) {
        FrameTableModel view = _own;
        OverlayDiscovered(view.frames, _discoveredFrames);
        OverlayDiscovered(view.redundantFrames, _discoveredRedundantFrames);
        return view;
    }
    const FrameTableModel& live = LiveLocked();
    FrameTableModel view = RecordFields::Overlay(live, _own);
    view.frames = OverlayFrames(live.frames, _own.frames);
    view.redundantFrames = OverlayFrames(live.redundantFrames, _own.redundantFrames);
    OverlayDiscovered(view.frames, _discoveredFrames);
    OverlayDiscovered(view.redundantFrames, _discoveredRedundantFrames);
    return view;
}

FrameTableModel FrameTable::GetView() const
{
    ModelLockGuard hold(GetLock());
    return ViewLocked();
}

std::vector<Frame> FrameTable::GetFrames() const
{
    const FrameTableModel view = GetView();
    std::vector<Frame> frames;
    uint32_t start = 0;
    for (const auto& record : view.frames) {
        frames.emplace_back(record, static_cast<uint16_t>(std::min<uint32_t>(start, 0xFFFF)));
        start += record.portCount.GetValue();
    }
    return frames;
}

uint16_t FrameTable::GetFrameCount() const { return static_cast<uint16_t>(GetFrames().size()); }

std::optional<Frame> FrameTable::GetFrame(uint8_t index) const
{
    for (auto& frame : GetFrames())
        if (frame.GetIndex() == index)
            return frame;
    return std::nullopt;
}

std::optional<Frame> FrameTable::GetFrameFromPortIndex(uint16_t port) const
{
    for (auto& frame : GetFrames())
        if (frame.ContainsPort(port))
            return frame;
    return std::nullopt;
}

uint16_t FrameTable::GetNonFENDAFrameCount() const
{
    const auto frames = GetFrames();
    return static_cast<uint16_t>(
        std::count_if(frames.begin(), frames.end(), [](const Frame& frame) { return !frame.IsFENDAFrame(); }));
}

std::optional<Frame> FrameTable::GetFENDAFrame() const
{
    for (auto& frame : GetFrames())
        if (frame.IsFENDAFrame())
            return frame;
    return std::nullopt;
}

uint16_t FrameTable::GetPortCount() const
{
    uint32_t total = 0;
    for (const auto& frame : GetFrames())
        total += frame.GetPortCount();
    return static_cast<uint16_t>(std::min<uint32_t>(total, 0xFFFF));
}

bool FrameTable::IsPortInCloudFrame(uint16_t port) const
{
    if (_capabilities == nullptr || !_capabilities->IsCloudPortAllocationTableSupported())
        return false;
    const auto frame = GetFrameFromPortIndex(port);
    return frame && frame->IsCloudFrame();
}

std::unique_ptr<FrameTableModel> FrameTable::GenerateFrameMappingModel(bool omitLastRedundantFrame) const
{
    if (!WaitForDataReady(kWaitSeconds))
        return nullptr;
    auto model = std::make_unique<FrameTableModel>(GetView());
    const int device = _deviceType ? _deviceType() : 0;
    if (omitLastRedundantFrame && (device == 14 || device == 15) && !model->frames.empty()) {
        const uint8_t last = model->frames.back().GetIndex();
        auto& redundant = model->redundantFrames;
        redundant.erase(std::remove_if(redundant.begin(), redundant.end(),
                                       [last](const RedundantFrameModel& frame) { return frame.GetIndex() == last; }),
                        redundant.end());
    }
    return model;
}

std::unique_ptr<FrameTableModel> FrameTable::GenerateLicenseModels() const
{
    if (!WaitForDataReady(kWaitSeconds))
        return nullptr;
    const FrameTableModel view = GetView();
    auto model = std::make_unique<FrameTableModel>();
    for (const auto& frame : view.frames) {
        FrameModel licensed(frame.GetIndex());
        licensed.license = frame.license;
        model->frames.push_back(licensed);
    }
    if (_capabilities != nullptr && _capabilities->IsRedundancySupported()) {
        model->redundancy = view.redundancy.GetValue();
        if (view.redundancy.GetValue() != FrameTableModel::RedundancyMode::None) {
            for (const auto& frame : view.redundantFrames) {
                RedundantFrameModel licensed(frame.GetIndex());
                licensed.license = frame.license;
                model->redundantFrames.push_back(licensed);
            }
        }
    }
    return model;
}

std::unique_ptr<FrameTableModel> FrameTable::GeneratePortAllocationModels() const
{
    if (!WaitForDataReady(kWaitSeconds))
        return nullptr;
    auto model = std::make_unique<FrameTableModel>();
    for (const auto& frame : GetFrames())
        model->frames.push_back(frame.GeneratePortAllocationModel());
    return model;
}

std::unique_ptr<FrameTableModel> FrameTable::GenerateModelChanges() const
{
    ModelLockGuard hold(GetLock());
    if (!IsDerived())
        return nullptr;
    const FrameTableModel& live = LiveLocked();
    auto pending = std::make_unique<FrameTableModel>(RecordFields::PendingEdits(_own, live));
    pending->frames = PendingFrames(_own.frames, live.frames);
    pending->redundantFrames = PendingFrames(_own.redundantFrames, live.redundantFrames);
    if (RecordFields::Count(*pending) == 0 && pending->frames.empty() && pending->redundantFrames.empty())
        return nullptr;
    return pending;
}

bool FrameTable::HasChanges() const { return GenerateModelChanges() != nullptr; }

void FrameTable::ResetFrameTableTestResult()
{
    const FrameTable* live = IsDerived() ? GetSource() : this;
    {
        ModelLockGuard hold(GetLock());
        const_cast<FrameTable*>(live)->_own.setResult = IntercomDefinitions::FrameTableSetResultCode::NotReceived;
        const_cast<FrameTable*>(live)->_own.setResult.ClearIsSet();
    }
    _testReady.ResetDataReady();
}

uint8_t FrameTable::GetFrameTableTestResult() const
{
    if (!_testReady.WaitForDataReady(kWaitSeconds))
        return NO_TEST_RESULT;
    ModelLockGuard hold(GetLock());
    return static_cast<uint8_t>(LiveLocked().setResult.GetValue());
}

std::unique_ptr<FrameTableModel> FrameTable::ApplyChange(const FrameTableModel& change)
{
    ModelLockGuard hold(GetLock());
    const FrameTableModel before = ViewLocked();
    RecordFields::Take(_own, change);
    for (const auto& frame : change.frames) {
        if (auto* edit = FindByIndex(_own.frames, frame.GetIndex()))
            RecordFields::Take(*edit, frame);
        else
            _own.frames.push_back(frame);
    }
    for (const auto& frame : change.redundantFrames) {
        if (auto* edit = FindByIndex(_own.redundantFrames, frame.GetIndex()))
            RecordFields::Take(*edit, frame);
        else
            _own.redundantFrames.push_back(frame);
    }
    // The requested fields whose shown value was not already the requested
    // one, in the table and in each frame.
    const auto keepChanged = [](auto& field, const auto& shown) {
        if (field.IsSet() && shown.IsSet() && field.GetValue() == shown.GetValue())
            field.ClearIsSet();
    };
    auto changed = std::make_unique<FrameTableModel>(change);
    RecordFields::ZipRead(*changed, before, keepChanged);
    const auto keepChangedFrames = [&keepChanged](auto& frames, const auto& shownFrames) {
        for (auto& frame : frames)
            if (const auto* shown = FindByIndex(shownFrames, frame.GetIndex()))
                RecordFields::ZipRead(frame, *shown, keepChanged);
    };
    keepChangedFrames(changed->frames, before.frames);
    keepChangedFrames(changed->redundantFrames, before.redundantFrames);
    return changed;
}

bool FrameTable::Update(const FrameTable& snapshot)
{
    ModelLockGuard hold(GetLock());
    if (_own == snapshot._own)
        return false;
    _own = snapshot._own;
    return true;
}

bool FrameTable::ClearChangeFlags(bool)
{
    ModelLockGuard hold(GetLock());
    if (!IsDerived())
        return false;
    const bool had = RecordFields::Count(_own) > 0 || !_own.frames.empty() || !_own.redundantFrames.empty();
    _own = FrameTableModel();
    RecordFields::ClearAll(_own);
    return had;
}

FrameTableModel FrameTable::Receive(const FrameTableModel& received, bool* licenseChangedOut)
{
    bool licenseChanged = false;
    FrameTableModel changed;
    bool structure = false;
    {
        ModelLockGuard hold(GetLock());
        changed = RecordFields::Receive(_own, received);
        changed.frames = ReceiveFrames(_own.frames, received.frames, licenseChanged);
        changed.redundantFrames = ReceiveFrames(_own.redundantFrames, received.redundantFrames, licenseChanged);
        structure = received.frameCount.IsSet() || !received.frames.empty() || received.frameID.IsSet() ||
                    received.redundancy.IsSet();
    }
    if (received.setResult.IsSet())
        _testReady.SetDataReady();
    if (structure)
        SetDataReady();
    if (licenseChangedOut != nullptr)
        *licenseChangedOut = licenseChanged;
    return changed;
}

int FrameTable::DropLiveChanges(const FrameTableModel& changed)
{
    ModelLockGuard hold(GetLock());
    int dropped = RecordFields::Drop(_own, changed);
    dropped += DropFrames(_own.frames, changed.frames);
    dropped += DropFrames(_own.redundantFrames, changed.redundantFrames);
    return dropped;
}

bool FrameTable::Update(const OrvelComm::FrameDiscoveryData& data)
{
    if (!data.FrameID.IsSet() || !data.IP.IsSet())
        return false;
    const uint32_t address = data.IP.GetValue();
    const auto at = [address](const auto& frame) {
        return frame.ipAddress.IsSet() && frame.ipAddress.GetValue() == address;
    };
    std::unique_ptr<FrameTableModel> licenses;
    bool changed = false;
    {
        ModelLockGuard hold(GetLock());
        const FrameTableModel view = ViewLocked();
        const auto frame = std::find_if(view.frames.begin(), view.frames.end(), at);
        if (frame != view.frames.end()) {
            changed = TakeDiscovery(_discoveredFrames, frame->GetIndex(), *frame, data);
        } else {
            const auto redundant = std::find_if(view.redundantFrames.begin(), view.redundantFrames.end(), at);
            if (redundant == view.redundantFrames.end())
                return false;
            changed = TakeDiscovery(_discoveredRedundantFrames, redundant->GetIndex(), *redundant, data);
            if (changed) {
                const FrameTableModel after = ViewLocked();
                const RedundantFrameModel* shown = FindByIndex(after.redundantFrames, redundant->GetIndex());
                RedundantFrameModel licensed(redundant->GetIndex());
                licensed.license = shown->license;
                licensed.warnings = LicenseWarnings(after, *shown);
                licenses = std::make_unique<FrameTableModel>();
                licenses->redundancy.Set(after.redundancy);
                licenses->redundantFrames.push_back(licensed);
            }
        }
    }
    if (licenses && _raiseLicense)
        _raiseLicense(*licenses);
    return changed;
}

void FrameTable::AppendChangeLines(ChangeLines& lines) const
{
    ModelLockGuard hold(GetLock());
    if (!IsDerived())
        return;
    const FrameTableModel& live = LiveLocked();
    ChangeText::AppendFieldChanges(lines, "FrameTable.", _own, live, kTableFieldNames);
    // Each edited frame against its live one (an empty frame when none is live).
    const auto appendFrames = [&lines](const auto& edits, const auto& liveFrames, const char* prefix,
                                       const auto& names) {
        for (const auto& edit : edits) {
            using Frame = std::decay_t<decltype(edit)>;
            const Frame* source = FindByIndex(liveFrames, edit.GetIndex());
            const Frame empty(edit.GetIndex());
            ChangeLines frameLines;
            ChangeText::AppendFieldChanges(frameLines, prefix, edit, source != nullptr ? *source : empty, names);
            AppendFrameLines(lines, frameLines, edit.GetIndex());
        }
    };
    appendFrames(_own.frames, live.frames, "Frame.", kFrameFieldNames);
    appendFrames(_own.redundantFrames, live.redundantFrames, "RedundantFrame.", kRedundantFrameFieldNames);
}

} // namespace Model
} // namespace OrvelBridge
