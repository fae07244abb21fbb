#include "BinaryData.h"

#include "utilities/Base64.h"
#include "utilities/HugePages.h"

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

void BinaryData::AppendJson(std::string& out) const
{
    // Room for the keys that usually follow, so the text is not copied again.
    out.reserve(out.size() + (data_.size() + 2) / 3 * 4 + 4096);
    BrimbleUtilities::AdviseHugePages(out.data() + out.size(), out.capacity() - out.size());
    out.push_back('"');
    BrimbleUtilities::Base64::AppendEncoded(reinterpret_cast<const unsigned char*>(data_.data()), data_.size(), out);
    out.push_back('"');
}

} // namespace Data
} // namespace BrimbleMessages
