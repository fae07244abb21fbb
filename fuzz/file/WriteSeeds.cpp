// Writes the seed corpus of the configuration file fuzzer: small files that
// this system saves. Usage: protocol_file_fuzz_seeds <folder>

#include "file/ConfigurationFileData.h"

#include "core/Capability.h"

#include <cstdio>
#include <string>

namespace {

void Enable(Kelto::Model::IntercomModel& model, std::initializer_list<Kelto::Capability> capabilities)
{
    Kelto::Model::IntercomCapabilitiesModel::CapabilityMap map;
    for (const auto capability : capabilities) {
        map[capability] = true;
    }
    model.capabilities.Merge(map);
}

void Fill(Kelto::Model::IntercomModel& model, uint16_t ports)
{
    using IntercomDefinitions::FunctionType;
    using Kelto::Capability;
    Enable(model, {Capability::KEYPANEL_TYPES, Capability::_128_KEYS, Capability::UNICODE_ALPHAS,
                   Capability::KEY_LABELS, Capability::KEYPANEL_COLORS, Capability::ENHANCED_DESCS, Capability::IFB_SL,
                   Capability::ASGN_GRPS, Capability::AUTO_DIAL, Capability::VOX, Capability::PORT_ALLOCATION,
                   Capability::KP_SCRN_SAVER, Capability::KP_PASSWORDS, Capability::CONFIG_TAV19,
                   Capability::CONFIG_KORV5, Capability::MIREL_6, Capability::TAV_4186, Capability::MADI,
                   Capability::GPIO_CONFIG, Capability::PGM_LSTN_SRC, Capability::REMOTE_VOLUME_ADJUST});
    auto& c = model.configuration;
    c.portCount = ports;
    c.partyLineCount = 2;
    c.dimCount = 1;
    c.slFunctionCount = 1;
    c.defaultAlphaSize = IntercomDefinitions::AlphaSize::Six;
    c.frameTable.frameCount = 1;
    c.frameTable.frames.emplace_back(0);
    c.cardTable.cardCount = 2;
    for (const auto type : {FunctionType::Port, FunctionType::PartyLine, FunctionType::IFB, FunctionType::IFBSL,
                            FunctionType::AssignmentGroup, FunctionType::AutoDial}) {
        auto& list = model.GetOrCreateMatrix(0).GetOrCreateFunctionList(type);
        for (uint16_t i = 0; i < 2; ++i) {
            Kelto::Model::FunctionModel function(type, i);
            function.GetAlpha(IntercomDefinitions::AlphaSize::Six) = "NAME" + std::to_string(i);
            function.GetEnhancedDescription() = "Description";
            list.SetFunction(i, function);
        }
    }
    for (uint16_t p = 0; p < ports; ++p) {
        auto& port = model.ports.emplace(p, Kelto::Model::PortModel(p)).first->second;
        port.keyLabels = true;
        port.remoteAssignmentGains = true;
        port.remoteGains[0] = {Kelto::Model::FunctionAddressModel(0, FunctionType::Port, 1),
                               IntercomDefinitions::DIMGain::Mute};
        port.GetOrCreatePage(0).GetOrCreate(1).label = "Key";
    }
    for (uint16_t i = 0; i < 2; ++i) {
        model.partyLines.emplace(i, Kelto::Model::PartyLineModel(i)).first->second.GetPortEntry(i).IsTalker() = true;
        model.specialLists.emplace(i, Kelto::Model::SpecialListModel(i));
        model.assignmentGroups.emplace(i, Kelto::Model::AssignmentGroupModel(i));
        model.korv5s.emplace(i, Kelto::Model::KORV5Model(i));
        model.mirel6s.emplace(i, Kelto::Model::MIREL6Model(i));
        model.madiConfigurations.emplace(i, Kelto::Model::MADIConfigurationModel(i));
        model.tallies.emplace(i, Kelto::Model::TallyModel(i)).first->second.GetDisplayMode() = static_cast<uint8_t>(i + 1);
    }
    model.dims.emplace(0, Kelto::Model::DIMModel(0));
}

bool WriteSeed(const std::string& path, Kelto::File::ConfigurationFileData& data)
{
    data.GetHeader().SetLastSavedApplication(Kelto::File::ConfigurationFileHeader::OrvelQuill);
    data.GetHeader().SetFileVersion("1.3.0");
    data.GetHeader().SetSaveType(Kelto::File::ConfigurationFileHeader::Full);
    return data.Save(path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    Kelto::File::ConfigurationFileData empty;
    Kelto::File::ConfigurationFileData small;
    Fill(small.GetConfiguration(), 2);
    Kelto::File::ConfigurationFileData skarn;
    Fill(skarn.GetConfiguration(), 3);
    Enable(skarn.GetConfiguration(), {Kelto::Capability::SKARN_INTERCOM, Kelto::Capability::TWO_GANTRELS});
    skarn.GetConfiguration().masterControllerGantrelMap.entries.emplace_back(true, 1, 2);
    const bool ok = WriteSeed(folder + "/default.cfg", empty) && WriteSeed(folder + "/small.cfg", small) &&
                    WriteSeed(folder + "/skarn.cfg", skarn);
    return ok ? 0 : 1;
}
