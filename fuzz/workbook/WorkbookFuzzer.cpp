// Loads arbitrary bytes as a workbook under a small size bound and walks
// the rows of what a successful load produced.

#include "Utility/Workbook.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::vector<std::byte> bytes(reinterpret_cast<const std::byte*>(data),
                                       reinterpret_cast<const std::byte*>(data) + size);
    try {
        const OrvelBridge::Workbook book = OrvelBridge::Workbook::Load(bytes, 1 << 20);
        for (const auto& title : book.GetSheetTitles())
            book.GetSheetByTitle(title)->GetRows();
    } catch (const OrvelBridge::WorkbookError&) {
    }
    return 0;
}
