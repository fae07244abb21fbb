// Resize, frame mapping and the read-only resource configuration messages.

#include "MessageTestSupport.h"

#include "messages/FrameMessages.h"
#include "messages/ResourceConfigMessages.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Kelto;
using namespace Kelto::Message;
using MessageTest::Answer;
using MessageTest::BodyBuilder;
using MessageTest::BodyHex;
using MessageTest::Received;
using MessageTest::ReceivedRaw;

namespace {

std::string Words(std::initializer_list<uint16_t> words)
{
    BodyBuilder body;
    for (uint16_t word : words) {
        body.U16(word);
    }
    return MessageTest::Hex(body.Raw());
}

} // namespace

TEST(ResizeMessages, VersionZeroLayout)
{
    ReconfigureIntercomRev3 message;
    const std::string expected =
        "00 " + Words({8, 272, 96, 64, 64, 96, 64, 120, 0, 32, 32, 0, 0,   // row 1
                       12, 96, 0, 256, 32, 64, 8,                           // row 3
                       4, 0, 272, 272, 272, 1, 4, 4, 16, 2, 1, 4, 3,        // row 5
                       0,                                                   // row 6
                       0,                                                   // row 7'
                       0,                                                   // row 8
                       34, 2,                                               // row 10
                       0});                                                 // row 11'
    EXPECT_EQ(BodyHex(message), expected);
}

TEST(ResizeMessages, VersionTwoWithNineFramesAndAlphaSize)
{
    ReconfigureIntercomRev4 message;
    auto& parameters = message.GetResizeParameters();
    parameters.SetFlags(1);
    parameters.SetMessageVersionFromCapabilities(true, false, false);
    parameters.SetSupports9Frames(true);
    parameters.SetSupportsAlphaSizeConfig(true);
    parameters.SetAlphaSize(IntercomDefinitions::AlphaSize::EightWide);
    parameters.SetPorts(100);
    parameters.SetKeys(20);
    parameters.SetConfigFlags(0x00021003);
    parameters.SetFramePortCount(8, 5);
    parameters.SetFramePortCount(9, 6);
    EXPECT_EQ(parameters.GetConfigFlags(), 0x00021003u);

    const std::string body = BodyHex(message);
    const std::string expected =
        "01 " + Words({8, 100, 96, 64, 64, 96, 64, 120, 0, 32, 32, 0, 0, 0, 0, 0, 0, 0, 0,
                       12, 96, 0, 256, 32, 64, 8, 8, 0, 0, 0, 0, 0}) +
        " 00 00 " +
        Words({4, 0, 100, 100, 100, 1, 4, 4, 20, 2, 1, 4, 3, 16, 0, 0, 5, 6, 0x0002, 0, 0, 0, 0x1003,
               272, 0, 0, 0, 0, 0, 0, 0, 12, 2}) +
        " 00 00 00 00 00 00 00 00";
    EXPECT_EQ(body, expected);

    // The same layout reads back into a record of the same version.
    ResizeParameters copy;
    copy.SetMessageVersion(2);
    copy.SetSupportsAlphaSizeConfig(true);
    const auto raw = MessageTest::Bytes(body);
    const uint8_t* cursor = raw.data() + 1;
    BodyReader reader(cursor, raw.data() + raw.size(), "test");
    ASSERT_TRUE(copy.Deserialize(reader, 0, true));
    EXPECT_EQ(copy.GetPorts(), 100);
    EXPECT_EQ(copy.GetConfigFlags(), 0x00021003u);
    EXPECT_EQ(copy.GetFramePortCount(9), 6);
    EXPECT_EQ(copy.GetAlphaSize(), IntercomDefinitions::AlphaSize::EightWide);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(ResizeMessages, ResponseStopsAtTheBodyEnd)
{
    auto full = Received<ReconfigureIntercomRev3>(
        "00 00 00 00 10 00 00 00 20 00 00 00 30 00 00 00 40 01 00 00 00 50 00 00 00 60 02 00 00 00 70");
    ASSERT_TRUE(full.Deserialize());
    EXPECT_EQ(full.GetResizeResponse().GetRAMRequired(), 0x10u);
    EXPECT_EQ(full.GetResizeResponse().GetFlashAvailable(), 0x40u);
    EXPECT_TRUE(full.GetResizeResponse().HasAlphaInfo());
    EXPECT_EQ(full.GetResizeResponse().GetNewPoolSize(), 0x70u);

    auto cut = Received<ReconfigureIntercomRev3>("05 00 00 00 10 00 00");
    ASSERT_TRUE(cut.Deserialize());
    EXPECT_EQ(cut.GetResizeResponse().GetErrorCode(), 5);
    EXPECT_EQ(cut.GetResizeResponse().GetRAMRequired(), 0x10u);
    EXPECT_EQ(cut.GetResizeResponse().GetRAMAvailable(), 0u);
}

TEST(FrameMappingMessages, RequestAndAnswerForms)
{
    FrameMappingRequest plain;
    plain.SetSupportRedundancy(false);
    plain.SetSupportHalvoFrameIsBehindNAT(false);
    EXPECT_EQ(BodyHex(plain), "");
    auto answer = Received<FrameMappingRequest>("01 03");
    ASSERT_TRUE(Answer(answer, plain));
    EXPECT_TRUE(answer.IsDefinitive());
    EXPECT_EQ(answer.GetFrameID(), 3);
    EXPECT_EQ(answer.GetFrameCount(), 0u);
    EXPECT_EQ(answer.GetFrame(0), nullptr);

    FrameMappingRequest redundant;
    redundant.SetSupportRedundancy(true);
    redundant.SetSupportHalvoFrameIsBehindNAT(false);
    EXPECT_EQ(BodyHex(redundant), "01");
    auto frames = Received<FrameMappingRequest>(
        "02 00 07 "
        "00 11 22 33 44 55 0A 00 00 01 00 11 22 33 44 66 0A 00 00 02 03");
    ASSERT_TRUE(Answer(frames, redundant));
    ASSERT_EQ(frames.GetFrameCount(), 1u);
    EXPECT_EQ(frames.GetFlags(), 7);
    EXPECT_EQ(frames.GetFrame(0)->GetGuardBitmap(), 3);
    EXPECT_EQ(frames.GetFrame(0)->GetController(1).GetIP(), 0x0A000002u);
    EXPECT_THROW(frames.GetFrame(0)->GetController(2), std::out_of_range);

    // A frame record cut short by the body's end is dropped, the header kept.
    auto partial = Received<FrameMappingRequest>("02 00 07 00 11 22");
    ASSERT_TRUE(Answer(partial, redundant));
    EXPECT_EQ(partial.GetFrameID(), 2);
    EXPECT_EQ(partial.GetFrameCount(), 0u);
    auto unset = Received<FrameMappingRequest>("01 03");
    EXPECT_FALSE(Answer(unset, FrameMappingRequest()));
}

TEST(FrameMappingMessages, SetBody)
{
    FrameMappingSet set;
    set.SetApplyChanges(true);
    set.SetSupportRedundancy(true);
    set.SetFlags(2);
    FrameInfo frame;
    frame.SetGuardBitmap(1);
    frame.GetController(0).SetIP(0x0A000001);
    set.GetFrames().push_back(frame);
    EXPECT_EQ(BodyHex(set), "81 00 02 00 00 00 00 00 00 0A 00 00 01 00 00 00 00 00 00 00 00 00 00 01");

    FrameMappingSet plain;
    plain.SetApplyChanges(false);
    plain.SetDefinitive(true);
    EXPECT_EQ(BodyHex(plain), "00 01");
    auto result = Received<FrameMappingSet>("04");
    ASSERT_TRUE(result.Deserialize());
    EXPECT_EQ(result.GetResult(), 4);
    EXPECT_EQ(FrameMappingSet().GetResult(), 0xFF);
}

TEST(ResourceConfigMessages, RecordsPerItem)
{
    PollDelayRequest delays;
    delays.SetRange(64, 2);
    EXPECT_EQ(BodyHex(delays), "00 40 00 02");
    auto delayAnswer = Received<PollDelayRequest>("00 0A 01 00");
    ASSERT_TRUE(Answer(delayAnswer, delays));
    EXPECT_EQ(delayAnswer.GetPortPollDelays().at(64), 10);
    EXPECT_EQ(delayAnswer.GetPortPollDelays().at(65), 256);
    auto shortDelays = Received<PollDelayRequest>("00 0A 01");
    EXPECT_FALSE(Answer(shortDelays, delays));

    UPLResourceRequest resources;
    resources.SetRange(0, 1);
    auto resourceAnswer = Received<UPLResourceRequest>("00 01 00 00 01");
    ASSERT_TRUE(Answer(resourceAnswer, resources));
    const auto& resource = resourceAnswer.GetUPLResources().at(0);
    EXPECT_EQ(*resource.GetInputPortIndex(), 0);
    EXPECT_EQ(*resource.GetOutputPortIndex(), 0xFFFF);
    EXPECT_TRUE(*resource.GetReciprocal());
    EXPECT_TRUE(resource.GetFunctionIndexProperty().IsSet());

    DigitalInputRequestExtended inputs;
    inputs.SetRange(3, 2);
    auto inputAnswer = Received<DigitalInputRequestExtended>("00 01 00 02 03 00 04 00 05 06");
    ASSERT_TRUE(Answer(inputAnswer, inputs));
    EXPECT_EQ(*inputAnswer.GetModels().at(4).secondIndex, 5);
    EXPECT_EQ(*inputAnswer.GetModels().at(4).value, 6);

    GPIOConfigRequest gpio;
    gpio.SetRange(0, 0);
    auto refused = Received<GPIOConfigRequest>("");
    EXPECT_FALSE(Answer(refused, gpio));
    gpio.SetRange(3, 0);
    auto emptyGPIO = Received<GPIOConfigRequest>("");
    ASSERT_TRUE(Answer(emptyGPIO, gpio));
    EXPECT_TRUE(emptyGPIO.GetGPIOs().empty());
    gpio.SetRange(3, 1);
    auto oneGPIO = Received<GPIOConfigRequest>("01 C0 A8 00 01");
    ASSERT_TRUE(Answer(oneGPIO, gpio));
    EXPECT_TRUE(*oneGPIO.GetGPIOs().at(3).GetIsEthernet());
    EXPECT_EQ(*oneGPIO.GetGPIOs().at(3).GetIP(), 0xC0A80001u);
}

TEST(ResourceConfigMessages, RangesAreCappedPerMessage)
{
    PollDelayRequest request;
    request.CalculateRange(100, 0xFFFF);
    EXPECT_EQ(request.GetRangeStart(), 100);
    EXPECT_EQ(request.GetRangeCount(), 64);
    request.CalculateRange(100, 120);
    EXPECT_EQ(request.GetRangeCount(), 20);
    UPLRequest statements;
    statements.CalculateRange(0, 256);
    EXPECT_EQ(statements.GetRangeCount(), 10);
}

TEST(ResourceConfigMessages, UPLStatements)
{
    BodyBuilder body;
    body.U8(1);
    for (int i = 0; i < 10; ++i) {
        body.U8(static_cast<uint8_t>(i));
    }
    body.U8(7);
    for (int i = 0; i < 14; ++i) {
        body.U8(static_cast<uint8_t>(0x40 + i));
    }
    body.Repeat16(0, 3).Text("LIGHTS").Text(std::string(26, ' '));
    body.U8(0).Repeat16(0, 5).U8(0).Repeat16(0, 7).Repeat16(0, 3).Text("ABC").U8(0).Text("DEF").Text(std::string(25, 'x'));
    UPLRequest request;
    request.SetRange(10, 2);
    auto answer = ReceivedRaw<UPLRequest>(body.Raw());
    ASSERT_TRUE(Answer(answer, request));
    const auto& first = answer.GetUPLs().at(10);
    EXPECT_TRUE(*first.GetEnabled());
    EXPECT_EQ(first.GetInputArray()[1].GetData()[4], 9);
    EXPECT_EQ(*first.GetOperation(), 7);
    EXPECT_EQ(first.GetOutput().GetData()[13], 0x4D);
    EXPECT_EQ(*first.GetComment(), "LIGHTS");
    EXPECT_EQ(*answer.GetUPLs().at(11).GetComment(), "ABC");

    auto truncated = ReceivedRaw<UPLRequest>(body.Truncated(10));
    EXPECT_FALSE(Answer(truncated, request));
}

TEST(ResourceConfigMessages, TallyDefinitionsByDisplayMode)
{
    BodyBuilder body;
    body.U8(0).U8(3).U8(0);
    auto description = [&body](const std::string& text) {
        for (size_t i = 0; i < 16; ++i) {
            body.U16(i < text.size() ? static_cast<uint16_t>(text[i]) : 0);
        }
    };
    description("Red");
    body.U8(5).U8(1).U32(0xFF0000).U32(0x00FF00).U32(0x0000FF).U32(0xFFFFFF).U8(9);
    body.U16('O').U16('N').U16(0).U16(0).U8(50).U8(1).U8(2).U8(3);
    description("Icon");
    body.U8(6).U8(2).U8(12).U8(40);
    for (int i = 0; i < 24; ++i) {
        body.U8(0);
    }
    body.U8(4).U8(5).U8(6);
    description("None");
    body.U8(7).U8(0);
    for (int i = 0; i < 26; ++i) {
        body.U8(0);
    }
    body.U8(7).U8(8).U8(9);

    auto answer = ReceivedRaw<TallyDefinitionRequest>(body.Raw());
    ASSERT_TRUE(answer.Deserialize());
    const auto& tallies = answer.GetTallies();
    ASSERT_EQ(tallies.size(), 3u);
    EXPECT_EQ(*tallies[0].GetDescription(), "Red");
    EXPECT_EQ(*tallies[0].GetNormalBackgroundColor(), 0xFFFFFFu);
    EXPECT_EQ(*tallies[0].GetAltText(), "ON");
    EXPECT_EQ(*tallies[0].GetLegacyAction(), 3);
    EXPECT_EQ(*tallies[1].GetIconNumber(), 12);
    EXPECT_FALSE(tallies[1].GetFlashTextColor().IsSet());
    EXPECT_FALSE(tallies[2].GetIconNumber().IsSet());
    EXPECT_EQ(*tallies[2].GetChimeNumber(), 7);
    EXPECT_EQ(tallies[2].GetFunctionIndex(), 2);

    for (size_t drop : {1u, 30u, 63u}) {
        auto truncated = ReceivedRaw<TallyDefinitionRequest>(body.Truncated(drop));
        EXPECT_FALSE(truncated.Deserialize()) << drop;
    }
}
