/*
 * Checks how one request class reads the identification answers of a device, in an old fixed form
 * and a new form whose length grows with its version. OldForm and NewForm build bodies with known
 * counts, Parse synchronises and deserialises them, and the tests then question the getters and
 * the device family predicates. Parse drops the result of Deserialize, so a test has to look at
 * IsAccepted before it relies on values. Tests for later versions append the extra fields to
 * NewForm in wire order.
 */
#include "MessageTestSupport.h"

#include "core/DeviceCode.h"
#include "messages/SingleByteRequest.h"

#include <gtest/gtest.h>

using namespace Kelto;
using namespace Kelto::Message;
using MessageTest::BodyBuilder;
using MessageTest::ReceivedRaw;

namespace {

// Old form: status, INs, Outs, ports, then byte counts, digital inputs, DIMs,
// groups and the special function bitmap.
BodyBuilder OldForm(uint8_t frames, uint8_t ioCards, uint8_t dims, uint8_t relays, uint16_t digitalInputs)
{
    // The operation byte is escaped and takes two raw bytes, which moves each later field one byte
    // on from its unescaped offset.
    BodyBuilder body;
    body.U8(SingleByteRequest::IDRequest).U8(0x03).U16(10).U16(11).U16(64);
    body.U8(0).U8(8).U8(4).U8(4).U8(relays).U8(2).U8(3).U8(frames).U8(ioCards).U8(0).U8(4).U8(1);
    body.U16(digitalInputs).U8(dims).U8(5).U32(0x00000FFF);
    return body;
}

// New form up to the given version; counts 1..22 in their order.
BodyBuilder NewForm(uint16_t version, uint16_t status = 0x0410, uint16_t ioCards = 16)
{
    BodyBuilder body;
    body.U8(SingleByteRequest::NewIDRequest).U16(status).U16(version);
    // Version 0 ends right after the version word, without any counts.
    if (version == 0) {
        return body;
    }
    // A count's value is its position in the list, so a getter that returns 13 has read the
    // thirteenth word. Position 16 can be replaced to choose the number of IO cards.
    for (uint16_t count = 1; count <= 22; ++count) {
        body.U16(count == 16 ? ioCards : count);
    }
    return body;
}

SingleByteRequest Parse(const std::vector<uint8_t>& body)
{
    auto answer = ReceivedRaw<SingleByteRequest>(body);
    // The answer is matched to an IDRequest whatever operation its body carries, so the other
    // operations go through the same path.
    answer.Synchronize(SingleByteRequest(SingleByteRequest::IDRequest));
    answer.Deserialize();
    return answer;
}

} // namespace

TEST(SingleByteRequest, RequestBodyIsTheOperationByte)
{
    SingleByteRequest keepalive(SingleByteRequest::IDRequest);
    // The operation bytes 9E and 1A both need the escape prefix DA, so a one-byte request is two
    // raw bytes long.
    EXPECT_EQ(MessageTest::BodyHex(keepalive), "DA 9E");
    SingleByteRequest disconnect(SingleByteRequest::Disconnect);
    EXPECT_EQ(MessageTest::BodyHex(disconnect), "DA 1A");
    EXPECT_EQ(keepalive.ToString(), "SINGLE_BYTE_RQST{Operation=IDRequest}");
}

TEST(SingleByteRequest, OldFormFillsTheFixedValues)
{
    const auto answer = Parse(OldForm(0, 0, 0, 20, 33).Raw());
    ASSERT_TRUE(answer.IsAccepted());
    EXPECT_EQ(answer.GetStatus(), 0x03);
    EXPECT_EQ(answer.GetINs(), 10);
    EXPECT_EQ(answer.GetPorts(), 64);
    // A frame count of 0 in the body reads as 1.
    EXPECT_EQ(answer.GetFrames(), 1);
    // With no DIMs the special function count is 11; with two DIMs, in the later check, it is 12.
    EXPECT_EQ(answer.GetSpecialFunctions(), 11);
    // Neither 16 keys nor the maximum of 31 matrices occurs in the body; the old form supplies
    // them as constants.
    EXPECT_EQ(answer.GetKeys(), 16);
    EXPECT_EQ(answer.GetTalkLevels(), 2);
    EXPECT_EQ(answer.GetListenLevels(), 1);
    EXPECT_EQ(answer.GetAlphaSize(), 4);
    EXPECT_EQ(answer.GetMaxMatrices(), 31);
    EXPECT_EQ(answer.GetUIOs(), 3);
    EXPECT_EQ(answer.GetSFBitmap(), 0x0FFFu);
    EXPECT_EQ(Parse(OldForm(1, 0, 2, 0, 0).Raw()).GetSpecialFunctions(), 12);
    EXPECT_EQ(Parse(OldForm(1, 0, 2, 0, 0).Raw()).GetUIOs(), 0);
}

TEST(SingleByteRequest, NewFormRowsFollowTheVersion)
{
    const auto v1 = Parse(NewForm(1).Raw());
    ASSERT_TRUE(v1.IsAccepted());
    // Ports are the first count and listen levels the last. Version 1 carries no special function
    // bitmap, so it reads as all ones.
    EXPECT_EQ(v1.GetPorts(), 1);
    EXPECT_EQ(v1.GetListenLevels(), 22);
    EXPECT_EQ(v1.GetINs(), 1);
    EXPECT_EQ(v1.GetOuts(), 1);
    EXPECT_EQ(v1.GetPGMs(), 0);
    EXPECT_EQ(v1.GetSFBitmap(), 0xFFFFFFFFu);
    EXPECT_TRUE(v1.SupportsNewIDRequest());
    EXPECT_TRUE(v1.HasLogTokenAvailable());

    auto v15 = NewForm(15);
    // The first word after the counts is the low half of the configuration flags, and the very
    // last word of the body the high half, hence 0x00020001. The third word, 8, is the alpha size;
    // the change counters follow, with 200 for EightWide after the word 31.
    v15.U16(0x0001).U16(7).U16(8).Repeat16(100, 3).U16(31).U16(200).Repeat16(0, 2).Repeat16(30, 8).Repeat16(0, 2);
    v15.Text("AB  ").U16(2).U16(5).U16(6).Repeat16(12, 8).Repeat16(3, 8).U16(0x0002);
    const auto answer = Parse(v15.Raw());
    ASSERT_TRUE(answer.IsAccepted());
    EXPECT_EQ(answer.GetConfigFlags(), 0x00020001u);
    EXPECT_EQ(answer.GetAlphaSize(), 8);
    EXPECT_EQ(answer.GetAlphaChangeCounter(IntercomDefinitions::AlphaSize::Four), 100);
    EXPECT_EQ(answer.GetAlphaChangeCounter(IntercomDefinitions::AlphaSize::EightWide), 200);
    // The trailing blanks that pad the name are removed.
    EXPECT_EQ(answer.GetIntercomName(), "AB");
    EXPECT_EQ(answer.GetPortsInFrame(7), 30);
    // Frame indexes that hold nothing, negative ones included, read 0 instead of throwing.
    EXPECT_EQ(answer.GetPortsInFrame(10), 0);
    EXPECT_EQ(answer.GetPortsInFrame(-1), 0);
    EXPECT_EQ(answer.GetFrameType(3), 3);

    // Version 5 stops after three change counters and one more word; the third counter, 3, belongs
    // to Eight.
    const auto v5 = Parse(NewForm(5).U16(0).U16(0).U16(8).U16(1).U16(2).U16(3).U16(31).Raw());
    ASSERT_TRUE(v5.IsAccepted());
    EXPECT_EQ(v5.GetAlphaChangeCounter(IntercomDefinitions::AlphaSize::Eight), 3);
    // A size the answer did not carry reads 0, never throws.
    EXPECT_EQ(v5.GetAlphaChangeCounter(IntercomDefinitions::AlphaSize::EightWide), 0);
    // A counter of 0 is ambiguous by itself, so this is how a caller learns whether the answer
    // carried it.
    EXPECT_FALSE(v5.HasAlphaChangeCounter(IntercomDefinitions::AlphaSize::EightWide));
    EXPECT_TRUE(v5.HasAlphaChangeCounter(IntercomDefinitions::AlphaSize::Eight));
}

TEST(SingleByteRequest, SIPServersBeyondTheTableAreReadAndDropped)
{
    auto body = NewForm(20);
    // The zeros stand for the fields between the counts and the SIP part. The sums list them group
    // by group, and a wrong total would shift the ports read below.
    body.Repeat16(0, 1 + 1 + 1 + 3 + 1 + 1 + 2 + 8 + 2).Text("NAME").Repeat16(0, 1 + 2 + 8 + 8 + 1 + 6 + 1);
    // The first server's port comes well before the server count of 10, so nine more ports follow
    // that count.
    body.U16(5060).U16(1).U16(0).U16(0).U16(10);
    for (uint16_t server = 1; server < 10; ++server) {
        body.U16(static_cast<uint16_t>(6000 + server));
    }
    const auto answer = Parse(body.Raw());
    ASSERT_TRUE(answer.IsAccepted());
    EXPECT_EQ(answer.GetSIPServers(), 10);
    EXPECT_EQ(answer.GetSIPPorts(0), 5060);
    // The table keeps ports 0 to 7 while the count still says 10, so a loop over GetSIPServers
    // meets zeros from index 8. The dropped ports must still be present in the body.
    EXPECT_EQ(answer.GetSIPPorts(7), 6007);
    EXPECT_EQ(answer.GetSIPPorts(8), 0);

    // The same answer one byte short is refused.
    EXPECT_FALSE(Parse(body.Truncated(1)).IsAccepted());
}

TEST(SingleByteRequest, TruncatedAnswersAreNotAccepted)
{
    const auto old = OldForm(1, 0, 0, 0, 0);
    // Cuts the body at every length down to one byte, which leaves a lone escape prefix without
    // its operation byte.
    for (size_t drop = 1; drop < old.Raw().size(); ++drop) {
        EXPECT_FALSE(Parse(old.Truncated(drop)).IsAccepted()) << drop;
    }
    // Version 3 adds two words to the counts; dropping one byte splits the second.
    const auto v3 = NewForm(3).U16(1).U16(2);
    EXPECT_TRUE(Parse(v3.Raw()).IsAccepted());
    EXPECT_FALSE(Parse(v3.Truncated(1)).IsAccepted());
}

TEST(SingleByteRequest, FamilyPredicates)
{
    // The status word alone, 0x0410, is enough to make this a valid TARN, although no counts were
    // sent.
    const auto v0 = Parse(NewForm(0).Raw());
    ASSERT_TRUE(v0.IsAccepted());
    EXPECT_TRUE(v0.IsTARN());
    EXPECT_TRUE(v0.IsValidIntercom());
    EXPECT_EQ(v0.GetDeviceType(),
              static_cast<uint8_t>(KeltoProtocol::GetDeviceTypeFromFlags(false, false, false, false, true, false, false)));

    // With two frames and everything else equal, ten IO cards make a Vesk and eight a Hestra.
    EXPECT_TRUE(Parse(OldForm(2, 10, 0, 0, 0).Raw()).IsVesk());
    EXPECT_TRUE(Parse(OldForm(2, 8, 0, 0, 0).Raw()).IsHestra());

    // A copy is patched because OldForm fixes the ports at 64. Before the ports come two operation
    // bytes, one status byte and four bytes of INs and Outs, so they start at 7.
    auto slave = OldForm(2, 10, 0, 0, 0).Raw();
    slave[7] = 0; // ports (the operation byte is escaped)
    slave[8] = 0;
    const auto slaveAnswer = Parse(slave);
    EXPECT_TRUE(slaveAnswer.IsSlave());
    EXPECT_FALSE(slaveAnswer.IsValidIntercom());

    auto skarn = NewForm(15, 0, 0);
    // Same layout as the version 15 body above, with status and IO cards at 0 and the flag words 1
    // and 2 at either end.
    skarn.U16(0x0001).Repeat16(0, 2 + 3 + 1 + 1 + 2 + 8 + 2).Text("    ").Repeat16(0, 1 + 2 + 8 + 8).U16(0x0002);
    const auto skarnAnswer = Parse(skarn.Raw());
    ASSERT_TRUE(skarnAnswer.IsAccepted());
    EXPECT_TRUE(skarnAnswer.IsSkarn());
    EXPECT_FALSE(skarnAnswer.IsVardo());
}

TEST(SingleByteRequest, OtherOperationsAndDisconnect)
{
    // A disconnect is complete with its operation byte, while an operation that is not accepted
    // leaves the counts at 0.
    EXPECT_TRUE(Parse(MessageTest::Bytes("DA 1A")).IsAccepted());
    const auto zombie = Parse(MessageTest::Bytes("DA A5 00 00"));
    EXPECT_FALSE(zombie.IsAccepted());
    EXPECT_EQ(zombie.GetPorts(), 0);
}

TEST(SingleByteRequest, FunctionCountsByType)
{
    const auto answer = Parse(NewForm(1).Raw());
    using FT = IntercomDefinitions::FunctionType;
    // The results are positions in NewForm: type 2 reads the third count and type 32 the
    // thirteenth. Types 0 and 10 both give 1, and type 7 gives 0 rather than an error.
    EXPECT_EQ(answer.GetFunctionCount(static_cast<FT>(0)), 1);
    EXPECT_EQ(answer.GetFunctionCount(static_cast<FT>(10)), 1);
    EXPECT_EQ(answer.GetFunctionCount(static_cast<FT>(2)), 3);
    EXPECT_EQ(answer.GetFunctionCount(static_cast<FT>(32)), 13);
    EXPECT_EQ(answer.GetFunctionCount(static_cast<FT>(42)), 12);
    EXPECT_EQ(answer.GetFunctionCount(static_cast<FT>(7)), 0);
}
