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

ORVEL_MODEL_EQUALITY_DEFINITION(IntercomModel)

} // namespace Model
} // namespace Kelto
