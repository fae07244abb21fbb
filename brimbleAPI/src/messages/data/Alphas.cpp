#include "Alphas.h"

#include "RecordFields.h"

namespace BrimbleMessages {
namespace Data {

namespace {

struct AlphaKeys {
    const char* name;
    const char* duplicate;
};

constexpr AlphaKeys kAlpha4{"alpha4", "alpha4IsDuplicate"};
constexpr AlphaKeys kAlpha6{"alpha6", "alpha6IsDuplicate"};
constexpr AlphaKeys kAlpha8{"alpha8", "alpha8IsDuplicate"};
constexpr AlphaKeys kAlpha8U{"alpha8U", "alpha8UIsDuplicate"};

// Both keys by presence, with the library's conversions: null reads as the
// empty text or false and still marks the name or marker set.
void ReadAlpha(Alphas::Alpha& alpha, const Json::Value& json, const AlphaKeys& keys)
{
    if (const Json::Value* value = JSONSerializer::Find(json, keys.name)) {
        std::string name;
        if (JSONSerializer::Convert(name, *value))
            alpha = name;
    }
    if (const Json::Value* value = JSONSerializer::Find(json, keys.duplicate)) {
        bool duplicate = false;
        if (JSONSerializer::Convert(duplicate, *value))
            alpha.SetDuplicate(duplicate);
    }
}

void WriteAlpha(const Alphas::Alpha& alpha, Json::Value& out, const AlphaKeys& keys)
{
    JSONSerializer::WriteProperty(out, keys.name, alpha);
    JSONSerializer::WriteProperty(out, keys.duplicate, alpha.IsDuplicate());
}

} // namespace

Alphas::Alphas(const Json::Value* json) : Alphas()
{
    if (json == nullptr)
        return;
    ReadAlpha(alpha4_, *json, kAlpha4);
    ReadAlpha(alpha6_, *json, kAlpha6);
    ReadAlpha(alpha8_, *json, kAlpha8);
    ReadAlpha(alpha8U_, *json, kAlpha8U);
}

void Alphas::Serialize(Json::Value& out) const
{
    WriteAlpha(alpha4_, out, kAlpha4);
    WriteAlpha(alpha6_, out, kAlpha6);
    WriteAlpha(alpha8_, out, kAlpha8);
    WriteAlpha(alpha8U_, out, kAlpha8U);
}

Alphas::Alpha& Alphas::GetAlpha(BrimbleAPI::AlphaSize size)
{
    return const_cast<Alpha&>(static_cast<const Alphas&>(*this).GetAlpha(size));
}

const Alphas::Alpha& Alphas::GetAlpha(BrimbleAPI::AlphaSize size) const
{
    switch (size) {
    case BrimbleAPI::AlphaSize::Alpha6:
        return alpha6_;
    case BrimbleAPI::AlphaSize::Alpha8:
        return alpha8_;
    case BrimbleAPI::AlphaSize::Alpha8U:
        return alpha8U_;
    default:
        return alpha4_;
    }
}

} // namespace Data
} // namespace BrimbleMessages
