#pragma once

#include <string>
#include <sys/types.h>

namespace OrvelBridge {
namespace Settings {

// Replaces `path` with `content` as a whole or not at all: the text goes to a
// temporary file in the same folder, which is flushed and then renamed over the
// target. Returns false (and leaves any old file untouched) on failure; `error`
// then says why.
bool WriteFileAtomically(const std::string& path, const std::string& content, mode_t mode, std::string* error = nullptr);

} // namespace Settings
} // namespace OrvelBridge
