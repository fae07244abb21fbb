#include "KeypanelChange.h"

#include "messages/KeypanelMessages.h"
#include "messages/SetupPageMessages.h"
#include "model/records/KeypanelModels.h"

#include <algorithm>

namespace OrvelComm {

using namespace Kelto::Message;
using Kelto::Model::KeypanelModel;

KeypanelChange::KeypanelChange(Models&& models) : _models(std::move(models)) {}

KeypanelChange::~KeypanelChange() = default;

void KeypanelChange::SetResizeParameters(const ResizeParameters& parameters)
{
    _dimensions = parameters;
    _hasDimensions = true;
}

void KeypanelChange::BuildMessages()
{
    BuildSetupPageMappingChanges();
    BuildConfiguredKeypanelTypeChanges();
}

namespace {

// Ports whose keypanels all carry the field, in ascending order.
template <class Field>
std::vector<uint16_t> QualifyingPorts(const KeypanelChange::Models& models, Field field)
{
    std::vector<uint16_t> ports;
    for (const auto& [port, panels] : models) {
        if (!panels.empty() && std::all_of(panels.begin(), panels.end(), [field](const auto& panel) {
                return panel && ((*panel).*field).IsSet();
            })) {
            ports.push_back(port);
        }
    }
    return ports;
}

// The range over the qualifying ports; a 16-bit count cannot reach past
// 65535 ports, so a span that would is cut at the last port it can hold.
std::pair<uint16_t, uint16_t> PortSpan(std::vector<uint16_t>& ports)
{
    const uint16_t start = ports.front();
    while (static_cast<uint32_t>(ports.back()) - start + 1 > 0xFFFF) {
        ports.pop_back();
    }
    return {start, static_cast<uint16_t>(ports.back() - start + 1)};
}

} // namespace

void KeypanelChange::BuildSetupPageMappingChanges()
{
    auto ports = QualifyingPorts(_models, &KeypanelModel::setupPageIndex);
    if (ports.empty()) {
        return;
    }
    const auto [start, count] = PortSpan(ports);
    auto set = std::make_unique<SoftwareSet>();
    set->SetRange(start, count);
    // The set names the end of its span as a port count.
    set->SetPortCount(static_cast<uint16_t>(start + count));
    size_t largest = 0;
    for (const auto port : ports) {
        const auto& panels = _models.at(port);
        largest = std::max(largest, panels.size());
        for (size_t panel = 0; panel < panels.size() && panel <= 0xFF; ++panel) {
            set->SetPageIndex(port, static_cast<uint8_t>(panel), panels[panel]->setupPageIndex.GetValue());
        }
    }
    // Every port of the set carries one slot per keypanel the matrix has.
    const size_t slots = _hasDimensions ? _dimensions.GetPanelsPerPort() : largest;
    set->SetKeypanelCount(static_cast<uint8_t>(std::min<size_t>(slots, SoftwareSet::kSlots)));
    auto read = std::make_unique<SoftwareRequestExtended>();
    read->SetRange(start, count);
    _postApplyUpdateMessages.push_back(std::move(read));
    _messages.push_back(std::move(set));
}

void KeypanelChange::BuildConfiguredKeypanelTypeChanges()
{
    auto ports = QualifyingPorts(_models, &KeypanelModel::configuredType);
    if (ports.empty()) {
        return;
    }
    const auto [start, count] = PortSpan(ports);
    auto set = std::make_unique<ConfigurableKeypanelTypeSetExtended2>();
    set->SetRange(start, count);
    // Every port must carry every position below the keypanel count, so the
    // count is the smallest list: a shorter port never leaves the message
    // unwritable.
    size_t positions = 0xFF;
    for (const auto port : ports) {
        const auto& panels = _models.at(port);
        positions = std::min(positions, panels.size());
        for (size_t panel = 0; panel < panels.size() && panel < 0xFF; ++panel) {
            set->SetKeypanelType(port, static_cast<uint8_t>(panel), panels[panel]->configuredType.GetValue());
        }
    }
    set->SetKeypanelCount(static_cast<uint8_t>(positions));
    auto read = std::make_unique<ConfigurableKeypanelTypeRequestExtended2>();
    read->SetRange(start, count);
    read->SetKeypanelCount(static_cast<uint8_t>(positions));
    _postApplyUpdateMessages.push_back(std::move(read));
    _messages.push_back(std::move(set));
}

} // namespace OrvelComm
