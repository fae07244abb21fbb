#pragma once

#include "core/Property.h"
#include "model/definitions/IntercomDefinitions.h"
#include "model/records/FunctionModel.h"
#include "model/records/RecordEquality.h"

#include <cstdint>
#include <map>
#include <utility>

namespace Kelto {
namespace Model {

// The functions of one type of one matrix, with the list's colours.
class FunctionListModel {
public:
    using FunctionMap = std::map<uint16_t, FunctionModel>;

    explicit FunctionListModel(IntercomDefinitions::FunctionType functionType) : functionType_(functionType) {}

    IntercomDefinitions::FunctionType GetFunctionType() const { return functionType_; }

    // An absent index throws std::out_of_range.
    FunctionModel& GetFunction(uint16_t index) { return functions_.at(index); }
    const FunctionModel& GetFunction(uint16_t index) const { return functions_.at(index); }

    // Inserts a copy when the index is absent; a present record is kept.
    std::pair<FunctionMap::iterator, bool> SetFunction(uint16_t index, const FunctionModel& function)
    {
        return functions_.emplace(index, function);
    }

    FunctionMap& GetFunctions() { return functions_; }
    const FunctionMap& GetFunctions() const { return functions_; }
    Property<uint32_t>& GetBackgroundColor() { return backgroundColor_; }
    const Property<uint32_t>& GetBackgroundColor() const { return backgroundColor_; }
    Property<uint32_t>& GetTextColor() { return textColor_; }
    const Property<uint32_t>& GetTextColor() const { return textColor_; }
    Property<uint16_t>& GetExpectedCount() { return expectedCount_; }
    const Property<uint16_t>& GetExpectedCount() const { return expectedCount_; }

    // Merges other's functions into the ones held here (an index this list
    // lacks throws std::out_of_range), then the colours.
    void Update(const FunctionListModel& other);


private:
    auto Tie() const { return std::tie(functionType_, functions_, backgroundColor_, textColor_, expectedCount_); }

    IntercomDefinitions::FunctionType functionType_;
    FunctionMap functions_;
    Property<uint32_t> backgroundColor_{0};
    Property<uint32_t> textColor_{0};
    Property<uint16_t> expectedCount_{0};

public:
    ORVEL_MODEL_EQUALITY(FunctionListModel)
};

// The function lists of one matrix, one per function type.
class MatrixModel {
public:
    using FunctionListMap = std::map<IntercomDefinitions::FunctionType, FunctionListModel>;

    FunctionListModel& GetOrCreateFunctionList(IntercomDefinitions::FunctionType functionType)
    {
        return functionLists.try_emplace(functionType, functionType).first->second;
    }

    friend bool operator==(const MatrixModel& a, const MatrixModel& b) { return a.functionLists == b.functionLists; }
    friend bool operator!=(const MatrixModel& a, const MatrixModel& b) { return !(a == b); }

    FunctionListMap functionLists;
};

} // namespace Model
} // namespace Kelto
