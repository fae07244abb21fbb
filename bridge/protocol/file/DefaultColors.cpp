#include "file/DefaultColors.h"

#include "model/definitions/IntercomDefinitions.h"

namespace Kelto::File {

namespace {

using IntercomDefinitions::DEFAULT_COLOR;
using IntercomDefinitions::FunctionType;

constexpr uint16_t kMatrixCount = 256;

// The function types of the default-colour table.
constexpr FunctionType kColoredTypes[] = {
#define DEFAULT_COLOR_ROW(functionType, background, text) static_cast<FunctionType>(functionType),
#include "model/definitions/DefaultColors.def"
#undef DEFAULT_COLOR_ROW
};

bool IsColoredType(FunctionType type)
{
    for (const FunctionType colored : kColoredTypes) {
        if (colored == type) {
            return true;
        }
    }
    return false;
}

// DEFAULT_COLOR is no colour of the list's own; so is an unset colour of a
// list whose colours the file carries (it would be written as black).
bool HasNoColor(const Property<uint32_t>& color, FunctionType type)
{
    return color.GetValue() == DEFAULT_COLOR || (!color.IsSet() && IsColoredType(type));
}

} // namespace

void FillDefaultColors(Model::IntercomModel& model)
{
    for (uint16_t index = 0; index < kMatrixCount; ++index) {
        auto& matrix = model.GetOrCreateMatrix(index);
        for (const FunctionType type : kColoredTypes) {
            if (matrix.functionLists.count(type) != 0) {
                continue;
            }
            auto& list = matrix.GetOrCreateFunctionList(type);
            list.GetBackgroundColor() = DEFAULT_COLOR;
            list.GetTextColor() = DEFAULT_COLOR;
        }
    }
    for (auto& [type, list] : model.GetOrCreateMatrix(0).functionLists) {
        if (!HasNoColor(list.GetBackgroundColor(), type)) {
            continue;
        }
        const auto [background, text] = ColorDefinitions::GetDefaultFunctionTypeColor(type);
        list.GetBackgroundColor() = background;
        if (HasNoColor(list.GetTextColor(), type)) {
            list.GetTextColor() = text;
        }
    }
}

} // namespace Kelto::File
