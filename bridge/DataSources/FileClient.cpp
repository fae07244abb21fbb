#include "DataSources/FileClient.h"

#include "DataSources/ConfigurationFile.h"
#include "Model/IntercomConfiguration.h"
#include "Model/RecordFields.h"
#include "comm/FrameMappingChange.h"
#include "comm/FunctionChange.h"
#include "comm/IntercomConfigurationChange.h"
#include "comm/IntercomStructureChange.h"
#include "comm/KeyActivityChange.h"
#include "comm/KeypanelChange.h"
#include "comm/ListChanges.h"
#include "comm/PortAllocationChange.h"
#include "comm/PortChange.h"
#include "model/records/IntercomModel.h"

#include <Poco/LogStream.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <typeinfo>

namespace OrvelBridge {

using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using Kelto::Model::IntercomModel;

namespace {

constexpr AlphaSize kNameSizes[] = {AlphaSize::Four, AlphaSize::Six, AlphaSize::Eight, AlphaSize::EightWide};

template <typename Change>
const Change* As(const OrvelComm::Change& change)
{
    return dynamic_cast<const Change*>(&change);
}

// The record merges below refuse sub-entries their target lacks; an edit of
// an entry the file did not carry yet adds it instead.
void Prepare(Kelto::Model::PortModel& target, const Kelto::Model::PortModel& change)
{
    for (const auto& keypanel : change.keypanels)
        target.keypanels.try_emplace(keypanel.first);
    for (const auto& page : change.pages) {
        Kelto::Model::PageModel& held = target.GetOrCreatePage(page.first);
        for (const auto& key : page.second.GetKeys())
            held.GetOrCreate(key.first);
    }
}

void Prepare(Kelto::Model::PartyLineModel& target, const Kelto::Model::PartyLineModel& change)
{
    for (const auto& entry : change.GetPortEntries())
        target.GetPortEntry(entry.first);
}

void Prepare(Kelto::Model::SpecialListModel& target, const Kelto::Model::SpecialListModel& change)
{
    for (const auto& entry : change.GetPortParticipationList())
        target.GetPortParticipationList().try_emplace(entry.first, false);
    for (const auto& entry : change.GetGenericFunctions())
        target.GetGenericFunctions().try_emplace(entry.first, entry.second);
}

void Prepare(Kelto::Model::IFBSpecialListModel& target, const Kelto::Model::IFBSpecialListModel& change)
{
    for (const auto& entry : change.GetIFBParticipationList())
        target.GetIFBParticipationList().try_emplace(entry.first, false);
}

template <typename Record>
void Prepare(Record&, const Record&)
{
}

Property<Kelto::Model::GainMap> MergedGains(Property<Kelto::Model::GainMap> held,
                                            const Property<Kelto::Model::GainMap>& change)
{
    if (!change.IsSet())
        return held;
    for (const auto [index, gain] : change.GetReference())
        held.GetReference().insert_or_assign(index, gain);
    held.SetIsSet();
    return held;
}

template <typename Record>
void MergeEntry(std::map<uint16_t, Record>& entries, uint16_t index, const Record& change)
{
    Record& target = entries.try_emplace(index, Record(index)).first->second;
    Prepare(target, change);
    target.Update(change);
}

template <typename Record>
void MergeEach(std::map<uint16_t, Record>& entries, const std::map<uint16_t, std::unique_ptr<Record>>& changes)
{
    for (const auto& entry : changes)
        if (entry.second)
            MergeEntry(entries, entry.first, *entry.second);
}

void MergeFunctions(IntercomModel& file, const Kelto::Model::FunctionListModel& change)
{
    auto& list = file.GetOrCreateMatrix(0).GetOrCreateFunctionList(change.GetFunctionType());
    for (const auto& entry : change.GetFunctions()) {
        auto inserted = list.SetFunction(entry.first, entry.second);
        if (!inserted.second)
            inserted.first->second.Update(entry.second);
    }
    list.GetBackgroundColor().Set(change.GetBackgroundColor());
    list.GetTextColor().Set(change.GetTextColor());
    // The file keeps the intercom's name in its configuration record.
    const auto name = change.GetFunctions().find(0);
    if (change.GetFunctionType() == FunctionType::MatrixName && name != change.GetFunctions().end())
        for (const AlphaSize size : kNameSizes)
            if (name->second.GetAlpha(size).IsSet())
                file.configuration.intercomNames[size] = name->second.GetAlpha(size).GetValue();
}

void MergeNames(IntercomModel& file, const std::map<AlphaSize, std::string>& names)
{
    auto& list = file.GetOrCreateMatrix(0).GetOrCreateFunctionList(FunctionType::MatrixName);
    auto& function = list.SetFunction(0, Kelto::Model::FunctionModel(FunctionType::MatrixName, 0)).first->second;
    for (const auto& entry : names) {
        file.configuration.intercomNames[entry.first] = entry.second;
        if (auto* alpha = function.FindAlpha(entry.first))
            *alpha = entry.second;
    }
}

void MergeFrame(Kelto::Model::FrameModel& target, const Kelto::Model::FrameModel& change)
{
    target.mac.Set(change.mac);
    target.ipAddress.Set(change.ipAddress);
    target.portCount.Set(change.portCount);
    target.frameType.Set(change.frameType);
    target.isCloud.Set(change.isCloud);
    target.base16.Set(change.base16);
    target.slots.Set(change.slots);
    target.license.Update(change.license);
}

// The frame record of that index in a list of frames (const or not).
template <typename Frames>
auto FindFrame(Frames& frames, uint32_t index) -> decltype(&frames.front())
{
    for (auto& frame : frames)
        if (frame.GetIndex() == index)
            return &frame;
    return nullptr;
}

// The frames the file counts after a change. A request names only the frames
// it edits (an address, a new size), and its own frame count is the number of
// frames it names, not the intercom's: taken as it stands, the file would
// write only those and lose the rest. A frame given ports past the count
// extends it; trailing frames whose ports the change takes away leave it.
uint16_t CountedFrames(const Kelto::Model::FrameTableModel& held, const Kelto::Model::FrameTableModel& change)
{
    uint32_t count = held.frameCount.GetValue();
    for (const auto& frame : change.frames)
        if (frame.portCount.IsSet() && frame.portCount.GetValue() > 0)
            count = std::max<uint32_t>(count, frame.GetIndex() + 1u);
    while (count > 0) {
        const auto* last = FindFrame(change.frames, count - 1);
        const auto* before = FindFrame(held.frames, count - 1);
        const bool emptied = last != nullptr && last->portCount.IsSet() && last->portCount.GetValue() == 0 &&
                             before != nullptr && before->portCount.GetValue() > 0;
        if (!emptied)
            break;
        --count;
    }
    return static_cast<uint16_t>(count);
}

void MergeFrameTable(Kelto::Model::FrameTableModel& target, const Kelto::Model::FrameTableModel& change)
{
    if (change.frameCount.IsSet() || !change.frames.empty())
        target.frameCount = CountedFrames(target, change);
    target.frameID.Set(change.frameID);
    target.redundancy.Set(change.redundancy);
    target.redundancyFailover.Set(change.redundancyFailover);
    target.isBehindNat.Set(change.isBehindNat);
    for (const auto& frame : change.frames) {
        if (auto* held = FindFrame(target.frames, frame.GetIndex()))
            MergeFrame(*held, frame);
        else
            target.frames.push_back(frame);
    }
    // The file holds one record per counted frame, written in index order.
    for (uint32_t index = 0; index < target.frameCount.GetValue(); ++index)
        if (FindFrame(target.frames, index) == nullptr)
            target.frames.emplace_back(static_cast<uint8_t>(index));
    std::stable_sort(target.frames.begin(), target.frames.end(),
                     [](const auto& a, const auto& b) { return a.GetIndex() < b.GetIndex(); });
    if (!change.redundantFrames.empty())
        target.redundantFrames = change.redundantFrames;
}

uint32_t FramePorts(const Kelto::Model::FrameTableModel& table)
{
    uint32_t total = 0;
    for (const auto& frame : table.frames)
        total += frame.portCount.GetValue();
    return total;
}

// The frames' port counts make the intercom's: a file written with the old
// count would keep the old block layout and drop or invent ports.
void MergeFramesAndPortCount(IntercomModel& file, const Kelto::Model::FrameTableModel& change, bool countGiven)
{
    auto& configuration = file.configuration;
    const uint32_t before = FramePorts(configuration.frameTable);
    MergeFrameTable(configuration.frameTable, change);
    const uint32_t after = FramePorts(configuration.frameTable);
    if (countGiven || after == before)
        return;
    const uint16_t previous = configuration.portCount.GetValue();
    const int64_t count = static_cast<int64_t>(previous) + after - before;
    configuration.portCount = static_cast<uint16_t>(std::clamp<int64_t>(count, 0, 0xFFFF));
    // New ports start as a matrix's do: a record and an (empty) name each,
    // so that the saved file reads back as it was written.
    auto& lists = file.GetOrCreateMatrix(0).functionLists;
    for (uint32_t value = previous; value < configuration.portCount.GetValue(); ++value) {
        const auto index = static_cast<uint16_t>(value);
        file.ports.try_emplace(index, Kelto::Model::PortModel(index));
        for (const FunctionType type : {FunctionType::Port, FunctionType::InputAlpha}) {
            const auto list = lists.find(type);
            if (list != lists.end())
                list->second.SetFunction(index, Kelto::Model::FunctionModel(type, index));
        }
    }
}

void MergeStructure(IntercomModel& file, const Kelto::Model::IntercomConfigurationModel& change)
{
    Model::RecordFields::Receive(file.configuration, change);
    if (change.frameTable.IsAnyStructuralParameterSet() || Model::RecordFields::Count(change.frameTable) > 0)
        MergeFramesAndPortCount(file, change.frameTable, change.portCount.IsSet());
}

void MergeAllocation(IntercomModel& file, uint16_t index, const Kelto::Model::PortModel& change)
{
    auto& port = file.ports.try_emplace(index, Kelto::Model::PortModel(index)).first->second;
    auto& held = port.portAllocation;
    const auto& set = change.portAllocation;
    held.connectionType.Set(set.connectionType);
    held.channel.Set(set.channel);
    held.cloudConnectionType.Set(set.cloudConnectionType);
    held.reserved.Set(set.reserved);
    port.isTrunk.Set(change.isTrunk);
}

bool NamesAnAddress(const Kelto::Model::FrameTableModel& table)
{
    const auto addressed = [](const Kelto::Model::FrameModelBase& frame) {
        return (frame.ipAddress.IsSet() && frame.ipAddress.GetValue() != 0) ||
               (frame.mac.IsSet() && frame.mac.GetValue() != Kelto::MACAddress());
    };
    return std::any_of(table.frames.begin(), table.frames.end(), addressed) ||
           std::any_of(table.redundantFrames.begin(), table.redundantFrames.end(), addressed);
}

// The format keeps no redundancy settings and no redundant frames: a value a
// reopened file would not bring back.
bool NamesRedundancy(const Kelto::Model::FrameTableModel& table)
{
    using Table = Kelto::Model::FrameTableModel;
    const auto guards = [](const Kelto::Model::RedundantFrameModel& frame) {
        return frame.guardBitmap.IsSet() && frame.guardBitmap.GetValue() != 0;
    };
    return (table.redundancy.IsSet() && table.redundancy.GetValue() != Table::RedundancyMode::None) ||
           (table.redundancyFailover.IsSet() &&
            table.redundancyFailover.GetValue() != Table::RedundancyFailoverMode::Manual) ||
           (table.isBehindNat.IsSet() && table.isBehindNat.GetValue()) ||
           std::any_of(table.redundantFrames.begin(), table.redundantFrames.end(), guards);
}

// Whether the file, as its capabilities make it, writes a block at all.
bool Carries(const Kelto::File::ConfigurationFileData& data, Kelto::File::ConfigurationFileBlockIdentifier block)
{
    for (const auto& written : data.BuildWriteList())
        if (written.identifier == block)
            return true;
    return false;
}

bool CarriesIntercomName(const Kelto::File::ConfigurationFileData& data)
{
    return Carries(data, Kelto::File::ConfigurationFileBlockIdentifier::IntercomName);
}

// IFB special lists and assignment groups have their names written beside
// their records: a file that holds none of the records (saved from a source
// without the capability) writes no names, and a rename would be lost.
const char* NamesNotCarried(const Kelto::File::ConfigurationFileData& data, const Kelto::Model::FunctionListModel& change)
{
    using Block = Kelto::File::ConfigurationFileBlockIdentifier;
    const auto renames = std::any_of(change.GetFunctions().begin(), change.GetFunctions().end(), [](const auto& entry) {
        return std::any_of(std::begin(kNameSizes), std::end(kNameSizes),
                           [&](AlphaSize size) { return entry.second.GetAlpha(size).IsSet(); });
    });
    if (!renames)
        return nullptr;
    if (change.GetFunctionType() == FunctionType::IFBSL && !Carries(data, Block::IFBSpecialListAlphas))
        return "IFB special list names";
    if (change.GetFunctionType() == FunctionType::AssignmentGroup && !Carries(data, Block::AssignmentGroupAlphas))
        return "assignment group names";
    return nullptr;
}

} // namespace

FileClient::FileClient(std::unique_ptr<ConfigurationFile> file) : _file(std::move(file))
{
    std::random_device seed;
    std::mt19937 generator(seed());
    SetClientID(static_cast<int>(generator()));
    GetLiveConfig().SetConfigurationSource(Model::IntercomConfigurationSource::File);
    // A file holds what it holds from the start: nothing to wait for.
    GetLiveConfig().GetLock()->SetDataArrivesLater(false);
}

FileClient::~FileClient() = default;

void FileClient::AddChange(std::unique_ptr<OrvelComm::Change>&& change)
{
    if (change)
        _changes.push_back(std::move(change));
}

bool FileClient::WriteChange(Kelto::File::ConfigurationFileData& data, const OrvelComm::Change& change,
                             std::string& kind)
{
    IntercomModel& file = data.GetConfiguration();
    if (const auto* functions = As<OrvelComm::FunctionChange>(change)) {
        const Kelto::Model::FunctionListModel* list = functions->GetModel();
        if (list == nullptr)
            return true;
        MergeFunctions(file, *list);
        if (list->GetFunctionType() == FunctionType::MatrixName && !CarriesIntercomName(data)) {
            kind = "intercom name";
            return false;
        }
        if (const char* names = NamesNotCarried(data, *list)) {
            kind = names;
            return false;
        }
        return true;
    }
    if (const auto* port = As<OrvelComm::PortChange>(change)) {
        const uint16_t index = port->GetFunctionIndex();
        auto& held = file.ports.try_emplace(index, Kelto::Model::PortModel(index)).first->second;
        if (const Kelto::Model::PortModel* record = port->GetPortModel()) {
            Prepare(held, *record);
            // The record merge replaces a gain table whole, but an edit
            // carries only the gains it changes: they go over the held ones.
            const auto crosspoints = held.crosspointGains;
            const auto partyLines = held.partyLineGains;
            held.Update(*record);
            held.crosspointGains = MergedGains(crosspoints, record->crosspointGains);
            held.partyLineGains = MergedGains(partyLines, record->partyLineGains);
            // Not part of the record merge, but edited with the port.
            held.voxEnable.Set(record->voxEnable);
            held.voxThreshold.Set(record->voxThreshold);
            held.voxHoldTime.Set(record->voxHoldTime);
        }
        for (const auto& page : port->GetPageModels()) {
            if (!page)
                continue;
            Kelto::Model::PageModel& target = held.GetOrCreatePage(page->GetPageIndex());
            for (const auto& key : page->GetKeys())
                target.GetOrCreate(key.first);
            target.Update(*page);
        }
        return true;
    }
    if (const auto* keypanels = As<OrvelComm::KeypanelChange>(change)) {
        for (const auto& entry : keypanels->GetModels()) {
            auto& port = file.ports.try_emplace(entry.first, Kelto::Model::PortModel(entry.first)).first->second;
            uint8_t position = 0;
            for (const auto& keypanel : entry.second) {
                if (keypanel)
                    port.keypanels[position].Update(*keypanel);
                ++position;
            }
        }
        return true;
    }
    if (const auto* lines = As<OrvelComm::PartyLineChange>(change)) {
        MergeEach(file.partyLines, lines->GetModels());
        return true;
    }
    if (const auto* lists = As<OrvelComm::SpecialListChange>(change)) {
        MergeEach(file.specialLists, lists->GetModels());
        return true;
    }
    if (const auto* ifbs = As<OrvelComm::IFBChange>(change)) {
        MergeEach(file.ifbs, ifbs->GetModels());
        return true;
    }
    if (const auto* lists = As<OrvelComm::IFBSpecialListChange>(change)) {
        MergeEach(file.ifbSpecialLists, lists->GetModels());
        return true;
    }
    if (const auto* groups = As<OrvelComm::AssignmentGroupChange>(change)) {
        MergeEach(file.assignmentGroups, groups->GetModels());
        return true;
    }
    if (const auto* allocation = As<OrvelComm::PortAllocationChange>(change)) {
        for (const auto& entry : allocation->GetModels())
            if (entry.second)
                MergeAllocation(file, entry.first, *entry.second);
        // Only the extended table keeps each port's connection and channel.
        if (!allocation->GetModels().empty() &&
            !Carries(data, Kelto::File::ConfigurationFileBlockIdentifier::ExtendedPortAllocationTable2)) {
            kind = "port allocation";
            return false;
        }
        return true;
    }
    if (const auto* names = As<OrvelComm::IntercomConfigurationChange>(change)) {
        MergeNames(file, names->GetModel().intercomNames);
        if (!names->GetModel().intercomNames.empty() && !CarriesIntercomName(data)) {
            kind = "intercom name";
            return false;
        }
        return true;
    }
    // Tests and key presses ask the matrix something; a file has nothing to keep.
    if (const auto* structure = As<OrvelComm::IntercomStructureChange>(change)) {
        if (structure->GetOperation() == OrvelComm::IntercomStructureChange::Operation::Apply)
            MergeStructure(file, structure->GetModel());
        return true;
    }
    if (const auto* frames = As<OrvelComm::FrameMappingChange>(change)) {
        if (frames->GetOperation() != OrvelComm::FrameMappingChange::Operation::Apply)
            return true;
        MergeFramesAndPortCount(file, frames->GetModel(), false);
        // The file keeps each frame's ports, slots and type, but no address
        // and no redundancy.
        const bool address = NamesAnAddress(frames->GetModel());
        const bool redundancy = NamesRedundancy(frames->GetModel());
        if (address && redundancy)
            kind = "frame address, frame redundancy";
        else if (address)
            kind = "frame address";
        else if (redundancy)
            kind = "frame redundancy";
        return !address && !redundancy;
    }
    if (As<OrvelComm::KeyActivityChange>(change) != nullptr)
        return true;
    kind = typeid(change).name();
    return false;
}

std::string FileClient::WhatLastApplyDidNotKeep() const
{
    if (!_lastApply.saved)
        return "the offline file could not be written after the apply, so a save keeps the file as it was";
    if (_lastApply.notWritten.empty())
        return std::string();
    std::string kinds;
    for (const std::string& kind : _lastApply.notWritten)
        kinds += (kinds.empty() ? "" : ", ") + kind;
    return "the offline file has no place for: " + kinds + "; a save of the file does not keep them";
}

void FileClient::ApplyChanges()
{
    _lastApply = ApplyOutcome();
    for (const auto& change : _changes)
        GetLiveConfig().Update(*change);

    if (_file) {
        for (const auto& change : _changes) {
            std::string kind;
            try {
                if (WriteChange(_file->GetContents(), *change, kind))
                    continue;
            } catch (const std::exception& error) {
                kind = std::string(typeid(*change).name()) + " (" + error.what() + ")";
            }
            _lastApply.notWritten.push_back(kind);
            GetLogStream().warning() << "ApplyChanges: a change could not be written to the file: " << kind
                                     << std::endl;
        }
        _lastApply.saved = _file->Save();
        if (!_lastApply.saved)
            GetLogStream().error() << "ApplyChanges: the file could not be serialised: "
                                   << _file->GetContents().GetLastError() << std::endl;
    }
    _changes.clear();
}

} // namespace OrvelBridge
