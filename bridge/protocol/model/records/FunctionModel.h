#pragma once

#include "core/Property.h"
#include "model/definitions/IntercomDefinitions.h"
#include "model/property/AlphaProperty.h"
#include "model/records/RecordEquality.h"

#include <array>
#include <cstdint>
#include <string>

namespace Kelto {
namespace Model {

// One named function (port, party line, IFB, ...) of one matrix: its alphas
// per size, descriptions, scroll permissions and colours.
class FunctionModel {
public:
    static constexpr std::size_t ALPHA_SIZE_COUNT = 4;
    using Alpha = AlphaProperty<std::string>;

    FunctionModel(IntercomDefinitions::FunctionType functionType, uint16_t index);

    IntercomDefinitions::FunctionType GetFunctionType() const { return functionType_; }
    uint16_t GetIndex() const { return index_; }

    // Sizes 1 to 4 only; any other size throws std::out_of_range.
    Alpha& GetAlpha(IntercomDefinitions::AlphaSize size);
    const Alpha& GetAlpha(IntercomDefinitions::AlphaSize size) const;
    Alpha& GetRemoteAlpha(IntercomDefinitions::AlphaSize size);
    const Alpha& GetRemoteAlpha(IntercomDefinitions::AlphaSize size) const;
    // For sizes read from a matrix or a file: null, with a log line, for a
    // size outside 1 to 4.
    Alpha* FindAlpha(IntercomDefinitions::AlphaSize size);
    Alpha* FindRemoteAlpha(IntercomDefinitions::AlphaSize size);

    Property<std::string>& GetDescription() { return description_; }
    const Property<std::string>& GetDescription() const { return description_; }
    Property<std::string>& GetEnhancedDescription() { return enhancedDescription_; }
    const Property<std::string>& GetEnhancedDescription() const { return enhancedDescription_; }
    Property<std::string>& GetExtendedDescription() { return extendedDescription_; }
    const Property<std::string>& GetExtendedDescription() const { return extendedDescription_; }

    Property<bool>& IsLocalScrollable() { return localScrollable_; }
    const Property<bool>& IsLocalScrollable() const { return localScrollable_; }
    Property<bool>& IsUniversalScrollable() { return universalScrollable_; }
    const Property<bool>& IsUniversalScrollable() const { return universalScrollable_; }
    Property<bool>& IsKeltoScrollable() { return keltoScrollable_; }
    const Property<bool>& IsKeltoScrollable() const { return keltoScrollable_; }
    Property<bool>& IsTAVScrollable() { return tavScrollable_; }
    const Property<bool>& IsTAVScrollable() const { return tavScrollable_; }
    Property<bool>& LatchDisable() { return latchDisable_; }
    const Property<bool>& LatchDisable() const { return latchDisable_; }

    Property<uint32_t>& GetBackgroundColor() { return backgroundColor_; }
    const Property<uint32_t>& GetBackgroundColor() const { return backgroundColor_; }
    Property<uint32_t>& GetTextColor() { return textColor_; }
    const Property<uint32_t>& GetTextColor() const { return textColor_; }

    bool IsNull() const { return isNull_; }
    void SetIsNull(bool isNull) { isNull_ = isNull; }

    // Each scroll permission whose bit is in mask becomes the inverse of that
    // restriction bit and is marked set; the others are left alone.
    void SetScrollables(IntercomDefinitions::Restriction restrictions, IntercomDefinitions::Restriction mask);

    // Copies the fields set in other; type, index, isNull and the duplicate
    // markers stay.
    void Update(const FunctionModel& other);
    void ClearParameters();


private:
    template <int N = 0> // the tuple is built only where a record is compared or walked
    auto Tie() const
    {
        return DeferredTie<N>(functionType_, index_, alphas_, remoteAlphas_, description_, enhancedDescription_,
                              extendedDescription_, localScrollable_, universalScrollable_, keltoScrollable_,
                              tavScrollable_, latchDisable_, backgroundColor_, textColor_, isNull_);
    }

    IntercomDefinitions::FunctionType functionType_;
    uint16_t index_;
    std::array<Alpha, ALPHA_SIZE_COUNT> alphas_;
    std::array<Alpha, ALPHA_SIZE_COUNT> remoteAlphas_;
    Property<std::string> description_;
    Property<std::string> enhancedDescription_;
    Property<std::string> extendedDescription_;
    Property<bool> localScrollable_{false};
    Property<bool> universalScrollable_{false};
    Property<bool> keltoScrollable_{false};
    Property<bool> tavScrollable_{false};
    Property<bool> latchDisable_{false};
    Property<uint32_t> backgroundColor_{0};
    Property<uint32_t> textColor_{0};
    bool isNull_ = false;

public:
    ORVEL_MODEL_EQUALITY(FunctionModel)
};

} // namespace Model
} // namespace Kelto
