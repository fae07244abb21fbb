#include "Model/Function.h"

#include "Model/AlphaText.h"
#include "Model/FunctionFields.h"
#include "Model/IMatrixHost.h"
#include "Utility/FunctionUtility.h"
#include "model/property/PropertyUtility.h"
#include "utilities/NameText.h"

namespace OrvelBridge {
namespace Model {

using IntercomDefinitions::AlphaSize;
using Kelto::Model::FunctionModel;

namespace {

std::size_t Slot(AlphaSize size) { return static_cast<std::size_t>(size) - 1; }

FunctionParameter AlphaParameter(AlphaSize size, bool remote)
{
    const auto first = remote ? FunctionParameter::TrunkedAlpha4 : FunctionParameter::Alpha4;
    return static_cast<FunctionParameter>(static_cast<uint8_t>(first) + Slot(size));
}

std::size_t CharacterLimit(AlphaSize size)
{
    switch (size) {
    case AlphaSize::Four:
        return 4;
    case AlphaSize::Six:
        return 6;
    default:
        return 8;
    }
}

// The field accessors of a function record, walked in one list so that
// apply, clear and compare treat every non-alpha field alike.
template <typename Visitor>
void VisitFields(FunctionModel& a, const FunctionModel& b, Visitor&& visit)
{
    VisitPlainFunctionFields(a, b, visit);
}

} // namespace

Function::Function(uint8_t matrixIndex, FunctionType type, uint16_t index, const IMatrixHost* host,
                   const Function* source, ModelLock* lock)
    : matrixIndex_(matrixIndex), lock_(lock), host_(host), source_(source), values_(type, index)
{
}

bool Function::IsUnicodeSupported() const { return host_ != nullptr && host_->IsUnicodeSupported(); }

bool Function::IsNull() const
{
    ModelLockGuard hold(lock_);
    if (source_ != nullptr) {
        return source_->IsNull();
    }
    return values_.IsNull();
}

std::string Function::GetAlpha(AlphaSize size) const
{
    ModelLockGuard hold(lock_);
    const auto& own = values_.GetAlpha(size);
    if (own.IsSet()) {
        return own.GetValue();
    }
    if (source_ != nullptr) {
        return source_->GetAlpha(size);
    }
    return values_.IsNull() ? PlaceholderAlpha(size) : std::string();
}

std::string Function::GetRemoteAlpha(AlphaSize size) const
{
    ModelLockGuard hold(lock_);
    const auto& own = values_.GetRemoteAlpha(size);
    if (own.IsSet()) {
        return own.GetValue();
    }
    return source_ != nullptr ? source_->GetRemoteAlpha(size) : std::string();
}

const Property<bool>& Function::GetAlphaDuplicate(AlphaSize size) const { return duplicates_.at(Slot(size)); }

const Property<bool>& Function::GetRemoteAlphaDuplicate(AlphaSize size) const
{
    return remoteDuplicates_.at(Slot(size));
}

void Function::SetAlphaDuplicate(AlphaSize size, bool duplicate)
{
    ModelLockGuard hold(lock_);
    duplicates_.at(Slot(size)) = duplicate;
}

void Function::SetRemoteAlphaDuplicate(AlphaSize size, bool duplicate)
{
    ModelLockGuard hold(lock_);
    remoteDuplicates_.at(Slot(size)) = duplicate;
}

void Function::ResetDuplicateFlags()
{
    ModelLockGuard hold(lock_);
    for (std::size_t i = 0; i < SIZE_COUNT; ++i) {
        duplicates_[i] = Property<bool>(false);
        remoteDuplicates_[i] = Property<bool>(false);
    }
}

bool Function::IsAnyAlphaSetAndNotEmpty() const
{
    ModelLockGuard hold(lock_);
    // Received or edited texts only: a placeholder name is no name.
    for (AlphaSize size : ALL_ALPHA_SIZES) {
        for (const Function* f = this; f != nullptr; f = f->source_) {
            const auto& alpha = f->values_.GetAlpha(size);
            if (alpha.IsSet()) {
                if (!alpha.GetValue().empty()) {
                    return true;
                }
                break;
            }
        }
    }
    return false;
}

bool Function::ApplyAlpha(ApplyFunctionChangeResultModel& change, AlphaSize size, bool remote, bool skipUnchanged,
                          bool forceAsciiUpper, bool forceUnicodeUpper)
{
    auto& requested = remote ? change.GetModel().GetRemoteAlpha(size) : change.GetModel().GetAlpha(size);
    if (!requested.IsSet()) {
        return false;
    }
    const FunctionParameter parameter = AlphaParameter(size, remote);
    std::string text = requested.GetValue();
    const bool wide = size == AlphaSize::EightWide;
    if (wide && !IsUnicodeSupported()) {
        change.AddResult(parameter, FunctionChangeResult::Failure_NotSupported);
        requested.ClearIsSet();
        return false;
    }
    // Upper-case first: case mapping may lengthen the text, and the field's
    // rule must hold for what is stored.
    if (wide && forceUnicodeUpper) {
        text = AlphaText::ToUpperUnicode(text);
    } else if (!wide && forceAsciiUpper) {
        text = AlphaText::ToUpperAscii(text);
    }
    // The client's name fields keep a text by the same rule, so what reaches
    // the bridge from them is taken whole; a workbook, a file or another
    // client is told what was left out (Unicode in an ASCII name) or cut.
    const auto kept = BrimbleUtilities::NameText::Keep(text, !wide, CharacterLimit(size));
    if (!kept.leftOut.empty()) {
        change.AddResult(parameter, FunctionChangeResult::Warning_UnicodeAlphaIgnored);
    }
    if (kept.hidden || kept.cut) {
        change.AddResult(parameter, FunctionChangeResult::Warning_Trimmed);
    }
    text = kept.text;
    requested = text;
    auto& target = remote ? values_.GetRemoteAlpha(size).Text() : values_.GetAlpha(size).Text();
    const std::string current = remote ? GetRemoteAlpha(size) : GetAlpha(size);
    return PropertyChangeUtility::ApplyAlphaPropertyChangeInPlace(target, current, requested, skipUnchanged);
}

bool Function::ApplyChange(ApplyFunctionChangeResultModel& change, bool skipUnchanged, bool forceAsciiUpper,
                           bool forceUnicodeUpper)
{
    ModelLockGuard hold(lock_);
    bool changed = false;
    for (bool remote : {false, true}) {
        for (AlphaSize size : ALL_ALPHA_SIZES) {
            changed |= ApplyAlpha(change, size, remote, skipUnchanged, forceAsciiUpper, forceUnicodeUpper);
        }
    }
    // The other fields: compare with the effective value, apply in place.
    FunctionModel effective = GenerateModel();
    FunctionModel& requested = change.GetModel();
    const FunctionModel& current = effective;
    auto apply = [&](auto& target, const auto& now, auto& request) {
        changed |= PropertyChangeUtility::ApplyPropertyChangeInPlace(target, now.GetValue(), request, skipUnchanged);
    };
    apply(values_.GetDescription(), current.GetDescription(), requested.GetDescription());
    apply(values_.GetExtendedDescription(), current.GetExtendedDescription(), requested.GetExtendedDescription());
    apply(values_.IsLocalScrollable(), current.IsLocalScrollable(), requested.IsLocalScrollable());
    apply(values_.IsUniversalScrollable(), current.IsUniversalScrollable(), requested.IsUniversalScrollable());
    apply(values_.IsKeltoScrollable(), current.IsKeltoScrollable(), requested.IsKeltoScrollable());
    apply(values_.IsTAVScrollable(), current.IsTAVScrollable(), requested.IsTAVScrollable());
    apply(values_.LatchDisable(), current.LatchDisable(), requested.LatchDisable());
    apply(values_.GetBackgroundColor(), current.GetBackgroundColor(), requested.GetBackgroundColor());
    apply(values_.GetTextColor(), current.GetTextColor(), requested.GetTextColor());
    return changed;
}

bool Function::Update(const FunctionModel& record)
{
    ModelLockGuard hold(lock_);
    const FunctionModel before = values_;
    values_.Update(record);
    if (record.IsNull() != values_.IsNull()) {
        values_.SetIsNull(record.IsNull());
    }
    return !(before == values_);
}

bool Function::Update(const Function& copy)
{
    ModelLockGuard hold(lock_);
    const bool changed = !(values_ == copy.values_);
    values_ = copy.values_;
    duplicates_ = copy.duplicates_;
    remoteDuplicates_ = copy.remoteDuplicates_;
    return changed;
}

FunctionModel Function::ClearChangeFlags()
{
    ModelLockGuard hold(lock_);
    FunctionModel restored(GetFunctionType(), GetIndex());
    if (source_ == nullptr) {
        return restored;
    }
    for (AlphaSize size : ALL_ALPHA_SIZES) {
        if (values_.GetAlpha(size).IsSet()) {
            restored.GetAlpha(size) = source_->GetAlpha(size);
        }
        if (values_.GetRemoteAlpha(size).IsSet()) {
            restored.GetRemoteAlpha(size) = source_->GetRemoteAlpha(size);
        }
    }
    const FunctionModel live = source_->GenerateModel();
    VisitFields(restored, values_, [&](auto& out, const auto& pending) {
        if (pending.IsSet()) {
            out.SetIsSet();
        }
    });
    // Fill the restored fields with the live values.
    auto take = [](auto& out, const auto& value) {
        if (out.IsSet()) {
            out = value.GetValue();
        }
    };
    take(restored.GetDescription(), live.GetDescription());
    take(restored.GetExtendedDescription(), live.GetExtendedDescription());
    take(restored.IsLocalScrollable(), live.IsLocalScrollable());
    take(restored.IsUniversalScrollable(), live.IsUniversalScrollable());
    take(restored.IsKeltoScrollable(), live.IsKeltoScrollable());
    take(restored.IsTAVScrollable(), live.IsTAVScrollable());
    take(restored.LatchDisable(), live.LatchDisable());
    take(restored.GetBackgroundColor(), live.GetBackgroundColor());
    take(restored.GetTextColor(), live.GetTextColor());
    values_ = FunctionModel(GetFunctionType(), GetIndex());
    return restored;
}

std::optional<FunctionModel> Function::GenerateModelChanges() const
{
    ModelLockGuard hold(lock_);
    if (source_ == nullptr) {
        return std::nullopt;
    }
    FunctionModel changes(GetFunctionType(), GetIndex());
    bool any = false;
    for (AlphaSize size : ALL_ALPHA_SIZES) {
        const auto& alpha = values_.GetAlpha(size);
        if (alpha.IsSet() && alpha.GetValue() != source_->GetAlpha(size)) {
            changes.GetAlpha(size) = alpha.GetValue();
            any = true;
        }
        const auto& remote = values_.GetRemoteAlpha(size);
        if (remote.IsSet() && remote.GetValue() != source_->GetRemoteAlpha(size)) {
            changes.GetRemoteAlpha(size) = remote.GetValue();
            any = true;
        }
    }
    const FunctionModel live = source_->GenerateModel();
    FunctionModel& out = changes;
    auto diff = [&](auto& target, const auto& pending, const auto& liveValue) {
        if (pending.IsSet() && !(pending.GetValue() == liveValue.GetValue())) {
            target = pending.GetValue();
            any = true;
        }
    };
    diff(out.GetDescription(), values_.GetDescription(), live.GetDescription());
    diff(out.GetExtendedDescription(), values_.GetExtendedDescription(), live.GetExtendedDescription());
    diff(out.IsLocalScrollable(), values_.IsLocalScrollable(), live.IsLocalScrollable());
    diff(out.IsUniversalScrollable(), values_.IsUniversalScrollable(), live.IsUniversalScrollable());
    diff(out.IsKeltoScrollable(), values_.IsKeltoScrollable(), live.IsKeltoScrollable());
    diff(out.IsTAVScrollable(), values_.IsTAVScrollable(), live.IsTAVScrollable());
    diff(out.LatchDisable(), values_.LatchDisable(), live.LatchDisable());
    diff(out.GetBackgroundColor(), values_.GetBackgroundColor(), live.GetBackgroundColor());
    diff(out.GetTextColor(), values_.GetTextColor(), live.GetTextColor());
    if (!any) {
        return std::nullopt;
    }
    return changes;
}

FunctionModel Function::GenerateModel() const
{
    ModelLockGuard hold(lock_);
    FunctionModel model(GetFunctionType(), GetIndex());
    model.SetIsNull(IsNull());
    for (AlphaSize size : ALL_ALPHA_SIZES) {
        model.GetAlpha(size) = GetAlpha(size);
        if (duplicates_[Slot(size)].IsSet()) {
            model.GetAlpha(size).SetDuplicate(duplicates_[Slot(size)].GetValue());
        }
        model.GetRemoteAlpha(size) = GetRemoteAlpha(size);
        if (remoteDuplicates_[Slot(size)].IsSet()) {
            model.GetRemoteAlpha(size).SetDuplicate(remoteDuplicates_[Slot(size)].GetValue());
        }
    }
    model.GetDescription() = GetDescription();
    model.GetExtendedDescription() = GetExtendedDescription();
    model.IsLocalScrollable() = IsLocalScrollable();
    model.IsUniversalScrollable() = IsUniversalScrollable();
    model.IsKeltoScrollable() = IsKeltoScrollable();
    model.IsTAVScrollable() = IsTAVScrollable();
    model.LatchDisable() = IsLatchDisabled();
    model.GetBackgroundColor() = GetBackgroundColor();
    model.GetTextColor() = GetTextColor();
    return model;
}

#define ORVEL_FUNCTION_GETTER(Type, Name, Field, Fallback)             \
    Type Function::Name() const                                       \
    {                                                                 \
        ModelLockGuard hold(lock_);                                   \
        if (values_.Field().IsSet()) {                                \
            return values_.Field().GetValue();                        \
        }                                                             \
        return source_ != nullptr ? source_->Name() : Type(Fallback); \
    }

ORVEL_FUNCTION_GETTER(std::string, GetDescription, GetDescription, "")
ORVEL_FUNCTION_GETTER(std::string, GetExtendedDescription, GetExtendedDescription, "")
ORVEL_FUNCTION_GETTER(bool, IsLocalScrollable, IsLocalScrollable, false)
ORVEL_FUNCTION_GETTER(bool, IsUniversalScrollable, IsUniversalScrollable, false)
ORVEL_FUNCTION_GETTER(bool, IsKeltoScrollable, IsKeltoScrollable, false)
ORVEL_FUNCTION_GETTER(bool, IsTAVScrollable, IsTAVScrollable, false)
ORVEL_FUNCTION_GETTER(bool, IsLatchDisabled, LatchDisable, false)
ORVEL_FUNCTION_GETTER(uint32_t, GetBackgroundColor, GetBackgroundColor, 0)
ORVEL_FUNCTION_GETTER(uint32_t, GetTextColor, GetTextColor, 0)

#undef ORVEL_FUNCTION_GETTER

std::string Function::PlaceholderAlpha(AlphaSize size) const
{
    const bool tarn = host_ != nullptr && host_->IsTARNConfig();
    const auto names = FunctionUtility::GeneratePlaceholderAlphaStrings(matrixIndex_, GetFunctionType(), GetIndex(), tarn);
    const auto it = names.find(size);
    return it != names.end() ? it->second : std::string();
}

} // namespace Model
} // namespace OrvelBridge
