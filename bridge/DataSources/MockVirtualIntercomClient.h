#pragma once

// A simulated intercom: a live data source whose session is never started.
// Start fills the live configuration with a complete sample configuration
// through the same live-root handlers a matrix's answers use, then reports
// itself connected and logged in. Each population step is a virtual member
// so that the TARN and FENDA simulations can replace the ones that differ.
//
// Threads: Start and AddChange run on the bridge worker, Start again on wake
// on the sleep monitor; one mutex keeps a repopulation and a local answer
// from interleaving. It is taken before the model lock, never inside it, and
// released before the session state is reported.

#include "DataSources/IntercomClient.h"

#include "core/Capability.h"
#include "model/records/IntercomConfigurationModel.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Kelto::Model {
class PortModel;
}

namespace OrvelBridge {

class MockVirtualIntercomClient : public IntercomClient {
public:
    enum class FrameConfiguration : uint32_t {
        SingleFrame = 0,
        EightFrames = 1,
        HybridNineFrames = 2,
    };

    MockVirtualIntercomClient();
    ~MockVirtualIntercomClient() override;

    // Populates the live configuration from scratch and reports Connected and
    // Complete.
    void Start() override;
    // Nothing to send: the answers that a simulation gives come from
    // AddChange. Closes the apply: what it did not keep is told from here on.
    void ApplyChanges() override;
    // Answers structure-size, frame-mapping and key-activity changes locally,
    // stores applied port, key, keypanel, name and list edits in the live
    // configuration; every other change is dropped (logged at debug level).
    // An applied intercom configuration or frame mapping is answered but not
    // kept, an intercom name or port allocation is dropped.
    void AddChange(std::unique_ptr<OrvelComm::Change>&& change) override;
    std::string WhatLastApplyDidNotKeep() const override;
    std::vector<SetupChange> GetLastApplyDiscarded() const override;
    ConnectionState GetConnectionState() const override { return ConnectionState::Connected; }
    AuthorizationState GetAuthState() const override { return AuthorizationState::Complete; }
    // A refused batch never happens here: nothing is sent.
    void ApplyChangesOf(std::shared_ptr<const Model::IntercomConfiguration>) override { ApplyChanges(); }
    // Answers the frame mapping view, and the file parameters' read-out
    // (the live configuration holds them all).
    void ExecuteQuery(const OrvelComm::QueryDataSet& set) override;
    // A simulation has no parts beyond what the configuration holds: a file
    // of it carries those parts empty, at once.
    bool PopulateUnconfigurableFileParameters(Kelto::Model::IntercomModel&) const override { return true; }
    void ResetUnconfigurableFileParametersDataReady() override {}
    // Nothing is polled on the idle session.
    void RemoveAllSubscriptions() override {}
    // Still ends the session copy's subscriptions before stopping the idle session.
    void Stop() override;

    // Options, set by the factory before Start.
    void EnableInputAlphas();
    void EnableTrunking();
    // The first ports carry keypanels that the client draws as devices.
    void EnableDevicePanels() { _devicePanels = true; }
    void SetFrameIndex(uint8_t index);
    void SetFrameConfiguration(FrameConfiguration configuration) { _frameConfiguration = configuration; }
    // Every listed capability, DEVICE_DOWNLOAD and every capability the system
    // requires present, handed to the live root.
    void EnableCapabilities(const std::vector<Kelto::Capability>& capabilities);

    uint16_t GetMatrixCount() const { return _matrixCount; }
    FrameConfiguration GetFrameConfiguration() const { return _frameConfiguration; }
    const Kelto::Model::IntercomConfigurationModel& GetConfigurationRecord() const { return _configuration; }

protected:
    // The names of one simulated kind.
    struct Identity {
        std::string intercomName;
        std::string alphaText;
    };

    virtual void PopulateStructuralConfigModel();
    virtual void PopulateCapabilities();
    virtual void PopulateMatrixes();
    virtual void PopulateMatrixFunctionListColors();
    virtual void PopulateFunctionLists();
    virtual void PopulatePortFunctionLists();
    virtual void PopulateInputAlphas();
    virtual void PopulateTrunkFunctionAlphas();
    virtual void PopulateSPCLColors();
    virtual void PopulatePorts();
    virtual void PopulateSetupPages();
    virtual void PopulateKeypanels();
    virtual void PopulateKeyActivity();
    virtual void PopulatePartyLines();
    virtual void PopulateSpecialLists();
    virtual void PopulateIFBs();
    virtual void PopulateIFBSpecialLists();
    virtual void PopulateAssignmentGroups();

    // Resets the structure record to the identity and counts given; the
    // frames are left to the caller.
    void SetStructure(const Identity& identity, Kelto::KeltoProtocol::DeviceCode device,
                      Kelto::Model::FrameTableModel::RedundancyMode redundancy);
    void SetResourceCounts(uint16_t partyLines, uint16_t specialLists, uint16_t ifbs, uint16_t ifbSpecialLists,
                           uint16_t relays, uint16_t isos, uint16_t assignmentGroups, uint16_t uplResources);
    // One frame with its redundant frame, at the addresses every one-frame
    // simulation uses.
    void AddSingleFrame(IntercomDefinitions::FrameType type, bool cloud, uint16_t slots, bool redundantOption);
    // Sets the frame count and the port count (the sum of the frames' ports).
    void FinishFrames();

    // Every field but the allocation of the record of one port.
    void FillPortRecord(Kelto::Model::PortModel& port) const;
    // The entries of a list type (0 for types the simulation does not fill).
    uint16_t GetResourceCount(IntercomDefinitions::FunctionType type) const;
    Kelto::Model::IntercomConfigurationModel& ConfigurationRecord() { return _configuration; }
    uint16_t GetPortCount() const { return _configuration.portCount.GetValue(); }
    // The keypanel positions of the keypanel, key-activity and key steps.
    uint16_t GetKeypanelCount() const { return _configuration.panelsPerPort.GetValue(); }
    uint16_t GetSetupPageCount() const { return _configuration.setupPagesPerPort.GetValue(); }
    uint16_t GetKeyCount() const { return _configuration.keysPerPort.GetValue(); }

private:
    void Populate();
    // Takes an applied port, key, keypanel, name or list edit into the live
    // configuration, as a matrix's read-back after an apply would; false for
    // other changes.
    bool EchoApplied(const OrvelComm::Change& change);
    // Notes an applied set-up change the simulation does not keep.
    void Discard(SetupChange kind);

    Kelto::Model::IntercomConfigurationModel _configuration;
    uint16_t _matrixCount = 1;
    bool _devicePanels = false;
    FrameConfiguration _frameConfiguration = FrameConfiguration::SingleFrame;
    // Recursive: a live-root event raised while populating may reach a local answer.
    mutable std::recursive_mutex _answerMutex;
    // The set-up kinds handed over since the last apply, and those of the
    // last apply; each kind once, in the order first handed over.
    std::vector<SetupChange> _discarded;
    std::vector<SetupChange> _lastDiscarded;
};

} // namespace OrvelBridge
