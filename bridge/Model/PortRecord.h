#pragma once

#include "Model/Cells.h"
#include "model/records/PortModel.h"

#include <cstdint>
#include <set>
#include <string>

namespace OrvelBridge {
namespace Model {

// The editable parameters of a port record as cells (the allocation part is
// the port allocation's own). Gain maps become one cell per entry.
struct PortRecord {
    enum Group : uint8_t {
        CrosspointGains,
        PartyLineGains,
        DefaultView,
        SetupPageRestrict,
        ToneEnabled,
        KeypanelPrivacy,
        PortIsBRASK,
        BraskDialOutRestrict,
        KeyLabels,
        DoNotInterrupt,
        PriorityCallVolumeEnabled,
        PriorityCallVolume,
        KeypanelMirroring,
        RemoteAssignmentGains,
        TestTone,
        InputGain,
        OutputGain,
        GroupCount,
    };

    // The gain groups come first in cell order.
    static constexpr uint8_t GainGroupCount = 2;
    static constexpr bool IsGainGroup(uint8_t group) { return group < GainGroupCount; }
    static Property<Kelto::Model::GainMap>& GainsOf(Kelto::Model::PortModel& record, uint8_t group)
    {
        return group == CrosspointGains ? record.crosspointGains : record.partyLineGains;
    }
    static const Property<Kelto::Model::GainMap>& GainsOf(const Kelto::Model::PortModel& record, uint8_t group)
    {
        return group == CrosspointGains ? record.crosspointGains : record.partyLineGains;
    }

    // Without gains, the cells of the other fields only.
    static Cells ToCells(const Kelto::Model::PortModel& record, bool gains = true);
    // Writes the cells into record (fields of groups without cells stay). A
    // gain map with cells is replaced by them, or with mergeGains takes them
    // over what it holds.
    static void IntoRecord(const Cells& cells, Kelto::Model::PortModel& record, bool mergeGains = false);
    // The groups whose fields are set in a mask record.
    static std::set<uint8_t> MaskGroups(const Kelto::Model::PortModel& mask);
    static std::string CellName(const CellKey& key);
    static std::string ValueText(const CellKey& key, int64_t value);
};

} // namespace Model
} // namespace OrvelBridge
