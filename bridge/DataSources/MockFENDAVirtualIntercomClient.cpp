#include "DataSources/MockFENDAVirtualIntercomClient.h"

namespace OrvelBridge {

void MockFENDAVirtualIntercomClient::PopulateStructuralConfigModel()
{
    SetStructure({"MockIntercom-FENDA", "MOCK"}, Kelto::KeltoProtocol::DEVICE_HALVO,
                 Kelto::Model::FrameTableModel::RedundancyMode::None);
    SetResourceCounts(10, 11, 12, 13, 16, 15, 14, 18);
    AddSingleFrame(IntercomDefinitions::FrameType::FENDAEngine, true, 128, true);
    FinishFrames();
}

void MockFENDAVirtualIntercomClient::PopulateCapabilities()
{
    using C = Kelto::Capability;
    EnableCapabilities({C::MF_AUTON, C::SET_ICOM_NAME, C::UNICODE_ALPHAS, C::LATCH_DISABLE_PER_KA, C::MIREL_6,
                        C::ENHANCED_DESCS, C::SYSTEM_COLORS, C::KEYPANEL_TYPES, C::KEYPANEL_COLORS,
                        C::BRASK_DIALOUT_RESTRICT, C::MIRRORING, C::PRIORITY_CALL_VOL, C::PL_TALLIES, C::AUTO_TABLE,
                        C::IFB_TK_TALLY, C::PORT_ALLOCATION, C::PORT_ALLOC_CLOUD, C::RESERVE_PORTS});
}

} // namespace OrvelBridge
