/*
 * Declares two version strings, the second initialised from the first.
 */
#pragma once

#include <string>

namespace BrimbleAPI {
namespace ProjectDefinitions {
extern const std::string BRIMBLE_VERSION;
}
extern const std::string VERSION;
} // namespace BrimbleAPI
