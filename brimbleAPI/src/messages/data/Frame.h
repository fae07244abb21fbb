#pragma once

#include "../Enumerations.h"
#include "BaseFrame.h"
#include "FrameLicensing.h"
#include "PortAllocationTablePort.h"

namespace BrimbleMessages {
namespace Data {

// A core frame: its type, ports, connection types, allocation table and licences.
class Frame : public BaseFrame {
public:
    Frame() = default;
    explicit Frame(int frameIndex) : BaseFrame(frameIndex) {}
    explicit Frame(const Json::Value* json);

    using BaseFrame::Serialize;
    void Serialize(Json::Value& out) const override;

    ORVEL_VALUE_ACCESSORS(BrimbleAPI::FrameType, Type, type_)
    ORVEL_PROPERTY_ACCESSORS(int, PortCount, portCount_)
    ORVEL_PROPERTY_ACCESSORS(bool, IsCloud, isCloud_)
    ORVEL_LIST_ACCESSORS(BrimbleAPI::ConnectionType, AvailableConnectionTypes, availableConnectionTypes_)
    ORVEL_LIST_ACCESSORS(BrimbleAPI::CloudConnectionType, AvailableCloudConnectionTypes, availableCloudConnectionTypes_)
    ORVEL_LIST_ACCESSORS(PortAllocationTablePort, PortAllocationTable, portAllocationTable_)
    BrimbleProperty<FrameLicensing> GetFrameLicensing() const { return frameLicensing_; }
    void SetFrameLicensing(FrameLicensing value) { frameLicensing_ = value; }

private:
    ORVEL_RECORD_FIELDS_DECL;

    BrimbleAPI::FrameType type_ = BrimbleAPI::FrameType::Default;
    BrimbleProperty<int> portCount_{0};
    BrimbleProperty<bool> isCloud_{false};
    std::vector<BrimbleAPI::ConnectionType> availableConnectionTypes_;
    std::vector<BrimbleAPI::CloudConnectionType> availableCloudConnectionTypes_;
    std::vector<PortAllocationTablePort> portAllocationTable_;
    BrimbleProperty<FrameLicensing> frameLicensing_;
};

} // namespace Data
} // namespace BrimbleMessages
