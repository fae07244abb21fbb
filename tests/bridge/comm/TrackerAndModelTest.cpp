// Trackers, change counters and the session model's tables.

#include "MatrixFrames.h"
#include "comm/ChangeCounter.h"
#include "comm/DataAcquisitionTracker.h"
#include "comm/PortStatusTracker.h"
#include "comm/SessionModel.h"
#include "messages/AlphaMessages.h"
#include "messages/DeviceInfoMessages.h"
#include "messages/SystemCommandMessages.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace OrvelTest;
using FT = IntercomDefinitions::FunctionType;
namespace KM = Kelto::Message;

// A status answer over ports start.. with the given status bytes, read as
// the session reads it (synchronised with its request).
KM::MachineStatusRequest StatusAnswer(uint32_t machineType, uint16_t start, const Bytes& statuses)
{
    KM::MachineStatusRequest request;
    request.SetMachineType(static_cast<Kelto::MachineDefinitions::MachineType>(machineType));
    request.SetRange(start, static_cast<uint16_t>(statuses.size()));
    FrameSpec spec;
    spec.type = 35;
    spec.body = statuses;
    const Bytes frame = BuildFrame(spec);
    KM::MachineStatusRequest answer(frame.data(), frame.size());
    answer.Synchronize(request);
    EXPECT_TRUE(answer.Deserialize());
    return answer;
}

TEST(DataAcquisitionTracker, RecordsArrivalsPerMatrixAndType)
{
    OrvelComm::DataAcquisitionTracker tracker;
    EXPECT_FALSE(tracker.HasAlphasForFunctionType(0, FT::MatrixName));
    EXPECT_FALSE(tracker.HasSystemColors());
    EXPECT_FALSE(tracker.HasReceivedMessage(Kelto::KeltoProtocol::MessageType::ALPHA_RQST));

    KM::AlphaRequest alphas(2, FT::SpecialList, IntercomDefinitions::AlphaSize::Four);
    tracker.Update(alphas);
    EXPECT_TRUE(tracker.HasAlphasForFunctionType(2, FT::SpecialList));
    EXPECT_FALSE(tracker.HasAlphasForFunctionType(0, FT::SpecialList));
    EXPECT_TRUE(tracker.HasReceivedMessage(Kelto::KeltoProtocol::MessageType::ALPHA_RQST));

    tracker.Update(KM::AbortAll());
    tracker.Reset();
    EXPECT_FALSE(tracker.HasAlphasForFunctionType(2, FT::SpecialList));
    EXPECT_FALSE(tracker.HasReceivedMessage(Kelto::KeltoProtocol::MessageType::ABORT_ALL));
}

TEST(PortStatusTracker, AnnouncesChangesAndWalksConnectedPorts)
{
    OrvelComm::PortStatusTracker tracker;
    std::vector<std::pair<uint16_t, bool>> changes;
    auto subscription = tracker.GetDeviceConnectivityChangedEvent().Subscribe(
        [&](uint16_t port, bool connected) { changes.emplace_back(port, connected); });

    tracker.Update(StatusAnswer(0, 3, {0x80})); // frames, not port devices
    EXPECT_TRUE(changes.empty());

    // Ports 3..9: 3, 7 and 9 connected; the disconnected ones seen first raise nothing.
    tracker.Update(StatusAnswer(2, 3, {0x80, 0, 0, 0, 0x80, 0, 0x81}));
    EXPECT_EQ((std::vector<std::pair<uint16_t, bool>>{{3, true}, {7, true}, {9, true}}), changes);
    changes.clear();
    tracker.Update(StatusAnswer(2, 3, {0x80}));
    EXPECT_TRUE(changes.empty());

    struct Step {
        uint16_t from;
        uint16_t to;
    };
    for (const Step step : {Step{7, 9}, Step{9, 3}, Step{0, 3}, Step{3, 7}}) {
        uint16_t index = step.from;
        EXPECT_TRUE(tracker.UpdateNextConnectedPortIndex(index));
        EXPECT_EQ(step.to, index) << "from " << step.from;
    }

    tracker.Update(StatusAnswer(2, 7, {0x00}));
    EXPECT_EQ((std::vector<std::pair<uint16_t, bool>>{{7, false}}), changes);

    tracker.Reset();
    uint16_t index = 5;
    EXPECT_FALSE(tracker.UpdateNextConnectedPortIndex(index));
    EXPECT_EQ(5, index);
}

TEST(ChangeCounter, NewKeysCountAsChangedOnlyForCreateOrUpdate)
{
    OrvelComm::ChangeCounter<uint8_t, FT> counter;
    EXPECT_TRUE(counter.CreateOrUpdate({0, FT::Port}, 5));
    EXPECT_FALSE(counter.CreateOrUpdate({0, FT::Port}, 5));
    EXPECT_TRUE(counter.CreateOrUpdate({0, FT::Port}, 6));
    EXPECT_FALSE(counter.CreateOrUpdateAndReturnChanged({1, FT::Port}, 1));
    EXPECT_FALSE(counter.CreateOrUpdateAndReturnChanged({1, FT::Port}, 1));
    EXPECT_TRUE(counter.CreateOrUpdateAndReturnChanged({1, FT::Port}, 2));
}

TEST(SessionModel, InternalStatesMapToPublicOnes)
{
    using D = DeviceCommunicationDefinitions::DeviceConnectionState;
    using P = OrvelComm::SessionModel::ConnectionState;
    const std::vector<std::pair<int, P>> connection = {
        {0, P::Uninitialized}, {1, P::Disconnected}, {2, P::Trying},      {5, P::Trying},
        {6, P::CapabilityConflict}, {7, P::NoSessionsAvailable}, {8, P::DeviceInStandbyMode}, {9, P::Connected},
        {10, P::Disconnected}, {16, P::Connected}, {17, P::Uninitialized}, {22, P::Connected}, {23, P::Uninitialized}};
    for (const auto& [internal, expected] : connection) {
        EXPECT_EQ(expected, OrvelComm::SessionModel::GetConnectionState(static_cast<D>(internal))) << internal;
    }
    using DA = DeviceCommunicationDefinitions::AuthenticationState;
    using PA = OrvelComm::SessionModel::AuthorizationState;
    const std::vector<std::pair<int, PA>> authorization = {
        {0, PA::Unknown}, {1, PA::NeedSecureAuth}, {3, PA::Working}, {6, PA::NeedInsecureAuth},
        {8, PA::Working}, {9, PA::Complete},       {10, PA::InvalidAuth}, {11, PA::Unknown}};
    for (const auto& [internal, expected] : authorization) {
        EXPECT_EQ(expected, OrvelComm::SessionModel::GetAuthorizationState(static_cast<DA>(internal))) << internal;
    }
}

TEST(SessionModel, PrintersWriteNamesAndNothingForOtherValues)
{
    std::ostringstream text;
    text << OrvelComm::SessionModel::ConnectionState::NoSessionsAvailable << "|"
         << static_cast<OrvelComm::SessionModel::ConnectionState>(7) << "|"
         << OrvelComm::SessionModel::AuthorizationState::InvalidAuth << "|"
         << static_cast<OrvelComm::SessionModel::AuthorizationState>(6);
    EXPECT_EQ("NoSessionsAvailable||InvalidAuth|", text.str());
}

} // namespace
