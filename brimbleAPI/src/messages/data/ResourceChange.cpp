#include "ResourceChange.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

// "changeResult" pairs are read with the library's integer conversion (a missing
// member reads 0); a member it cannot convert leaves 0 as well.
ResourceChange::ResourceChange(const Json::Value* json) : ResourceChange()
{
    if (json == nullptr)
        return;
    JSONSerializer::SetProperty(pendingChangeCount_, JSONSerializer::Field(*json, "pendingChangeCount"));
    const Json::Value& results = JSONSerializer::Field(*json, "changeResult");
    if (results.isArray()) {
        for (const Json::Value& element : results) {
            if (!element.isObject())
                continue;
            Result result{BrimbleAPI::ResourceParameter::Unspecified, BrimbleAPI::ResourceParameterWarning::Warning_NotUnique};
            JSONSerializer::Convert(result.first, JSONSerializer::Field(element, "param"));
            JSONSerializer::Convert(result.second, JSONSerializer::Field(element, "warning"));
            results_.push_back(result);
        }
    }
    JSONSerializer::SetObject(resource_, JSONSerializer::Field(*json, "resource"));
}

void ResourceChange::Serialize(Json::Value& out) const
{
    JSONSerializer::WriteProperty(out, "pendingChangeCount", pendingChangeCount_);
    if (!results_.empty()) {
        Json::Value& list = out["changeResult"];
        list = Json::Value(Json::arrayValue);
        for (const Result& result : results_) {
            Json::Value element(Json::objectValue);
            element["param"] = JSONSerializer::ToJson(result.first);
            element["warning"] = JSONSerializer::ToJson(result.second);
            list.append(element);
        }
    }
    JSONSerializer::WriteObject(out, "resource", resource_);
}

ORVEL_RECORD_TEXT_FROM_DOCUMENT(ResourceChange)

} // namespace Data
} // namespace BrimbleMessages
