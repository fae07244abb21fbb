#pragma once

#include <cstddef>
#include <string>

namespace Kelto {
namespace Model {

// One log line for an index from outside (a matrix reply, a file) that a
// fixed-size table cannot hold; the caller drops the value.
void LogIndexRefused(const std::string& what, std::size_t index, std::size_t limit);

} // namespace Model
} // namespace Kelto
