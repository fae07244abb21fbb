#include "Model/PreviewChangeItemGenerator.h"

#include <sstream>

namespace OrvelBridge {
namespace Model {

namespace {

// The printed names of the change types, written once by the type's printer.
const std::string& TypeName(PreviewChangeItem::ChangeType type)
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int value = 0; value <= 14; ++value) {
            std::ostringstream text;
            text << static_cast<PreviewChangeItem::ChangeType>(value);
            all.push_back(text.str());
        }
        return all;
    }();
    const auto value = static_cast<std::size_t>(type);
    return value < names.size() ? names[value] : names.back();
}

} // namespace

std::string IPreviewChangeItemGenerator::FormatLine(PreviewChangeItem::ChangeType type, int index,
                                                    const ChangeLine& line)
{
    std::string text = TypeName(type);
    text.reserve(text.size() + line.parameter.size() + line.oldValue.size() + line.newValue.size() + 20);
    if (index != PreviewChangeItem::NO_ITEM_INDEX) {
        text += '[';
        text += std::to_string(static_cast<long long>(index) + 1);
        text += ']';
    }
    text += ' ';
    text += line.parameter;
    text += " \"";
    text += line.oldValue;
    text += "\" -> \"";
    text += line.newValue;
    text += '"';
    return text;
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
