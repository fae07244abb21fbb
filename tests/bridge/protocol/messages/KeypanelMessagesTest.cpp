// Setup page mapping, forwarding, local logic, keypanel types, passwords
// and screensaver text.

#include "MessageTestSupport.h"

#include "messages/KeypanelMessages.h"
#include "messages/SetupPageMessages.h"

#include <gtest/gtest.h>

using namespace Kelto;
using namespace Kelto::Message;
using MessageTest::Answer;
using MessageTest::BodyHex;
using MessageTest::Received;

TEST(SetupPageMessages, PagesPerSlot)
{
    SoftwareRequestExtended request;
    request.SetRange(4, 1);
    request.SetKeypanelCount(3);
    EXPECT_EQ(BodyHex(request), "00 04 00 01");
    auto answer = Received<SoftwareRequestExtended>("21 05");
    EXPECT_TRUE(answer.GetPageIndexes().empty()); // refused at construction: range unset
    ASSERT_TRUE(Answer(answer, request));
    EXPECT_EQ(answer.GetPageIndex(4, 0), 1);
    EXPECT_EQ(answer.GetPageIndex(4, 1), 2);
    EXPECT_EQ(answer.GetPageIndex(4, 2), 5);
    EXPECT_THROW(answer.GetPageIndex(4, 3), std::out_of_range);
    auto shortAnswer = Received<SoftwareRequestExtended>("21");
    EXPECT_FALSE(Answer(shortAnswer, request));

    SoftwareSet set;
    set.SetRange(4, 0);
    set.SetPortCount(12);
    set.SetKeypanelCount(3);
    set.SetPageIndexes(4, {1, 2, 5});
    EXPECT_EQ(BodyHex(set), "00 04 00 08 01 21 05");
    set.SetPageIndex(2, 0, 3); // below the first port: no bit, no slots
    EXPECT_EQ(BodyHex(set), "00 04 00 08 01 21 05");
    set.SetPageIndex(6, 1, 4);
    EXPECT_EQ(set.GetPageIndex(6, 0), 0);
    EXPECT_EQ(set.GetPageIndex(6, 1), 4);
    EXPECT_THROW(set.GetPageIndex(6, 8), std::out_of_range);
    EXPECT_EQ(set.Clone(), nullptr);
}

TEST(SetupPageMessages, ForwardToKeypanel)
{
    ForwardToKeypanel tone;
    tone.SetPortNumber(2);
    tone.SetOpcode(ForwardToKeypanel::TestTone);
    tone.SetOperationData(true);
    EXPECT_EQ(BodyHex(tone), "00 02 03 01");
    tone.SetOpcode(static_cast<ForwardToKeypanel::Opcode>(1));
    EXPECT_EQ(BodyHex(tone), "00 02 01");
    auto answer = Received<ForwardToKeypanel>("00 09 03 00");
    ASSERT_TRUE(Answer(answer, tone));
    EXPECT_EQ(answer.GetPortNumber(), 9);
    EXPECT_EQ(answer.GetOpcode(), ForwardToKeypanel::TestTone);
    EXPECT_FALSE(answer.GetOperationData());
}

TEST(SetupPageMessages, LocalLogic)
{
    LocalLogicRequest request;
    request.SetRange(6, 1);
    auto answer = Received<LocalLogicRequest>("04 02 09 02");
    ASSERT_TRUE(Answer(answer, request));
    EXPECT_EQ(answer.GetInputStates(6), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(answer.GetOutputStates(6), (std::vector<bool>{false, true}));
    EXPECT_THROW(answer.GetInputState(6, 4), std::out_of_range);

    auto noInputs = Received<LocalLogicRequest>("00 02 02");
    ASSERT_TRUE(Answer(noInputs, request));
    EXPECT_THROW(noInputs.GetInputStates(6), std::out_of_range);

    // Counts of 255 states over 65535 ports against a four-byte answer.
    LocalLogicRequest huge;
    huge.SetRange(0, 0xFFFE);
    auto greedy = Received<LocalLogicRequest>("FF FF 00 00");
    EXPECT_FALSE(Answer(greedy, huge));
}

TEST(KeypanelMessages, TypesWithTheEmptyPositionRule)
{
    KeypanelTypeRequestExtended request;
    EXPECT_EQ(request.GetRangeStart(), 0);
    EXPECT_EQ(request.GetRangeCount(), 64);
    request.SetRange(10, 2);
    request.SetKeypanelCount(3);
    EXPECT_EQ(BodyHex(request), "00 0A 00 02");
    auto answer = Received<KeypanelTypeRequestExtended>("34 01 01 05 01 01");
    ASSERT_TRUE(Answer(answer, request));
    EXPECT_EQ(answer.GetKeypanelType(10, 0), 52);
    EXPECT_EQ(answer.GetKeypanelType(10, 1), 108);
    EXPECT_EQ(answer.GetKeypanelType(10, 2), 108);
    EXPECT_EQ(answer.GetKeypanelType(11, 0), 5);
    EXPECT_EQ(answer.GetKeypanelType(11, 1), 1);
    auto noFamily = Received<KeypanelTypeRequestExtended>("01 01 01 05 01 01");
    ASSERT_TRUE(Answer(noFamily, request));
    EXPECT_EQ(noFamily.GetKeypanelType(10, 1), 1);
    auto shortAnswer = Received<KeypanelTypeRequestExtended>("34 01 01 05 01");
    EXPECT_FALSE(Answer(shortAnswer, request));

    ConfigurableKeypanelTypeRequestExtended2 wide;
    wide.SetRange(3, 1);
    wide.SetKeypanelCount(2);
    auto wideAnswer = Received<ConfigurableKeypanelTypeRequestExtended2>("00 37 00 01");
    ASSERT_TRUE(Answer(wideAnswer, wide));
    EXPECT_EQ(wideAnswer.GetKeypanelType(3, 0), 55);
    EXPECT_EQ(wideAnswer.GetKeypanelType(3, 1), 108);
    auto wideOther = Received<ConfigurableKeypanelTypeRequestExtended2>("01 0A 00 01");
    ASSERT_TRUE(Answer(wideOther, wide));
    EXPECT_EQ(wideOther.GetKeypanelType(3, 0), 266);
    EXPECT_EQ(wideOther.GetKeypanelType(3, 1), 1);

    auto unsetCount = Received<KeypanelTypeRequestExtended2>("00 37");
    EXPECT_FALSE(Answer(unsetCount, KeypanelTypeRequestExtended2()));
    KeypanelTypeRequestExtended2 noPanels;
    noPanels.SetKeypanelCount(0);
    auto empty = Received<KeypanelTypeRequestExtended2>("");
    ASSERT_TRUE(Answer(empty, noPanels));
    EXPECT_TRUE(empty.GetKeypanelTypes().empty());
}

TEST(KeypanelMessages, TypeSet)
{
    ConfigurableKeypanelTypeSetExtended2 set;
    set.SetRange(4, 2);
    set.SetKeypanelCount(2);
    set.SetKeypanelType(5, 0, static_cast<KeypanelDefinitions::KeypanelType>(6));
    set.SetKeypanelType(5, 1, static_cast<KeypanelDefinitions::KeypanelType>(7));
    EXPECT_EQ(BodyHex(set), "00 04 00 02 02 00 06 00 07");
    set.SetKeypanelType(4, 0, static_cast<KeypanelDefinitions::KeypanelType>(6));
    EXPECT_THROW(set.Serialize(), std::out_of_range);
    EXPECT_EQ(set.Clone(), nullptr);
}

TEST(KeypanelMessages, PasswordsAreKeptWholeAndNeverPrinted)
{
    KeypanelPasswordRequest request;
    EXPECT_EQ(BodyHex(request), "00 00 00 02");
    std::string body;
    for (int i = 0; i < 32; ++i) {
        body += i < 4 ? "53 " : "00 ";
    }
    for (int i = 0; i < 32; ++i) {
        body += "54 ";
    }
    auto answer = Received<KeypanelPasswordRequest>(body);
    ASSERT_TRUE(Answer(answer, request));
    ASSERT_EQ(answer.GetPasswords().size(), 2u);
    EXPECT_EQ(answer.GetPasswords().at(0), std::string("SSSS") + std::string(28, '\0'));
    EXPECT_EQ(answer.GetPasswords().at(1), std::string(32, 'T'));
    EXPECT_EQ(answer.ToString(), "KP_PASSWORD_RQST");
    auto clone = answer.Clone();
    EXPECT_EQ(clone->ToString().find("SSSS"), std::string::npos);

    auto shortAnswer = Received<KeypanelPasswordRequest>(body.substr(0, body.size() - 3));
    EXPECT_FALSE(Answer(shortAnswer, request));
    EXPECT_TRUE(shortAnswer.GetPasswords().empty());
    KeypanelPasswordRequest none;
    none.SetRange(0, 0);
    auto refused = Received<KeypanelPasswordRequest>("");
    EXPECT_FALSE(Answer(refused, none));
}

TEST(KeypanelMessages, Screensaver)
{
    KeypanelScreensaverRequest request;
    request.SetUnicode(false);
    request.SetRange(3, 1);
    EXPECT_EQ(BodyHex(request), "00 03 00 01");
    request.SetUnicode(true);
    EXPECT_EQ(BodyHex(request), "80 03 00 01");

    KeypanelScreensaverRequest plain;
    plain.SetUnicode(false);
    auto answer = Received<KeypanelScreensaverRequest>("02 04 41 42 00 00 43 44 45 46");
    ASSERT_TRUE(Answer(answer, plain));
    EXPECT_EQ(answer.GetLines().at(0), "AB");
    EXPECT_EQ(answer.GetLines().at(1), "CDEF");

    auto neverSet = Received<KeypanelScreensaverRequest>("02 04 41 42 00 00 43 44 45 46");
    EXPECT_FALSE(Answer(neverSet, KeypanelScreensaverRequest()));

    KeypanelScreensaverRequest unicode;
    unicode.SetUnicode(true);
    auto tooWide = Received<KeypanelScreensaverRequest>("01 29");
    EXPECT_FALSE(Answer(tooWide, unicode));
    auto shortLines = Received<KeypanelScreensaverRequest>("02 04 00 41 00 42");
    EXPECT_FALSE(Answer(shortLines, unicode));
}
