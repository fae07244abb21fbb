#pragma once

#include "Model/ApplyFunctionChangeResultModel.h"
#include "Model/Function.h"
#include "Model/ModelLock.h"
#include "Utility/PreviewChangeItem.h"
#include "model/records/FunctionAddressModel.h"
#include "model/records/FunctionListModel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace OrvelBridge {
namespace Model {

class IMatrixHost;

// Which functions an apply or clear covers: all, or the listed addresses.
struct FunctionSelection {
    bool all = false;
    std::set<Kelto::Model::FunctionAddressModel> addresses;

    static FunctionSelection All() { return FunctionSelection{true, {}}; }
    bool Covers(const Function& function) const;
};

// The functions of one type on one matrix. A derived list mirrors its live
// source: each of its functions reads from the live function of the same
// index and holds only this connection's edits.
class FunctionList {
public:
    using FunctionType = IntercomDefinitions::FunctionType;
    using FunctionMap = std::map<uint16_t, Function>;

    FunctionList(uint8_t matrixIndex, FunctionType type, const IMatrixHost* host, FunctionList* source = nullptr,
                 ModelLock* lock = nullptr);
    FunctionList(const FunctionList&) = delete;
    FunctionList& operator=(const FunctionList&) = delete;

    FunctionType GetFunctionType() const { return type_; }
    uint8_t GetMatrixIndex() const { return matrixIndex_; }

    // The number of entries: the count the source announced, else the
    // number of functions held.
    uint16_t GetCount() const;
    // The function of that index or null.
    Function* GetFunction(uint16_t index);
    Function& CreateOrGetFunction(uint16_t index);
    // All functions in index order (a derived list first takes over every
    // index its source holds).
    FunctionMap& GetFunctions();

    // Live side: merges one received function record.
    bool Update(const Kelto::Model::FunctionModel* record);
    // Live side: count, colours and functions of a received list.
    bool Update(const Kelto::Model::FunctionListModel& record);

    // The pending edits of the covered functions, or none.
    std::unique_ptr<Kelto::Model::FunctionListModel> GenerateFunctionListModelChanges(
        const FunctionSelection& selection);
    // Drops the pending edits of the covered functions.
    void ClearChangeFlags(const FunctionSelection& selection);

    FunctionListSupportedFeatureModel GetSupportedFeatures() const;

    // Preview lines of the pending edits, in index order.
    void GenerateChangeList(std::vector<PreviewChangeItem>& items);
    // The same lines of the one function of that index.
    void GenerateChangeList(uint16_t index, std::vector<PreviewChangeItem>& items);

    // A received list arrived (a derived list asks its live source).
    bool IsPopulated() const { return source_ != nullptr ? source_->IsPopulated() : populated_; }
    // Whether the source announced the list's count.
    bool HasAnnouncedCount() const;
    // The names are in: a whole list arrived with its functions, or every
    // entry below the announced count holds a name of each of `sizes` (a
    // live matrix announces the count first and sends the names answer by
    // answer). Without an announced count, as IsPopulated.
    bool HasNames(const std::vector<IntercomDefinitions::AlphaSize>& sizes) const;

private:
    void AppendChanges(uint16_t index, Function& function, std::vector<PreviewChangeItem>& items) const;

    uint8_t matrixIndex_;
    FunctionType type_;
    ModelLock* lock_;
    const IMatrixHost* host_;
    FunctionList* source_;
    FunctionMap functions_;
    Property<uint16_t> count_{0};
    bool populated_ = false;
    bool wholeList_ = false;
};

} // namespace Model
} // namespace OrvelBridge
