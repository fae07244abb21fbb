#pragma once

#include "model/records/IntercomModel.h"

#include "core/Capability.h"
#include "file/ConfigurationFileData.h"

#include <string>

// A large intercom as a file carries it: ports with keypanels, keys, labels
// and gains, lists and resources, and names for every function.
namespace LargeIntercom {

inline void Enable(Kelto::Model::IntercomModel& model, std::initializer_list<Kelto::Capability> capabilities)
{
    Kelto::Model::IntercomCapabilitiesModel::CapabilityMap map;
    for (const auto capability : capabilities) {
        map[capability] = true;
    }
    model.capabilities.Merge(map);
}

inline void Name(Kelto::Model::IntercomModel& model, IntercomDefinitions::FunctionType type, uint16_t count)
{
    using IntercomDefinitions::AlphaSize;
    auto& list = model.GetOrCreateMatrix(0).GetOrCreateFunctionList(type);
    for (uint16_t i = 0; i < count; ++i) {
        Kelto::Model::FunctionModel function(type, i);
        const std::string number = std::to_string(i);
        function.GetAlpha(AlphaSize::Four) = "P" + number.substr(0, 3);
        function.GetAlpha(AlphaSize::Six) = "PRT" + number.substr(0, 3);
        function.GetAlpha(AlphaSize::Eight) = "PORT" + number;
        function.GetAlpha(AlphaSize::EightWide) = "Port " + number;
        function.GetDescription() = "Description of " + number;
        function.GetEnhancedDescription() = "Enhanced description " + number;
        function.GetBackgroundColor() = 0x00336699;
        function.GetTextColor() = 0x00FFFFFF;
        function.IsLocalScrollable() = true;
        function.LatchDisable() = i % 2 == 0;
        list.SetFunction(i, function);
    }
}

inline Kelto::Model::IntercomModel Build(uint16_t ports, uint16_t lists)
{
    using IntercomDefinitions::FunctionType;
    using Kelto::Capability;
    Kelto::Model::IntercomModel model;
    // What the capability check requires of every configuration.
    Enable(model, {Capability::VOLUME_CHGRQST, Capability::KEY_STATE_QUERY, Capability::KEY_STATE_SET,
                   Capability::DESCRIPTIONS, Capability::UPL, Capability::MORE_RESOURCES, Capability::DIGI_LOCK,
                   Capability::IN_OUT_ALPHAS, Capability::AUTO_TABLE, Capability::KP_KEY_CLR, Capability::FAST_ALPHAS,
                   Capability::ALPHA_SIZE_CFG, Capability::MULTI_ALPHA_SIZE, Capability::ALPHA_CNTRS,
                   Capability::SYSTEM_COLORS, Capability::SEP_CWW, Capability::CFG_REV3, Capability::CFG_UNICODE_ALPHAS,
                   Capability::ALPHA_CNTR_EX, Capability::TEXT_COLOR});
    Enable(model, {Capability::KEYPANEL_TYPES, Capability::_128_KEYS, Capability::UNICODE_ALPHAS, Capability::KEY_LABELS,
                   Capability::KEYPANEL_COLORS, Capability::ENHANCED_DESCS, Capability::IFB_SL, Capability::ASGN_GRPS,
                   Capability::AUTO_DIAL, Capability::VOX, Capability::PORT_ALLOCATION});
    auto& c = model.configuration;
    c.portCount = ports;
    c.partyLineCount = lists;
    c.defaultAlphaSize = IntercomDefinitions::AlphaSize::Eight;
    c.panelsPerPort = 4;
    c.frameTable.frameCount = 1;
    c.frameTable.frames.emplace_back(0);
    c.cardTable.cardCount = 17;

    Name(model, FunctionType::Port, ports);
    for (const auto type : {FunctionType::PartyLine, FunctionType::IFB, FunctionType::SpecialList, FunctionType::ISO,
                            FunctionType::Relay, FunctionType::IFBSL, FunctionType::AssignmentGroup}) {
        Name(model, type, lists);
    }
    for (uint16_t p = 0; p < ports; ++p) {
        auto& port = model.ports.emplace(p, Kelto::Model::PortModel(p)).first->second;
        port.keyLabels = p % 4 == 0;
        port.inputGain = IntercomDefinitions::Gain::Zero;
        port.outputGain = IntercomDefinitions::Gain::Zero;
        std::map<uint16_t, uint8_t> gains;
        for (uint16_t k = 0; k < ports; ++k) {
            gains.emplace_hint(gains.end(), k, static_cast<uint8_t>(k));
        }
        port.crosspointGains = std::move(gains);
        for (uint8_t panel = 0; panel < 4; ++panel) {
            port.keypanels[panel].configuredType = static_cast<Kelto::KeypanelDefinitions::KeypanelType>(panel + 2);
        }
        for (uint8_t pageNumber = 0; pageNumber < 4; ++pageNumber) {
            auto& page = port.GetOrCreatePage(pageNumber);
            for (uint8_t k = 0; k < 16; ++k) {
                auto& key = page.GetOrCreate(k);
                key.talkRestrict = k % 3 == 0;
                if (k % 4 == 0) {
                    key.label = "Key" + std::to_string(k);
                }
                for (uint8_t t = 0; t < 2; ++t) {
                    Kelto::Model::KeyAssignmentModel talk(IntercomDefinitions::KeypanelLayerDirection::Talk, t);
                    talk.SetFunctionType(FunctionType::Port);
                    talk.SetFunctionIndex(static_cast<uint16_t>((p + k + t) % ports));
                    key.GetKeyAssignments().push_back(talk);
                }
                Kelto::Model::KeyAssignmentModel listen(IntercomDefinitions::KeypanelLayerDirection::Listen, 0);
                listen.SetFunctionType(FunctionType::PartyLine);
                listen.SetFunctionIndex(static_cast<uint16_t>(k % lists));
                key.GetKeyAssignments().push_back(listen);
            }
        }
    }
    for (uint16_t i = 0; i < lists; ++i) {
        auto& line = model.partyLines.emplace(i, Kelto::Model::PartyLineModel(i)).first->second;
        line.GetPortEntry(i).IsTalker() = true;
        auto& special = model.specialLists.emplace(i, Kelto::Model::SpecialListModel(i)).first->second;
        special.GetPortParticipationList()[i] = true;
        model.ifbs.emplace(i, Kelto::Model::IFBModel(i)).first->second.GetInputPortIndex() = i;
        model.isos.emplace(i, Kelto::Model::ISOModel(i));
        model.relays.emplace(i, Kelto::Model::RelayModel(i));
        model.ifbSpecialLists.emplace(i, Kelto::Model::IFBSpecialListModel(i));
        model.assignmentGroups.emplace(i, Kelto::Model::AssignmentGroupModel(i));
    }
    return model;
}

// The same intercom with everything a file carries for it filled: names and
// descriptions of every function kind (input names and auto dials too), a
// label on every key, a gain towards every party line, and members in every
// list.
inline Kelto::Model::IntercomModel BuildFilled(uint16_t ports, uint16_t lists)
{
    using IntercomDefinitions::FunctionType;
    using Kelto::Capability;
    Kelto::Model::IntercomModel model = Build(ports, lists);
    Enable(model, {Capability::AUTO_DIAL});
    model.configuration.useInputAlphas = true;
    Name(model, FunctionType::InputAlpha, ports);
    for (const auto type : {FunctionType::UPLResource, FunctionType::AutoDial}) {
        Name(model, type, lists);
    }
    for (auto& [p, port] : model.ports) {
        port.keyLabels = true;
        std::map<uint16_t, uint8_t> gains;
        for (uint16_t i = 0; i < lists; ++i) {
            gains.emplace_hint(gains.end(), i, static_cast<uint8_t>(p + i));
        }
        port.partyLineGains = std::move(gains);
        for (auto& [number, page] : port.pages) {
            for (auto& [k, key] : page.GetKeys()) {
                key.label = "K" + std::to_string(p) + "." + std::to_string(number) + "." + std::to_string(k);
            }
        }
    }
    for (uint16_t i = 0; i < lists; ++i) {
        auto& line = model.partyLines.at(i);
        auto& special = model.specialLists.at(i);
        for (uint16_t member = 0; member < 8; ++member) {
            const auto port = static_cast<uint16_t>((i * 8 + member) % ports);
            line.GetPortEntry(port).IsTalker() = member % 2 == 0;
            line.GetPortEntry(port).IsListener() = true;
            special.GetPortParticipationList()[port] = true;
        }
        model.ifbSpecialLists.at(i).GetIFBParticipationList()[static_cast<uint16_t>((i + 1) % lists)] = true;
        model.ifbs.at(i).GetOutputPortIndex() = static_cast<uint16_t>((i + 1) % ports);
        model.uplResources.emplace(i, Kelto::Model::UPLResourceModel(i)).first->second.GetInputPortIndex() = i;
        model.autoDials.emplace(i, Kelto::Model::AutoDialModel(i)).first->second.phoneNumber =
            "+4930" + std::to_string(i);
    }
    return model;
}

// The bytes of a file holding `model`, as this bridge saves it; empty when it
// does not serialise.
inline std::string FileBytes(Kelto::Model::IntercomModel model)
{
    Kelto::File::ConfigurationFileData data;
    data.GetConfiguration() = std::move(model);
    auto& header = data.GetHeader();
    header.SetSaveType(Kelto::File::ConfigurationFileHeader::Full);
    header.SetLastSavedApplication(Kelto::File::ConfigurationFileHeader::OrvelQuill);
    header.SetFileVersion("1.3.0");
    std::string bytes;
    if (!data.Serialize(bytes))
        bytes.clear();
    return bytes;
}

} // namespace LargeIntercom
