#include "BinaryData.h"

#include "utilities/Base64.h"

#include <json/value.h>

#include <string>

namespace BrimbleMessages {
namespace Data {

void BinaryData::Deserialize(const Json::Value& json)
{
    data_.clear();
    if (!json.isString())
        return;
    // The decoder stops at the first NUL, as the text rule cuts there.
    const char* begin = nullptr;
    const char* end = nullptr;
    json.getString(&begin, &end);
    data_ = BrimbleUtilities::Base64::DecodeBytes(std::string_view(begin, static_cast<size_t>(end - begin)));
}

void BinaryData::Serialize(Json::Value& out) const
{
    out = Json::Value(BrimbleUtilities::Base64::Encode(data_));
}

} // namespace Data
} // namespace BrimbleMessages
