#pragma once

#include "model/records/FunctionModel.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace OrvelBridge {
namespace Model {

// Parameter of a function change that a result is about; numbered as the
// API's resource parameters.
enum class FunctionParameter : uint8_t {
    MatrixIndex = 1,
    ResourceType = 2,
    ResourceIndex = 3,
    Alpha4 = 4,
    Alpha6 = 5,
    Alpha8 = 6,
    Alpha8W = 7,
    TrunkedAlpha4 = 8,
    TrunkedAlpha6 = 9,
    TrunkedAlpha8 = 10,
    TrunkedAlpha8W = 11,
    Description = 12,
    ExtendedDescription = 13,
    LocalScroll = 14,
    TrunkScroll = 15,
    KeltoScroll = 16,
    TavMirelScroll = 17,
    LatchDisable = 18,
    TextColor = 19,
    BackgroundColor = 20,
};

// Outcome for one parameter; numbered as the API's resource parameter warnings.
enum class FunctionChangeResult : uint8_t {
    Warning_NotUnique = 0,
    Warning_Trimmed = 1,
    Warning_UnicodeAlphaIgnored = 2,
    Failure_NotSupported = 3,
    Failure_InvalidTypeOrIndexes = 4,
};

// One function change with what became of it. After Function::ApplyChange
// the record holds exactly what was applied.
class ApplyFunctionChangeResultModel {
public:
    using Result = std::pair<FunctionParameter, FunctionChangeResult>;

    ApplyFunctionChangeResultModel(uint8_t matrixIndex, const Kelto::Model::FunctionModel& record)
        : matrixIndex_(matrixIndex), record_(record)
    {
    }

    uint8_t GetMatrixIndex() const { return matrixIndex_; }
    Kelto::Model::FunctionModel& GetModel() { return record_; }
    const Kelto::Model::FunctionModel& GetModel() const { return record_; }
    const std::vector<Result>& GetResults() const { return results_; }
    bool HasResults() const { return !results_.empty(); }
    void AddResult(FunctionParameter parameter, FunctionChangeResult result) { results_.emplace_back(parameter, result); }

private:
    uint8_t matrixIndex_;
    Kelto::Model::FunctionModel record_;
    std::vector<Result> results_;
};

// Which per-function flags a function list supports, in this order: local
// scroll, universal scroll, KeltoEdit scroll, TAV scroll, latch disable.
class FunctionListSupportedFeatureModel {
public:
    FunctionListSupportedFeatureModel() = default;
    FunctionListSupportedFeatureModel(bool localScroll, bool universalScroll, bool keltoScroll, bool tavScroll,
                                      bool latchDisable)
        : localScroll_(localScroll),
          universalScroll_(universalScroll),
          keltoScroll_(keltoScroll),
          tavScroll_(tavScroll),
          latchDisable_(latchDisable)
    {
    }

    static FunctionListSupportedFeatureModel GetFullyEnabledFeatureSet() { return {true, true, true, true, true}; }

    bool IsLocalScrollSupported() const { return localScroll_; }
    bool IsUniversalScrollSupported() const { return universalScroll_; }
    bool IsKeltoScrollSupported() const { return keltoScroll_; }
    bool IsTAVScrollSupported() const { return tavScroll_; }
    bool IsLatchDisableSupported() const { return latchDisable_; }

    friend bool operator==(const FunctionListSupportedFeatureModel& a, const FunctionListSupportedFeatureModel& b)
    {
        return a.localScroll_ == b.localScroll_ && a.universalScroll_ == b.universalScroll_ &&
               a.keltoScroll_ == b.keltoScroll_ && a.tavScroll_ == b.tavScroll_ && a.latchDisable_ == b.latchDisable_;
    }

private:
    bool localScroll_ = false;
    bool universalScroll_ = false;
    bool keltoScroll_ = false;
    bool tavScroll_ = false;
    bool latchDisable_ = false;
};

} // namespace Model
} // namespace OrvelBridge
