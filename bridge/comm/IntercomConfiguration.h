#pragma once

#include "FrameAndPortMapper.h"
#include "IntercomCapabilities.h"
#include "IntercomSizeModel.h"
#include "KeyActivityModel.h"
#include "Matrix.h"
#include "Utility/Event.h"
#include "core/DeviceCode.h"
#include "core/Property.h"
#include "core/Range.h"
#include "model/definitions/IntercomDefinitions.h"
#include "model/records/IntercomModel.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Kelto::Message {
class ResizeParameters;
class ResizeResponse;
class IPParametersRequest;
#define ORVEL_CONFIGURATION_ANSWER(Class) class Class;
#include "ConfigurationAnswers.def"
#undef ORVEL_CONFIGURATION_ANSWER
} // namespace Kelto::Message

namespace OrvelComm {

class DeferredEvents;

// The session's copy of the connected matrix's configuration: identity,
// sizes and counts, matrices, frames, capabilities, a few per-port tables and
// the file-only data a save needs. Everything else an answer carries is
// published through the data-received events and not kept.
//
// Threads: answers arrive on the session's transport thread; the session
// worker, the scheduler and the bridge read. One lock (recursive, so that a
// getter may be called from inside an update) guards the copy, its matrices
// and its frames; the capabilities have their own, inner lock. Every event
// is raised after the lock is released, in the order the answer produced it.
class IntercomConfiguration {
public:
    using FunctionType = IntercomDefinitions::FunctionType;
    using AlphaSize = IntercomDefinitions::AlphaSize;

    using ConfigurationEvent = OrvelBridge::Event<void(Kelto::Model::IntercomConfigurationModel*)>;
    using FrameDataEvent = OrvelBridge::Event<void(const Kelto::Model::FrameTableModel*)>;
    using FunctionListEvent = OrvelBridge::Event<void(unsigned char, Kelto::Model::FunctionListModel*)>;
    using FunctionEvent = OrvelBridge::Event<void(unsigned char, Kelto::Model::FunctionModel*)>;
#define ORVEL_CONFIGURATION_EVENT(Getter, Signature) using Getter##Event = OrvelBridge::Event<Signature>;
#include "ConfigurationEvents.def"
#undef ORVEL_CONFIGURATION_EVENT

    IntercomConfiguration();
    virtual ~IntercomConfiguration();
    IntercomConfiguration(const IntercomConfiguration&) = delete;
    IntercomConfiguration& operator=(const IntercomConfiguration&) = delete;

    // Holds the copy still for several reads that must agree.
    std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock<std::recursive_mutex>(_mutex); }

    virtual ConfigurationEvent& GetIntercomConfigurationReceived() { return _intercomConfigurationReceived; }
    virtual FrameDataEvent& GetFrameDataReceived() { return _frameDataReceived; }
    virtual FunctionListEvent& GetFunctionListDataReceived() { return _functionListDataReceived; }
    virtual FunctionEvent& GetFunctionDataReceived() { return _functionDataReceived; }
#define ORVEL_CONFIGURATION_EVENT(Getter, Signature) \
    Getter##Event& Getter() { return _event##Getter; }
#include "ConfigurationEvents.def"
#undef ORVEL_CONFIGURATION_EVENT

    // ---- identity, sizes and counts --------------------------------------
    uint16_t GetDICount() const { return Read(_digitalInputCount); }
    uint16_t GetBICount() const { return Read(_blockInhibitCount); }
    uint16_t GetUPLStatementCount() const { return Read(_uplStatementCount); }
    uint16_t GetUPLResourceCount() const { return Read(_uplResourceCount); }
    uint16_t GetDIMCount() const { return Read(_dimCount); }
    uint16_t GetISOCount() const { return Read(_isoCount); }
    uint16_t GetAssignmentGroupCount() const { return Read(_assignmentGroupCount); }
    uint16_t GetSLFNCount() const { return Read(_slFunctionCount); }
    uint16_t GetAutoDials() const { return Read(_autoDialCount); }
    uint16_t GetRelays() const { return Read(_relayCount); }
    uint16_t GetPGMCount() const { return Read(_pgmCount); }
    uint16_t GetINCount() const { return Read(_inCount); }
    uint16_t GetOUTCount() const { return Read(_outCount); }
    uint16_t GetSavedCount() const { return Read(_savedCount); }
    uint16_t GetTAVs() const { return Read(_tavCount); }
    uint16_t GetMIRELCount() const { return Read(_tavCount); }
    uint16_t GetKORVCount() const { return Read(_tavCount); }
    uint16_t GetTAV4186Count() const { return Read(_tav4186Count); }
    uint16_t GetTAV4186PageCount() const { return Read(_tav4186PageCount); }
    uint16_t GetUIOCount() const { return Read(_uioCount); }
    uint16_t GetGPIOCount() const { return Read(_uioCount); }
    uint16_t GetPanelCount() const { return Read(_panelsPerPort); }
    uint16_t GetPageCount() const { return Read(_setupPagesPerPort); }
    uint16_t GetKeyCount() const { return Read(_keysPerPanel); }
    uint16_t GetTalkCount() const { return Read(_talkLevels); }
    uint16_t GetListenCount() const { return Read(_listenLevels); }
    AlphaSize GetDefaultAlphaSize() const { return Read(_defaultAlphaSize); }
    uint16_t GetMatrixCount() const { return Read(_matrixCount); }
    uint16_t GetMaxMatrixCount() const { return Read(_maxMatrixCount); }
    uint16_t GetSIPServerCount() const { return Read(_sipServerCount); }
    std::string GetName() const { return Read(_name); }
    Property<unsigned int> GetPartnerIP() const { return Read(_partnerIP); }
    Kelto::KeltoProtocol::DeviceCode GetDeviceType() const { return Read(_deviceType); }
    Property<Range> GetIFBPriorityRange() const { return Read(_ifbPriorityRange); }
    Property<Range> GetTrunkIFBPriorityRange() const { return Read(_trunkIFBPriorityRange); }
    uint16_t GetSystemColorCount() const { return 2; }

    FrameAndPortMapper& GetFrameAndPortMapping() { return _frames; }
    const FrameAndPortMapper& GetFrameAndPortMapping() const { return _frames; }
    IntercomCapabilities& GetCapabilities() { return _capabilities; }
    const IntercomCapabilities& GetCapabilities() const { return _capabilities; }

    // The matrix of an index, created (not valid) when missing. The pointer
    // stays valid as long as the copy.
    Matrix* GetMatrix(int index);
    // Indexes of the matrices known so far (the map itself is guarded).
    std::vector<int> GetMatrixIndexes() const;
    bool IsMatrixValid(int index) const;
    uint16_t GetFunctionTypeCount(FunctionType type) const;
    // The count of a type in any matrix; 0 for a matrix not known (not created).
    uint16_t GetFunctionTypeCount(int matrix, FunctionType type) const;

    std::map<unsigned short, bool> GetPortsConfiguredForKeypanels() const;
    std::map<unsigned short, bool> GetPortsConfiguredForRemoteAssignmentGains() const;

    bool SupportsKeyLabels() const;
    bool SupportsRemoteAssignmentGains() const;
    bool UseInputAlphas() const;
    bool UseLookupAlphas() const;
    bool CanReadAlphaType(int matrix, FunctionType type) const;
    std::vector<AlphaSize> GetSupportedAlphaSizes() const;
    std::vector<std::pair<FunctionType, uint16_t>> GetSupportedRemoteAlphaFunctionTypes() const;
    std::vector<FunctionType> GetSupportedDescriptionFunctionTypes() const;
    Kelto::Message::ResizeParameters GenerateResizeParameters() const;

    // ---- file parameters (a save of the live configuration) -------------------
    // How long the read-out may take: checks every poll, at most so many
    // checks per area. The defaults are the matrix's (200 ms, 20 s, 50 s).
    struct FileParameterWaits {
        std::chrono::milliseconds poll{200};
        unsigned settleChecks = 15;
        unsigned areaChecks = 100;
        unsigned crosspointChecks = 250;
    };
    struct FileParametersResult {
        bool complete = false;
        // What did not arrive ("relays: 3 of 8"), or why the wait ended.
        std::string missing;
    };
    void SetFileParameterWaits(const FileParameterWaits& waits);
    // Empties the file configuration store before a new read-out and ends a
    // cancellation.
    void ResetUnconfigurableFileParametersDataReady();
    // Waits, area by area, for the read-out's answers and copies them into
    // the file model; false at the first area that did not complete. Call it
    // without holding the copy's lock: the waits release it so that answers
    // keep arriving.
    bool PopulateUnconfigurableFileParameters(Kelto::Model::IntercomModel& model) const;
    FileParametersResult PopulateUnconfigurableFileParameters(Kelto::Model::IntercomModel& model,
                                                              const std::function<bool()>& cancelled) const;
    // Ends a running populate at once (shut-down, a cancelled save).
    void CancelUnconfigurableFileParameters();

    // ---- answers -----------------------------------------------------------
    void Update(const Kelto::Message::ResizeResponse& answer);
    // The fixed port allocation table of the newer single-frame family.
    void SimulateTARNPortAllocationTable();
    // address: the matrix's own IPv4 address, first octet most significant.
    void Update(const Kelto::Message::IPParametersRequest& answer, unsigned int address);
#define ORVEL_CONFIGURATION_ANSWER(Class) void Update(const Kelto::Message::Class& answer);
#include "ConfigurationAnswers.def"
#undef ORVEL_CONFIGURATION_ANSWER

private:
    friend class Matrix;
    friend class FrameAndPortMapper;

    template <class T>
    T Read(const T& member) const
    {
        std::lock_guard<std::recursive_mutex> lock(_mutex);
        return member;
    }
    bool Supported(int capability) const;
    bool SupportsKeyLabelsLocked() const;
    bool SupportsRemoteAssignmentGainsLocked() const;
    // The identity's fields that follow from the capabilities too, once both
    // are known.
    void PublishCapabilityDerivedFields();
    Matrix& Matrix0() const { return *_matrices.at(0); }

    class FileParameterWait;

    mutable std::recursive_mutex _mutex;
    mutable std::condition_variable_any _fileWaitWake;
    std::atomic<bool> _fileWaitCancelled{false};
    FileParameterWaits _fileWaits;

    uint16_t _digitalInputCount = 0;
    uint16_t _blockInhibitCount = 0;
    uint16_t _uplStatementCount = 0;
    uint16_t _uplResourceCount = 0;
    uint16_t _dimCount = 0;
    uint16_t _isoCount = 0;
    uint16_t _assignmentGroupCount = 0;
    uint16_t _slFunctionCount = 0;
    uint16_t _specialFunctionCount = 0;
    uint16_t _autoDialCount = 0;
    uint16_t _relayCount = 0;
    uint16_t _pgmCount = 0;
    uint16_t _inCount = 0;
    uint16_t _outCount = 0;
    uint16_t _savedCount = 0;
    uint16_t _tavCount = 0;
    uint16_t _tav4186Count = 0;
    uint16_t _tav4186PageCount = 0;
    uint16_t _uioCount = 0;
    uint16_t _panelsPerPort = 0;
    uint16_t _setupPagesPerPort = 0;
    uint16_t _keysPerPanel = 0;
    uint16_t _talkLevels = 0;
    uint16_t _listenLevels = 0;
    AlphaSize _defaultAlphaSize = AlphaSize::Unknown;
    uint32_t _configFlags = 0;
    uint16_t _portsWithLabels = 0;
    uint16_t _maxLabelsPerPort = 0;
    uint16_t _portsWithRemoteVolumes = 0;
    uint16_t _remoteVolumesPerPort = 0;
    uint16_t _matrixCount = 0;
    uint16_t _maxMatrixCount = 31;
    uint16_t _sipServerCount = 0;
    std::string _name;
    Property<unsigned int> _ownIP{0};
    Property<unsigned int> _partnerIP{0};
    Kelto::KeltoProtocol::DeviceCode _deviceType = Kelto::KeltoProtocol::DEVICE_NONE;
    Property<Range> _trunkPriorityRange{Range(0, 0)};
    Property<Range> _ifbPriorityRange{Range(0, 0)};
    Property<Range> _trunkIFBPriorityRange{Range(0, 0)};
    FrameAndPortMapper _frames;
    IntercomCapabilities _capabilities;
    std::map<int, std::unique_ptr<Matrix>> _matrices;
    Kelto::Model::IntercomModel _fileStore;
    std::map<unsigned short, bool> _portsConfiguredForKeypanels;
    std::map<unsigned short, bool> _portsConfiguredForRemoteAssignmentGains;
    // An identity answer was taken whose record left out the fields that
    // follow from the capabilities (they were not read yet).
    bool _capabilityFieldsOwed = false;
    IntercomCapabilities::CapabilitiesReceivedEvent::Handle _capabilitiesRead;

    ConfigurationEvent _intercomConfigurationReceived;
    FrameDataEvent _frameDataReceived;
    FunctionListEvent _functionListDataReceived;
    FunctionEvent _functionDataReceived;
#define ORVEL_CONFIGURATION_EVENT(Getter, Signature) Getter##Event _event##Getter;
#include "ConfigurationEvents.def"
#undef ORVEL_CONFIGURATION_EVENT
};

} // namespace OrvelComm
