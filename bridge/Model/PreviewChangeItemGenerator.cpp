#include "Model/PreviewChangeItemGenerator.h"

#include <sstream>

namespace OrvelBridge {
namespace Model {

std::string IPreviewChangeItemGenerator::FormatLine(PreviewChangeItem::ChangeType type, int index,
                                                    const ChangeLine& line)
{
    std::ostringstream text;
    text << type;
    if (index != PreviewChangeItem::NO_ITEM_INDEX)
        text << "[" << (index + 1) << "]";
    text << " " << line.parameter << " \"" << line.oldValue << "\" -> \"" << line.newValue << "\"";
    return text.str();
}

void IPreviewChangeItemGenerator::Append(std::vector<PreviewChangeItem>& items, PreviewChangeItem::ChangeType type,
                                         const ChangeLines& lines)
{
    for (const auto& line : lines)
        items.emplace_back(type, FormatLine(type, PreviewChangeItem::NO_ITEM_INDEX, line));
}

void IPreviewChangeItemGenerator::Append(std::vector<PreviewChangeItem>& items, PreviewChangeItem::ChangeType type,
                                         int index, const ChangeLines& lines)
{
    for (const auto& line : lines)
        items.emplace_back(type, index, FormatLine(type, index, line));
}

void IPreviewChangeItemGenerator::Append(std::vector<PreviewChangeItem>& items, PreviewChangeItem::ChangeType type,
                                         int index, uint8_t page, const ChangeLines& lines)
{
    for (const auto& line : lines)
        items.emplace_back(type, index, page, FormatLine(type, index, line));
}

} // namespace Model
} // namespace OrvelBridge
