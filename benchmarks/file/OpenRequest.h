#pragma once

// The OpenFileRequest a client sends to open a configuration file, for the
// programs that time the bridge's open and save of the large intercom's file.

#include "messages/FileMessages.h"

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>

namespace OpenRequest {

// The whole file at `path`; empty when it is missing or cannot be read.
inline std::string ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Fills the request in place: a copy of a file's worth of data is what the
// callers time around.
inline void Fill(BrimbleMessages::OpenFileRequest& request, const std::string& bytes)
{
    request.SetRequestId(1);
    request.SetFilename("large.cfg");
    const auto* begin = reinterpret_cast<const std::byte*>(bytes.data());
    request.GetData().assign(begin, begin + bytes.size());
}

} // namespace OpenRequest
