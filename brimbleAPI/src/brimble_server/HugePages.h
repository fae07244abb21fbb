#pragma once

// Large buffers filled once (a file frame, a decoded file)
// cost one page fault per 4 KiB page on their first write, which dominates
// reading them. Huge pages take one fault per 2 MiB. These are hints only:
// where the system does not follow them nothing changes.

#include <cstddef>

namespace BrimbleServer {

// Buffers from this size on are worth the hint.
constexpr std::size_t HugePageWorthwhile = 4u * 1024 * 1024;

// Asks for huge pages for the whole 2 MiB pages inside [data, data + size),
// memory of the caller's own (untouched pages do not become resident).
void AdviseHugePages(void* data, std::size_t size);

// Gives the whole 2 MiB pages inside [begin, end) back to the system: memory
// of the caller's own that it reads no more (it reads as zeroes afterwards).
// Returns where the next call over the memory that follows may start: the
// end of what was given back, or `begin` when nothing was.
char* ReleaseWholeHugePages(char* begin, char* end);

} // namespace BrimbleServer
