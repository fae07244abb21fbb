#include "model/records/IntercomModel.h"

namespace Kelto {
namespace Model {

void IntercomModel::Clear()
{
    configuration.Clear();
    capabilities.Clear();
    matrices.clear();
    ports.clear();
    specialLists.clear();
    partyLines.clear();
    ifbs.clear();
    ifbSpecialLists.clear();
    assignmentGroups.clear();
    isos.clear();
    upls.clear();
    uplResources.clear();
    autoDials.clear();
    relays.clear();
    keypanelPasswords.clear();
    gpio16s.clear();
}

} // namespace Model
} // namespace Kelto

// Record equality, compiled once here rather than in every comparing source.
namespace Kelto::Model {

ORVEL_MODEL_EQUALITY_DEFINITION(IntercomModel)

} // namespace Kelto::Model
