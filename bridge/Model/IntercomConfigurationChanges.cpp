#include "Model/ConfigurationFieldNames.h"
#include "Model/IntercomConfiguration.h"
#include "Model/PreviewChangeItemGenerator.h"

#include <set>

namespace OrvelBridge {
namespace Model {

using ChangeType = PreviewChangeItem::ChangeType;

void IntercomConfiguration::AppendConfigurationLines(ChangeLines& lines) const
{
    const auto& live = LiveConfigurationLocked();
    ChangeText::AppendFieldChanges(lines, "", _configuration, live, kConfigurationFieldNames);
    for (const auto& name : _configuration.intercomNames) {
        const auto source = live.intercomNames.find(name.first);
        const std::string old = source != live.intercomNames.end() ? source->second : std::string();
        if (old != name.second)
            lines.push_back({"IntercomName[" + std::to_string(static_cast<int>(name.first)) + "]", old, name.second});
    }
}

void IntercomConfiguration::GenerateChangeList(std::vector<PreviewChangeItem>& items) const
{
    ModelLockGuard hold(GetLock());
    if (!IsDerived())
        return;
    // Every change response builds the list again; the last size is a good
    // guess of the next one and saves growing a long list step by step.
    const std::size_t first = items.size();
    items.reserve(first + _lastChangeListSize.load() + 16);

    ChangeLines configuration;
    AppendConfigurationLines(configuration);
    IPreviewChangeItemGenerator::Append(items, ChangeType::Configuration, configuration);

    ChangeLines frames;
    _frameTable.AppendChangeLines(frames);
    for (const auto& line : frames) {
        if (line.index < 0)
            items.emplace_back(ChangeType::Configuration,
                               IPreviewChangeItemGenerator::FormatLine(ChangeType::Configuration, -1, line));
        else
            items.emplace_back(ChangeType::Frame, line.index,
                               IPreviewChangeItemGenerator::FormatLine(ChangeType::Frame, line.index, line));
    }

    auto* self = const_cast<IntercomConfiguration*>(this);
    for (const auto& entry : _matrixes)
        entry.second->GenerateChangeList(items);

    // Per port in ascending order: its parameters, keypanels, then pages.
    std::set<uint16_t> ports;
    const uint16_t count = GetPortCount();
    for (uint16_t port = 0; port < count; ++port)
        ports.insert(port);
    for (const auto& entry : _keypanels)
        ports.insert(entry.first.first);
    for (const auto& entry : _pages)
        ports.insert(entry.first.first);
    for (const uint16_t port : ports) {
        if (port < count)
            self->_ports->GetPort(port).GenerateChangeList(items);
        AppendPanelAndPageLines(port, items);
    }

    _partyLines->GenerateChangeList(items);
    _ifbs->GenerateChangeList(items);
    _specialLists->GenerateChangeList(items);
    _ifbSpecialLists->GenerateChangeList(items);
    _assignmentGroups->GenerateChangeList(items);
    _lastChangeListSize = items.size() - first;
}

void IntercomConfiguration::GeneratePortChangeList(uint16_t port, std::vector<PreviewChangeItem>& items) const
{
    ModelLockGuard hold(GetLock());
    if (!IsDerived())
        return;
    for (const auto& entry : _matrixes)
        entry.second->GenerateChangeList(IntercomDefinitions::FunctionType::Port, port, items);
    if (port < GetPortCount())
        const_cast<IntercomConfiguration*>(this)->_ports->GetPort(port).GenerateChangeList(items);
    AppendPanelAndPageLines(port, items);
}

void IntercomConfiguration::AppendPanelAndPageLines(uint16_t port, std::vector<PreviewChangeItem>& items) const
{
    for (auto it = _keypanels.lower_bound({port, 0}); it != _keypanels.end() && it->first.first == port; ++it) {
        ChangeLines lines;
        it->second.AppendChangeLines(lines);
        IPreviewChangeItemGenerator::Append(items, ChangeType::Port, port, lines);
    }
    for (auto it = _pages.lower_bound({port, 0}); it != _pages.end() && it->first.first == port; ++it) {
        ChangeLines lines;
        it->second.AppendChangeLines(lines);
        IPreviewChangeItemGenerator::Append(items, ChangeType::Port, port, it->first.second, lines);
    }
}

} // namespace Model
} // namespace OrvelBridge
