#include "Model/FunctionList.h"

#include "Model/IMatrixHost.h"
#include "Model/PreviewLines.h"

#include <iomanip>
#include <sstream>

namespace OrvelBridge {
namespace Model {

using IntercomDefinitions::AlphaSize;
using Kelto::Model::FunctionAddressModel;
using Kelto::Model::FunctionListModel;
using Kelto::Model::FunctionModel;
using ChangeType = PreviewChangeItem::ChangeType;

bool FunctionSelection::Covers(const Function& function) const
{
    return all || addresses.count(FunctionAddressModel(function.GetMatrixIndex(), function.GetFunctionType(),
                                                       function.GetIndex())) != 0;
}

FunctionList::FunctionList(uint8_t matrixIndex, FunctionType type, const IMatrixHost* host, FunctionList* source,
                           ModelLock* lock)
    : matrixIndex_(matrixIndex), type_(type), lock_(lock), host_(host), source_(source)
{
}

uint16_t FunctionList::GetCount() const
{
    ModelLockGuard hold(lock_);
    if (source_ != nullptr) {
        return source_->GetCount();
    }
    if (count_.IsSet()) {
        return count_.GetValue();
    }
    return static_cast<uint16_t>(functions_.size());
}

Function* FunctionList::GetFunction(uint16_t index)
{
    ModelLockGuard hold(lock_);
    auto it = functions_.find(index);
    if (it != functions_.end()) {
        return &it->second;
    }
    if (source_ != nullptr && source_->GetFunction(index) != nullptr) {
        return &CreateOrGetFunction(index);
    }
    return nullptr;
}

Function& FunctionList::CreateOrGetFunction(uint16_t index)
{
    ModelLockGuard hold(lock_);
    auto it = functions_.find(index);
    if (it != functions_.end()) {
        return it->second;
    }
    Function* sourceFunction = source_ != nullptr ? &source_->CreateOrGetFunction(index) : nullptr;
    return functions_.try_emplace(index, matrixIndex_, type_, index, host_, sourceFunction, lock_).first->second;
}

FunctionList::FunctionMap& FunctionList::GetFunctions()
{
    ModelLockGuard hold(lock_);
    if (source_ != nullptr) {
        for (auto& [index, function] : source_->GetFunctions()) {
            (void)function;
            CreateOrGetFunction(index);
        }
    }
    return functions_;
}

bool FunctionList::HasAnnouncedCount() const
{
    ModelLockGuard hold(lock_);
    return source_ != nullptr ? source_->HasAnnouncedCount() : count_.IsSet();
}

bool FunctionList::Update(const FunctionModel* record)
{
    ModelLockGuard hold(lock_);
    if (record == nullptr) {
        return false;
    }
    return CreateOrGetFunction(record->GetIndex()).Update(*record);
}

bool FunctionList::Update(const FunctionListModel& record)
{
    ModelLockGuard hold(lock_);
    bool changed = false;
    if (record.GetExpectedCount().IsSet()) {
        changed |= count_.Set(record.GetExpectedCount().GetValue());
    }
    for (const auto& [index, function] : record.GetFunctions()) {
        (void)index;
        changed |= Update(&function);
    }
    populated_ = true;
    wholeList_ = wholeList_ || !record.GetFunctions().empty();
    return changed;
}

bool FunctionList::HasNames(const std::vector<IntercomDefinitions::AlphaSize>& sizes) const
{
    if (source_ != nullptr)
        return source_->HasNames(sizes);
    ModelLockGuard hold(lock_);
    if (wholeList_)
        return true;
    if (!count_.IsSet())
        return populated_;
    const uint16_t count = count_.GetValue();
    auto next = functions_.begin();
    for (uint16_t index = 0; index < count; ++index, ++next) {
        if (next == functions_.end() || next->first != index)
            return false;
        const Kelto::Model::FunctionModel& held = next->second.GetHeldValues();
        for (const auto size : sizes)
            if (!held.GetAlpha(size).IsSet())
                return false;
    }
    return true;
}

std::unique_ptr<FunctionListModel> FunctionList::GenerateFunctionListModelChanges(const FunctionSelection& selection)
{
    ModelLockGuard hold(lock_);
    std::unique_ptr<FunctionListModel> changes;
    for (auto& [index, function] : functions_) {
        if (!selection.Covers(function)) {
            continue;
        }
        auto record = function.GenerateModelChanges();
        if (!record) {
            continue;
        }
        if (!changes) {
            changes = std::make_unique<FunctionListModel>(type_);
        }
        changes->SetFunction(index, *record);
    }
    return changes;
}

void FunctionList::ClearChangeFlags(const FunctionSelection& selection)
{
    ModelLockGuard hold(lock_);
    for (auto& [index, function] : functions_) {
        (void)index;
        if (selection.Covers(function)) {
            function.ClearChangeFlags();
        }
    }
}

FunctionListSupportedFeatureModel FunctionList::GetSupportedFeatures() const
{
    using namespace IntercomDefinitions;
    const FunctionListSupportedFeatureModel allowed =
        host_ != nullptr ? host_->GetCapabilityFeatures() : FunctionListSupportedFeatureModel();
    return {DoesFunctionTypeSupportLocalScroll(type_),
            allowed.IsUniversalScrollSupported() && DoesFunctionTypeSupportUniversalScroll(type_),
            allowed.IsKeltoScrollSupported() && DoesFunctionTypeSupportKeltoScroll(type_),
            allowed.IsTAVScrollSupported() && DoesFunctionTypeSupportTAVScroll(type_),
            allowed.IsLatchDisableSupported() && DoesFunctionTypeSupportLatchDisable(type_)};
}

namespace {

std::string ColorText(uint32_t color)
{
    std::ostringstream os;
    os << '#' << std::uppercase << std::hex << std::setw(6) << std::setfill('0') << color;
    return os.str();
}

} // namespace

void FunctionList::GenerateChangeList(std::vector<PreviewChangeItem>& items)
{
    ModelLockGuard hold(lock_);
    for (auto& [index, function] : functions_) {
        AppendChanges(index, function, items);
    }
}

void FunctionList::GenerateChangeList(uint16_t index, std::vector<PreviewChangeItem>& items)
{
    ModelLockGuard hold(lock_);
    const auto found = functions_.find(index);
    if (found != functions_.end()) {
        AppendChanges(index, found->second, items);
    }
}

void FunctionList::AppendChanges(uint16_t index, Function& function, std::vector<PreviewChangeItem>& items) const
{
    const auto changes = function.GenerateModelChanges();
    if (!changes || function.GetSource() == nullptr) {
        return;
    }
    const Function& live = *function.GetSource();
    auto add = [&](ChangeType type, const std::string& parameter, const auto& oldValue, const auto& newValue) {
        items.emplace_back(type, type_, index, PreviewLines::Format(type, index, parameter, oldValue, newValue));
    };
    static const char* const alphaNames[] = {"Alpha4", "Alpha6", "Alpha8", "Alpha8W"};
    static const char* const remoteNames[] = {"TrunkedAlpha4", "TrunkedAlpha6", "TrunkedAlpha8",
                                              "TrunkedAlpha8W"};
    for (uint8_t slot = 0; slot < 4; ++slot) {
        const auto size = static_cast<AlphaSize>(slot + 1);
        if (changes->GetAlpha(size).IsSet()) {
            add(ChangeType::Function, alphaNames[slot], live.GetAlpha(size), changes->GetAlpha(size).GetValue());
        }
    }
    for (uint8_t slot = 0; slot < 4; ++slot) {
        const auto size = static_cast<AlphaSize>(slot + 1);
        if (changes->GetRemoteAlpha(size).IsSet()) {
            add(ChangeType::Function, remoteNames[slot], live.GetRemoteAlpha(size),
                changes->GetRemoteAlpha(size).GetValue());
        }
    }
    if (changes->GetDescription().IsSet()) {
        add(ChangeType::Function, "Description", live.GetDescription(), changes->GetDescription().GetValue());
    }
    if (changes->GetExtendedDescription().IsSet()) {
        add(ChangeType::Function, "ExtendedDescription", live.GetExtendedDescription(),
            changes->GetExtendedDescription().GetValue());
    }
    if (changes->IsLocalScrollable().IsSet()) {
        add(ChangeType::Function, "LocalScroll", live.IsLocalScrollable(), changes->IsLocalScrollable().GetValue());
    }
    if (changes->IsUniversalScrollable().IsSet()) {
        add(ChangeType::Function, "TrunkScroll", live.IsUniversalScrollable(),
            changes->IsUniversalScrollable().GetValue());
    }
    if (changes->IsKeltoScrollable().IsSet()) {
        add(ChangeType::Function, "KeltoScroll", live.IsKeltoScrollable(), changes->IsKeltoScrollable().GetValue());
    }
    if (changes->IsTAVScrollable().IsSet()) {
        add(ChangeType::Function, "TavMirelScroll", live.IsTAVScrollable(), changes->IsTAVScrollable().GetValue());
    }
    if (changes->LatchDisable().IsSet()) {
        add(ChangeType::FunctionLatch, "LatchDisable", live.IsLatchDisabled(), changes->LatchDisable().GetValue());
    }
    if (changes->GetTextColor().IsSet()) {
        add(ChangeType::FunctionColor, "TextColor", ColorText(live.GetTextColor()),
            ColorText(changes->GetTextColor().GetValue()));
    }
    if (changes->GetBackgroundColor().IsSet()) {
        add(ChangeType::FunctionColor, "BackgroundColor", ColorText(live.GetBackgroundColor()),
            ColorText(changes->GetBackgroundColor().GetValue()));
    }
}

} // namespace Model
} // namespace OrvelBridge
