#include "DataSources/MockTARNVirtualIntercomClient.h"

#include "Model/IntercomConfiguration.h"

#include "model/records/KeypanelModels.h"
#include "model/records/PortModel.h"

namespace OrvelBridge {

using IntercomDefinitions::PortConnectionType;

namespace {

// Connection type and channel of TARN port 48 and up (the ports before are Quenza).
struct TARNPort {
    PortConnectionType type;
    uint8_t channel;
    uint16_t panel; // the interface panel at position 0
};

TARNPort TARNPortAt(uint16_t port)
{
    if (port == 48)
        return {PortConnectionType::TARN, 0, Kelto::KeypanelDefinitions::KP_TARN_LOCAL_262};
    if (port >= 49 && port <= 52)
        return {PortConnectionType::TwoWire, static_cast<uint8_t>(port - 49), Kelto::KeypanelDefinitions::KP_2W_PORT};
    if (port == 53 || port == 54)
        return {PortConnectionType::PGM, static_cast<uint8_t>(port - 53), Kelto::KeypanelDefinitions::KP_PGM_INPUT};
    if (port == 55)
        return {PortConnectionType::SA, 0, Kelto::KeypanelDefinitions::KP_STAGE_ANN};
    if (port >= 56 && port <= 63)
        return {PortConnectionType::TIE, static_cast<uint8_t>(port - 56), Kelto::KeypanelDefinitions::KP_TIE_LINE};
    return {PortConnectionType::Quenza, static_cast<uint8_t>(port), 0};
}

} // namespace

void MockTARNVirtualIntercomClient::PopulateStructuralConfigModel()
{
    SetStructure({"MockIntercom-TARN", "MTARN"}, Kelto::KeltoProtocol::DEVICE_TARN,
                 Kelto::Model::FrameTableModel::RedundancyMode::None);
    SetResourceCounts(16, 16, 16, 0, 64, 16, 0, 120);
    AddSingleFrame(IntercomDefinitions::FrameType::TARNIntercom, false, 64, false);
    FinishFrames();
}

void MockTARNVirtualIntercomClient::PopulateCapabilities()
{
    using C = Kelto::Capability;
    EnableCapabilities({C::MF_AUTON, C::SKARN_INTERCOM, C::TARN_INTERCOM, C::SET_ICOM_NAME, C::UNICODE_ALPHAS,
                        C::LATCH_DISABLE_PER_KA, C::ENHANCED_DESCS, C::SYSTEM_COLORS, C::KEYPANEL_TYPES,
                        C::KEYPANEL_COLORS, C::BRASK_DIALOUT_RESTRICT, C::AUTO_TABLE, C::PORT_ALLOCATION,
                        C::_2WIRE_CFG});
}

void MockTARNVirtualIntercomClient::PopulatePorts()
{
    for (uint16_t i = 0; i < GetPortCount(); ++i) {
        Kelto::Model::PortModel port(i);
        const TARNPort connection = TARNPortAt(i);
        port.portAllocation.connectionType = connection.type;
        port.portAllocation.channel = connection.channel;
        FillPortRecord(port);
        GetLiveConfig().OnPortModelDataReceived(i, &port);
    }
}

void MockTARNVirtualIntercomClient::PopulateKeypanels()
{
    MockVirtualIntercomClient::PopulateKeypanels();
    for (uint16_t i = 48; i < 64 && i < GetPortCount(); ++i) {
        Kelto::Model::KeypanelModel panel;
        panel.configuredType = static_cast<Kelto::KeypanelDefinitions::KeypanelType>(TARNPortAt(i).panel);
        panel.setupPageIndex = 0;
        panel.detectedType = static_cast<Kelto::KeypanelDefinitions::KeypanelType>(0);
        GetLiveConfig().OnKeypanelModelDataReceived(i, 0, &panel);
    }
}

} // namespace OrvelBridge
