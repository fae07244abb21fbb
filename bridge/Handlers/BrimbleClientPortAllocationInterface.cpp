/*
 * Answers reads of the port allocation tables, takes change requests as pending edits on the
 * ports, and applies or clears those edits. A read asks the client for the table view, waits for
 * the data and then builds a table per frame. A change request is checked as a whole before a port
 * is touched, and its answer carries the values taken plus the warnings that moved because of
 * them. The matrix sees nothing until the apply step, which gathers the edits into one change,
 * hands it to the data source and then clears their flags. Halvo and cloud frames use different
 * field masks, and the mask decides what is shown, sent and cleared.
 */
#include "Handlers/BrimbleClientPortAllocationInterface.h"

#include "BrimbleClient.h"
#include "Client.h"
#include "Handlers/BrimbleClientFrameMappingInterface.h"
#include "Handlers/BrimbleUtility.h"
#include "Model/IntercomConfiguration.h"
#include "Utility/PortUtility.h"
#include "comm/PortAllocationChange.h"

#include "messages/ChangeMessages.h"
#include "messages/FrameMappingMessages.h"
#include "model/records/PortModel.h"

#include <Poco/LogStream.h>

#include <algorithm>
#include <set>

namespace OrvelBridge {

using namespace BrimbleMessages;
using ConnectionType = IntercomDefinitions::PortConnectionType;
using Kelto::Model::PortAllocationModel;
using Kelto::Model::PortModel;

namespace {

// The allocation fields a change request may carry, each within what the
// model and the matrix messages hold.
bool InRange(const Data::PortAllocationTablePort& port)
{
    // An unset value passes, since a request may carry only some of the fields. The comparison is
    // made on an int, before narrowing: an allocation index of 300 is refused here, where a cast
    // to eight bits would turn it into 44.
    const auto within = [](const auto& value, int last) {
        const int number = static_cast<int>(value.GetValue());
        return !value.IsSet() || (number >= 0 && number <= last);
    };
    // The port index is not optional, so it is tested directly, and the later casts to uint16_t
    // rely on this test. The two enumerators named here are the upper limits, so a connection type
    // with a larger value is refused until the limit is moved.
    return port.GetPortIndex() >= 0 && port.GetPortIndex() <= 0xFFFF &&
           within(port.GetConnection(), static_cast<int>(ConnectionType::TARN)) &&
           within(port.GetAllocationIndex(), 0xFF) &&
           within(port.GetCloudConnection(), static_cast<int>(IntercomDefinitions::CloudConnectionType::NDI));
}

// Both tables' fields: connection, channel, warning, trunk, cloud connection, reserve.
PortModel AllAllocationMask()
{
    // The Halvo mask is the base and two fields are copied over from the cloud mask by name. A
    // field that only the cloud mask carries has to be copied here as well, or the pending count
    // and the clear would both pass it over.
    PortModel mask = PortUtility::GenerateHalvoPortAllocationTableMask();
    const PortModel cloud = PortUtility::GenerateCloudPortAllocationTableMask();
    mask.portAllocation.cloudConnectionType.Set(cloud.portAllocation.cloudConnectionType);
    mask.portAllocation.reserved.Set(cloud.portAllocation.reserved);
    return mask;
}

} // namespace

BrimbleClientPortAllocationInterface::BrimbleClientPortAllocationInterface(BrimbleClient* client)
    : IBrimbleClientInterface(client), PocoLogger("Orvel.Bridge")
{
}

std::unique_ptr<PortAllocationTableResponse> BrimbleClientPortAllocationInterface::ProcessRequest()
{
    // Null from this method means that there is no table to answer with, either because no
    // configuration exists or because the frame data did not arrive in time.
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        return nullptr;
    }
    // The query has to go out before the models are generated below, because that call waits for
    // the data the query asks for.
    GetBrimbleClient()->ExecuteQuery(BrimbleClient::View::PortAllocationTable);
    const Model::FrameTable& table = config->GetFrameTable();
    const auto record = table.GeneratePortAllocationModels();
    if (!record) {
        GetLogStream().warning() << "  Error: Frame PAT data timeout." << std::endl;
        return nullptr;
    }
    // A record that gives no mapping is replaced by an empty one, so the frames collected below
    // still reach the answer.
    std::unique_ptr<Data::FrameMapping> mapping = BrimbleClientFrameMappingInterface::GenerateBrimbleFrameMapping(record.get());
    if (!mapping)
        mapping = std::make_unique<Data::FrameMapping>();
    std::vector<Data::Frame> frames;
    const uint16_t count = table.GetFrameCount();
    // The counter is wider than the index GetFrame takes. With 300 frames the loop stops after
    // 255, where an eight-bit index would start over at frame 0. Indexes without a frame are
    // passed over.
    for (uint16_t index = 0; index < count && index <= 0xFF; ++index)
        if (const auto frame = table.GetFrame(static_cast<uint8_t>(index)))
            frames.push_back(GenerateBrimbleFrame(*frame));
    mapping->SetFrames(frames);
    return std::make_unique<PortAllocationTableResponse>(*mapping);
}

// Builds one frame of the answer: its type, the connection types it offers and its table of ports.
// Fields that the record leaves unset, such as the type, stay unset in the message too.
Data::Frame BrimbleClientPortAllocationInterface::GenerateBrimbleFrame(const Model::Frame& frame)
{
    Data::Frame shown(frame.GetIndex());
    const Kelto::Model::FrameModel record = frame.GeneratePortAllocationModel();
    shown.SetPortCount(record.portCount.GetValue());
    if (record.frameType.IsSet())
        shown.SetType(static_cast<BrimbleAPI::FrameType>(record.frameType.GetValue()));
    // A frame whose record does not say whether it is a cloud frame gets neither of the two lists
    // of connection types.
    if (record.isCloud.IsSet()) {
        shown.SetIsCloud(record.isCloud.GetValue());
        if (record.isCloud.GetValue()) {
            shown.SetAvailableCloudConnectionTypes(
                {BrimbleAPI::CloudConnectionType::WebRTC, BrimbleAPI::CloudConnectionType::Pelk});
        } else {
            std::vector<BrimbleAPI::ConnectionType> types;
            for (ConnectionType type : GetAvailableConnectionTypes())
                types.push_back(static_cast<BrimbleAPI::ConnectionType>(type));
            shown.SetAvailableConnectionTypes(types);
        }
    }
    // The capabilities decide whether the table is filled. A frame of an unsupported kind is still
    // listed, with an empty table.
    const Model::IntercomCapabilities& capabilities = GetConfig()->GetCapabilities();
    shown.SetPortAllocationTable(GenerateBrimblePortAllocationTable(GetPortModelsInFrame(
        frame, capabilities.IsHalvoPortAllocationTableSupported(), capabilities.IsCloudPortAllocationTableSupported())));
    return shown;
}

// Collects the allocation record of each port in a frame, keyed by port index. One mask, one
// counter and one frame view are made up front and used for the whole frame, so all records of a
// table are built on the same basis. A port that yields no record has no entry in the map.
BrimbleClientPortAllocationInterface::AllocationRecords
BrimbleClientPortAllocationInterface::GetPortModelsInFrame(const Model::Frame& frame, bool halvoTableSupported,
                                                           bool cloudTableSupported)
{
    AllocationRecords records;
    const bool cloud = frame.IsCloudFrame();
    // The kind of frame picks the flag that counts: a cloud frame gives an empty result when only
    // the Halvo table is supported, and the other way round.
    if (!(cloud ? cloudTableSupported : halvoTableSupported))
        return records;
    Model::IntercomConfiguration* config = GetConfig();
    const PortModel mask = cloud ? PortUtility::GenerateCloudPortAllocationTableMask()
                                 : PortUtility::GenerateHalvoPortAllocationTableMask();
    ConnectionCounter counter = GetLimitedConnectionTypeCounter(cloud);
    const Model::PortAllocationFrame view = config->GetPortConfiguration().GeneratePortAllocationFrame(frame);
    const bool tarn = config->GetCapabilities().IsTARNConfig();
    // The end index is exclusive. Counting in 32 bits keeps the loop from wrapping before it gets
    // there, and the index is narrowed only for the lookup.
    for (uint32_t port = frame.GetStartingPortIndex(); port < frame.GetEndingPortIndex(); ++port) {
        const auto index = static_cast<uint16_t>(port);
        if (auto record = config->GetPort(index)->GeneratePortAllocationModel(mask, view, counter, tarn))
            records.emplace(index, record->portAllocation);
    }
    return records;
}

// Chooses the connection types the counter starts with. A Halvo configuration gets four, a TARN
// configuration the same four and four more, and a cloud frame or any other configuration an empty
// counter. Halvo is tested first, so it decides if both tests were to hold.
BrimbleClientPortAllocationInterface::ConnectionCounter
BrimbleClientPortAllocationInterface::GetLimitedConnectionTypeCounter(bool cloudFrame) const
{
    if (cloudFrame)
        return ConnectionCounter();
    const Model::IntercomCapabilities& capabilities = GetConfig()->GetCapabilities();
    if (capabilities.IsHalvoConfig())
        return ConnectionCounter{ConnectionType::Quenza, ConnectionType::TwoWire, ConnectionType::WAN,
                                 ConnectionType::AnalogIO};
    if (capabilities.IsTARNConfig())
        return ConnectionCounter{ConnectionType::Quenza, ConnectionType::TwoWire, ConnectionType::WAN,
                                 ConnectionType::AnalogIO, ConnectionType::PGM, ConnectionType::SA,
                                 ConnectionType::TIE, ConnectionType::TARN};
    return ConnectionCounter();
}

// Lists the connection types a non-cloud frame may offer, in the order the client receives them.
// The list is separate from the counter's: here TwoWire depends on a capability under Halvo, and
// NotMapped is offered under Halvo only. A configuration that is neither Halvo nor TARN offers an
// empty list.
std::vector<ConnectionType> BrimbleClientPortAllocationInterface::GetAvailableConnectionTypes() const
{
    const Model::IntercomCapabilities& capabilities = GetConfig()->GetCapabilities();
    if (capabilities.IsHalvoConfig()) {
        std::vector<ConnectionType> types{ConnectionType::Quenza, ConnectionType::WAN, ConnectionType::AnalogIO};
        if (capabilities.Is2WireSupported())
            types.push_back(ConnectionType::TwoWire);
        types.push_back(ConnectionType::NotMapped);
        return types;
    }
    if (capabilities.IsTARNConfig())
        return {ConnectionType::Quenza, ConnectionType::WAN, ConnectionType::AnalogIO, ConnectionType::TARN,
                ConnectionType::TwoWire, ConnectionType::PGM, ConnectionType::SA, ConnectionType::TIE};
    return {};
}

// The records sit in an ordered map, so the ports of the table come out by ascending index.
std::vector<Data::PortAllocationTablePort>
BrimbleClientPortAllocationInterface::GenerateBrimblePortAllocationTable(const AllocationRecords& records)
{
    std::vector<Data::PortAllocationTablePort> table;
    for (const auto& [index, record] : records)
        table.push_back(GenerateBrimblePortAllocation(index, record));
    return table;
}

// Copies only the fields that are set. The same conversion therefore serves the full tables of a
// read and the sparse answers to a change, where a port may carry nothing but its index and a
// warning.
Data::PortAllocationTablePort BrimbleClientPortAllocationInterface::GenerateBrimblePortAllocation(
    uint16_t portIndex, const PortAllocationModel& record)
{
    Data::PortAllocationTablePort port(portIndex);
    if (record.connectionType.IsSet())
        port.SetConnection(static_cast<BrimbleAPI::ConnectionType>(record.connectionType.GetValue()));
    BrimbleUtility::Set(port, &Data::PortAllocationTablePort::SetAllocationIndex, record.channel);
    if (record.cloudConnectionType.IsSet())
        port.SetCloudConnection(static_cast<BrimbleAPI::CloudConnectionType>(record.cloudConnectionType.GetValue()));
    BrimbleUtility::Set(port, &Data::PortAllocationTablePort::SetReserve, record.reserved);
    if (record.warning.IsSet())
        port.SetWarning(static_cast<BrimbleAPI::PortAllocationEntryWarning>(record.warning.GetValue()));
    return port;
}

// Accepts or refuses the request as a whole: a single bad port is enough to refuse it, and the
// caller has edited nothing by then. The configuration must exist, which the caller tests first.
bool BrimbleClientPortAllocationInterface::ValidateChangeRequest(const Data::FrameMapping& mapping) const
{
    const Model::FrameTable& table = GetConfig()->GetFrameTable();
    for (const auto& frame : mapping.GetFrames()) {
        for (const auto& port : frame.GetPortAllocationTable()) {
            if (!InRange(port))
                return false;
            // The port must lie in the frame it is listed under. If the frame table places port 40
            // in frame 1, a request that lists it under frame 0 is refused. The cast depends on
            // the range test just above.
            const auto holder = table.GetFrameFromPortIndex(static_cast<uint16_t>(port.GetPortIndex()));
            if (!holder || holder->GetIndex() != frame.GetFrameIndex())
                return false;
        }
    }
    return true;
}

std::pair<std::vector<uint8_t>, BrimbleClientPortAllocationInterface::AllocationRecords>
BrimbleClientPortAllocationInterface::GenerateModel(const Data::FrameMapping& mapping)
{
    std::vector<uint8_t> frames;
    AllocationRecords records;
    for (const auto& frame : mapping.GetFrames()) {
        const auto index = static_cast<uint8_t>(frame.GetFrameIndex());
        // A frame listed twice is kept once, at its first place, so it is not worked through a
        // second time.
        if (std::find(frames.begin(), frames.end(), index) == frames.end())
            frames.push_back(index);
        for (const auto& port : frame.GetPortAllocationTable()) {
            const PortAllocationModel record = GenerateModel(port);
            // A port entry without any of these four values is dropped and does not count as an
            // edit. For a port listed twice, emplace keeps the first record and ignores the
            // second.
            if (record.connectionType.IsSet() || record.channel.IsSet() || record.cloudConnectionType.IsSet() ||
                record.reserved.IsSet())
                records.emplace(static_cast<uint16_t>(port.GetPortIndex()), record);
        }
    }
    return {frames, records};
}

// The warning is not copied from the request, because warnings are worked out from the allocations
// and are not something a client sets. The values are narrowed here on the strength of the earlier
// range test.
PortAllocationModel BrimbleClientPortAllocationInterface::GenerateModel(const Data::PortAllocationTablePort& port)
{
    PortAllocationModel record;
    BrimbleUtility::Set(record.connectionType, port.GetConnection());
    BrimbleUtility::Set(record.channel, port.GetAllocationIndex());
    BrimbleUtility::Set(record.cloudConnectionType, port.GetCloudConnection());
    BrimbleUtility::Set(record.reserved, port.GetReserve());
    return record;
}

std::unique_ptr<PortAllocationChangeResponse>
BrimbleClientPortAllocationInterface::ProcessRequest(const PortAllocationChangeRequest& request)
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        return nullptr;
    }
    const Data::FrameMapping& mapping = request.GetFrameMapping();
    // Validation comes before the query and before the first edit, so a refused request leaves the
    // ports as they were.
    if (!ValidateChangeRequest(mapping)) {
        GetLogStream().warning() << "  Error: Invalid PAT change request" << std::endl;
        return nullptr;
    }
    GetBrimbleClient()->ExecuteQuery(BrimbleClient::View::PortAllocationTable);
    Model::FrameTable& table = config->GetFrameTable();
    table.GeneratePortAllocationModels(); // waits for the data; the record is not needed

    const auto [frameIndexes, records] = GenerateModel(mapping);
    const uint16_t portCount = config->GetPortCount();
    const bool tarn = config->GetCapabilities().IsTARNConfig();
    const PortModel halvoMask = PortUtility::GenerateHalvoPortAllocationTableMask();
    std::map<uint16_t, PortAllocationModel> changes;
    for (uint8_t frameIndex : frameIndexes) {
        const auto frame = table.GetFrame(frameIndex);
        // Warnings are compared before and after for non-cloud frames only. A cloud frame just
        // takes its edits.
        const bool recalculate = frame && !frame->IsCloudFrame();
        std::map<uint16_t, PortAllocationModel::HalvoWarning> before;
        if (recalculate)
            for (uint32_t port = frame->GetStartingPortIndex(); port < frame->GetEndingPortIndex(); ++port)
            {
                const Model::Port* held = config->GetPort(static_cast<uint16_t>(port));
                // The lock is held for one port at a time, so the collected warnings are not a
                // snapshot of the whole frame at one instant.
                Model::ModelLockGuard hold(held->GetLock());
                before[static_cast<uint16_t>(port)] = held->GetPortAllocation().GetPortAllocationWarning();
            }
        for (const auto& [index, record] : records) {
            if (index >= portCount)
                continue;
            Model::Port* port = config->GetPort(index);
            PortAllocationModel taken;
            {
                // The inner scope releases the lock as soon as the edit is taken, before the ports
                // are asked for their records again further down.
                Model::ModelLockGuard hold(port->GetLock());
                taken = port->GetPortAllocation().ApplyChanges(record);
            }
            changes.emplace(index, taken);
        }
        if (!recalculate)
            continue;
        // The counter and the view are made after the edits, so that the new warnings reflect the
        // allocations as they now stand. A counter or view from before the edits would describe
        // the old table.
        ConnectionCounter counter = GetLimitedConnectionTypeCounter(false);
        const Model::PortAllocationFrame view = config->GetPortConfiguration().GeneratePortAllocationFrame(*frame);
        for (const auto& [index, warning] : before) {
            const auto record = config->GetPort(index)->GeneratePortAllocationModel(halvoMask, view, counter, tarn);
            // A port that yields no record keeps its former warning and so counts as unchanged.
            const auto now = record ? record->portAllocation.warning.GetValue() : warning;
            // An edit on one port can move the warning of another. If editing port 3 changes the
            // warning of port 7, the subscript below creates an entry for port 7 that holds the
            // warning alone.
            if (now != warning)
                changes[index].warning = now;
        }
    }
    if (changes.empty())
        return nullptr;

    // The changes are regrouped by the frame that holds each port. Both maps are ordered, so
    // frames and ports come out ascending, and a frame without a changed port is left out of the
    // answer.
    std::map<uint8_t, std::vector<Data::PortAllocationTablePort>> byFrame;
    for (const auto& [index, change] : changes)
        if (const auto frame = table.GetFrameFromPortIndex(index))
            byFrame[frame->GetIndex()].push_back(GenerateBrimblePortAllocation(index, change));
    Data::FrameMapping answer;
    std::vector<Data::Frame> frames;
    for (const auto& [index, ports] : byFrame) {
        Data::Frame frame(index);
        frame.SetPortAllocationTable(ports);
        frames.push_back(frame);
    }
    answer.SetFrames(frames);
    return std::make_unique<PortAllocationChangeResponse>(answer);
}

// Works in the order gather, send, clear, count. True means that nothing was left pending, which
// also covers a request of another type and a missing configuration. False means that edits remain
// and a warning was logged.
bool BrimbleClientPortAllocationInterface::ProcessApplyChangesRequest(const ChangeRequest& request)
{
    if (request.GetType() != BrimbleAPI::ChangeType::PortAllocation)
        return true;
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr)
        return true;
    const Model::FrameTable& table = config->GetFrameTable();
    const PortModel halvoMask = PortUtility::GenerateHalvoPortAllocationTableMask();
    const PortModel cloudMask = PortUtility::GenerateCloudPortAllocationTableMask();

    // The frames are kept because they are walked twice: once to find out whether there is an edit
    // at all, and once to gather the table.
    std::vector<Model::Frame> coreFrames;
    const uint16_t coreCount = table.GetNonFENDAFrameCount();
    for (uint16_t index = 0; index < coreCount && index <= 0xFF; ++index)
        if (const auto frame = table.GetFrame(static_cast<uint8_t>(index)); frame && !frame->IsFENDAFrame())
            coreFrames.push_back(*frame);
    bool anyCoreChange = false;
    // The flag is part of the inner condition, so the scan ends at the first edited port and the
    // remaining frames are passed through without looking at their ports.
    for (const auto& frame : coreFrames)
        for (uint32_t port = frame.GetStartingPortIndex(); port < frame.GetEndingPortIndex() && !anyCoreChange; ++port)
            anyCoreChange = config->GetPort(static_cast<uint16_t>(port))->IsChangePresent(halvoMask);

    // What gets sent, and which mask each sent port is cleared with afterwards.
    OrvelComm::PortAllocationChange::Models records;
    // The pointers refer to the two masks declared above. The map must not outlive this call.
    std::map<uint16_t, const PortModel*> sentWith;
    if (anyCoreChange) {
        // The whole table of the core frames: the matrix takes it as one.
        for (const auto& frame : coreFrames) {
            for (uint32_t port = frame.GetStartingPortIndex(); port < frame.GetEndingPortIndex(); ++port) {
                const auto index = static_cast<uint16_t>(port);
                // A port enters both maps or neither, so flags are cleared only for ports whose
                // record is really being sent.
                if (auto record = config->GetPort(index)->GeneratePortModelChanges(halvoMask, true)) {
                    records.emplace(index, std::move(record));
                    sentWith[index] = &halvoMask;
                }
            }
        }
    }
    if (const auto cloudFrame = table.GetFENDAFrame()) {
        for (uint32_t port = cloudFrame->GetStartingPortIndex(); port < cloudFrame->GetEndingPortIndex(); ++port) {
            const auto index = static_cast<uint16_t>(port);
            if (auto record = config->GetPort(index)->GeneratePortModelChanges(cloudMask, false)) {
                // An index already gathered from a core frame keeps its first record. The mask is
                // noted only when the insertion succeeds, so each port is later cleared with the
                // mask its record was made with.
                if (records.emplace(index, std::move(record)).second)
                    sentWith[index] = &cloudMask;
            }
        }
    }

    const std::shared_ptr<Client> source = GetBrimbleClient()->GetDataSource();
    // A missing source counts as not live too, since dynamic_cast of a null pointer gives null.
    // The source is therefore dereferenced only after this test has held.
    const bool live = dynamic_cast<IntercomSessionSource*>(source.get()) != nullptr;
    if (!records.empty()) {
        if (!live) {
            // Only a matrix takes a port allocation; dropping the edits here would lose them unseen.
            GetLogStream().warning() << "  Error: Port allocation changes of " << CountPendingAllocationChanges()
                                     << " ports cannot be applied to this data source; they stay pending."
                                     << std::endl;
            return false;
        }
        // The records are moved into the change and cannot be used from here on, which is why the
        // clearing below goes by the separate map. Flags are cleared when the change is handed
        // over, not when the matrix confirms it.
        source->AddChange(std::make_unique<OrvelComm::PortAllocationChange>(std::move(records)));
        for (const auto& [index, mask] : sentWith)
            config->GetPort(index)->ClearChangeFlags(*mask, false, false);
    }
    // The count uses the combined mask over all ports, so it also finds edits that neither branch
    // gathered, such as a field that the mask of the port's own frame does not include.
    const int left = CountPendingAllocationChanges();
    if (left > 0) {
        GetLogStream().warning() << "  Error: Port allocation changes of " << left
                                 << " ports were not applied (no table of their frame takes them); they stay pending."
                                 << std::endl;
        return false;
    }
    return true;
}

// Goes through all configured ports, whether or not a frame holds them. The configuration must
// exist, which the caller has tested.
int BrimbleClientPortAllocationInterface::CountPendingAllocationChanges()
{
    Model::IntercomConfiguration* config = GetConfig();
    const PortModel mask = AllAllocationMask();
    int pending = 0;
    const uint16_t count = config->GetPortCount();
    for (uint32_t port = 0; port < count; ++port)
        if (config->GetPort(static_cast<uint16_t>(port))->IsChangePresent(mask))
            ++pending;
    return pending;
}

// Unlike a port clear, this does not look at the resources listed in the request: once the type
// matches, the allocation edits of all ports are dropped.
void BrimbleClientPortAllocationInterface::ProcessClearChangesRequest(const ChangeRequest& request)
{
    if (request.GetType() != BrimbleAPI::ChangeType::PortAllocationClear)
        return;
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr)
        return;
    // The mask confines the clearing to the allocation fields, so other pending edits of the same
    // ports stay.
    const PortModel mask = AllAllocationMask();
    const uint16_t count = config->GetPortCount();
    for (uint32_t port = 0; port < count; ++port)
        config->GetPort(static_cast<uint16_t>(port))->ClearChangeFlags(mask, false, false);
}

} // namespace OrvelBridge
