#include "Alphas.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

// Both keys of each name by presence, with the library's conversions: null reads
// as the empty text or false and still marks the name or marker set.
template <typename Self, typename Visit>
void Alphas::VisitFields(Self& self, Visit&& visit)
{
    visit("alpha4", ByPresence(self.alpha4_));
    visit("alpha4IsDuplicate", ByPresence(self.alpha4_.IsDuplicate()));
    visit("alpha6", ByPresence(self.alpha6_));
    visit("alpha6IsDuplicate", ByPresence(self.alpha6_.IsDuplicate()));
    visit("alpha8", ByPresence(self.alpha8_));
    visit("alpha8IsDuplicate", ByPresence(self.alpha8_.IsDuplicate()));
    visit("alpha8U", ByPresence(self.alpha8U_));
    visit("alpha8UIsDuplicate", ByPresence(self.alpha8U_.IsDuplicate()));
}

ORVEL_RECORD_IO(Alphas)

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
