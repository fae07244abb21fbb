#pragma once

#include <string>

namespace OrvelBridge {
namespace ProjectDefinitions {

// The bridge's application version: logged at start, reported in the endpoint
// information and written into saved configuration files.
extern const std::string BRIDGE_VERSION;

} // namespace ProjectDefinitions

using ProjectDefinitions::BRIDGE_VERSION;

} // namespace OrvelBridge
