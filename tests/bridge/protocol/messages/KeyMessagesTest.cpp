// Key assignments, key labels, key states, key restrictions and digital
// locks, latch disable.

#include "MessageTestSupport.h"

#include "messages/KeyAssignmentMessages.h"
#include "messages/KeyFlagMessages.h"
#include "messages/KeyLabelMessages.h"

#include <gtest/gtest.h>

using namespace Kelto;
using namespace Kelto::Message;
using MessageTest::Answer;
using MessageTest::BodyBuilder;
using MessageTest::BodyHex;
using MessageTest::Received;
using MessageTest::ReceivedRaw;
using Direction = IntercomDefinitions::KeypanelLayerDirection;
using FT = IntercomDefinitions::FunctionType;

namespace {

std::string RecordHex(const ISerializable& record)
{
    std::vector<uint8_t> buffer(16);
    uint8_t* cursor = buffer.data();
    record.Serialize(cursor);
    return MessageTest::Hex(buffer.data(), static_cast<size_t>(cursor - buffer.data()));
}

KeyAssignmentRequestExtended KeyRead(uint8_t first, uint8_t count)
{
    KeyAssignmentRequestExtended request;
    request.SetPortNumber(4);
    request.SetPageIndex(1);
    request.SetRange(first, count);
    return request;
}

} // namespace

TEST(KeyAssignmentMessages, LevelRecord)
{
    KeyLevelAssignment level(Direction::Talk, 0);
    level.SetMatrixNumber(2);
    level.SetKeyAssignmentFunctionType(static_cast<FT>(1));
    level.SetFunctionIndex(0x2A5);
    EXPECT_EQ(RecordHex(level), "02 12 DA A5");
    const auto raw = MessageTest::Bytes("02 12 DA A5");
    const uint8_t* cursor = raw.data();
    KeyLevelAssignment read(Direction::Listen, 1);
    ASSERT_TRUE(read.Deserialize(cursor));
    EXPECT_EQ(read.GetMatrixNumber(), 2);
    EXPECT_EQ(read.GetKeyAssignmentFunctionType(), static_cast<FT>(1));
    EXPECT_EQ(read.GetFunctionIndex(), 0x2A5);
    EXPECT_EQ(read.GetDirection(), Direction::Listen);

    KeyLevelAssignment empty(Direction::Talk, 0);
    EXPECT_EQ(RecordHex(empty), "00 F0 00");

    FunctionAddress address(1, static_cast<FT>(3), 0x105);
    EXPECT_EQ(RecordHex(address), "01 31 05");
}

TEST(KeyAssignmentMessages, ExtendedReadOfAPage)
{
    auto request = KeyRead(0, 3);
    EXPECT_EQ(BodyHex(request), "00 04 01 00 03");
    BodyBuilder body;
    body.U8(2).U8(1);
    for (int key = 0; key < 3; ++key) {
        for (int level = 0; level < 3; ++level) {
            body.U8(static_cast<uint8_t>(key)).U8(0x10).U8(static_cast<uint8_t>(level));
        }
    }
    auto answer = ReceivedRaw<KeyAssignmentRequestExtended>(body.Raw());
    ASSERT_TRUE(Answer(answer, request));
    ASSERT_EQ(answer.GetKeyAssignments().size(), 3u);
    const auto& levels = answer.GetKeyAssignments()[2].GetLevels();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[1].GetDirection(), Direction::Talk);
    EXPECT_EQ(levels[1].GetLevel(), 1);
    EXPECT_EQ(levels[2].GetDirection(), Direction::Listen);
    EXPECT_EQ(levels[2].GetMatrixNumber(), 2);
    EXPECT_EQ(answer.ToString(), "KEY_ASSN_RQST_EX {Port=4, Page=1}");
    // Unset fields are left out; the page keeps its separator.
    KeyAssignmentRequestExtended unsetPort;
    EXPECT_EQ(unsetPort.ToString(), "KEY_ASSN_RQST_EX {}");
    unsetPort.SetPageIndex(2);
    EXPECT_EQ(unsetPort.ToString(), "KEY_ASSN_RQST_EX {, Page=2}");

    auto truncated = ReceivedRaw<KeyAssignmentRequestExtended>(body.Truncated(1));
    EXPECT_FALSE(Answer(truncated, request));
    EXPECT_TRUE(truncated.GetKeyAssignments().size() < 3u);

    auto none = Received<KeyAssignmentRequestExtended>("02 01");
    ASSERT_TRUE(Answer(none, KeyRead(0, 0)));
    EXPECT_TRUE(none.GetKeyAssignments().empty());
    EXPECT_EQ(none.GetTalkLevelCount(), 2);

    auto unset = Received<KeyAssignmentRequestExtended>("02 01");
    EXPECT_FALSE(Answer(unset, KeyAssignmentRequestExtended()));

    // Level counts of 255 each claim far more than the answer holds.
    auto greedy = Received<KeyAssignmentRequestExtended>("FF FF 00 00 00");
    EXPECT_FALSE(Answer(greedy, KeyRead(250, 100)));
}

TEST(KeyAssignmentMessages, ExtendedSetWritesPresenceThenRecordsLevelByLevel)
{
    KeyAssignmentSetExtended set;
    set.SetPortNumber(4);
    set.SetPageIndex(1);
    set.SetKeyCount(16);
    set.SetTalkLevelCount(2);
    set.SetListenLevelCount(1);
    KeyLevelAssignment talk(Direction::Talk, 1);
    talk.SetKeyAssignmentFunctionType(static_cast<FT>(0));
    talk.SetFunctionIndex(7);
    set.AddKeyAssignment(3, talk);
    talk.SetFunctionIndex(9);
    set.AddKeyAssignment(3, talk);
    KeyLevelAssignment listen(Direction::Listen, 0);
    listen.SetKeyAssignmentFunctionType(static_cast<FT>(1));
    listen.SetFunctionIndex(2);
    set.AddKeyAssignment(0, listen);
    // Beyond the key count: neither a presence bit nor a record.
    set.AddKeyAssignment(20, listen);
    EXPECT_EQ(set.GetKeyAssignments().size(), 3u);
    EXPECT_EQ(BodyHex(set), "00 04 01 02 01 00 10 00 00 08 00 01 00 00 00 09 00 10 02");
}

TEST(KeyAssignmentMessages, OldReadAndSearch)
{
    KeyAssignmentRequest old;
    old.SetPortNumber(2);
    EXPECT_EQ(BodyHex(old), "00 02 00 04");
    auto answer = ReceivedRaw<KeyAssignmentRequest>(std::vector<uint8_t>(576, 0x01));
    ASSERT_TRUE(Answer(answer, old));
    ASSERT_EQ(answer.GetPages().size(), 4u);
    EXPECT_EQ(answer.GetPages()[3].GetKeyAssignments().size(), 16u);
    auto shortAnswer = ReceivedRaw<KeyAssignmentRequest>(std::vector<uint8_t>(575, 0x01));
    EXPECT_FALSE(Answer(shortAnswer, old));

    KeyAssignmentPage empty(0, 0, 2, 1);
    const uint8_t* cursor = nullptr;
    EXPECT_FALSE(empty.Deserialize(cursor));

    FindByKeyAssignment find;
    find.SetPortCount(10);
    find.SetMatrixIndex(0);
    find.SetFunctionType(static_cast<FT>(2));
    find.SetFunctionIndex(0x123);
    EXPECT_EQ(BodyHex(find), "00 00 00 0A 00 21 23");
    auto found = Received<FindByKeyAssignment>("05 02");
    ASSERT_TRUE(Answer(found, find));
    EXPECT_EQ(found.GetPortListResult(), (std::vector<uint16_t>{0, 2, 9}));
}

TEST(KeyLabelMessages, ReadLabels)
{
    KeyLabelRequest request;
    request.SetPortNumber(5);
    request.SetPageIndex(0);
    request.SetRange(0, 4);
    EXPECT_EQ(BodyHex(request), "00 05 00 00 04");
    EXPECT_EQ(request.ToString(), "KEYLABEL_RQST{PortIndex=5, PageIndex=0, Unicode=0}");
    auto answer = Received<KeyLabelRequest>("05 41 42 43 44 45 20 20 20 58 59 5A 00 00 00 00 00");
    ASSERT_TRUE(Answer(answer, request));
    EXPECT_EQ(answer.GetLabel(0), "ABCDE");
    EXPECT_EQ(answer.GetLabel(2), "XYZ");
    EXPECT_FALSE(answer.HasLabel(1));
    EXPECT_EQ(answer.GetLabel(1), "");
    EXPECT_EQ(answer.GetLabel(7), "");

    request.SetSupportsUnicodeAlphas(true);
    EXPECT_EQ(BodyHex(request), "80 05 00 00 04");
    auto unicode = Received<KeyLabelRequest>("01 00 41 00 42 30 00 30 00 30 00 30 00 30 00 30 00");
    ASSERT_TRUE(Answer(unicode, request));
    EXPECT_EQ(unicode.GetLabel(0), "AB");
    auto shortUnicode = Received<KeyLabelRequest>("01 00 41 00 42 30 00");
    EXPECT_FALSE(Answer(shortUnicode, request));
}

TEST(KeyLabelMessages, SetLabels)
{
    KeyLabelSet add;
    add.SetPortNumber(5);
    add.SetPageIndex(0);
    add.SetRange(0, 16);
    add.SetLabel(3, true, "ABC");
    EXPECT_EQ(BodyHex(add), "00 05 00 00 10 01 08 00 41 42 43 20 20 20 20 20");
    // Its 8-bit field holds what a name's does: the e-acute is left out.
    add.SetLabel(3, true, "K\xC3\xA9Y0");
    EXPECT_EQ(BodyHex(add), "00 05 00 00 10 01 08 00 4B 59 30 20 20 20 20 20");
    add.SetIsAdd(false);
    EXPECT_EQ(BodyHex(add), "00 05 00 00 10 00 08 00");
    auto response = Received<KeyLabelSet>("03");
    ASSERT_TRUE(response.Deserialize());
    EXPECT_EQ(response.GetResponse(), 3);
}

TEST(KeyStateMessages, ReadAndSet)
{
    KeyStateRequest request;
    request.SetPortNumber(3);
    request.SetRange(0, 32);
    EXPECT_EQ(BodyHex(request), "00 03 00 00 20");
    auto answer = Received<KeyStateRequest>("01 00 00 80 02 00 00 00");
    ASSERT_TRUE(Answer(answer, request));
    EXPECT_TRUE(answer.GetTxKeyState(0));
    EXPECT_TRUE(answer.GetTxKeyState(31));
    EXPECT_TRUE(answer.GetRxKeyState(1));
    EXPECT_FALSE(answer.GetRxKeyState(31));
    EXPECT_THROW(answer.GetTxKeyState(32), std::out_of_range);
    auto shortAnswer = Received<KeyStateRequest>("01 00 00 80 02");
    EXPECT_FALSE(Answer(shortAnswer, request));

    KeyStateSet set;
    set.SetPortNumber(3);
    set.SetKeypanelIndex(1);
    set.SetKeyIndex(5);
    set.SetKeyCount(16);
    set.SetTalkStateChanged(true);
    set.SetListenState(true);
    EXPECT_EQ(BodyHex(set), "00 03 15 02 02");
    set.SetTalkState(false);
    EXPECT_EQ(BodyHex(set), "00 03 15 03 02");
}

TEST(KeyFlagMessages, ReadFlagsOfEveryPage)
{
    KeyRestrictedRequest request;
    request.SetRange(7, 1);
    request.SetPageCount(2);
    request.SetKeyCount(12);
    auto answer = Received<KeyRestrictedRequest>("01 00 00 00 00 02 00 08");
    ASSERT_TRUE(Answer(answer, request));
    EXPECT_EQ(answer.GetTalkRestrict(7, 0).size(), 12u);
    EXPECT_TRUE(answer.GetTalkRestrict(7, 0)[0]);
    EXPECT_TRUE(answer.GetTalkRestrict(7, 1)[9]);
    EXPECT_TRUE(answer.GetListenRestrict(7, 1)[11]);
    auto shortAnswer = Received<KeyRestrictedRequest>("01 00 00 00 00 02 00");
    EXPECT_FALSE(Answer(shortAnswer, request));

    request.SetPageCount(0);
    auto noPages = Received<KeyRestrictedRequest>("");
    ASSERT_TRUE(Answer(noPages, request));
    EXPECT_THROW(noPages.GetTalkRestrict(7, 0), std::out_of_range);

    DigitalLockRequest locks;
    locks.SetRange(0, 16);
    locks.SetPageCount(4);
    locks.SetKeyCount(32);
    auto lockAnswer = Received<DigitalLockRequest>("00");
    EXPECT_FALSE(Answer(lockAnswer, locks));
}

TEST(KeyFlagMessages, SetSendsWholePortsOfTheChange)
{
    KeyRestrictedSet set;
    set.SetRange(7, 1);
    set.SetPageCount(2);
    set.SetKeyCount(12);
    set.SetTalkRestrict(7, 1, 9, true);
    EXPECT_EQ(BodyHex(set), "00 07 00 01 01 00 00 00 00 00 02 00 00");

    KeyRestrictedSet cleared;
    cleared.SetRange(7, 1);
    cleared.SetPageCount(2);
    cleared.SetKeyCount(12);
    cleared.SetTalkRestrict(7, 0, 3, false);
    EXPECT_EQ(BodyHex(cleared), "00 07 00 01 01 00 00 00 00 00 00 00 00");

    DigitalLockSet two;
    two.SetRange(7, 2);
    two.SetPageCount(1);
    two.SetKeyCount(8);
    two.SetListenKeyLock(8, 0, 0, true);
    EXPECT_EQ(BodyHex(two), "00 07 00 02 02 00 01");
}

TEST(KeyFlagMessages, KeysOutsideTheChangeKeepTheirCurrentFlags)
{
    KeyRestrictedSet set;
    set.SetRange(7, 1);
    set.SetPageCount(1);
    set.SetKeyCount(8);
    std::vector<bool> talk(8, false);
    talk[0] = true;
    talk[5] = true;
    set.SetCurrentFlags(7, 0, talk, std::vector<bool>(8, true));
    set.SetTalkRestrict(7, 0, 5, false);
    set.SetListenRestrict(7, 0, 1, false);
    EXPECT_EQ(BodyHex(set), "00 07 00 01 01 01 FD");
}

TEST(KeyFlagMessages, LatchDisable)
{
    KeyAssignmentLatchDisableSet set;
    set.SetKeyAssignmentFunctionType(static_cast<FT>(0));
    set.SetRange(10, 3);
    set.SetLatchDisable(10, true);
    set.SetLatchDisable(12, false);
    set.SetLatchDisable(40, true);
    EXPECT_EQ(BodyHex(set), "00 00 0A 00 03 05 01");

    KeyAssignmentLatchDisableRequest request;
    request.SetKeyAssignmentFunctionType(static_cast<FT>(0));
    request.SetRange(10, 3);
    EXPECT_EQ(BodyHex(request), "00 00 0A 00 03");
    EXPECT_EQ(request.ToString(), "KA_LATCH_DIS_RQST{FunctionType=Port, Range={10 - 12}}");
    auto answer = Received<KeyAssignmentLatchDisableRequest>("04");
    ASSERT_TRUE(Answer(answer, request));
    EXPECT_TRUE(answer.GetLatchState(12));
    EXPECT_FALSE(answer.GetLatchState(10));
    request.SetRange(10, 0);
    EXPECT_EQ(request.ToString(), "KA_LATCH_DIS_RQST{FunctionType=Port}");
    auto unset = Received<KeyAssignmentLatchDisableRequest>("04");
    EXPECT_FALSE(Answer(unset, KeyAssignmentLatchDisableRequest()));
}
