#include "Model/PortRecord.h"

#include <cstddef>
#include <sstream>
#include <type_traits>

namespace OrvelBridge {
namespace Model {

using Kelto::Model::PortModel;

namespace {

// One list of (group, field) pairs drives every direction.
template <typename Visitor>
void VisitScalars(PortModel& r, Visitor&& visit)
{
    visit(PortRecord::DefaultView, r.defaultView);
    visit(PortRecord::SetupPageRestrict, r.setupPageRestrict);
    visit(PortRecord::ToneEnabled, r.toneEnabled);
    visit(PortRecord::KeypanelPrivacy, r.keypanelPrivacy);
    visit(PortRecord::PortIsBRASK, r.portIsBRASK);
    visit(PortRecord::BraskDialOutRestrict, r.braskDialOutRestrict);
    visit(PortRecord::KeyLabels, r.keyLabels);
    visit(PortRecord::DoNotInterrupt, r.doNotInterrupt);
    visit(PortRecord::PriorityCallVolumeEnabled, r.priorityCallMinimumVolumeEnabled);
    visit(PortRecord::PriorityCallVolume, r.priorityCallMinimumVolume);
    visit(PortRecord::KeypanelMirroring, r.keypanelMirroring);
    visit(PortRecord::RemoteAssignmentGains, r.remoteAssignmentGains);
    visit(PortRecord::TestTone, r.testTone);
    visit(PortRecord::InputGain, r.inputGain);
    visit(PortRecord::OutputGain, r.outputGain);
}

template <typename Visitor>
void VisitMaps(PortModel& r, Visitor&& visit)
{
    visit(PortRecord::CrosspointGains, r.crosspointGains);
    visit(PortRecord::PartyLineGains, r.partyLineGains);
}

const char* const NAMES[] = {"CrosspointGain",  "PartyLineGain",   "DefaultViewMode", "SetupPageRestrict",
                             "ToneEnabled",     "KeypanelPrivacy", "PortIsBRASK",     "BRASKDialOutRestrict",
                             "KeyLabels",       "DoNotInterrupt",  "PriorityCallVolume", "PriorityCallVolumeGain",
                             "KeypanelMirroring", "RemoteAssignmentGains", "TestTone", "InputGain", "OutputGain"};

} // namespace

Cells PortRecord::ToCells(const PortModel& record, bool gains)
{
    Cells cells;
    PortModel& r = const_cast<PortModel&>(record); // visited read-only
    // The maps' groups come first: every cell is appended in key order.
    std::size_t count = GroupCount;
    VisitMaps(r, [&](uint8_t, const auto& field) {
        count += gains && field.IsSet() ? field.GetReference().size() : 0;
    });
    cells.reserve(count);
    VisitMaps(r, [&](uint8_t group, const auto& field) {
        if (gains && field.IsSet()) {
            for (const auto& [entry, gain] : field.GetReference()) {
                cells.emplace({group, entry, 0}, gain);
            }
        }
    });
    VisitScalars(r, [&](uint8_t group, const auto& field) {
        if (field.IsSet()) {
            cells.emplace({group, 0, 0}, static_cast<int64_t>(field.GetValue()));
        }
    });
    return cells;
}

void PortRecord::IntoRecord(const Cells& cells, PortModel& record, bool mergeGains)
{
    VisitScalars(record, [&](uint8_t group, auto& field) {
        auto it = cells.find({group, 0, 0});
        if (it != cells.end()) {
            using T = typename std::decay_t<decltype(field)>::ValueType;
            field = static_cast<T>(it->second);
        }
    });
    VisitMaps(record, [&](uint8_t group, auto& field) {
        auto it = cells.lower_bound({group, 0, 0});
        if (it == cells.end() || it->first.group != group) {
            return;
        }
        if (mergeGains) {
            auto& held = field.GetReference();
            for (; it != cells.end() && it->first.group == group; ++it) {
                held.insert_or_assign(static_cast<uint16_t>(it->first.item), static_cast<uint8_t>(it->second));
            }
            field.SetIsSet();
            return;
        }
        typename std::decay_t<decltype(field)>::ValueType entries;
        for (; it != cells.end() && it->first.group == group; ++it) {
            entries.emplace_hint(entries.end(), static_cast<uint16_t>(it->first.item), static_cast<uint8_t>(it->second));
        }
        field.GetReference() = std::move(entries);
        field.SetIsSet();
    });
}

std::set<uint8_t> PortRecord::MaskGroups(const PortModel& mask)
{
    std::set<uint8_t> groups;
    PortModel& m = const_cast<PortModel&>(mask); // visited read-only
    VisitScalars(m, [&](uint8_t group, const auto& field) {
        if (field.IsSet()) {
            groups.insert(group);
        }
    });
    VisitMaps(m, [&](uint8_t group, const auto& field) {
        if (field.IsSet()) {
            groups.insert(group);
        }
    });
    return groups;
}

std::string PortRecord::CellName(const CellKey& key)
{
    const std::string name = key.group < GroupCount ? NAMES[key.group] : "?";
    if (key.group == CrosspointGains || key.group == PartyLineGains) {
        return name + "[" + std::to_string(key.item + 1) + "]";
    }
    return name;
}

std::string PortRecord::ValueText(const CellKey& key, int64_t value)
{
    switch (key.group) {
    case InputGain:
    case OutputGain: {
        std::ostringstream os;
        os << static_cast<IntercomDefinitions::Gain>(value);
        return os.str();
    }
    case DefaultView:
    case PriorityCallVolume:
    case CrosspointGains:
    case PartyLineGains:
        return std::to_string(value);
    default:
        return value != 0 ? "true" : "false";
    }
}

} // namespace Model
} // namespace OrvelBridge
