#pragma once

#include "Model/RecordFields.h"
#include "model/records/ShortText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace OrvelBridge {
namespace Model {

// One pending edit as the preview shows it, before the entity's change type
// and index are put in front: the parameter and its live and pending values.
struct ChangeLine {
    std::string parameter;
    std::string oldValue;
    std::string newValue;
    // The entity index the line belongs to inside its owner (a frame), or -1.
    int index = -1;
};
using ChangeLines = std::vector<ChangeLine>;

namespace ChangeText {

std::string Format(const std::string& value);
std::string Format(bool value);
inline std::string Format(const Kelto::Model::ShortText& value)
{
    return Format(value.str());
}

template <typename T>
std::string Format(const T& value)
{
    if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<long long>(value));
    else if constexpr (std::is_integral_v<T>)
        return std::to_string(static_cast<long long>(value));
    else
        return value.ToString();
}

// One line per own field that is set and differs from the live field; names
// are taken by the field's position in the record's Tie().
template <typename Record, std::size_t N>
void AppendFieldChanges(ChangeLines& lines, const std::string& prefix, const Record& own, const Record& live,
                        const char* const (&names)[N])
{
    RecordFields::ZipConst(own, live, [&](std::size_t index, const auto& field, const auto& liveField) {
        if (!field.IsSet())
            return;
        if (liveField.IsSet() && field.GetValue() == liveField.GetValue())
            return;
        const char* name = index < N ? names[index] : "Parameter";
        lines.push_back({prefix + name, Format(liveField.GetValue()), Format(field.GetValue())});
    });
}

} // namespace ChangeText

} // namespace Model
} // namespace OrvelBridge
