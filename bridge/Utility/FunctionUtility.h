#pragma once

#include "core/Property.h"
#include "messages/Enumerations.h"
#include "messages/data/Resource.h"
#include "model/definitions/IntercomDefinitions.h"
#include "model/records/FunctionModel.h"

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace OrvelBridge {

// Which of the five per-function flags a function list supports, in the order
// local scroll, universal (trunk) scroll, KeltoEdit scroll, TAV scroll, latch
// disable. The model's own feature record converts through the template
// overload of GenerateBrimbleResource.
struct FunctionFeatureSet {
    bool localScroll = true;
    bool universalScroll = true;
    bool keltoScroll = true;
    bool tavScroll = true;
    bool latchDisable = true;
};

// Placeholder names of unnamed functions, type abbreviations, the TARN port
// labels, and the conversions between function records and API resources.
class FunctionUtility {
public:
    using FunctionType = IntercomDefinitions::FunctionType;
    using AlphaSize = IntercomDefinitions::AlphaSize;
    using PlaceholderStrings = std::map<AlphaSize, std::string>;
    using PlaceholderAlphas = std::map<AlphaSize, Property<std::string>>;
    // (matrix index, function record)
    using MatrixFunction = std::pair<uint8_t, Kelto::Model::FunctionModel>;
    using Resource = BrimbleMessages::Data::Resource;
    using Warning = std::pair<BrimbleAPI::ResourceParameter, BrimbleAPI::ResourceParameterWarning>;

    // Texts of sizes 1 to 4. On matrix 0 the abbreviation leads ("PL05"), on
    // other matrices the number does ("05PL"); TARN ports use fixed labels.
    static PlaceholderStrings GeneratePlaceholderAlphaStrings(uint8_t matrixIndex, FunctionType type, uint16_t index,
                                                              bool isTARN);
    static PlaceholderAlphas GeneratePlaceholderAlphas(uint8_t matrixIndex, FunctionType type, uint16_t index,
                                                       bool isTARN);
    // One character for size 1, two for the others; "???" for unknown types.
    static std::string GetFunctionTypeAbbreviation(FunctionType type, AlphaSize size);
    static std::string GetTARNPortAlpha(uint16_t portIndex);

    // Only the record's set fields appear, so full and change records both fit.
    static Resource GenerateBrimbleResource(uint8_t matrixIndex, const FunctionFeatureSet& features,
                                            const Kelto::Model::FunctionModel& record);
    static Resource GenerateBrimbleResource(uint8_t matrixIndex, const Kelto::Model::FunctionModel& record)
    {
        return GenerateBrimbleResource(matrixIndex, FunctionFeatureSet{}, record);
    }
    // Any feature record with the five Is...Supported() queries.
    template <typename Features,
              typename = decltype(std::declval<const Features&>().IsLatchDisableSupported())>
    static Resource GenerateBrimbleResource(uint8_t matrixIndex, const Features& features,
                                            const Kelto::Model::FunctionModel& record)
    {
        return GenerateBrimbleResource(
            matrixIndex,
            FunctionFeatureSet{features.IsLocalScrollSupported(), features.IsUniversalScrollSupported(),
                               features.IsKeltoScrollSupported(), features.IsTAVScrollSupported(),
                               features.IsLatchDisableSupported()},
            record);
    }

    // The fields the resource carries; duplicate markers are not taken over.
    static MatrixFunction GenerateFunction(const Resource& resource);
    static std::vector<MatrixFunction> GenerateFunctions(const std::vector<Resource>& resources);
    // Resets what the resource carries (its values do not matter): names to
    // their placeholders, descriptions to empty, flags to false, colours to 0.
    static MatrixFunction GenerateDefaultFunction(const Resource& resource, bool isTARN);
    static std::vector<MatrixFunction> GenerateDefaultFunctions(const std::vector<Resource>& resources, bool isTARN);

    // The distinct non-empty names, sorted by byte value, compared exactly.
    static std::vector<std::string> GenerateDuplicateAlphaSearchPattern(const Kelto::Model::FunctionModel& record);
    static std::vector<std::string>
    GenerateDuplicateRemoteAlphaSearchPattern(const Kelto::Model::FunctionModel& record);

    // The model's (parameter, result) pairs carry the API's numbers.
    template <typename Parameter, typename Result>
    static std::vector<Warning> GenerateBrimbleWarnings(const std::vector<std::pair<Parameter, Result>>& results)
    {
        std::vector<Warning> warnings;
        warnings.reserve(results.size());
        for (const auto& result : results)
            warnings.emplace_back(static_cast<BrimbleAPI::ResourceParameter>(result.first),
                                  static_cast<BrimbleAPI::ResourceParameterWarning>(result.second));
        return warnings;
    }
};

} // namespace OrvelBridge
