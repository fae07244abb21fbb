#pragma once

#include "IBrimbleClientInterface.h"
#include "PocoLogger.h"

#include <cstdint>
#include <memory>

namespace BrimbleMessages {
class ChangeRequest;
class FrameMappingResponse;
class FrameMappingChangeRequest;
class FrameMappingChangeResponse;
namespace Data {
class FrameMapping;
class Frame;
class RedundancyFrame;
class FrameLicensing;
} // namespace Data
} // namespace BrimbleMessages

namespace Kelto {
namespace Model {
class FrameTableModel;
class FrameModel;
class RedundantFrameModel;
struct FrameLicenseModel;
} // namespace Model
} // namespace Kelto

namespace OrvelBridge {

// The frame mapping area: the frames' addresses and the redundancy settings,
// the matrix's test of an edited mapping, discovery of frames at edited
// addresses, and apply and clear of frame mapping edits (change types 14, 15).
class BrimbleClientFrameMappingInterface : public IBrimbleClientInterface, private PocoLogger {
public:
    explicit BrimbleClientFrameMappingInterface(BrimbleClient* client);

    std::unique_ptr<BrimbleMessages::FrameMappingResponse> ProcessRequest();
    std::unique_ptr<BrimbleMessages::FrameMappingChangeResponse>
    ProcessRequest(const BrimbleMessages::FrameMappingChangeRequest& request);
    // True when nothing of the area's pending edits was left unapplied.
    bool ProcessApplyChangesRequest(const BrimbleMessages::ChangeRequest& request);
    void ProcessClearChangesRequest(const BrimbleMessages::ChangeRequest& request);

    // The API form of a frame table record; none for no record or one that
    // carries nothing.
    static std::unique_ptr<BrimbleMessages::Data::FrameMapping>
    GenerateBrimbleFrameMapping(const Kelto::Model::FrameTableModel* record);
    // Fills a frame table record from a client's mapping (the frames only
    // when the mapping has some). False, with the record untouched, when a
    // value lies outside what the record can hold.
    static bool PopulateFrameModel(Kelto::Model::FrameTableModel& record,
                                   const BrimbleMessages::Data::FrameMapping& mapping);

private:
    // 255 when no test was run or no answer came in time.
    uint8_t RequestFrameMappingTest();
    void RequestFrameDiscoveryForChangedFrameIPs(const Kelto::Model::FrameTableModel* changed);
    static bool PopulateFrameModelFrames(Kelto::Model::FrameTableModel& record,
                                         const BrimbleMessages::Data::FrameMapping& mapping);
    static bool PopulateFrameModelRedundantFrames(Kelto::Model::FrameTableModel& record,
                                                  const BrimbleMessages::Data::FrameMapping& mapping);
    static std::unique_ptr<BrimbleMessages::Data::Frame> GenerateBrimbleFrame(const Kelto::Model::FrameModel& record);
    static BrimbleMessages::Data::RedundancyFrame
    GenerateBrimbleRedundancyFrame(const Kelto::Model::RedundantFrameModel& record);
    static BrimbleMessages::Data::FrameLicensing GenerateFrameLicensing(const Kelto::Model::FrameLicenseModel& record);
    bool IsLiveIntercom() const;
};

} // namespace OrvelBridge
