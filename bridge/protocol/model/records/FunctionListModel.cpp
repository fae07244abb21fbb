#include "model/records/FunctionListModel.h"

namespace Kelto {
namespace Model {

void FunctionListModel::Update(const FunctionListModel& other)
{
    for (const auto& [index, function] : other.functions_) {
        functions_.at(index).Update(function);
    }
    backgroundColor_.Set(other.backgroundColor_);
    textColor_.Set(other.textColor_);
}

ORVEL_MODEL_EQUALITY_DEFINITION(FunctionListModel)

} // namespace Model
} // namespace Kelto
