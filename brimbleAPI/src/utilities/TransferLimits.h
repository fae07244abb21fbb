#pragma once

#include <cstddef>
#include <cstdint>

// One set of size limits for the bridge and the desktop client, all derived
// from the largest configuration file the bridge reads, so that every answer
// the bridge sends for a file it accepted is one the client takes.
namespace BrimbleUtilities {

// The largest configuration file the bridge's file parser reads; the client
// refuses a larger one before reading it.
constexpr std::uint64_t MaximumConfigurationFileSize = 64u * 1024u * 1024u;

// Room for a message's own keys beside the Base64 text of a file.
constexpr std::size_t MessageEnvelopeAllowance = 1024 * 1024;

constexpr std::uint64_t Base64Size(std::uint64_t bytes)
{
    return (bytes + 2) / 3 * 4;
}

// The largest message that carries a file of `fileSize` bytes.
constexpr std::size_t FileMessageSize(std::uint64_t fileSize)
{
    return static_cast<std::size_t>(Base64Size(fileSize) + MessageEnvelopeAllowance);
}

// The largest request the bridge takes: a file upload of the largest file.
constexpr std::size_t MaximumRequestSize = FileMessageSize(MaximumConfigurationFileSize);

// The largest answer the client takes: the file itself (a save) or the
// resource list of such a file. A resource's entry in the list is larger
// than its record in the file (a 59 MB file's list passes 32 MB), so the
// list is given twice the file's Base64 size.
constexpr std::size_t MaximumAnswerSize =
    static_cast<std::size_t>(2 * Base64Size(MaximumConfigurationFileSize) + MessageEnvelopeAllowance);

static_assert(MaximumAnswerSize >= MaximumRequestSize, "an answer carrying a file must fit");

} // namespace BrimbleUtilities
