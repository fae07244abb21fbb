#include "ProjectDefinitions.h"

namespace BrimbleAPI {
namespace ProjectDefinitions {
const std::string BRIMBLE_VERSION = "0.86.14";
}
// Defined after BRIMBLE_VERSION in this file, so it is initialised from it.
const std::string VERSION = ProjectDefinitions::BRIMBLE_VERSION;
} // namespace BrimbleAPI
