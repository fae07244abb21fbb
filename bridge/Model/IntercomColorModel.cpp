/*
 * Defines the colour record's equality through the shared model macro.
 */
#include "Model/IntercomColorModel.h"

namespace OrvelBridge::Model {

ORVEL_MODEL_EQUALITY_DEFINITION(IntercomColorModel)

} // namespace OrvelBridge::Model
