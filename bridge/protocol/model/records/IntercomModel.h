#pragma once

#include "model/records/FunctionListModel.h"
#include "model/records/IntercomCapabilitiesModel.h"
#include "model/records/IntercomConfigurationModel.h"
#include "model/records/KeypanelModels.h"
#include "model/records/ListModels.h"
#include "model/records/PanelModels.h"
#include "model/records/PortModel.h"
#include "model/records/ResourceModels.h"

#include <cstdint>
#include <map>

namespace Kelto {
namespace Model {

// One whole intercom configuration: what a file read fills and a file write
// reads. Every record is held by value, keyed by its 16-bit index.
class IntercomModel {
public:
    template <typename T>
    using IndexMap = std::map<uint16_t, T>;

    // The matrix of an index, created empty when absent.
    MatrixModel& GetOrCreateMatrix(uint16_t matrixIndex) { return matrices[matrixIndex]; }

    // Clears configuration and capabilities and empties the matrices, ports,
    // lists, ISOs, UPL, auto-dials, relays, passwords and GPIO units.
    void Clear();

    IntercomConfigurationModel configuration;
    IntercomCapabilitiesModel capabilities;
    IndexMap<MatrixModel> matrices;
    IndexMap<PortModel> ports;
    IndexMap<SpecialListModel> specialLists;
    IndexMap<PartyLineModel> partyLines;
    IndexMap<IFBModel> ifbs;
    IndexMap<IFBSpecialListModel> ifbSpecialLists;
    IndexMap<AssignmentGroupModel> assignmentGroups;
    IndexMap<ISOModel> isos;
    IndexMap<UPLModel> upls;
    IndexMap<UPLResourceModel> uplResources;
    IndexMap<AutoDialModel> autoDials;
    IndexMap<RelayModel> relays;
    KeypanelScreensaverModel keypanelScreensaver;
    IndexMap<KeypanelPasswordModel> keypanelPasswords;
    IndexMap<GPIO16Model> gpio16s;
    IndexMap<TallyModel> tallies;
    IndexMap<DigitalInputModel> digitalInputs;
    IndexMap<DIMModel> dims;
    IndexMap<MIREL6Model> mirel6s;
    IndexMap<KORV5Model> korv5s;
    IndexMap<TAV19Model> tav19s;
    IndexMap<TAV4186Model> tav4186s;
    TAV4186MapModel tav4186Map;
    IndexMap<PGMListenSourceModel> pgmListenSources;
    IndexMap<XPTFIModel> xptfis;
    IndexMap<MADIConfigurationModel> madiConfigurations;
    MasterControllerGantrelMapModel masterControllerGantrelMap;

    template <int N = 0> // the tuple is built only where a record is compared or walked
    auto Tie() const
    {
        return DeferredTie<N>(configuration, capabilities, matrices, ports, specialLists, partyLines, ifbs,
                              ifbSpecialLists, assignmentGroups, isos, upls, uplResources, autoDials, relays,
                              keypanelScreensaver, keypanelPasswords, gpio16s, tallies, digitalInputs, dims, mirel6s,
                              korv5s, tav19s, tav4186s, tav4186Map, pgmListenSources, xptfis, madiConfigurations,
                              masterControllerGantrelMap);
    }
    ORVEL_MODEL_EQUALITY(IntercomModel)
};

} // namespace Model
} // namespace Kelto
