#pragma once

#include "Utility/PreviewChangeItem.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace OrvelBridge {
namespace Model {

// Preview line of one pending edit: the change type's name, "[index + 1]"
// when there is an index, the parameter, and "old" -> "new".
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
    std::ostringstream os;
    os << type;
    if (index != PreviewChangeItem::NO_ITEM_INDEX) {
        os << '[' << index + 1 << ']';
    }
    os << ' ' << parameter << " \"" << ToText(oldValue) << "\" -> \"" << ToText(newValue) << '"';
    return os.str();
}

} // namespace PreviewLines
} // namespace Model
} // namespace OrvelBridge
