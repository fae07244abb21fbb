#pragma once

#include "Model/ChangeLines.h"
#include "Utility/PreviewChangeItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace OrvelBridge {
namespace Model {

// Writes the preview lines of pending edits: the change type's name, then
// "[" index + 1 "]" when the entity has an index, a blank, the parameter and
// the old and new values each in double quotes, joined by " -> ".
class IPreviewChangeItemGenerator {
public:
    static std::string FormatLine(PreviewChangeItem::ChangeType type, int index, const ChangeLine& line);

    static void Append(std::vector<PreviewChangeItem>& items, PreviewChangeItem::ChangeType type,
                       const ChangeLines& lines);
    static void Append(std::vector<PreviewChangeItem>& items, PreviewChangeItem::ChangeType type, int index,
                       const ChangeLines& lines);
    static void Append(std::vector<PreviewChangeItem>& items, PreviewChangeItem::ChangeType type, int index,
                       uint8_t page, const ChangeLines& lines);
};

} // namespace Model
} // namespace OrvelBridge
