#include "ConfigurationRecords.h"
#include "CopyTestSupport.h"
#include "comm/Intercom.h"

#include "messages/Messages.h"
#include "messages/Messages2.h"

#include <gtest/gtest.h>

using CopyTest::Body;
using OrvelComm::Intercom;

namespace {

using CopyTest::Answer;
using CopyTest::ConfigurationRecords;

// Validity bits, then the left and right adapters: flags, address, subnet,
// gateway, port and MAC address.
std::unique_ptr<Kelto::KeltoMessage> IPParameters(uint8_t validity, uint32_t left, uint32_t right)
{
    Body body;
    body.U8(validity);
    for (const auto& [ip, macLast] : std::vector<std::pair<uint32_t, uint8_t>>{{left, 1}, {right, 2}}) {
        body.U8(0).U32(ip).U32(0xFFFFFF00).U32(0).U16(0);
        for (int i = 0; i < 5; ++i) {
            body.U8(0x10);
        }
        body.U8(macLast);
    }
    return Answer(Kelto::Message::IPParametersRequest(), body);
}

} // namespace

TEST(SystemUpdates, SystemColoursSetOnlyTheTwoKnownColours)
{
    Intercom intercom(0, 0);
    ConfigurationRecords raised(intercom.GetConfig());
    Kelto::Message::SystemColorRequest request;
    request.SetRange(1, 1);
    intercom.HandleReceivedMessage(Answer(request, Body().U32(0x00FF00)).get());
    request.SetRange(0, 6);
    Body six;
    for (uint32_t colour = 0; colour < 6; ++colour) {
        six.U32(colour + 1);
    }
    intercom.HandleReceivedMessage(Answer(request, six).get());
    ASSERT_EQ(raised.records.size(), 2u);
    EXPECT_FALSE(raised.records[0].activeTalkColor.IsSet());
    EXPECT_EQ(*raised.records[0].activeListenColor, 0x00FF00u);
    EXPECT_EQ(*raised.records[1].activeTalkColor, 1u);
    EXPECT_EQ(*raised.records[1].activeListenColor, 2u);
}

TEST(SystemUpdates, IPParametersFindThePartner)
{
    struct Row {
        const char* what;
        uint32_t session;
        uint8_t validity;
        uint32_t left, right;
        bool raised;
        uint32_t partner;
        std::size_t frames;
    };
    for (const auto& row : std::vector<Row>{
             {"session on the left, left valid", 0x0A000001, 1, 0x0A000001, 0x0A000002, true, 0x0A000002, 1},
             {"session on the left, left not valid", 0x0A000001, 0, 0x0A000001, 0x0A000002, true, 0x0A000002, 0},
             {"session on the right", 0x0A000002, 3, 0x0A000001, 0x0A000002, true, 0x0A000001, 1},
             {"all zero", 0, 3, 0, 0, false, 0, 0},
         }) {
        SCOPED_TRACE(row.what);
        Intercom intercom(row.session, 27410);
        ConfigurationRecords raised(intercom.GetConfig());
        intercom.HandleReceivedMessage(IPParameters(row.validity, row.left, row.right).get());
        ASSERT_EQ(raised.records.size(), row.raised ? 1u : 0u);
        if (row.raised) {
            EXPECT_EQ(*raised.records[0].partnerIP, row.partner);
            EXPECT_EQ(raised.records[0].frameTable.frames.size(), row.frames);
            EXPECT_EQ(*intercom.GetConfig().GetPartnerIP(), row.partner);
            EXPECT_TRUE(intercom.IsPartnerIPSet());
        }
    }
}
