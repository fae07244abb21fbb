#pragma once

#include "Model/ConfigurationEntity.h"
#include "Model/IntercomConfigurationEvents.h"
#include "Model/Port.h"
#include "model/definitions/KeypanelDefinitions.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvelBridge {
namespace Model {

class Frame;
class IntercomConfiguration;

// Online state, detected keypanel type and firmware of one port's keypanel.
struct PortStatusModel {
    explicit PortStatusModel(uint16_t index = 0) : portIndex(index) {}

    uint16_t portIndex;
    Property<Kelto::KeypanelDefinitions::KeypanelType> detectedKeypanelType{Kelto::KeypanelDefinitions::KP_NONE};
    Property<bool> online{false};
    Property<std::string> firmwareVersion;
};

// The ports of a configuration root, created on first use (a derived root's
// over the live root's), with the keypanel status table of the live side.
class PortConfiguration : public IWaitableConfigurationEntity {
public:
    using Events = std::shared_ptr<IntercomConfigurationEvents>;
    static constexpr int STATUS_WAIT_SECONDS = 30;

    PortConfiguration(const ModelContext& context, Events events, PortConfiguration* source = nullptr,
                      IntercomConfiguration* root = nullptr);
    PortConfiguration(const PortConfiguration&) = delete;
    PortConfiguration& operator=(const PortConfiguration&) = delete;

    Port& GetPort(uint16_t index);

    // Live side: one port's status arrived (set fields replace held ones).
    void UpdatePortStatus(const PortStatusModel& status);
    // Waits for the status table; every port's record in port order, or none
    // on time-out or cancellation. A source whose data never arrives later
    // answers at once with what it holds (often nothing).
    std::optional<std::vector<PortStatusModel>> GeneratePortStatusModels() const;

    // The port allocation view of one frame: its range, the licence's presumed
    // port count and each of its ports' connection as this root shows it.
    PortAllocationFrame GeneratePortAllocationFrame(const Frame& frame);

    // Preview lines of all ports' parameter and allocation edits.
    void GenerateChangeList(std::vector<PreviewChangeItem>& items) const;

private:
    PortConfiguration* source_;
    Events events_;
    IntercomConfiguration* root_;
    std::map<uint16_t, std::unique_ptr<Port>> ports_;
    std::map<uint16_t, PortStatusModel> status_;
};

} // namespace Model
} // namespace OrvelBridge
