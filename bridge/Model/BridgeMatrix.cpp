#include "Model/BridgeMatrix.h"

#include "Model/FunctionFields.h"
#include "Model/IMatrixHost.h"

#include <algorithm>
#include <unordered_map>

namespace OrvelBridge {
namespace Model {

using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using Kelto::Model::FunctionModel;

namespace {

// A port and the input alpha of the same index name one resource.
FunctionType ResourceType(FunctionType type) { return type == FunctionType::InputAlpha ? FunctionType::Port : type; }

bool SameResource(const Function& function, FunctionType type, uint16_t index)
{
    return ResourceType(function.GetFunctionType()) == ResourceType(type) && function.GetIndex() == index;
}

std::string AlphaOf(const Function& function, AlphaSize size, bool remote)
{
    return remote ? function.GetRemoteAlpha(size) : function.GetAlpha(size);
}

const Property<bool>& DuplicateOf(const Function& function, AlphaSize size, bool remote)
{
    return remote ? function.GetRemoteAlphaDuplicate(size) : function.GetAlphaDuplicate(size);
}

void SetDuplicate(Function& function, AlphaSize size, bool remote, bool duplicate)
{
    if (remote) {
        function.SetRemoteAlphaDuplicate(size, duplicate);
    } else {
        function.SetAlphaDuplicate(size, duplicate);
    }
}

FunctionModel::Alpha& AlphaRecord(FunctionModel& record, AlphaSize size, bool remote)
{
    return remote ? record.GetRemoteAlpha(size) : record.GetAlpha(size);
}

// The address of a function with the duplicate flags it now carries.
FunctionModel FlagRecord(const Function& function, bool remote)
{
    FunctionModel record(function.GetFunctionType(), function.GetIndex());
    for (AlphaSize size : ALL_ALPHA_SIZES) {
        const auto& flag = DuplicateOf(function, size, remote);
        if (flag.IsSet()) {
            AlphaRecord(record, size, remote).SetDuplicate(flag.GetValue());
        }
    }
    return record;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

BridgeMatrix::BridgeMatrix(uint8_t index, const IMatrixHost* host, BridgeMatrix* source, ModelLock* lock)
    : index_(index), lock_(lock), host_(host), source_(source)
{
}

FunctionList* BridgeMatrix::GetFunctionList(FunctionType type)
{
    ModelLockGuard hold(lock_);
    auto it = lists_.find(type);
    if (it != lists_.end()) {
        return it->second.get();
    }
    if (source_ != nullptr && source_->GetFunctionList(type) != nullptr) {
        return &CreateOrGetFunctionList(type);
    }
    return nullptr;
}

FunctionList& BridgeMatrix::CreateOrGetFunctionList(FunctionType type)
{
    ModelLockGuard hold(lock_);
    auto it = lists_.find(type);
    if (it == lists_.end()) {
        FunctionList* sourceList = source_ != nullptr ? &source_->CreateOrGetFunctionList(type) : nullptr;
        it = lists_.emplace(type, std::make_unique<FunctionList>(index_, type, host_, sourceList, lock_)).first;
    }
    return *it->second;
}

const BridgeMatrix::FunctionListMap& BridgeMatrix::GetFunctionLists()
{
    ModelLockGuard hold(lock_);
    if (source_ != nullptr) {
        for (const auto& [type, list] : source_->GetFunctionLists()) {
            (void)list;
            CreateOrGetFunctionList(type);
        }
    }
    return lists_;
}

std::vector<FunctionType> BridgeMatrix::GetSupportedFunctionTypes() const
{
    std::vector<FunctionType> types;
    const bool inputAlphas = host_ != nullptr && host_->UsesInputAlphas();
    for (FunctionType type : IntercomDefinitions::GetKeyAssignableFunctionTypes()) {
        if (index_ == 0 && type == FunctionType::InputAlpha && !inputAlphas) {
            continue;
        }
        if (index_ != 0 && (type == FunctionType::SPCL || type == FunctionType::InputAlpha)) {
            continue;
        }
        types.push_back(type);
    }
    return types;
}

std::vector<FunctionType> BridgeMatrix::GetDuplicateCheckableFunctionTypes() const
{
    return GetDuplicateCheckableFunctionTypes(host_ != nullptr && host_->UsesInputAlphas());
}

std::vector<FunctionType> BridgeMatrix::GetDuplicateCheckableFunctionTypes(bool useInputAlphas)
{
    std::vector<FunctionType> types{FunctionType::Port, FunctionType::PartyLine, FunctionType::IFB,
                                    FunctionType::SpecialList, FunctionType::Relay, FunctionType::ISO,
                                    FunctionType::UPLResource};
    if (useInputAlphas) {
        types.push_back(FunctionType::InputAlpha);
    }
    types.push_back(FunctionType::AssignmentGroup);
    types.push_back(FunctionType::IFBSL);
    return types;
}

std::vector<FunctionType> BridgeMatrix::GetDuplicateCheckableFunctionTypesRemote()
{
    return {FunctionType::Port,  FunctionType::PartyLine,   FunctionType::IFB,  FunctionType::SpecialList,
            FunctionType::Relay, FunctionType::UPLResource, FunctionType::IFBSL, FunctionType::ISO};
}

std::vector<Function*> BridgeMatrix::CheckableFunctions(bool remote)
{
    std::vector<Function*> functions;
    std::vector<FunctionType> types = remote ? GetDuplicateCheckableFunctionTypesRemote()
                                             : GetDuplicateCheckableFunctionTypes();
    if (remote) {
        // The list order of the check is the local one.
        const auto local = GetDuplicateCheckableFunctionTypes();
        std::vector<FunctionType> ordered;
        for (FunctionType type : local) {
            if (std::find(types.begin(), types.end(), type) != types.end()) {
                ordered.push_back(type);
            }
        }
        types = ordered;
    }
    for (FunctionType type : types) {
        FunctionList* list = GetFunctionList(type);
        if (list == nullptr) {
            continue;
        }
        for (auto& [index, function] : list->GetFunctions()) {
            (void)index;
            functions.push_back(&function);
        }
    }
    return functions;
}

std::vector<FunctionModel> BridgeMatrix::ExecuteGlobalDuplicateCheck()
{
    ModelLockGuard hold(lock_);
    std::vector<FunctionModel> result;
    if (index_ != 0) {
        return result;
    }
    const bool checkRemote = host_ != nullptr && host_->IsTrunkInspectSupported();
    for (bool remote : {false, true}) {
        std::vector<Function*> functions = CheckableFunctions(remote);
        for (Function* function : functions) {
            for (AlphaSize size : ALL_ALPHA_SIZES) {
                SetDuplicate(*function, size, remote, false);
            }
        }
        if (remote && !checkRemote) {
            continue;
        }
        // Where each text occurs, in check order.
        std::unordered_map<std::string, std::vector<std::pair<std::size_t, AlphaSize>>> occurrences;
        std::vector<bool> usesAlphas(functions.size());
        for (std::size_t i = 0; i < functions.size(); ++i) {
            usesAlphas[i] = !remote || IntercomDefinitions::DoesFunctionTypeUseTrunkedAlphas(functions[i]->GetFunctionType());
            if (!usesAlphas[i]) {
                continue;
            }
            for (AlphaSize size : ALL_ALPHA_SIZES) {
                const std::string text = AlphaOf(*functions[i], size, remote);
                if (!text.empty()) {
                    occurrences[text].emplace_back(i, size);
                }
            }
        }
        // Flags decided in this pass (the reset above leaves them "false").
        std::vector<std::array<bool, 4>> flagged(functions.size(), {false, false, false, false});
        for (std::size_t i = 0; i < functions.size(); ++i) {
            if (!usesAlphas[i]) {
                continue;
            }
            Function& function = *functions[i];
            std::vector<std::string> pattern;
            for (AlphaSize size : ALL_ALPHA_SIZES) {
                const std::string text = AlphaOf(function, size, remote);
                if (!text.empty() && !Contains(pattern, text)) {
                    pattern.push_back(text);
                }
            }
            std::map<std::size_t, FunctionModel> found;
            for (const std::string& text : pattern) {
                bool matched = false;
                for (const auto& [j, size] : occurrences[text]) {
                    if (j <= i || SameResource(*functions[j], function.GetFunctionType(), function.GetIndex())) {
                        continue;
                    }
                    const std::size_t slot = static_cast<std::size_t>(size) - 1;
                    matched = true;
                    if (flagged[j][slot]) {
                        continue;
                    }
                    flagged[j][slot] = true;
                    SetDuplicate(*functions[j], size, remote, true);
                    auto it = found.try_emplace(j, functions[j]->GetFunctionType(), functions[j]->GetIndex()).first;
                    AlphaRecord(it->second, size, remote).SetDuplicate(true);
                }
                if (matched) {
                    for (AlphaSize size : ALL_ALPHA_SIZES) {
                        if (AlphaOf(function, size, remote) == text) {
                            flagged[i][static_cast<std::size_t>(size) - 1] = true;
                            SetDuplicate(function, size, remote, true);
                        }
                    }
                }
            }
            if (!found.empty()) {
                result.push_back(FlagRecord(function, remote));
                for (auto& [j, record] : found) {
                    (void)j;
                    result.push_back(record);
                }
            }
        }
    }
    return result;
}

bool BridgeMatrix::HasDuplicate(bool remote, FunctionType type, uint16_t index, const std::string& text)
{
    ModelLockGuard hold(lock_);
    if (text.empty()) {
        return false;
    }
    for (Function* function : CheckableFunctions(remote)) {
        if (SameResource(*function, type, index)) {
            continue;
        }
        for (AlphaSize size : ALL_ALPHA_SIZES) {
            if (AlphaOf(*function, size, remote) == text) {
                return true;
            }
        }
    }
    return false;
}

bool BridgeMatrix::HasDuplicateAlpha(FunctionType type, uint16_t index, const std::string& text)
{
    return HasDuplicate(false, type, index, text);
}

bool BridgeMatrix::HasDuplicateRemoteAlpha(FunctionType type, uint16_t index, const std::string& text)
{
    return HasDuplicate(true, type, index, text);
}

void BridgeMatrix::UpdateDuplicates(bool remote, std::vector<FunctionModel>& found, Function& function,
                                    FunctionModel& change, const std::vector<std::string>& oldTexts,
                                    const std::vector<std::string>& newPattern)
{
    ModelLockGuard hold(lock_);
    if (index_ != 0) {
        return;
    }
    for (Function* other : CheckableFunctions(remote)) {
        if (SameResource(*other, function.GetFunctionType(), function.GetIndex())) {
            continue;
        }
        bool flagsChanged = false;
        for (AlphaSize size : ALL_ALPHA_SIZES) {
            const std::string text = AlphaOf(*other, size, remote);
            if (text.empty()) {
                continue;
            }
            const bool matchesNew = Contains(newPattern, text);
            const bool matchesOld = Contains(oldTexts, text);
            const auto& flag = DuplicateOf(*other, size, remote);
            if (matchesNew && !matchesOld) {
                if (!flag.IsSet() || !flag.GetValue()) {
                    SetDuplicate(*other, size, remote, true);
                    flagsChanged = true;
                }
            } else if (matchesOld && !matchesNew) {
                const bool stillShared = HasDuplicate(remote, other->GetFunctionType(), other->GetIndex(), text);
                if (!stillShared && (!flag.IsSet() || flag.GetValue())) {
                    SetDuplicate(*other, size, remote, false);
                    flagsChanged = true;
                }
            }
        }
        if (flagsChanged) {
            found.push_back(FlagRecord(*other, remote));
        }
    }
    // The edited alphas: each is a duplicate exactly when another resource
    // has the same text.
    for (AlphaSize size : ALL_ALPHA_SIZES) {
        auto& requested = AlphaRecord(change, size, remote);
        if (!requested.IsSet()) {
            continue;
        }
        const bool duplicate =
            HasDuplicate(remote, function.GetFunctionType(), function.GetIndex(), AlphaOf(function, size, remote));
        SetDuplicate(function, size, remote, duplicate);
        requested.SetDuplicate(duplicate);
    }
}

void BridgeMatrix::UpdateAllDuplicateAlphas(std::vector<FunctionModel>& found, Function& function,
                                            FunctionModel& change, const std::vector<std::string>& oldTexts,
                                            const std::vector<std::string>& newPattern)
{
    UpdateDuplicates(false, found, function, change, oldTexts, newPattern);
}

void BridgeMatrix::UpdateAllDuplicateRemoteAlphas(std::vector<FunctionModel>& found, Function& function,
                                                  FunctionModel& change, const std::vector<std::string>& oldTexts,
                                                  const std::vector<std::string>& newPattern)
{
    UpdateDuplicates(true, found, function, change, oldTexts, newPattern);
}

void BridgeMatrix::GenerateChangeList(std::vector<PreviewChangeItem>& items)
{
    ModelLockGuard hold(lock_);
    for (const auto& [type, list] : GetFunctionLists()) {
        (void)type;
        list->GenerateChangeList(items);
    }
}

void BridgeMatrix::GenerateChangeList(FunctionType type, uint16_t index, std::vector<PreviewChangeItem>& items)
{
    ModelLockGuard hold(lock_);
    // A list this root has not taken over from its source holds no edits.
    const auto found = lists_.find(type);
    if (found != lists_.end()) {
        found->second->GenerateChangeList(index, items);
    }
}

} // namespace Model
} // namespace OrvelBridge
