#pragma once

// Every use that the service core makes of the bridge model's root
// (OrvelBridge::Model::IntercomConfiguration) goes through these functions, so
// that the core's headers stay free of the model's.

#include "Utility/Event.h"

#include <cstddef>
#include <memory>

namespace OrvelComm {
struct FrameDiscoveryData;
}

namespace BrimbleMessages {
namespace Data {
class IntercomConfigurationPreview;
}
} // namespace BrimbleMessages

namespace OrvelBridge {

namespace Model {
class IntercomConfiguration;
}
class BrimbleClient;

namespace ModelLink {

struct ConfigurationDeleter {
    void operator()(Model::IntercomConfiguration* configuration) const noexcept;
};
using ConfigurationPointer = std::unique_ptr<Model::IntercomConfiguration, ConfigurationDeleter>;

// A live root without source, as every data source holds one.
ConfigurationPointer CreateLiveRoot();

// The connection's client configuration derived from `live`, with the
// client's handlers subscribed to its change events (tokens appended to
// `subscriptions`).
ConfigurationPointer CreateClientConfiguration(Model::IntercomConfiguration& live, BrimbleClient& client,
    EventSubscriptions& subscriptions);

// Waits (at most 30 s, ended by cancellation) until `live` holds the initial
// configuration; true when it does.
bool WaitForInitialConfigPopulated(Model::IntercomConfiguration& live);

// Ends every wait of the configuration for matrix data at once.
void CancelAllOperations(Model::IntercomConfiguration& configuration);
// Clears the data-ready state and the cancellation.
void ResetDataReady(Model::IntercomConfiguration& configuration);
// Lets the configuration's waits wait again after a cancellation; the data
// already there stays ready.
void ResumeOperations(Model::IntercomConfiguration& configuration);
// What giving a refused apply's edits back did, in change lines: those the
// snapshot held, and those that became pending again.
struct RestoredEdits {
    std::size_t refused = 0;
    std::size_t restored = 0;
};
// The pending edits before a refused apply become pending edits again (where
// the configuration has none newer).
RestoredEdits RestoreRefusedEdits(Model::IntercomConfiguration& configuration, const Model::IntercomConfiguration& edits);
// A snapshot of the pending edits, taken before an apply.
std::shared_ptr<const Model::IntercomConfiguration> SnapshotEdits(const Model::IntercomConfiguration& configuration);

// Updates the frame table of a client configuration from a discovery reply.
void UpdateFrameTable(Model::IntercomConfiguration& configuration, const OrvelComm::FrameDiscoveryData& data);

// Fills the intercom selection's preview from a client configuration: name,
// description, device type, partner address, port count, capabilities and
// flags.
void FillPreview(Model::IntercomConfiguration& configuration,
    BrimbleMessages::Data::IntercomConfigurationPreview& preview);
// The counts of the initial configuration record (when it is ready): frames,
// keys per page, talk layers, Unicode, input alphas and resource counts.
void FillInitialPreview(Model::IntercomConfiguration& configuration,
    BrimbleMessages::Data::IntercomConfigurationPreview& preview);

} // namespace ModelLink
} // namespace OrvelBridge
