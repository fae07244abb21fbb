#pragma once

#include "Model/PreviewChangeItemGenerator.h"
#include "Utility/PreviewChangeItem.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace OrvelBridge {
namespace Model {

// Preview line of one pending edit, with the values written as text.
namespace PreviewLines {

inline std::string ToText(const std::string& value) { return value; }
inline std::string ToText(bool value) { return value ? "true" : "false"; }
template <typename T>
std::string ToText(const T& value)
{
    std::ostringstream os;
    os << +value;
    return os.str();
}

template <typename T>
std::string Format(PreviewChangeItem::ChangeType type, int index, const std::string& parameter, const T& oldValue,
                   const T& newValue)
{
    return IPreviewChangeItemGenerator::FormatLine(type, index, ChangeLine{parameter, ToText(oldValue), ToText(newValue)});
}

} // namespace PreviewLines
} // namespace Model
} // namespace OrvelBridge
