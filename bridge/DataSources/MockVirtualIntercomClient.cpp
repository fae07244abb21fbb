#include "DataSources/MockVirtualIntercomClient.h"

#include "Model/IntercomConfiguration.h"

#include "comm/FrameMappingChange.h"
#include "comm/FunctionChange.h"
#include "comm/IntercomConfigurationChange.h"
#include "comm/IntercomSizeModel.h"
#include "comm/IntercomStructureChange.h"
#include "comm/KeyActivityChange.h"
#include "comm/KeypanelChange.h"
#include "comm/ListChanges.h"
#include "comm/PortAllocationChange.h"
#include "comm/PortChange.h"
#include "comm/QueryDataSet.h"
#include "comm/SessionModel.h"
#include "core/CapabilityUtility.h"
#include "model/records/FunctionListModel.h"
#include "model/records/IntercomCapabilitiesModel.h"
#include "model/records/KeypanelModels.h"
#include "model/records/ListModels.h"
#include "model/records/PortModel.h"

#include <boost/asio/ip/address_v4.hpp>
#include <boost/core/demangle.hpp>

#include <Poco/LogStream.h>

#include <algorithm>
#include <typeinfo>

namespace OrvelBridge {

using Kelto::Model::FrameModel;
using Kelto::Model::FrameTableModel;
using Kelto::Model::RedundantFrameModel;
using RedundancyMode = Kelto::Model::FrameTableModel::RedundancyMode;

namespace {

// The change's class name, for the log line of a discarded change.
std::string Identify(const OrvelComm::Change& change)
{
    const std::string name = boost::core::demangle(typeid(change).name());
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// A MAC text whose groups may have one hex digit ("...:55:a" is 0a): the
// simulated frames use such texts and the strict parser would refuse them.
Kelto::MACAddress LenientMac(const std::string& text)
{
    std::string padded;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(':', start);
        if (end == std::string::npos)
            end = text.size();
        std::string group = text.substr(start, end - start);
        if (group.size() == 1)
            group.insert(0, "0");
        padded += (padded.empty() ? "" : ":") + group;
        start = end + 1;
    }
    return Kelto::MACAddress(padded);
}

uint32_t Address(const std::string& dotted)
{
    return boost::asio::ip::make_address_v4(dotted).to_uint();
}

// Hands every record of a list change to the live root, as a matrix's read-back would.
template <typename Change, typename Model, typename Receive>
bool EchoList(const OrvelComm::Change& change, Receive receive)
{
    const auto* lists = dynamic_cast<const Change*>(&change);
    if (lists == nullptr)
        return false;
    for (const auto& [index, record] : lists->GetModels()) {
        if (!record)
            continue;
        Model copy = *record;
        receive(index, &copy);
    }
    return true;
}

} // namespace

MockVirtualIntercomClient::MockVirtualIntercomClient() : IntercomClient(boost::asio::ip::address_v4::loopback())
{
    _configuration.frameTable.frameID = 0;
    _configuration.useInputAlphas = false;
    // The active talk and listen colours: none chosen.
    _configuration.activeTalkColor = 0xFFFFFFFFu;
    _configuration.activeListenColor = 0xFFFFFFFFu;
    // Every answer of a simulation is given at once, on the asking thread:
    // data not there now never comes, so no wait may hold the worker.
    GetLiveConfig().GetLock()->SetDataArrivesLater(false);
}

MockVirtualIntercomClient::~MockVirtualIntercomClient() = default;

void MockVirtualIntercomClient::EnableInputAlphas()
{
    _configuration.useInputAlphas = true;
}

void MockVirtualIntercomClient::EnableTrunking()
{
    _matrixCount = 2;
}

void MockVirtualIntercomClient::SetFrameIndex(uint8_t index)
{
    _configuration.frameTable.frameID = index;
}

void MockVirtualIntercomClient::EnableCapabilities(const std::vector<Kelto::Capability>& capabilities)
{
    Kelto::Model::IntercomCapabilitiesModel model;
    model.capabilities[Kelto::Capability::DEVICE_DOWNLOAD] = true;
    // What this system requires of every intercom: a matrix without it is
    // refused at connection, and a file saved without it is refused on open
    // and merge.
    for (const auto& [capability, requirement] : Kelto::CapabilityUtility::GetCapabilityRequirementMap())
        if (requirement == Kelto::Model::CapabilityCheckResultItem::required)
            model.capabilities[capability] = true;
    for (Kelto::Capability capability : capabilities)
        model.capabilities[capability] = true;
    GetLiveConfig().OnCapabilitiesReceived(&model);
}

void MockVirtualIntercomClient::Start()
{
    {
        std::lock_guard<std::recursive_mutex> lock(_answerMutex);
        Populate();
    }
    // Without the lock: the client that hears the state may ask for more.
    OrvelComm::SessionModel session;
    session.Connection = ConnectionState::Connected;
    session.Authorization = AuthorizationState::Complete;
    OnSessionStateChanged(session);
}

void MockVirtualIntercomClient::Stop()
{
    IntercomClient::RemoveAllSubscriptions();
    IntercomClient::Stop();
}

void MockVirtualIntercomClient::Populate()
{
    PopulateStructuralConfigModel();
    PopulateCapabilities();
    Kelto::Model::IntercomConfigurationModel record = _configuration;
    GetLiveConfig().OnConfigurationReceived(&record);

    PopulateMatrixes();
    PopulateMatrixFunctionListColors();
    PopulateSPCLColors();
    PopulateFunctionLists();
    PopulatePortFunctionLists();
    PopulatePorts();
    PopulateInputAlphas();
    PopulateTrunkFunctionAlphas();
    PopulateSetupPages();
    PopulateKeypanels();
    PopulateKeyActivity();
    PopulatePartyLines();
    PopulateSpecialLists();
    PopulateIFBs();
    PopulateIFBSpecialLists();
    PopulateAssignmentGroups();
}

// ---- Local answers -------------------------------------------------------------

void MockVirtualIntercomClient::ExecuteQuery(const OrvelComm::QueryDataSet& set)
{
    if (set.GetView() == OrvelComm::QueryDataSet::View::AllFileParameters) {
        GetLiveConfig().SetFileParametersDataReady();
        return;
    }
    if (set.GetView() != OrvelComm::QueryDataSet::View::FrameMapping)
        return;
    FrameTableModel answer;
    {
        std::lock_guard<std::recursive_mutex> lock(_answerMutex);
        answer.frameID = _configuration.frameTable.frameID.GetValue();
        answer.redundancy = _configuration.frameTable.redundancy.GetValue();
    }
    GetLiveConfig().OnFrameDataReceived(&answer);
}

void MockVirtualIntercomClient::AddChange(std::unique_ptr<OrvelComm::Change>&& change)
{
    const std::unique_ptr<OrvelComm::Change> held = std::move(change);
    if (!held)
        return;
    std::lock_guard<std::recursive_mutex> lock(_answerMutex);
    if (const auto* structure = dynamic_cast<const OrvelComm::IntercomStructureChange*>(held.get())) {
        // A sizing test is answered alone; an applied structure is answered
        // as well, but the simulated structure stays as it is.
        if (structure->GetOperation() == OrvelComm::IntercomStructureChange::Operation::Apply)
            Discard(SetupChange::IntercomConfiguration);
        OrvelComm::IntercomSizeModel size;
        size.errorCode = 0;
        size.ramRequired = 1000;
        size.ramAvailable = 10000;
        size.flashRequired = 2000;
        size.flashAvailable = 12000;
        size.currentPoolSize = 500;
        size.newPoolSize = 600;
        size.currentAllocated = 250;
        size.currentDynamic = 50;
        size.newDynamic = 60;
        GetLiveConfig().OnIntercomSizeParametersReceived(&size);
        return;
    }
    if (const auto* mapping = dynamic_cast<const OrvelComm::FrameMappingChange*>(held.get())) {
        if (mapping->GetOperation() == OrvelComm::FrameMappingChange::Operation::Apply)
            Discard(SetupChange::FrameMapping);
        FrameTableModel answer;
        answer.setResult = static_cast<IntercomDefinitions::FrameTableSetResultCode>(0);
        GetLiveConfig().OnFrameDataReceived(&answer);
        return;
    }
    if (const auto* activity = dynamic_cast<const OrvelComm::KeyActivityChange*>(held.get())) {
        Property<bool> talk(false);
        Property<bool> listen(false);
        if (activity->GetDirection() == OrvelComm::KeyActivityChange::Direction::Talk)
            talk = activity->GetState();
        else
            listen = activity->GetState();
        GetLiveConfig().OnKeyActivityDataReceived(activity->GetPortIndex(), activity->GetKeypanelIndex(),
                                                  activity->GetKeyIndex(), talk, listen);
        return;
    }
    if (EchoApplied(*held))
        return;
    if (dynamic_cast<const OrvelComm::IntercomConfigurationChange*>(held.get()) != nullptr)
        Discard(SetupChange::IntercomName);
    else if (dynamic_cast<const OrvelComm::PortAllocationChange*>(held.get()) != nullptr)
        Discard(SetupChange::PortAllocation);
    GetLogStream().debug() << "MockVirtualIntercomClient::AddChange: simulated intercom discards "
                           << Identify(*held) << std::endl;
}

void MockVirtualIntercomClient::Discard(SetupChange kind)
{
    if (std::find(_discarded.begin(), _discarded.end(), kind) == _discarded.end())
        _discarded.push_back(kind);
}

void MockVirtualIntercomClient::ApplyChanges()
{
    std::lock_guard<std::recursive_mutex> lock(_answerMutex);
    _lastDiscarded = std::move(_discarded);
    _discarded.clear();
}

std::vector<Client::SetupChange> MockVirtualIntercomClient::GetLastApplyDiscarded() const
{
    std::lock_guard<std::recursive_mutex> lock(_answerMutex);
    return _lastDiscarded;
}

std::string MockVirtualIntercomClient::WhatLastApplyDidNotKeep() const
{
    const std::vector<SetupChange> kinds = GetLastApplyDiscarded();
    if (kinds.empty())
        return std::string();
    std::string named;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (i > 0)
            named += i + 1 == kinds.size() ? " or " : ", ";
        switch (kinds[i]) {
        case SetupChange::IntercomConfiguration: named += "intercom configuration"; break;
        case SetupChange::IntercomName: named += "intercom name"; break;
        case SetupChange::PortAllocation: named += "port allocation"; break;
        case SetupChange::FrameMapping: named += "frame mapping"; break;
        }
    }
    return "the simulated intercom keeps no " + named + "; its own values are shown again";
}

bool MockVirtualIntercomClient::EchoApplied(const OrvelComm::Change& change)
{
    // An applied edit drops the connection's pending copy, so the live root
    // must take the new values or every later read answers the old ones.
    Model::IntercomConfiguration& live = GetLiveConfig();
    if (const auto* port = dynamic_cast<const OrvelComm::PortChange*>(&change)) {
        const uint16_t index = port->GetFunctionIndex();
        Kelto::Model::PortModel record(index);
        if (const Kelto::Model::PortModel* edited = port->GetPortModel())
            record = *edited;
        record.keypanels.clear();
        record.pages.clear();
        for (const auto& page : port->GetPageModels())
            if (page)
                record.pages.emplace(page->GetPageIndex(), *page);
        live.OnPortModelDataReceived(index, &record);
        return true;
    }
    if (const auto* keypanels = dynamic_cast<const OrvelComm::KeypanelChange*>(&change)) {
        for (const auto& [port, panels] : keypanels->GetModels())
            for (std::size_t position = 0; position < panels.size() && position <= 0xFF; ++position)
                if (panels[position])
                    live.OnKeypanelModelDataReceived(port, static_cast<uint8_t>(position), panels[position].get());
        return true;
    }
    if (const auto* functions = dynamic_cast<const OrvelComm::FunctionChange*>(&change)) {
        // Edits reach the intercom's own matrix only.
        if (const Kelto::Model::FunctionListModel* list = functions->GetModel())
            for (const auto& entry : list->GetFunctions()) {
                // The intercom's own name: kept by no apply path.
                if (entry.second.GetFunctionType() == IntercomDefinitions::FunctionType::MatrixName &&
                    entry.first == 0) {
                    Discard(SetupChange::IntercomName);
                    continue;
                }
                Kelto::Model::FunctionModel copy = entry.second;
                live.OnFunctionDataReceived(0, &copy);
            }
        return true;
    }
    using namespace Kelto::Model;
    return EchoList<OrvelComm::PartyLineChange, PartyLineModel>(
               change, [&](uint16_t i, PartyLineModel* r) { live.OnPartyLineModelDataReceived(i, r); }) ||
           EchoList<OrvelComm::IFBChange, IFBModel>(
               change, [&](uint16_t i, IFBModel* r) { live.OnIFBModelDataReceived(i, r); }) ||
           EchoList<OrvelComm::SpecialListChange, SpecialListModel>(
               change, [&](uint16_t i, SpecialListModel* r) { live.OnSpecialListModelDataReceived(i, r); }) ||
           EchoList<OrvelComm::IFBSpecialListChange, IFBSpecialListModel>(
               change, [&](uint16_t i, IFBSpecialListModel* r) { live.OnIFBSpecialListModelDataReceived(i, r); }) ||
           EchoList<OrvelComm::AssignmentGroupChange, AssignmentGroupModel>(
               change, [&](uint16_t i, AssignmentGroupModel* r) { live.OnAssignmentGroupModelDataReceived(i, r); });
}

// ---- Structure -------------------------------------------------------------------

void MockVirtualIntercomClient::SetStructure(const Identity& identity, Kelto::KeltoProtocol::DeviceCode device,
                                             RedundancyMode redundancy)
{
    _configuration.connectionName = identity.intercomName;
    for (auto size : {IntercomDefinitions::AlphaSize::Four, IntercomDefinitions::AlphaSize::Six,
                      IntercomDefinitions::AlphaSize::Eight, IntercomDefinitions::AlphaSize::EightWide})
        _configuration.intercomNames[size] = identity.alphaText;
    _configuration.deviceType = device;
    _configuration.frameTable.redundancy = redundancy;
    _configuration.frameTable.frames.clear();
    _configuration.frameTable.redundantFrames.clear();
    // Per-port limits that drive the keypanel, key-activity and key steps.
    _configuration.panelsPerPort = 4;
    _configuration.setupPagesPerPort = 4;
    _configuration.keysPerPort = 16;
    _configuration.talkLevels = 2;
    _configuration.listenLevels = 1;
    // The IFB priority range a matrix reports; the size wizard offers its maximum.
    _configuration.ifbPriorityMinimum = 1;
    _configuration.ifbPriorityMaximum = 8;
    // The rest of the record: small fixed values.
    _configuration.autoDialCount = 0;
    _configuration.digitalInputCount = 0;
    _configuration.uplStatementCount = 0;
    _configuration.dimCount = 0;
    _configuration.enableUnicodeAlphas = true;
    _configuration.defaultAlphaSize = IntercomDefinitions::AlphaSize::Eight;
}

void MockVirtualIntercomClient::SetResourceCounts(uint16_t partyLines, uint16_t specialLists, uint16_t ifbs,
                                                  uint16_t ifbSpecialLists, uint16_t relays, uint16_t isos,
                                                  uint16_t assignmentGroups, uint16_t uplResources)
{
    _configuration.partyLineCount = partyLines;
    _configuration.specialListCount = specialLists;
    _configuration.ifbCount = ifbs;
    _configuration.ifbSpecialListCount = ifbSpecialLists;
    _configuration.relayCount = relays;
    _configuration.isoCount = isos;
    _configuration.assignmentGroupCount = assignmentGroups;
    _configuration.uplResourceCount = uplResources;
}

void MockVirtualIntercomClient::AddSingleFrame(IntercomDefinitions::FrameType type, bool cloud, uint16_t slots,
                                               bool redundantOption)
{
    FrameModel frame(0);
    frame.ipAddress = Address("127.0.0.1");
    frame.mac = LenientMac("12:34:56:78:90:ab");
    frame.portCount = 64;
    frame.frameType = type;
    frame.isCloud = cloud;
    frame.connected = true;
    frame.slots = slots;
    _configuration.frameTable.frames.push_back(frame);

    RedundantFrameModel redundant(0);
    redundant.ipAddress = Address("127.0.0.100");
    redundant.mac = LenientMac("11:22:33:44:55:66");
    redundant.guardBitmap = 18;
    redundant.connected = redundantOption;
    _configuration.frameTable.redundantFrames.push_back(redundant);
}

void MockVirtualIntercomClient::FinishFrames()
{
    uint16_t ports = 0;
    for (const FrameModel& frame : _configuration.frameTable.frames)
        ports = static_cast<uint16_t>(ports + frame.portCount.GetValue());
    _configuration.portCount = ports;
    _configuration.frameTable.frameCount = static_cast<uint16_t>(_configuration.frameTable.frames.size());
}

void MockVirtualIntercomClient::PopulateStructuralConfigModel()
{
    const bool single = _frameConfiguration == FrameConfiguration::SingleFrame;
    const bool hybrid = _frameConfiguration == FrameConfiguration::HybridNineFrames;
    SetStructure({"MockIntercom-SampleData", "MOCK"},
                 hybrid ? Kelto::KeltoProtocol::DEVICE_HALVO_SKARN : Kelto::KeltoProtocol::DEVICE_SKARN,
                 hybrid ? RedundancyMode::Intelligent : RedundancyMode::OneToOne);
    SetResourceCounts(10, 11, 12, 13, 16, 15, 14, 18);

    if (single) {
        AddSingleFrame(IntercomDefinitions::FrameType::Default, false, 128, true);
        FinishFrames();
        return;
    }
    const int frames = hybrid ? 9 : 8;
    for (int i = 0; i < frames; ++i) {
        // Record indexes count from 0; address and MAC texts number frames
        // from 1, so that no frame gets the network address 127.0.0.0.
        const std::string number = std::to_string(i + 1);
        FrameModel frame(static_cast<uint8_t>(i));
        frame.ipAddress = Address("127.0.0." + number);
        frame.mac = LenientMac("12:34:56:78:90:b" + number);
        frame.portCount = 8;
        frame.frameType = IntercomDefinitions::FrameType::Default;
        frame.isCloud = hybrid && i == frames - 1;
        frame.connected = true;
        frame.slots = 128;
        _configuration.frameTable.frames.push_back(frame);

        RedundantFrameModel redundant(static_cast<uint8_t>(i));
        redundant.ipAddress = Address("1.2.3." + std::to_string(100 + i + 1));
        // Eight frames: the one text as given, its last group read as 0a.
        redundant.mac = LenientMac(hybrid ? "11:22:33:44:55:a" + number : "11:22:33:44:55:a");
        redundant.guardBitmap = static_cast<uint8_t>(i);
        redundant.connected = true;
        _configuration.frameTable.redundantFrames.push_back(redundant);
    }
    FinishFrames();
}

void MockVirtualIntercomClient::PopulateCapabilities()
{
    using C = Kelto::Capability;
    std::vector<C> capabilities = {
        C::MF_AUTON, C::SKARN_INTERCOM, C::UNICODE_ALPHAS, C::TRUNK_ENHANCEMENTS, C::MIREL_6,
        C::LATCH_DISABLE_PER_KA, C::ENHANCED_DESCS, C::SYSTEM_COLORS, C::KEYPANEL_TYPES, C::KEYPANEL_COLORS,
        C::BRASK_DIALOUT_RESTRICT, C::MIRRORING, C::PRIORITY_CALL_VOL, C::PL_TALLIES, C::AUTO_TABLE,
        C::IFB_TK_TALLY, C::IFBSL_TK_TALLY, C::REDUND, C::HALVO_BEHIND_NAT, C::PORT_ALLOCATION, C::_2WIRE_CFG};
    if (_frameConfiguration == FrameConfiguration::SingleFrame)
        capabilities.push_back(C::TARN_INTERCOM);
    if (_frameConfiguration == FrameConfiguration::HybridNineFrames) {
        capabilities.push_back(C::PORT_ALLOC_CLOUD);
        capabilities.push_back(C::RESERVE_PORTS);
    }
    if (_matrixCount > 1)
        capabilities.push_back(C::TRUNK_INSPECT);
    EnableCapabilities(capabilities);
}

} // namespace OrvelBridge
