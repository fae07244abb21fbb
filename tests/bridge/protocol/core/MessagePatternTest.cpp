// The message class pattern on two sample classes: a ranged read whose answer
// depends on the request's selection, and a set message that cannot be cloned.
#include "core/ICloneableMessage.h"
#include "core/IndexedBitField.h"
#include "core/KeltoMessage.h"
#include "core/KeltoProtocolUtility.h"
#include "core/MessageDataInterfaces.h"

#include "HexBytes.h"

#include <gtest/gtest.h>

#include <map>

namespace Utility = Kelto::KeltoProtocolUtility;
using Kelto::KeltoMessage;
namespace KeltoProtocol = Kelto::KeltoProtocol;

namespace {

// Asks for one flag per port of a matrix; the answer carries the bit map.
class PortFlagRequest : public KeltoMessage,
                        public Kelto::ICloneableMessage<PortFlagRequest>,
                        public IUsesMatrixIndex,
                        public IUsesPortRange,
                        public ICanRequestNextRange,
                        public IUsesKeypanelIndex {
public:
    PortFlagRequest() : KeltoMessage(KeltoProtocol::DIG_INP_RQST) {}
    PortFlagRequest(uint8_t matrix, uint16_t start, uint16_t count) : PortFlagRequest()
    {
        SetMatrixIndex(matrix);
        SetRange(start, count);
    }
    PortFlagRequest(const uint8_t* bytes, size_t length) : KeltoMessage(bytes, length) {}

    void SerializeBody(uint8_t*& cursor) override
    {
        Utility::WriteEscapedUInt8(cursor, GetMatrixIndex());
        Utility::WriteEscapedUInt16(cursor, GetRangeStart());
        Utility::WriteEscapedUInt16(cursor, GetRangeCount());
    }

    bool DeserializeBody(const uint8_t*& cursor) override
    {
        if (!IsMatrixIndexSet() || GetRangeStart() == 0xFFFF || GetRangeCount() == 0xFFFF) {
            return false;
        }
        flags_.clear();
        Kelto::IndexedBitField bits(GetRangeCount());
        bits.Deserialize(cursor);
        for (uint16_t i = 0; i < GetRangeCount(); ++i) {
            flags_[static_cast<uint16_t>(GetRangeStart() + i)] = bits.IsSet(i);
        }
        return true;
    }

    const std::map<uint16_t, bool>& Flags() const { return flags_; }

private:
    std::map<uint16_t, bool> flags_;
};

class UncloneableSet : public KeltoMessage, public IUsesMatrixIndex {
public:
    UncloneableSet() : KeltoMessage(KeltoProtocol::LOG_DT_SET) {}
};

// Builds the matrix's answer to a request: same type and number, a body.
std::vector<uint8_t> AnswerFrame(uint16_t number, const std::vector<uint8_t>& body)
{
    class Answer : public KeltoMessage {
    public:
        explicit Answer(std::vector<uint8_t> body) : KeltoMessage(KeltoProtocol::DIG_INP_RQST), body_(std::move(body)) {}
        void SerializeBody(uint8_t*& cursor) override
        {
            Utility::WriteEscapedBuffer(cursor, body_.data(), static_cast<int>(body_.size()));
        }

    private:
        std::vector<uint8_t> body_;
    } answer(body);
    answer.SetMessageNumber(number);
    answer.Serialize();
    return std::vector<uint8_t>(answer.GetData(), answer.GetData() + answer.GetLength());
}

TEST(MessagePattern, RequestBodyTravelsInTheFrame)
{
    PortFlagRequest request(2, 5, 3);
    request.SetSession(1);
    request.SetMessageNumber(7);
    request.Serialize();
    EXPECT_EQ(ToHex(request.GetData(), request.GetLength()), "D5 00 01 41 00 07 02 00 05 00 03 DA AD DD");
}

TEST(MessagePattern, AnswerReadsWithTheRequestsSelection)
{
    PortFlagRequest request(2, 5, 3);
    request.SetMessageNumber(7);
    const auto frame = AnswerFrame(7, {0x05});

    PortFlagRequest answer(frame.data(), frame.size());
    EXPECT_FALSE(answer.Deserialize()) << "no selection yet";
    EXPECT_TRUE(answer.Flags().empty());

    answer.Synchronize(request);
    ASSERT_TRUE(answer.Deserialize());
    const std::map<uint16_t, bool> expected = {{5, true}, {6, false}, {7, true}};
    EXPECT_EQ(answer.Flags(), expected);
    EXPECT_EQ(answer.GetMatrixIndex(), 2);
    EXPECT_TRUE(answer.IsMatrixIndexSet());
}

TEST(MessagePattern, SynchronizeCopiesTheCopiedMixinsOnly)
{
    PortFlagRequest request;
    request.GetMatrixIndexProperty().GetReference() = 4; // value without the set flag
    request.SetRange(10, 20);
    request.SetRequestNextRange(true);
    request.SetKeypanelIndex(3);
    request.SetMessageNumber(99);
    request.SetIsResend(true);

    PortFlagRequest answer;
    answer.Synchronize(request);
    EXPECT_EQ(answer.GetMessageNumber(), 99);
    EXPECT_TRUE(answer.GetIsResend());
    EXPECT_EQ(answer.GetMatrixIndex(), 4);
    EXPECT_TRUE(answer.IsMatrixIndexSet());
    EXPECT_EQ(answer.GetRangeStart(), 10);
    EXPECT_EQ(answer.GetRangeCount(), 20);
    EXPECT_TRUE(answer.GetRequestNextRange());
    EXPECT_EQ(answer.GetKeypanelIndex(), 0xFF) << "keypanel index is not copied";
    EXPECT_EQ(answer.GetSession(), KeltoMessage::kNoSession);
    EXPECT_EQ(answer.GetMessageType(), KeltoProtocol::DIG_INP_RQST);

    // Only the mix-ins both messages have.
    UncloneableSet other;
    other.SetMatrixIndex(9);
    PortFlagRequest fresh;
    fresh.Synchronize(other);
    EXPECT_EQ(fresh.GetMatrixIndex(), 9);
    EXPECT_EQ(fresh.GetRangeStart(), 0xFFFF);
}

TEST(MessagePattern, CloneCopiesEverythingAndBelongsToTheCaller)
{
    PortFlagRequest request(2, 5, 3);
    request.SetMessageNumber(7);
    const auto frame = AnswerFrame(7, {0x07});
    PortFlagRequest answer(frame.data(), frame.size());
    answer.Synchronize(request);
    ASSERT_TRUE(answer.Deserialize());
    answer.SetIsResend(true);

    std::unique_ptr<KeltoMessage> clone = answer.Clone();
    ASSERT_NE(clone, nullptr);
    auto* copy = dynamic_cast<PortFlagRequest*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetMessageNumber(), 7);
    EXPECT_TRUE(copy->GetIsResend());
    EXPECT_EQ(copy->GetRangeStart(), 5);
    EXPECT_EQ(copy->Flags(), answer.Flags());
    EXPECT_TRUE(copy->Deserialize());

    EXPECT_EQ(UncloneableSet().Clone(), nullptr);
}

TEST(MessagePattern, MixinsStartUnset)
{
    using ByteStartRange = IUsesRange<unsigned char, unsigned short>;
    EXPECT_EQ(ByteStartRange().GetRangeStart(), 0xFF);
    EXPECT_EQ(ByteStartRange().GetRangeCount(), 0xFFFF);
    EXPECT_EQ(IUsesPageRange().GetRangeStart(), 0xFF);
    EXPECT_EQ(IUsesFunctionRange().GetRangeCount(), 0);
    EXPECT_EQ(IUsesMIRELMode().GetMIRELMode(), 3);
    EXPECT_FALSE(IUsesMIRELMode().IsMIRELModeSet());
    EXPECT_EQ(IUsesTAVMode().GetTAVMode(), 2);
    EXPECT_EQ(static_cast<int>(IUsesFunctionType().GetFunctionType()), 0xFF);
    EXPECT_EQ(static_cast<int>(IUsesAlphaSize().GetAlphaSize()), 0);
    EXPECT_EQ(static_cast<uint32_t>(IUsesMachineType().GetMachineType()), 0xFFFFFFFFu);
    EXPECT_FALSE(IUsesFunctionAddress().IsMatrixIndexSet());
    EXPECT_EQ(static_cast<int>(IUsesFunctionTypeRange().GetFirstFunctionType()), 0xFF);
}

} // namespace
