/*
 * Keeps the local copy of a matrix's configuration in step with its answers and derives from it
 * what callers may read, name or resize. An identity answer first updates the capabilities, then,
 * under the copy's lock, the frames, matrix 0 and the counts, and fills a record that goes to
 * subscribers once the lock is released. Two fields of that record depend on capabilities that may
 * be read later; a flag marks them as owed, and the capabilities event then triggers a second,
 * small record. The getters combine stored counts and flags with capability states, taking the
 * copy's lock before the capabilities' own. Resize and version answers are only translated and
 * published.
 */
#include "IntercomConfiguration.h"

#include "DeferredEvents.h"
#include "core/Logger.h"
#include "messages/DeviceInfoMessages.h"
#include "messages/FrameMessages.h"
#include "messages/PortAllocationMessages.h"
#include "messages/ResizeRecords.h"
#include "messages/SingleByteRequest.h"

#include <memory>

namespace OrvelComm {

using IntercomDefinitions::FunctionType;
using Guard = std::lock_guard<std::recursive_mutex>;

namespace {

// Capability numbers that Supported() casts to Kelto::Capability. They must stay within 0 to 198,
// because a number outside that range is answered as unknown and so counts as not supported.
constexpr int kUPL = 22;
constexpr int kInOutAlphas = 31;
constexpr int kLookupAlphas = 33;
constexpr int kAlphaSizeConfig = 53;
constexpr int kAssignmentGroups = 73;
constexpr int kIFBSL = 75;
constexpr int kKeyLabels = 77;
constexpr int kVRX16 = 79;
constexpr int kConfigRevision3 = 125;
constexpr int kSupports9Frames = 135;
constexpr int kRemoteVolumeAdjust = 182;

// Tests one flag, counting bits from 0 at the low end: Bit(0x20, 5) shifts 0x20 down to 1 and
// gives true, Bit(0x20, 4) gives false. The bit must be 0 to 31, since a wider shift of a 32-bit
// value is undefined.
bool Bit(uint32_t flags, int bit)
{
    return ((flags >> bit) & 1U) != 0;
}

} // namespace

IntercomConfiguration::IntercomConfiguration() : _frames(*this)
{
    // Matrix 0 has to exist from the start: Matrix0() uses at(0), which throws if the entry is
    // missing, and most getters go through it.
    _matrices.emplace(0, std::make_unique<Matrix>(this, 0));
    // The capabilities raise this event without holding their own lock, so the handler can take
    // the copy's lock and then ask the capabilities again without reversing the lock order.
    _capabilitiesRead = _capabilities.GetIntercomCapabilitiesReceived().Subscribe(
        [this](Kelto::Model::IntercomCapabilitiesModel*) { PublishCapabilityDerivedFields(); });
}

// Members are destroyed in reverse order of declaration, so the subscription handle goes before
// the matrices and the capabilities that its handler uses. Keep it declared after them.
IntercomConfiguration::~IntercomConfiguration() = default;

bool IntercomConfiguration::Supported(int capability) const
{
    // Only a capability reported as present gives true; absent and not yet reported both give
    // false. Callers that must tell those two apart need Supports() on the capabilities.
    return _capabilities.IsSupported(static_cast<Kelto::Capability>(capability));
}

Matrix* IntercomConfiguration::GetMatrix(int index)
{
    Guard lock(_mutex);
    auto found = _matrices.find(index);
    // Only a missing index creates a matrix, so asking again returns the same object. The map owns
    // it through a unique_ptr, which is why the raw pointer survives later insertions.
    if (found == _matrices.end()) {
        found = _matrices.emplace(index, std::make_unique<Matrix>(this, static_cast<unsigned char>(index))).first;
    }
    return found->second.get();
}

std::vector<int> IntercomConfiguration::GetMatrixIndexes() const
{
    Guard lock(_mutex);
    std::vector<int> indexes;
    // The indexes come out in ascending order, as the map is sorted, and always include 0. The
    // result is a snapshot: a matrix added afterwards is not in it.
    for (const auto& entry : _matrices) {
        indexes.push_back(entry.first);
    }
    return indexes;
}

bool IntercomConfiguration::IsMatrixValid(int index) const
{
    Guard lock(_mutex);
    const auto found = _matrices.find(index);
    // Looks up without creating, unlike GetMatrix, so an unknown index gives false and leaves the
    // map as it was.
    return found != _matrices.end() && found->second->IsValid();
}

uint16_t IntercomConfiguration::GetFunctionTypeCount(FunctionType type) const
{
    Guard lock(_mutex);
    return Matrix0().GetCount(type);
}

uint16_t IntercomConfiguration::GetFunctionTypeCount(int matrix, FunctionType type) const
{
    Guard lock(_mutex);
    const auto found = _matrices.find(matrix);
    return found == _matrices.end() ? 0 : found->second->GetCount(type);
}

std::map<unsigned short, bool> IntercomConfiguration::GetPortsConfiguredForKeypanels() const
{
    // Read() returns a copy made under the lock, so the caller can walk the map while answers go
    // on changing the member.
    return Read(_portsConfiguredForKeypanels);
}

std::map<unsigned short, bool> IntercomConfiguration::GetPortsConfiguredForRemoteAssignmentGains() const
{
    return Read(_portsConfiguredForRemoteAssignmentGains);
}

bool IntercomConfiguration::SupportsKeyLabelsLocked() const
{
    // The caller must hold the copy's lock, since two counts are read together. The capability
    // alone is not enough: with labels supported and 8 ports configured but 0 labels per port, the
    // answer is still false.
    return Supported(kKeyLabels) && _portsWithLabels != 0 && _maxLabelsPerPort != 0;
}

bool IntercomConfiguration::SupportsRemoteAssignmentGainsLocked() const
{
    return Supported(kRemoteVolumeAdjust) && _portsWithRemoteVolumes != 0 && _remoteVolumesPerPort != 0;
}

bool IntercomConfiguration::SupportsKeyLabels() const
{
    Guard lock(_mutex);
    return SupportsKeyLabelsLocked();
}

bool IntercomConfiguration::SupportsRemoteAssignmentGains() const
{
    Guard lock(_mutex);
    return SupportsRemoteAssignmentGainsLocked();
}

bool IntercomConfiguration::UseInputAlphas() const
{
    Guard lock(_mutex);
    // The matrix must both have the capability and have the option switched on in bit 5 of its
    // configuration flags. Before an identity answer the flags are 0, so the result is false.
    return Supported(kInOutAlphas) && Bit(_configFlags, 5);
}

bool IntercomConfiguration::UseLookupAlphas() const
{
    Guard lock(_mutex);
    return Supported(kLookupAlphas) && Bit(_configFlags, 0);
}

bool IntercomConfiguration::CanReadAlphaType(int matrix, FunctionType type) const
{
    // Falls into four groups: types whose names are never read, types that exist for matrix 0
    // only, types that hang on a capability whatever the matrix, and the rest, decided by the type
    // alone. For example, LookupAlpha for matrix 2 is false even when lookup alphas are in use.
    switch (type) {
    case FunctionType::SPCL:
    case FunctionType::Group:
        return false;
    case FunctionType::MatrixName:
    case FunctionType::AutoDial:
        return matrix == 0;
    case FunctionType::InputAlpha:
        return matrix == 0 && UseInputAlphas();
    case FunctionType::LookupAlpha:
        return matrix == 0 && UseLookupAlphas();
    case FunctionType::AssignmentGroup:
        return matrix == 0 && Supported(kAssignmentGroups);
    case FunctionType::IFBSL:
        return Supported(kIFBSL);
    case FunctionType::Reserved42:
        return Supported(kUPL);
    default:
        return IntercomDefinitions::DoesFunctionTypeUseAlphas(type);
    }
}

std::vector<IntercomDefinitions::AlphaSize> IntercomConfiguration::GetSupportedAlphaSizes() const
{
    std::vector<AlphaSize> sizes{AlphaSize::Four, AlphaSize::Six, AlphaSize::Eight};
    // The first three sizes are offered unconditionally; the wide one is appended last, and only
    // when Unicode alphas are supported.
    if (_capabilities.SupportsUnicodeAlphas()) {
        sizes.push_back(AlphaSize::EightWide);
    }
    return sizes;
}

std::vector<std::pair<FunctionType, uint16_t>> IntercomConfiguration::GetSupportedRemoteAlphaFunctionTypes() const
{
    std::vector<std::pair<FunctionType, uint16_t>> types;
    // Without trunking there are no remote names to read, so the list is empty whatever the counts
    // say.
    if (!_capabilities.SupportsTrunking()) {
        return types;
    }
    Guard lock(_mutex);
    for (FunctionType type : {FunctionType::Port, FunctionType::PartyLine, FunctionType::IFB,
                              FunctionType::SpecialList, FunctionType::Relay, FunctionType::ISO,
                              FunctionType::UPLResource, FunctionType::IFBSL}) {
        // The counts come from matrix 0, the connected one, not from the remote matrices. A type
        // with a count of 0 is left out, so every pair returned has a usable range; the order is
        // that of the list above.
        const uint16_t count = Matrix0().GetCount(type);
        if (count != 0) {
            types.emplace_back(type, count);
        }
    }
    return types;
}

std::vector<FunctionType> IntercomConfiguration::GetSupportedDescriptionFunctionTypes() const
{
    Guard lock(_mutex);
    std::vector<FunctionType> types;
    for (FunctionType type : IntercomDefinitions::GetKeyAssignableFunctionTypes()) {
        // A type must be key-assignable, able to carry a description and present in matrix 0.
        // Before the counts are known the list is therefore empty.
        if (IntercomDefinitions::DoesFunctionTypeSupportDescription(type) && Matrix0().GetCount(type) != 0) {
            types.push_back(type);
        }
    }
    return types;
}

Kelto::Message::ResizeParameters IntercomConfiguration::GenerateResizeParameters() const
{
    // Held for the whole method so that frames, matrix counts and stored sizes belong to the same
    // state. An identity answer taken halfway through would otherwise mix old and new sizes in one
    // request.
    Guard lock(_mutex);
    Kelto::Message::ResizeParameters parameters;
    parameters.SetMessageVersionFromCapabilities(Supported(kConfigRevision3), Supported(kVRX16), Supported(kKeyLabels));
    parameters.SetSupports9Frames(Supported(kSupports9Frames));
    parameters.SetSupportsAlphaSizeConfig(Supported(kAlphaSizeConfig));

    const std::size_t frameCount = _frames.GetFrameCount();
    parameters.SetFrames(static_cast<uint16_t>(frameCount));
    // Frames are addressed by an unsigned char, so an index is only distinct from 0 to 255.
    for (std::size_t frame = 0; frame < frameCount; ++frame) {
        parameters.SetFramePortCount(static_cast<int>(frame),
                                     _frames.GetFrame(static_cast<unsigned char>(frame)).GetPortCount());
    }

    // These counts are taken from matrix 0 itself; the ones further down have no matrix count to
    // draw on here and come from the copy's own members.
    const Matrix& matrix = Matrix0();
    parameters.SetPorts(matrix.GetCount(FunctionType::Port));
    parameters.SetPartyLines(matrix.GetCount(FunctionType::PartyLine));
    parameters.SetIFBs(matrix.GetCount(FunctionType::IFB));
    parameters.SetSpecialLists(matrix.GetCount(FunctionType::SpecialList));
    parameters.SetRelays(matrix.GetCount(FunctionType::Relay));
    parameters.SetISOs(matrix.GetCount(FunctionType::ISO));
    parameters.SetGroups(matrix.GetCount(FunctionType::Group));
    parameters.SetAssignmentGroups(matrix.GetCount(FunctionType::AssignmentGroup));
    parameters.SetUPLResources(matrix.GetCount(FunctionType::UPLResource));
    parameters.SetIFBSpecialLists(matrix.GetCount(FunctionType::IFBSL));

    parameters.SetSpecialFunctions(_specialFunctionCount);
    parameters.SetDigitalInputs(_digitalInputCount);
    parameters.SetBlockInhibits(_blockInhibitCount);
    parameters.SetUPLStatements(_uplStatementCount);
    parameters.SetDIMs(_dimCount);
    parameters.SetSLFunctions(_slFunctionCount);
    parameters.SetPGMs(_pgmCount);
    parameters.SetAutoDials(_autoDialCount);
    parameters.SetTAV4186s(_tav4186Count);
    parameters.SetPortsWithRemoteVolumes(_portsWithRemoteVolumes);
    parameters.SetRemoteVolumesPerPort(_remoteVolumesPerPort);
    parameters.SetPanelsPerPort(_panelsPerPort);
    parameters.SetSetupPagesPerPort(_setupPagesPerPort);
    parameters.SetKeys(_keysPerPanel);
    parameters.SetTalkLevels(_talkLevels);
    parameters.SetListenLevels(_listenLevels);
    // The priority count is the upper end of the stored range, which starts as 0 to 0 and so gives
    // 0 until a range has been set.
    parameters.SetIFBPriorities(_ifbPriorityRange.GetReference().GetMaximum());
    parameters.SetPortsWithLabels(_portsWithLabels);
    parameters.SetLabelsPerPort(_maxLabelsPerPort);
    parameters.SetConfigFlags(_configFlags);
    return parameters;
}

// ---- identity answer --------------------------------------------------------

void IntercomConfiguration::Update(const Kelto::Message::SingleByteRequest& answer)
{
    using Kelto::Message::SingleByteRequest;
    // Done before the operation is checked, so the login facts and device code are recorded for
    // the older identity answer too, which then leaves the rest of the copy untouched. It also
    // runs outside the copy's lock, as the capabilities guard themselves.
    _capabilities.UpdateFromIDRequest(answer.SupportsNewIDRequest(), answer.SupportsSecureLogin(),
                                      static_cast<Kelto::KeltoProtocol::DeviceCode>(answer.GetDeviceType()));
    if (answer.GetOperation() != SingleByteRequest::NewIDRequest) {
        return;
    }

    // Declared outside the locked block so that the collected events outlive the lock and can be
    // raised after it.
    DeferredEvents events;
    auto record = std::make_shared<Kelto::Model::IntercomConfigurationModel>();
    {
        Guard lock(_mutex);
        _deviceType = static_cast<Kelto::KeltoProtocol::DeviceCode>(answer.GetDeviceType());
        // Must precede GenerateFrameParameters() below, which builds the record's frame list from
        // the mapper.
        _frames.Update(&answer);
        // Matrix 0 queues its own events here. The configuration record is queued last, so
        // subscribers hear about the matrix before they hear about the configuration.
        Matrix0().UpdateLocked(answer, events);

        _digitalInputCount = answer.GetDigitalInputs();
        _blockInhibitCount = answer.GetBlockInhibits();
        _uplStatementCount = answer.GetUPLStatements();
        _uplResourceCount = answer.GetUPLResources();
        _dimCount = answer.GetDIMs();
        _isoCount = answer.GetISOs();
        _assignmentGroupCount = answer.GetAssignmentGroups();
        _slFunctionCount = answer.GetSLFunctions();
        _specialFunctionCount = answer.GetSpecialFunctions();
        _autoDialCount = answer.GetAutoDials();
        _relayCount = answer.GetRelays();
        _pgmCount = answer.GetPGMs();
        _inCount = answer.GetINs();
        _outCount = answer.GetOuts();
        _savedCount = answer.GetPorts();
        _tavCount = answer.GetTAVs();
        _tav4186Count = answer.GetTAV4186();
        _tav4186PageCount = answer.GetTAV4186Pages();
        _uioCount = answer.GetUIOs();
        _panelsPerPort = answer.GetPanelsPerPort();
        _setupPagesPerPort = answer.GetSetupPagesPerPort();
        _keysPerPanel = answer.GetKeys();
        _talkLevels = answer.GetTalkLevels();
        _listenLevels = answer.GetListenLevels();
        // The answer's size is a character count; one that does not fit a
        // byte names no size.
        const uint16_t encodedSize = answer.GetAlphaSize();
        // The range test comes before the cast because the cast would drop the high byte: 260
        // would become 4 and be looked up as a real size.
        _defaultAlphaSize = encodedSize > 0xFF ? AlphaSize::Unknown
                                               : IntercomDefinitions::GetEncodedAlphaSize(static_cast<uint8_t>(encodedSize));
        _configFlags = answer.GetConfigFlags();
        _portsWithLabels = answer.GetPortsWithLabels();
        _maxLabelsPerPort = answer.GetMaxLabelsPerPort();
        _portsWithRemoteVolumes = answer.GetPortsWithRemoteVols();
        _remoteVolumesPerPort = answer.GetRemoteVolsPerPort();
        _maxMatrixCount = answer.GetMaxMatrices();
        _sipServerCount = answer.GetSIPServers();

        // Kept for a later save of the live configuration; these values are not copied into the
        // published record.
        auto& stored = _fileStore.configuration;
        stored.status = answer.GetStatus();
        stored.version = answer.GetVersion();
        stored.maxFixedTallies = answer.GetMaxFixedTallies();
        stored.maxEnhancedTallies = answer.GetMaxEnhancedTallies();

        auto& r = *record;
        // Relies on the default size decoded above. The name is filed only under size Four, so
        // with any other default size, or an empty name, the record carries no name from here.
        if (_defaultAlphaSize == AlphaSize::Four && !answer.GetIntercomName().empty()) {
            r.intercomNames[AlphaSize::Four] = answer.GetIntercomName();
        }
        r.deviceType = _deviceType;
        r.deviceDescription = Kelto::KeltoProtocol::GetDeviceCodeDescription(_deviceType);
        r.frameTable.frameID = answer.GetMyFrameID();
        r.frameTable.frameCount = answer.GetFrames();
        r.frameTable.frames = _frames.GenerateFrameParameters();
        r.panelsPerPort = answer.GetPanelsPerPort();
        r.setupPagesPerPort = answer.GetSetupPagesPerPort();
        r.keysPerPort = answer.GetKeys();
        r.talkLevels = answer.GetTalkLevels();
        r.listenLevels = answer.GetListenLevels();
        r.portCount = answer.GetPorts();
        r.partyLineCount = answer.GetPartyLines();
        r.specialListCount = answer.GetSpecialLists();
        r.ifbCount = answer.GetIFBs();
        r.ifbSpecialListCount = answer.GetIFBSpecialLists();
        r.relayCount = answer.GetRelays();
        r.isoCount = answer.GetISOs();
        r.specialFunctionCount = answer.GetSpecialFunctions();
        r.assignmentGroupCount = answer.GetAssignmentGroups();
        r.uplResourceCount = answer.GetUPLResources();
        r.autoDialCount = answer.GetAutoDials();
        r.digitalInputCount = answer.GetDigitalInputs();
        r.uplStatementCount = answer.GetUPLStatements();
        r.dimCount = answer.GetDIMs();
        r.tav4186Count = answer.GetTAV4186();
        // After a reconnect the identity is answered before the capabilities:
        // what follows from them is left out until they are read, rather
        // than sent as "none" and taken for a changed matrix.
        _capabilityFieldsOwed = !_capabilities.HasAnyCapabilityRequestCapabilities();
        // The flag is set and tested under the copy's lock, and the capabilities are stored before
        // their event is raised. If they arrive just after this test, the handler waits for the
        // lock, finds the flag set and publishes the two fields.
        if (!_capabilityFieldsOwed) {
            r.keyLabelsEnabled = SupportsKeyLabelsLocked();
            r.remoteVolumesEnabled = SupportsRemoteAssignmentGainsLocked();
        }
        r.portsWithLabels = _portsWithLabels;
        r.maxLabelsPerPort = _maxLabelsPerPort;
        r.portsWithRemoteVolumes = _portsWithRemoteVolumes;
        r.remoteVolumesPerPort = _remoteVolumesPerPort;
        r.defaultAlphaSize = _defaultAlphaSize;

        // Bits 3, 11 and 12 are inverted, because a set bit switches the feature off. With flags
        // 0x0808, bits 3 and 11 are set, so the trunk and BRASK tallies are false while the
        // indefinite party line tallies, bit 12, are true. Bit 0 is not published;
        // UseLookupAlphas() reads it.
        const uint32_t flags = _configFlags;
        r.autoListenFunctionsPickupAllTalkLevels = Bit(flags, 1);
        r.alwaysStackCallersInCallWaitingWindow = Bit(flags, 2);
        r.generateTalliesForInUseTrunkAssignments = !Bit(flags, 3);
        r.useInputAlphas = Bit(flags, 5);
        r.configFlag6 = Bit(flags, 6);
        r.useTestAudio = Bit(flags, 7);
        r.useRedundantAudio = Bit(flags, 8);
        r.generateTalliesForOffHookBRASKAssignments = !Bit(flags, 11);
        r.generateIndefinitePartyLineTallies = !Bit(flags, 12);
        r.vrx16Enabled = Bit(flags, 13);
        r.generateSnoopTallies = Bit(flags, 14);
        r.forceAutonomousModeWhenNoAudioLinksUp = Bit(flags, 15);
        r.enableUnicodeAlphas = Bit(flags, 16);
        r.useRingWiring = Bit(flags, 17);
    }
    // The lambda shares ownership of the record, which keeps it alive until the event has been
    // raised, after the lock is gone.
    events.Add([this, record] { _intercomConfigurationReceived(record.get()); });
    events.Raise();
}

void IntercomConfiguration::PublishCapabilityDerivedFields()
{
    Kelto::Model::IntercomConfigurationModel record;
    {
        Guard lock(_mutex);
        // Publishes only when an identity record left the fields out and at least some
        // capabilities are now known. Further capability answers find the flag cleared and return
        // here until another identity answer sets it.
        if (!_capabilityFieldsOwed || !_capabilities.HasAnyCapabilityRequestCapabilities())
            return;
        _capabilityFieldsOwed = false;
        record.keyLabelsEnabled = SupportsKeyLabelsLocked();
        record.remoteVolumesEnabled = SupportsRemoteAssignmentGainsLocked();
    }
    // Only the two capability fields are filled in; the rest stay as the model's constructor
    // leaves them. The record lives on the stack, so a subscriber must not keep the pointer.
    _intercomConfigurationReceived(&record);
}

// ---- resize and version inspection ------------------------------------------

void IntercomConfiguration::Update(const Kelto::Message::ResizeResponse& response)
{
    // Translated and passed on without touching the copy, so no lock is needed. The model is local
    // and valid only while the event is being raised.
    IntercomSizeModel size;
    size.errorCode = response.GetErrorCode();
    size.ramRequired = response.GetRAMRequired();
    size.ramAvailable = response.GetRAMAvailable();
    size.flashRequired = response.GetFlashRequired();
    size.flashAvailable = response.GetFlashAvailable();
    size.currentPoolSize = response.GetCurrentPoolSize();
    size.newPoolSize = response.GetNewPoolSize();
    size.currentAllocated = response.GetCurrentAllocated();
    size.currentDynamic = response.GetCurrentDynamic();
    size.newDynamic = response.GetNewDynamic();
    _eventGetIntercomSizeParametersReceived(&size);
}

void IntercomConfiguration::Update(const Kelto::Message::ReconfigureIntercomRev3& answer)
{
    // The reconfigure answers of both revisions carry an ordinary resize response, so they reach
    // subscribers through the same event as a plain size query.
    Update(answer.GetResizeResponse());
}

void IntercomConfiguration::Update(const Kelto::Message::ReconfigureIntercomRev4& answer)
{
    Update(answer.GetResizeResponse());
}

void IntercomConfiguration::Update(const Kelto::Message::HalvoVersionInspect& answer)
{
    // Wraps the versions of one frame in a table with a single entry, so that they fit the frame
    // data event. The copy's own frames are not changed.
    Kelto::Model::FrameModel frame(answer.GetFrameIndex());
    for (const auto& entry : answer.GetVersions()) {
        frame.versions.componentVersions[static_cast<Kelto::HalvoDefinitions::Component>(entry.first)] = entry.second;
    }
    Kelto::Model::FrameTableModel table;
    table.frames.push_back(frame);
    _frameDataReceived(&table);
}

void IntercomConfiguration::Update(const Kelto::Message::PortAllocationRequest& answer)
{
    // The mapper shares the copy's lock, so the port table is replaced while no reader holding
    // that lock can see it half updated.
    Guard lock(_mutex);
    _frames.Update(&answer);
}

} // namespace OrvelComm
