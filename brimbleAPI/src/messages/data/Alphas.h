#pragma once

#include "../Enumerations.h"
#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// The four names of one thing, each with its duplicate marker. Sizes 2, 3 and 4
// select alpha6, alpha8 and alpha8U; every other size selects alpha4.
class Alphas {
public:
    using Alpha = BrimbleAlphaProperty<std::string>;

    Alphas() = default;
    ORVEL_RECORD_IO_DECL(Alphas)

    Alpha& GetAlpha(BrimbleAPI::AlphaSize size);
    const Alpha& GetAlpha(BrimbleAPI::AlphaSize size) const;
    const Alpha& GetAlpha4() const { return alpha4_; }
    const Alpha& GetAlpha6() const { return alpha6_; }
    const Alpha& GetAlpha8() const { return alpha8_; }
    const Alpha& GetAlpha8U() const { return alpha8U_; }

    // Sets the name; its duplicate marker is left as it was.
    void SetAlpha(BrimbleAPI::AlphaSize size, const std::string& name) { GetAlpha(size) = name; }
    void SetAlpha4(const std::string& name) { alpha4_ = name; }
    void SetAlpha6(const std::string& name) { alpha6_ = name; }
    void SetAlpha8(const std::string& name) { alpha8_ = name; }
    void SetAlpha8U(const std::string& name) { alpha8U_ = name; }

private:
    ORVEL_RECORD_FIELDS_DECL;

    Alpha alpha4_;
    Alpha alpha6_;
    Alpha alpha8_;
    Alpha alpha8U_;
};

} // namespace Data
} // namespace BrimbleMessages
