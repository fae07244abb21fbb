// The change actions over the bridge model's entities, compiled once here so
// that a change of an entity's operations shows at build time.
#include "ChangeActions.h"

#include "Model/ApplyFunctionChangeResultModel.h"
#include "Model/FrameTable.h"
#include "Model/Function.h"
#include "Model/IntercomConfiguration.h"
#include "Model/ListEntities.h"
#include "Model/Port.h"

namespace OrvelBridge {

template class TargetedCopyChangeAction<Model::AssignmentGroup, Kelto::Model::AssignmentGroupModel>;
template class TargetedCopyChangeAction<Model::PartyLine, Kelto::Model::PartyLineModel>;
template class TargetedCopyChangeAction<Model::IFB, Kelto::Model::IFBModel>;
template class TargetedCopyChangeAction<Model::IFBSpecialList, Kelto::Model::IFBSpecialListModel>;
template class TargetedCopyChangeAction<Model::SpecialList, Kelto::Model::SpecialListModel>;
template class WholeCopyChangeAction<Model::IntercomConfiguration, Kelto::Model::IntercomConfigurationModel>;
template class WholeCopyChangeAction<Model::FrameTable, Kelto::Model::FrameTableModel>;
template class BasicPortChangeAction<Model::Port>;
template class BasicResourceChangeAction<Model::Function>;

} // namespace OrvelBridge
