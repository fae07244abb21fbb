#include "model/records/FrameModels.h"

#include "model/ModelLog.h"

#include <ostream>

namespace Kelto {
namespace Model {

bool FrameLicenseModel::IsAnyParameterSet() const
{
    return portCount.IsSet() || presumedPortCount.IsSet() || pelk64PortCount.IsSet() ||
           presumedPelkPortCount.IsSet() || frameSwap.IsSet() || intelligentRedundancy.IsSet();
}

void FrameLicenseModel::Update(const FrameLicenseModel& other)
{
    portCount.Set(other.portCount);
    presumedPortCount.Set(other.presumedPortCount);
    pelk64PortCount.Set(other.pelk64PortCount);
    presumedPelkPortCount.Set(other.presumedPelkPortCount);
    frameSwap.Set(other.frameSwap);
    intelligentRedundancy.Set(other.intelligentRedundancy);
}

bool FrameModel::IsAnyParameterSet() const
{
    return FrameModelBase::IsAnyParameterSet() || portCount.IsSet() || frameType.IsSet() || isCloud.IsSet() ||
           base16.IsSet() || license.IsAnyParameterSet() || versions.IsAnyParameterSet();
}

bool RedundantFrameModel::IsAnyParameterSet() const
{
    return FrameModelBase::IsAnyParameterSet() || guardBitmap.IsSet() || license.IsAnyParameterSet() ||
           !warnings.empty();
}

std::ostream& operator<<(std::ostream& os, FrameTableModel::RedundancyMode mode)
{
    switch (mode) {
    case FrameTableModel::RedundancyMode::None:
        return os << "None";
    case FrameTableModel::RedundancyMode::OneToOne:
        return os << "1-to-1";
    case FrameTableModel::RedundancyMode::Intelligent:
        return os << "Intelligent";
    }
    return os << "Unknown(" << static_cast<unsigned>(mode) << ")";
}

std::ostream& operator<<(std::ostream& os, FrameTableModel::RedundancyFailoverMode mode)
{
    switch (mode) {
    case FrameTableModel::RedundancyFailoverMode::Manual:
        return os << "Manual";
    case FrameTableModel::RedundancyFailoverMode::Auto:
        return os << "Auto";
    }
    return os << "Unknown(" << static_cast<unsigned>(mode) << ")";
}

CardModel* CardTableModel::FindCard(std::size_t index)
{
    if (index >= cards.size()) {
        LogIndexRefused("card", index, cards.size());
        return nullptr;
    }
    return &cards[index];
}

const CardModel* CardTableModel::FindCard(std::size_t index) const
{
    return const_cast<CardTableModel*>(this)->FindCard(index);
}

ORVEL_MODEL_EQUALITY_DEFINITION(FrameLicenseModel)
ORVEL_MODEL_EQUALITY_DEFINITION(FrameVersionModel)
ORVEL_MODEL_EQUALITY_DEFINITION(FrameModel)
ORVEL_MODEL_EQUALITY_DEFINITION(RedundantFrameModel::WarningDetail)
ORVEL_MODEL_EQUALITY_DEFINITION(RedundantFrameModel)
ORVEL_MODEL_EQUALITY_DEFINITION(FrameTableModel)
ORVEL_MODEL_EQUALITY_DEFINITION(CardModel::CardGroupModel)
ORVEL_MODEL_EQUALITY_DEFINITION(CardModel)
ORVEL_MODEL_EQUALITY_DEFINITION(CardTableModel)

} // namespace Model
} // namespace Kelto
