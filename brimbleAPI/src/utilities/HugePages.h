#pragma once

// Large buffers filled once (a file's bytes, its Base64 text, a file frame)
// cost one page fault per 4 KiB page on their first write, which dominates
// filling them. Huge pages take one fault per 2 MiB. A hint only: where the
// system does not follow it nothing changes.

#include <cstddef>

namespace BrimbleUtilities {

// Asks for huge pages for the whole 2 MiB pages inside [data, data + size),
// memory of the caller's own (untouched pages do not become resident), when
// the buffer is worth it; smaller ones are left as they are.
void AdviseHugePages(void* data, std::size_t size);

} // namespace BrimbleUtilities
