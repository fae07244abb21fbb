#include "Model/IntercomConfiguration.h"

#include "Model/FunctionFields.h"
#include "Utility/FunctionUtility.h"

#include <algorithm>

namespace OrvelBridge {
namespace Model {

using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using Kelto::Model::FunctionModel;

namespace {
bool InPattern(const std::vector<std::string>& pattern, const std::string& text)
{
    return !text.empty() && std::find(pattern.begin(), pattern.end(), text) != pattern.end();
}

// A matrix reports colours for its special functions, never names: the list
// is the twelve functions of the definitions, each named by its table row.
FunctionModel SpecialFunctionModel(FunctionList& list, uint16_t index)
{
    Function* stored = list.GetFunction(index);
    FunctionModel model = stored != nullptr ? stored->GenerateModel() : FunctionModel(FunctionType::SPCL, index);
    const auto number = static_cast<IntercomDefinitions::SpecialFunctionNumber>(index);
    for (const AlphaSize size : ALL_ALPHA_SIZES) {
        if (!model.GetAlpha(size).IsSet() || model.GetAlpha(size).GetValue().empty())
            model.GetAlpha(size) = IntercomDefinitions::GetSpecialFunctionAlpha(number);
    }
    if (!model.GetDescription().IsSet() || model.GetDescription().GetValue().empty())
        model.GetDescription() = IntercomDefinitions::GetSpecialFunctionDescription(number);
    return model;
}

// A port and the input alpha of the same index name one resource.
bool IsSameResource(const FunctionModel& record, FunctionType type, uint16_t index)
{
    const auto kind = [](FunctionType t) { return t == FunctionType::InputAlpha ? FunctionType::Port : t; };
    return kind(record.GetFunctionType()) == kind(type) && record.GetIndex() == index;
}
} // namespace

std::vector<BrimbleMessages::Data::Resource> IntercomConfiguration::GenerateBrimbleResourceList()
{
    std::vector<BrimbleMessages::Data::Resource> resources;
    for (const auto& entry : GetMatrixes()) {
        BridgeMatrix* matrix = entry.second;
        for (const FunctionType type : matrix->GetSupportedFunctionTypes()) {
            FunctionList* list = matrix->GetFunctionList(type);
            if (list == nullptr)
                continue;
            const auto features = list->GetSupportedFeatures();
            if (type == FunctionType::SPCL) {
                for (uint16_t index = 0; index < IntercomDefinitions::SPECIAL_FUNCTION_COUNT; ++index)
                    resources.push_back(FunctionUtility::GenerateBrimbleResource(entry.first, features,
                                                                                 SpecialFunctionModel(*list, index)));
                continue;
            }
            for (auto& function : list->GetFunctions())
                resources.push_back(
                    FunctionUtility::GenerateBrimbleResource(entry.first, features, function.second.GenerateModel()));
        }
    }
    return resources;
}

void IntercomConfiguration::FindDuplicates(bool remote, std::vector<FunctionModel>& found, FunctionModel& record,
                                           const std::vector<std::string>& pattern)
{
    BridgeMatrix* matrix = GetMatrix(0);
    if (matrix == nullptr)
        return;
    const auto types = remote ? GetDuplicateCheckableFunctionTypesRemote() : GetDuplicateCheckableFunctionTypes();
    std::vector<std::string> matchedTexts;
    for (const FunctionType type : types) {
        FunctionList* list = matrix->GetFunctionList(type);
        if (list == nullptr)
            continue;
        for (auto& entry : list->GetFunctions()) {
            if (IsSameResource(record, type, entry.first))
                continue;
            FunctionModel match(type, entry.first);
            bool matched = false;
            for (const AlphaSize size : ALL_ALPHA_SIZES) {
                const std::string text = remote ? entry.second.GetRemoteAlpha(size) : entry.second.GetAlpha(size);
                if (InPattern(pattern, text)) {
                    (remote ? match.GetRemoteAlpha(size) : match.GetAlpha(size)).SetDuplicate(true);
                    matched = true;
                    matchedTexts.push_back(text);
                }
            }
            if (matched)
                found.push_back(match);
        }
    }
    // The record's own alphas that another function also carries.
    for (const AlphaSize size : ALL_ALPHA_SIZES) {
        auto& alpha = remote ? record.GetRemoteAlpha(size) : record.GetAlpha(size);
        if (alpha.IsSet() && InPattern(matchedTexts, alpha.GetValue()))
            alpha.SetDuplicate(true);
    }
}

void IntercomConfiguration::FindDuplicateAlphas(std::vector<FunctionModel>& found, FunctionModel& record,
                                                const std::vector<std::string>& pattern)
{
    FindDuplicates(false, found, record, pattern);
}

void IntercomConfiguration::FindDuplicateRemoteAlphas(std::vector<FunctionModel>& found, FunctionModel& record,
                                                      const std::vector<std::string>& pattern)
{
    FindDuplicates(true, found, record, pattern);
}

} // namespace Model
} // namespace OrvelBridge
