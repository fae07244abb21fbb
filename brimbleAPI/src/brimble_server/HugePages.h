#pragma once

// Large buffers filled once (a file frame, a decoded file): the hint of
// utilities/HugePages.h, and giving such memory back as it is read.

#include "utilities/HugePages.h"

#include <cstddef>

namespace BrimbleServer {

using BrimbleUtilities::AdviseHugePages;

// Gives the whole 2 MiB pages inside [begin, end) back to the system: memory
// of the caller's own that it reads no more (it reads as zeroes afterwards).
// Returns where the next call over the memory that follows may start: the
// end of what was given back, or `begin` when nothing was.
char* ReleaseWholeHugePages(char* begin, char* end);

} // namespace BrimbleServer
