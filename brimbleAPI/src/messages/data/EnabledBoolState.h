#pragma once

#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// One on/off option of an item together with whether the option applies to it.
// Always held in an optional property and written inline by its owner.
class EnabledBoolState {
public:
    EnabledBoolState() = default;
    EnabledBoolState(bool isEnabled, bool isSet) : isEnabled_(isEnabled), isSet_(isSet) {}

    bool GetIsEnabled() const { return isEnabled_; }
    void SetIsEnabled(bool value) { isEnabled_ = value; }
    bool GetIsSet() const { return isSet_; }
    void SetIsSet(bool value) { isSet_ = value; }

    // Writes the two flags into `out`; owners call it through the writing helpers.
    void Serialize(Json::Value& out) const;

private:
    bool isEnabled_ = false;
    bool isSet_ = false;
};

inline bool operator==(const EnabledBoolState& a, const EnabledBoolState& b)
{
    return a.GetIsEnabled() == b.GetIsEnabled() && a.GetIsSet() == b.GetIsSet();
}
inline bool operator!=(const EnabledBoolState& a, const EnabledBoolState& b) { return !(a == b); }

} // namespace Data
} // namespace BrimbleMessages
