#include "core/KeltoMessage.h"

#include "HexBytes.h"
#include "LogCapture.h"
#include "TestMessages.h"

#include <gtest/gtest.h>

#include <map>

using Kelto::KeltoMessage;
namespace KeltoProtocol = Kelto::KeltoProtocol;

namespace {

std::string FrameOf(KeltoMessage& message)
{
    return ToHex(message.GetData(), message.GetLength());
}

struct FrameCase {
    const char* name;
    uint16_t type;
    uint16_t session;
    uint16_t number;
    const char* body;
    const char* frame;
    uint16_t rawBodySize;
};

std::ostream& operator<<(std::ostream& os, const FrameCase& c)
{
    return os << c.name;
}

class FrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameTest, SerialisesToTheFrame)
{
    const FrameCase& c = GetParam();
    ByteBodyMessage message(static_cast<KeltoProtocol::MessageType>(c.type), FromHex(c.body));
    message.SetSession(c.session);
    message.SetMessageNumber(c.number);
    EXPECT_TRUE(message.Serialize());
    EXPECT_EQ(FrameOf(message), c.frame);
    // A second run (a resend) builds the same frame.
    EXPECT_TRUE(message.Serialize());
    EXPECT_EQ(FrameOf(message), c.frame);
}

TEST_P(FrameTest, ParsesTheFrameBack)
{
    const FrameCase& c = GetParam();
    const auto bytes = FromHex(c.frame);
    ByteBodyMessage message(bytes.data(), bytes.size());
    EXPECT_EQ(message.GetMessageType(), 0);
    ASSERT_TRUE(message.Deserialize());
    EXPECT_EQ(message.GetMessageType(), c.type);
    EXPECT_EQ(message.GetSession(), c.session);
    EXPECT_EQ(message.GetMessageNumber(), c.number);
    EXPECT_EQ(message.GetBodySize(), c.rawBodySize);
    EXPECT_EQ(ToHex(message.Body()), ToHex(FromHex(c.body)));
    EXPECT_FALSE(message.GetNAK() || message.GetCTRL() || message.GetAuth());
    EXPECT_EQ(KeltoMessage::GetMessageType(bytes.data(), static_cast<int>(bytes.size())), c.type);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameTest,
    ::testing::Values(
        FrameCase{"EmptyBody", 3, 0xFFFF, 0, "", "D5 FF FF 03 00 00 FF DD", 0},
        FrameCase{"EscapedTypeByte", 26, 0xFFFF, 0, "", "D5 FF FF DA 1A 00 00 E8 DD", 0},
        FrameCase{"HighTypeAndNumberBitsInFlags", 294, 1, 1443, "", "D5 00 01 26 15 A3 21 DD", 0},
        FrameCase{"EscapedChecksum", 34, 1, 0, "", "D5 00 01 22 00 00 DA DD DD", 0},
        FrameCase{"EscapedBodyByteSummedUnescaped", 3, 0xFFFF, 0, "9E", "D5 FF FF 03 00 00 DA 9E 61 DD", 2},
        FrameCase{"LargestTypeAndNumber", 1023, 0x1234, 2047, "01 02 DD 03", "D5 12 34 FF 37 FF 01 02 DA DD 03 A2 DD", 5},
        FrameCase{"PlainBody", 9, 0, 5, "41 42", "D5 00 00 09 00 05 41 42 6F DD", 2},
        // Escaped 0xDA just before a plain checksum: the body keeps it.
        FrameCase{"BodyEndsWithEscapedEscapeByte", 3, 0xFFFF, 0, "DA", "D5 FF FF 03 00 00 DA DA 25 DD", 2},
        // Escaped 0xDA as the last header byte and no body.
        FrameCase{"NumberByteIsEscapeByte", 3, 0xFFFF, 0xDA, "", "D5 FF FF 03 00 DA DA 25 DD", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Datagrams that hold no frame: every path fails without reading outside
// the received bytes.
struct BadFrameCase {
    const char* name;
    const char* bytes;
};

TEST(KeltoMessage, DatagramsWithoutAFrameAreRefused)
{
    const BadFrameCase cases[] = {
        {"Empty", ""},
        {"StartOnly", "D5"},
        {"StartAndEnd", "D5 DD"},
        {"ShortOfTheChecksum", "D5 FF FF 03 00 00 DD"},
        {"NoStartByte", "D4 FF FF 03 00 00 FF DD"},
        {"NoEndByte", "D5 FF FF 03 00 00 FF DC"},
        {"EscapedStartByteOnly", "DA DA FF FF 03 00 00 DD"},
        {"HeaderRunsIntoTheEnd", "D5 DA FF DA FF DA 03 DA DD"},
        {"HeaderLeavesNoChecksum", "D5 FF FF 03 00 DA 00 DD"},
        {"EscapesEverywhere", "D5 DA DA DA DA DA DA DA DA DA DD"},
    };
    for (const BadFrameCase& c : cases) {
        const auto bytes = FromHex(c.bytes);
        // An exact heap copy, so that AddressSanitizer sees any read past it.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() + 1]);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        ByteBodyMessage message(exact.get(), bytes.size());
        message.SetSession(7);
        EXPECT_EQ(message.DeserializeHeader(), nullptr) << c.name;
        EXPECT_FALSE(message.Deserialize()) << c.name;
        EXPECT_EQ(message.GetSession(), 7) << c.name << ": members stay as they were";
        EXPECT_EQ(KeltoMessage::GetMessageType(exact.get(), static_cast<int>(bytes.size())), KeltoProtocol::INVALID)
            << c.name;
    }
    EXPECT_EQ(KeltoMessage::GetMessageType(nullptr, 5), KeltoProtocol::INVALID);
    EXPECT_EQ(KeltoMessage::GetMessageType(FromHex("D5 FF FF 03 00 00 FF DD").data(), -1), KeltoProtocol::INVALID);
}

// Every cut of a valid frame, and every one-byte corruption of it, is either
// refused or parsed within the bytes received.
TEST(KeltoMessage, CutAndCorruptedFramesStayInsideTheDatagram)
{
    const char* frames[] = {"D5 12 34 FF 37 FF 01 02 DA DD 03 A2 DD", "D5 FF FF 03 00 00 DA DA 25 DD",
                            "D5 00 01 22 00 00 DA DD DD"};
    for (const char* text : frames) {
        const auto frame = FromHex(text);
        std::vector<std::vector<uint8_t>> variants;
        for (size_t length = 0; length < frame.size(); ++length) {
            variants.emplace_back(frame.begin(), frame.begin() + static_cast<long>(length));
        }
        for (size_t i = 0; i < frame.size(); ++i) {
            for (uint8_t value : {0x00, 0xD5, 0xDA, 0xDD, 0xFF}) {
                variants.push_back(frame);
                variants.back()[i] = value;
            }
        }
        for (const auto& bytes : variants) {
            std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() + 1]);
            std::copy(bytes.begin(), bytes.end(), exact.get());
            ByteBodyMessage message(exact.get(), bytes.size());
            const bool parsed = message.Deserialize();
            if (bytes.size() < 8 || bytes.back() != 0xDD) {
                EXPECT_FALSE(parsed) << ToHex(bytes);
            }
            if (parsed) {
                EXPECT_GE(message.GetBodyStart(), message.GetBytes());
                EXPECT_LE(message.GetBodyEnd(), message.GetBytes() + message.GetLength()) << ToHex(bytes);
                EXPECT_LE(message.Body().size(), message.GetBodySize());
            }
        }
    }
}

TEST(KeltoMessage, OddButBoundedFramesParse)
{
    // A leading escape byte before the start byte is skipped.
    auto bytes = FromHex("DA D5 FF FF 03 00 00 FF DD");
    EXPECT_EQ(KeltoMessage::GetMessageType(bytes.data(), static_cast<int>(bytes.size())), 3);
    // The checksum is not compared.
    bytes = FromHex("D5 00 00 09 00 05 41 42 00 DD");
    ByteBodyMessage message(bytes.data(), bytes.size());
    EXPECT_TRUE(message.Deserialize());
    EXPECT_EQ(ToHex(message.Body()), "41 42");
    // An odd run of escape bytes before the checksum ends with the checksum's
    // own escape; the body never ends in a dangling one.
    bytes = FromHex("D5 00 00 09 00 05 41 DA 6F DD");
    ByteBodyMessage escapedChecksum(bytes.data(), bytes.size());
    EXPECT_TRUE(escapedChecksum.Deserialize());
    EXPECT_EQ(ToHex(escapedChecksum.Body()), "41");
    bytes = FromHex("D5 00 00 09 00 05 DA DA DA 6F DD");
    ByteBodyMessage escapedBoth(bytes.data(), bytes.size());
    EXPECT_TRUE(escapedBoth.Deserialize());
    EXPECT_EQ(ToHex(escapedBoth.Body()), "DA");
}

TEST(KeltoMessage, TruncatedBodiesFailWithALogLine)
{
    const char* frames[] = {
        "D5 00 00 09 00 05 6F DD",          // no body at all
        "D5 00 00 09 00 05 01 02 03 6F DD", // three of four bytes
        "D5 00 00 09 00 05 01 02 03 DA 6F DD",
    };
    for (const char* frame : frames) {
        LogCapture log;
        const auto bytes = FromHex(frame);
        std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        FixedBodyMessage message(exact.get(), bytes.size());
        EXPECT_FALSE(message.Deserialize()) << frame;
        ASSERT_EQ(log.Lines().size(), 1u) << frame;
        EXPECT_EQ(log.Lines()[0].text, "KeltoMessage Deserialize() failure: Body too short. MessageType=ALPHA_RQST");
        EXPECT_EQ(log.Lines()[0].priority, Poco::Message::PRIO_CRITICAL);
    }
    const auto whole = FromHex("D5 00 00 09 00 05 01 02 03 DA DD 6F DD");
    FixedBodyMessage message(whole.data(), whole.size());
    EXPECT_TRUE(message.Deserialize());
    EXPECT_EQ(message.Value(), 0x010203DDu);
}

struct FlagCase {
    const char* name;
    const char* frame;
    bool parses;
    const char* logLine;
};

TEST(KeltoMessage, NakAndAuthFlagsRefuseAllButTheirExceptions)
{
    const FlagCase cases[] = {
        {"NakOnExclusiveControlClear", "D5 FF FF 2F 80 00 53 DD", true, nullptr},
        {"NakOnEstablishConnection", "D5 FF FF DA DA 80 00 A8 DD", true, nullptr},
        {"NakOnAlphaRequest", "D5 FF FF 09 80 00 79 DD", false,
         "KeltoMessage Deserialize() failure: NAK flag set. MessageType=ALPHA_RQST"},
        {"AuthOnEstablishConnection", "D5 FF FF DA DA 08 00 20 DD", false,
         "KeltoMessage Deserialize() failure: Auth flag set. MessageType=ESTABLISH_CONNECT"},
        {"AuthAndNakOnExclusiveControlClear", "D5 FF FF 2F 88 00 4B DD", true, nullptr},
        {"CtrlOnly", "D5 FF FF 09 40 00 B9 DD", true, nullptr},
    };
    for (const FlagCase& c : cases) {
        LogCapture log;
        const auto bytes = FromHex(c.frame);
        ByteBodyMessage message(bytes.data(), bytes.size());
        EXPECT_EQ(message.Deserialize(), c.parses) << c.name;
        if (c.logLine != nullptr) {
            ASSERT_EQ(log.Lines().size(), 1u) << c.name;
            EXPECT_EQ(log.Lines()[0].text, c.logLine) << c.name;
        } else {
            EXPECT_TRUE(log.Lines().empty()) << c.name;
        }
    }
    const auto bytes = FromHex("D5 FF FF 2F 88 00 4B DD");
    ByteBodyMessage message(bytes.data(), bytes.size());
    message.Deserialize();
    EXPECT_TRUE(message.GetNAK());
    EXPECT_TRUE(message.GetAuth());
    EXPECT_FALSE(message.GetCTRL());
}

TEST(KeltoMessage, OversizedDatagramIsLoggedAndKept)
{
    std::vector<uint8_t> bytes(2401, 0x41);
    bytes.front() = 0xD5;
    bytes.back() = 0xDD;
    {
        LogCapture log;
        ByteBodyMessage message(bytes.data(), bytes.size());
        EXPECT_EQ(message.GetLength(), 2401u);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, "KeltoMessage creation failure: Maximum size exceeded. Size=2401");
        EXPECT_TRUE(message.Deserialize());
        EXPECT_EQ(message.Body().size(), 2401u - 8u);
    }
    LogCapture log;
    ByteBodyMessage message(bytes.data(), 2400);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(KeltoMessage, DeserializeRepeatsTheSameParse)
{
    const auto bytes = FromHex("D5 12 34 FF 37 FF 01 02 DA DD 03 A2 DD");
    ByteBodyMessage message(bytes.data(), bytes.size());
    ASSERT_TRUE(message.Deserialize());
    const auto body = message.Body();
    ASSERT_TRUE(message.Deserialize());
    EXPECT_EQ(message.Body(), body);
    EXPECT_EQ(message.GetMessageNumber(), 2047);
    EXPECT_EQ(message.GetBodyEnd() - message.GetBodyStart(), 5);
}

TEST(KeltoMessage, CopyKeepsItsOwnBodyPosition)
{
    const auto bytes = FromHex("D5 00 00 09 00 05 41 42 6F DD");
    auto original = std::make_unique<ByteBodyMessage>(bytes.data(), bytes.size());
    ASSERT_TRUE(original->Deserialize());
    ByteBodyMessage copy(*original);
    original.reset();
    ASSERT_NE(copy.GetBodyStart(), nullptr);
    EXPECT_EQ(copy.GetBodyStart()[0], 0x41);
    EXPECT_TRUE(copy.Deserialize());
}

TEST(KeltoMessage, MessageNumbersWrapAndResendsKeepTheirNumber)
{
    KeltoMessage message(KeltoProtocol::ALPHA_RQST);
    EXPECT_EQ(message.SetMessageNumber(2047), 0);
    EXPECT_EQ(message.GetMessageNumber(), 2047);
    EXPECT_EQ(message.SetMessageNumber(9), 10);
    message.SetIsResend(true);
    EXPECT_EQ(message.SetMessageNumber(5), 10);
    EXPECT_EQ(message.GetMessageNumber(), 9);
}

TEST(KeltoMessage, BodiesBeyondTheStandardFrameGrowTheDatagram)
{
    LogCapture log;
    ByteBodyMessage message(KeltoProtocol::ALPHA_SET, std::vector<uint8_t>(2000, 0xDD));
    EXPECT_TRUE(message.Serialize());
    EXPECT_EQ(message.GetLength(), 8u + 4000u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].priority, Poco::Message::PRIO_WARNING);

    const std::vector<uint8_t> frame(message.GetData(), message.GetData() + message.GetLength());
    ByteBodyMessage back(frame.data(), frame.size());
    EXPECT_TRUE(back.Deserialize());
    EXPECT_EQ(back.Body(), std::vector<uint8_t>(2000, 0xDD));

    // Exactly 2,400 bytes with a plain checksum; one more when it needs escaping.
    // Header 00 00 0A 00 00, 2,391 x 0x41 and 0x40 sum to 0x61: checksum 0x9F.
    std::vector<uint8_t> body(2392, 0x41);
    body.back() = 0x40;
    ByteBodyMessage fits(KeltoProtocol::ALPHA_SET, body);
    fits.SetSession(0);
    const size_t linesBefore = log.Lines().size(); // the received 4,008 bytes were logged too
    EXPECT_TRUE(fits.Serialize());
    EXPECT_EQ(fits.GetLength(), 2400u);
    EXPECT_EQ(log.Lines().size(), linesBefore);
    // With 0x02 last the sum is 0x23: checksum 0xDD.
    body.back() = 0x02;
    ByteBodyMessage escapedChecksum(KeltoProtocol::ALPHA_SET, body);
    escapedChecksum.SetSession(0);
    EXPECT_TRUE(escapedChecksum.Serialize());
    EXPECT_EQ(escapedChecksum.GetLength(), 2401u);
    EXPECT_EQ(ToHex(escapedChecksum.GetData() + 2397, 4), "02 DA DD DD");
    EXPECT_EQ(log.Lines().size(), linesBefore + 1);

    ByteBodyMessage huge(KeltoProtocol::ALPHA_SET, std::vector<uint8_t>(40000, 0xDD));
    EXPECT_FALSE(huge.Serialize());
    EXPECT_EQ(huge.GetLength(), 0u);
}

// A body reader that looks up a key the answer does not hold.
class ThrowingMessage : public KeltoMessage {
public:
    ThrowingMessage(const uint8_t* bytes, size_t length) : KeltoMessage(bytes, length) {}
    bool DeserializeBody(const uint8_t*& /*cursor*/) override { return std::map<int, bool>().at(1); }
};

TEST(KeltoMessage, BodyReaderExceptionIsAFailedReadNotACrash)
{
    LogCapture log;
    const auto bytes = FromHex("D5 00 00 09 00 05 41 42 6F DD");
    ThrowingMessage message(bytes.data(), bytes.size());
    EXPECT_NO_THROW(EXPECT_FALSE(message.Deserialize()));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.rfind("KeltoMessage Deserialize() failure: ", 0), 0u);
    EXPECT_NE(log.Lines()[0].text.find("MessageType=ALPHA_RQST"), std::string::npos);
}

// A body writer that steps over bytes instead of writing them.
class SkippingMessage : public KeltoMessage {
public:
    explicit SkippingMessage(size_t skip) : KeltoMessage(KeltoProtocol::ALPHA_SET), skip_(skip) {}
    void SerializeBody(uint8_t*& cursor) override { cursor += skip_; }

private:
    size_t skip_;
};

// A body writer that puts a byte in by hand, past the codecs.
class HandWrittenMessage : public KeltoMessage {
public:
    HandWrittenMessage() : KeltoMessage(KeltoProtocol::ALPHA_SET) {}
    void SerializeBody(uint8_t*& cursor) override
    {
        Kelto::KeltoProtocolUtility::WriteEscapedUInt8(cursor, 0x01);
        *cursor++ = 0x41;
    }
};

TEST(KeltoMessage, HandWrittenBodyBytesCountInTheChecksum)
{
    HandWrittenMessage message;
    message.SetSession(0);
    EXPECT_TRUE(message.Serialize());
    EXPECT_EQ(FrameOf(message), "D5 00 00 0A 00 00 01 41 B4 DD");
}

TEST(KeltoMessage, SkippedBodyBytesAreZeroAndASkipPastEveryLimitFails)
{
    SkippingMessage shortSkip(2);
    shortSkip.SetSession(0);
    EXPECT_TRUE(shortSkip.Serialize());
    EXPECT_EQ(FrameOf(shortSkip), "D5 00 00 0A 00 00 00 00 F6 DD");

    LogCapture log;
    SkippingMessage farSkip(100000);
    EXPECT_FALSE(farSkip.Serialize());
    EXPECT_EQ(farSkip.GetLength(), 0u);
    EXPECT_FALSE(log.Lines().empty());
}

TEST(KeltoMessage, ToStringIsTheTypeName)
{
    EXPECT_EQ(KeltoMessage(KeltoProtocol::ALPHA_RQST).ToString(), "ALPHA_RQST");
    EXPECT_EQ(KeltoMessage(static_cast<KeltoProtocol::MessageType>(43)).ToString(), " MIREL6_ASSN_SET");
    EXPECT_EQ(KeltoMessage(static_cast<KeltoProtocol::MessageType>(444)).ToString(), "Unknown");
}

TEST(KeltoMessage, BaseClassCannotBeCloned)
{
    KeltoMessage message(KeltoProtocol::ALPHA_RQST);
    EXPECT_EQ(message.Clone(), nullptr);
}

} // namespace
