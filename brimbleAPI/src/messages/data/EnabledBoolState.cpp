#include "EnabledBoolState.h"

#include <json/value.h>

namespace BrimbleMessages {
namespace Data {

void EnabledBoolState::Serialize(Json::Value& out) const
{
    out["isEnabled"] = isEnabled_;
    out["isSet"] = isSet_;
}

} // namespace Data
} // namespace BrimbleMessages
