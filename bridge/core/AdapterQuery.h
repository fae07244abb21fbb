#pragma once

#include <map>
#include <optional>
#include <string>

namespace OrvelBridge {

// The machine's network adapters: interface name to its IPv4 address in dotted
// text (the last one where an interface has several). None when the system's
// interface list cannot be read.
std::optional<std::map<std::string, std::string>> QueryLocalNetworkAdapters();

} // namespace OrvelBridge
