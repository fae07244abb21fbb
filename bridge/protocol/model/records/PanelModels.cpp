#include "model/records/PanelModels.h"

#include "model/ModelLog.h"

namespace Kelto {
namespace Model {

MIREL6Model::ModeModel* MIREL6Model::FindMode(std::size_t mode)
{
    if (mode >= MODE_COUNT) {
        LogIndexRefused("MIREL6 mode", mode, MODE_COUNT);
        return nullptr;
    }
    return &modes[mode];
}

Property<uint16_t>* MIREL6Model::FindKey(std::size_t mode, std::size_t page, std::size_t key)
{
    ModeModel* found = FindMode(mode);
    if (found == nullptr) {
        return nullptr;
    }
    if (page >= PAGE_COUNT || key >= KEYS_PER_PAGE) {
        LogIndexRefused("MIREL6 key", page * KEYS_PER_PAGE + key, PAGE_COUNT * KEYS_PER_PAGE);
        return nullptr;
    }
    return &found->keys[page * KEYS_PER_PAGE + key];
}

bool MIREL6Model::AreAllParametersSet() const
{
    if (!modeRestricts.IsSet()) {
        return false;
    }
    for (const ModeModel& mode : modes) {
        if (!mode.activePage.IsSet()) {
            return false;
        }
        for (const auto& key : mode.keys) {
            if (!key.IsSet()) {
                return false;
            }
        }
    }
    return true;
}

ORVEL_MODEL_EQUALITY_DEFINITION(MIREL6Model::ModeModel)
ORVEL_MODEL_EQUALITY_DEFINITION(MIREL6Model)
ORVEL_MODEL_EQUALITY_DEFINITION(MasterControllerGantrelMapEntryModel)

} // namespace Model
} // namespace Kelto
