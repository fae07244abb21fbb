#include "ProjectDefinitions.h"

namespace OrvelBridge {
namespace ProjectDefinitions {

const std::string BRIDGE_VERSION = "1.3.0";

} // namespace ProjectDefinitions
} // namespace OrvelBridge
