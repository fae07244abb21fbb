/*
 * Checks how the frame mapping is built from two kinds of answer: the identity answer gives the
 * frames and their port counts, the port allocation answer adds cards to them. Both pass through
 * an Intercom, and the tests read the mapping back from its configuration. The identity has to
 * come first, since cards are attached to frames that exist. The last test reads the mapping while
 * another thread replaces it.
 */
#include "CopyTestSupport.h"
#include "comm/Intercom.h"

#include "messages/Messages.h"
#include "messages/Messages2.h"

#include <gtest/gtest.h>

#include <thread>

using CopyTest::Body;
using OrvelComm::Intercom;

namespace {

// One entry in ports makes one frame. The frame count follows the full list, but just the first
// eight port counts fit into the identity.
CopyTest::Identity Frames(std::vector<uint16_t> ports, uint16_t deviceType = 2)
{
    CopyTest::Identity identity;
    identity.frames = static_cast<uint16_t>(ports.size());
    identity.portsInFrame = {};
    for (std::size_t i = 0; i < ports.size() && i < 8; ++i) {
        identity.portsInFrame[i] = ports[i];
    }
    identity.deviceType = deviceType;
    return identity;
}

// Frames 0 and 2 without cards, frame 1 with two cards.
std::unique_ptr<Kelto::KeltoMessage> Allocation()
{
    Body body;
    // The number of frames, then the number of cards in each: 0, 2, 0.
    body.U8(3).U8(0).U8(2).U8(0);
    for (uint8_t card = 0; card < 2; ++card) {
        // Sizes and starts count in eights: 4 means 32 ports, and group 3 starts at port 24. The
        // card types come out as 5 and 6.
        body.U8(static_cast<uint8_t>(5 + card)).U8(4); // type, 32 ports
        for (uint8_t group = 0; group < 4; ++group) {
            body.U8(group).U8(1); // start group * 8, 8 ports
        }
    }
    Kelto::Message::PortAllocationRequest request;
    return CopyTest::Receive(request, CopyTest::Datagram(Kelto::Message::PortAllocationRequest::kMessageType, body));
}

} // namespace

TEST(FrameAndPortMapper, FramesFromTheIdentityAnswerKeepTheirCards)
{
    Intercom intercom(0, 0);
    // The reference is taken before any answer arrives and still shows the later ones, so the
    // mapping is updated in place.
    const auto& mapper = intercom.GetConfig().GetFrameAndPortMapping();
    intercom.HandleReceivedMessage(CopyTest::IdentityAnswer(Frames({32, 64, 16})).get());
    ASSERT_EQ(mapper.GetFrameCount(), 3u);
    EXPECT_EQ(mapper.GetFrame(0).GetStartingPortIndex(), 0);
    EXPECT_EQ(mapper.GetFrame(1).GetStartingPortIndex(), 32);
    // Starts are running sums of the frames before: 32 + 64 = 96.
    EXPECT_EQ(mapper.GetFrame(2).GetStartingPortIndex(), 96);
    EXPECT_EQ(mapper.GetPortCount(), 64); // the answer's port count, whatever the frames' sum
    EXPECT_EQ(mapper.GetCloudFrame(), std::nullopt);

    intercom.HandleReceivedMessage(Allocation().get());
    ASSERT_EQ(mapper.GetFrame(1).GetCards().size(), 2u);
    const auto frame = mapper.GetFrame(1); // a copy: references into it need it alive
    const auto& card = frame.GetCards().at(1);
    EXPECT_EQ(static_cast<int>(*card.cardType), 6);
    EXPECT_EQ(*card.maxPorts, 32);
    EXPECT_EQ(*card.groups[3].startPort, 24);
    EXPECT_TRUE(mapper.GetFrame(0).GetCards().empty());

    // An identity with the same frames keeps the cards. The next one has a frame less, and the
    // cards go even from frame 1, whose 64 ports did not change.
    intercom.HandleReceivedMessage(CopyTest::IdentityAnswer(Frames({32, 64, 16})).get());
    EXPECT_EQ(mapper.GetFrame(1).GetCards().size(), 2u);
    intercom.HandleReceivedMessage(CopyTest::IdentityAnswer(Frames({32, 64})).get());
    EXPECT_EQ(mapper.GetFrameCount(), 2u);
    EXPECT_TRUE(mapper.GetFrame(1).GetCards().empty());

    // A frame that is not there is an empty frame, never another one.
    EXPECT_EQ(mapper.GetFrame(9).GetPortCount(), 0);
}

TEST(FrameAndPortMapper, TheLastFrameOfAFENDAEngineIsTheCloudFrame)
{
    struct Row {
        uint16_t deviceType;
        std::vector<uint16_t> ports;
        std::size_t nonFENDA;
        bool cloud;
    };
    // Four frames of type 14 split into three plus the cloud frame; type 2 keeps all four. The row
    // without frames checks that the count stays 0 instead of wrapping below it, and that no cloud
    // frame is made up.
    for (const auto& row : std::vector<Row>{{14, {8, 8, 8, 4}, 3, true}, {2, {8, 8, 8, 4}, 4, false}, {15, {}, 0, false}}) {
        SCOPED_TRACE(row.deviceType);
        Intercom intercom(0, 0);
        intercom.HandleReceivedMessage(CopyTest::IdentityAnswer(Frames(row.ports, row.deviceType)).get());
        const auto& mapper = intercom.GetConfig().GetFrameAndPortMapping();
        EXPECT_EQ(mapper.GetNonFENDAFrameCount(), row.nonFENDA);
        EXPECT_EQ(mapper.GetCloudFrame().has_value(), row.cloud);
        const auto records = mapper.GenerateFrameParameters();
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(*records[i].isCloud, row.cloud && i + 1 == records.size()) << i;
        }
        if (row.cloud) {
            EXPECT_EQ(mapper.GetCloudFrame()->GetPortCount(), 4);
        }
    }
}

TEST(FrameAndPortMapper, QueriesWhileAnswersArrive)
{
    // Answers on one thread, queries on another: the copy's lock keeps them
    // apart (checked by the thread sanitizer build).
    Intercom intercom(0, 0);
    // Both answers are built once and owned here, so they outlive the thread, which borrows them
    // as raw pointers.
    auto first = CopyTest::IdentityAnswer(Frames({32, 64, 16}));
    auto second = CopyTest::IdentityAnswer(Frames({32, 64}));
    std::thread answers([&] {
        for (int i = 0; i < 200; ++i) {
            intercom.HandleReceivedMessage((i % 2 ? first : second).get());
        }
    });
    // Adds up sizes so that the results are used. The sum depends on how the threads interleave,
    // so no value is expected of it.
    std::size_t seen = 0;
    for (int i = 0; i < 200; ++i) {
        const auto& configuration = intercom.GetConfig();
        seen += configuration.GetFrameAndPortMapping().GenerateFrameParameters().size();
        seen += configuration.GetSupportedDescriptionFunctionTypes().size();
        seen += configuration.GenerateResizeParameters().GetFrames();
    }
    // Joining first makes the check below certain: the last round has i = 199, which is odd and
    // sends the answer with three frames.
    answers.join();
    (void)seen;
    EXPECT_EQ(intercom.GetConfig().GetFrameAndPortMapping().GetFrameCount(), 3u); // the last answer, 3 frames
}
