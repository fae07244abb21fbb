#pragma once

#include "Model/ApplyFunctionChangeResultModel.h"
#include "Model/ModelLock.h"
#include "model/records/FunctionModel.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace OrvelBridge {
namespace Model {

class IMatrixHost;

// One named function of a matrix. A live function (no source) holds the
// values received from the matrix or file; a derived function holds only the
// pending edits of one connection and reads everything else from its source.
// A copy is an undo snapshot: it shares the source and the host.
class Function {
public:
    using AlphaSize = IntercomDefinitions::AlphaSize;
    using FunctionType = IntercomDefinitions::FunctionType;

    // lock: the model lock of the roots (none in single-threaded use).
    Function(uint8_t matrixIndex, FunctionType type, uint16_t index, const IMatrixHost* host,
             const Function* source = nullptr, ModelLock* lock = nullptr);

    uint8_t GetMatrixIndex() const { return matrixIndex_; }
    FunctionType GetFunctionType() const { return values_.GetFunctionType(); }
    uint16_t GetIndex() const { return values_.GetIndex(); }
    const Function* GetSource() const { return source_; }

    // Effective texts: the pending edit, else the source's, else the received
    // text; a null function without a text shows its placeholder name.
    std::string GetAlpha(AlphaSize size) const;
    std::string GetRemoteAlpha(AlphaSize size) const;
    bool IsNull() const;

    // Duplicate-name state of one alpha; unset until a check ran.
    const Property<bool>& GetAlphaDuplicate(AlphaSize size) const;
    const Property<bool>& GetRemoteAlphaDuplicate(AlphaSize size) const;
    void SetAlphaDuplicate(AlphaSize size, bool duplicate);
    void SetRemoteAlphaDuplicate(AlphaSize size, bool duplicate);
    void ResetDuplicateFlags();

    // True when some alpha of size 1 to 4 is set (received or edited, not a
    // placeholder) and not empty.
    bool IsAnyAlphaSetAndNotEmpty() const;

    // Applies the set fields of the change (text rules below). With
    // skipUnchanged a value equal to the current one is dropped from the
    // change; afterwards the change holds what was applied. True when
    // anything was applied.
    //  - alphas of sizes 1 to 3 (and their remote forms) are upper-cased (a
    //    to z) with forceAsciiUpper, keep printable ASCII only (what else
    //    they held is left out: Warning_UnicodeAlphaIgnored) and are cut to
    //    4, 6 and 8 characters (Warning_Trimmed, also for hidden characters
    //    left out);
    //  - the wide alpha is refused (Failure_NotSupported) without Unicode
    //    support, upper-cased with forceUnicodeUpper and cut to 8 UTF-16
    //    units (Warning_Trimmed), never inside a surrogate pair.
    // The rule is BrimbleUtilities::NameText's, which the client keeps too.
    bool ApplyChange(ApplyFunctionChangeResultModel& change, bool skipUnchanged, bool forceAsciiUpper,
                     bool forceUnicodeUpper);

    // Takes over a received record (live side): its set fields replace the
    // held values. True when anything changed.
    bool Update(const Kelto::Model::FunctionModel& record);
    // Restores the values held by a copy (undo/redo); true when anything changed.
    bool Update(const Function& copy);

    // Drops the pending edits; returns the address with the source values of
    // the fields that were pending.
    Kelto::Model::FunctionModel ClearChangeFlags();
    // Pending edits that differ from the source; none when there are none.
    std::optional<Kelto::Model::FunctionModel> GenerateModelChanges() const;
    bool HasChanges() const { return GenerateModelChanges().has_value(); }

    // The complete effective record, with duplicate flags where known.
    Kelto::Model::FunctionModel GenerateModel() const;

    // Effective non-alpha values.
    std::string GetDescription() const;
    std::string GetExtendedDescription() const;
    bool IsLocalScrollable() const;
    bool IsUniversalScrollable() const;
    bool IsKeltoScrollable() const;
    bool IsTAVScrollable() const;
    bool IsLatchDisabled() const;
    uint32_t GetBackgroundColor() const;
    uint32_t GetTextColor() const;

    // The held record: received values (live) or pending edits (derived).
    const Kelto::Model::FunctionModel& GetHeldValues() const { return values_; }

private:
    static constexpr std::size_t SIZE_COUNT = Kelto::Model::FunctionModel::ALPHA_SIZE_COUNT;

    std::string PlaceholderAlpha(AlphaSize size) const;
    bool ApplyAlpha(ApplyFunctionChangeResultModel& change, AlphaSize size, bool remote, bool skipUnchanged,
                    bool forceAsciiUpper, bool forceUnicodeUpper);
    bool IsUnicodeSupported() const;

    uint8_t matrixIndex_;
    ModelLock* lock_;
    const IMatrixHost* host_;
    const Function* source_;
    Kelto::Model::FunctionModel values_;
    std::array<Property<bool>, SIZE_COUNT> duplicates_;
    std::array<Property<bool>, SIZE_COUNT> remoteDuplicates_;
};

} // namespace Model
} // namespace OrvelBridge
