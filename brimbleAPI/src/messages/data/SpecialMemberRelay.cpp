#include "SpecialMemberRelay.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

// The assignment is taken only when all three of its keys read; otherwise it
// keeps its default in every field (a matrix index already read is dropped).
SpecialMemberRelay::SpecialMemberRelay(const Json::Value* json) : SpecialMemberRelay()
{
    if (json == nullptr)
        return;
    using JSONSerializer::Field;
    JSONSerializer::Set(index_, Field(*json, "index"));
    int matrixIndex = -1;
    BrimbleAPI::ResourceType resourceType = BrimbleAPI::ResourceType::Invalid;
    int resourceIndex = -1;
    if (JSONSerializer::Set(matrixIndex, Field(*json, "relayMatrixIndex"))
        && JSONSerializer::Set(resourceType, Field(*json, "relayResourceType"))
        && JSONSerializer::Set(resourceIndex, Field(*json, "relayResourceIndex")))
        relayAssignment_ = KeyAssignment(-1, matrixIndex, resourceType, resourceIndex);
}

void SpecialMemberRelay::Serialize(Json::Value& out) const
{
    JSONSerializer::Write(out, "index", index_);
    JSONSerializer::Write(out, "relayMatrixIndex", relayAssignment_.GetMatrixIndex());
    JSONSerializer::Write(out, "relayResourceType", relayAssignment_.GetResourceType());
    JSONSerializer::Write(out, "relayResourceIndex", relayAssignment_.GetResourceIndex());
}

ORVEL_RECORD_TEXT_FROM_DOCUMENT(SpecialMemberRelay)

} // namespace Data
} // namespace BrimbleMessages
