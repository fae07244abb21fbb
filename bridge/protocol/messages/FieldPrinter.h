#pragma once

#include <sstream>
#include <string>
#include <type_traits>

namespace Kelto::Message {

// Builds the log text of a message: the type name, then "{Label=value, ...}".
// Values print through their stream operators (enumerations by name);
// 8-bit numbers print as numbers. Nothing secret is ever handed to it.
class FieldPrinter {
public:
    explicit FieldPrinter(std::string typeName, std::string open = "{") : text_(std::move(typeName))
    {
        text_ += open;
    }

    template <typename T>
    FieldPrinter& Add(const char* label, const T& value)
    {
        Separator();
        std::ostringstream out;
        if constexpr (std::is_same_v<T, unsigned char> || std::is_same_v<T, signed char> ||
                      std::is_same_v<T, char> || std::is_same_v<T, bool>) {
            out << static_cast<int>(value);
        } else {
            out << value;
        }
        text_ += label;
        text_ += '=';
        text_ += out.str();
        return *this;
    }

    // "Range={first - last}", only for a range that holds something.
    template <typename S, typename C>
    FieldPrinter& AddRange(S start, C count)
    {
        if (count == 0) {
            return *this;
        }
        Separator();
        text_ += "Range={" + std::to_string(static_cast<unsigned long>(start)) + " - " +
                 std::to_string(static_cast<unsigned long>(start) + static_cast<unsigned long>(count) - 1) + "}";
        return *this;
    }

    // Text appended as it stands, without label or separator.
    FieldPrinter& Raw(const std::string& text)
    {
        text_ += text;
        return *this;
    }

    std::string Close()
    {
        text_ += '}';
        return text_;
    }

private:
    void Separator()
    {
        if (!first_) {
            text_ += ", ";
        }
        first_ = false;
    }

    std::string text_;
    bool first_ = true;
};

} // namespace Kelto::Message
