#pragma once

#include "RecordAccessors.h"

#include <cstddef>
#include <string>
#include <vector>

namespace BrimbleMessages {
namespace Data {

// The bytes of a file, carried as one JSON string of Base64 text under the key
// that the containing message chooses.
class BinaryData {
public:
    BinaryData() = default;
    explicit BinaryData(const Json::Value& json) { Deserialize(json); }
    explicit BinaryData(const Json::Value* json)
    {
        if (json != nullptr)
            Deserialize(*json);
    }

    // Empties the bytes, then decodes a JSON string; any other value leaves none.
    void Deserialize(const Json::Value& json);
    // Makes `out` a JSON string of the Base64 text ("" for no bytes).
    void Serialize(Json::Value& out) const;
    void Serialize(Json::Value* out) const
    {
        if (out != nullptr)
            Serialize(*out);
    }
    // Appends the same JSON string as text (Base64 needs no escaping).
    void AppendJson(std::string& out) const;

    std::vector<std::byte>& GetData() { return data_; }
    const std::vector<std::byte>& GetData() const { return data_; }

private:
    std::vector<std::byte> data_;
};

} // namespace Data
} // namespace BrimbleMessages
