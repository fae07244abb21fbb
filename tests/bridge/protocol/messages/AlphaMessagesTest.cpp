// Alphas, aliases, alpha counters, descriptions and the intercom name.

#include "ReadAnswer.h"

#include "messages/AlphaMessages.h"
#include "messages/DescriptionMessages.h"

#include <gtest/gtest.h>

using namespace Kelto::Message;
using namespace MessageTest;
using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using ResourceType = ResourceSpecificationDefinitions::Type;

namespace {

AlphaRequest Alphas(AlphaSize size, uint16_t first, uint16_t count, FunctionType type = FunctionType::PartyLine)
{
    AlphaRequest request(0, type, size);
    request.SetRange(first, count);
    return request;
}

template <class M>
M Counters(AlphaSize size, uint16_t first, uint16_t count)
{
    M request;
    request.SetAlphaSize(size);
    request.SetRange(first, count);
    return request;
}

using MessageTest::Repeat;

FastDescriptionRequest Descriptions(uint16_t first, uint16_t count)
{
    FastDescriptionRequest request;
    request.SetFunctionType(FunctionType::Port);
    request.SetRange(first, count);
    return request;
}

} // namespace

TEST(AlphaMessages, RequestBodies)
{
    ExpectBodies({
        {"alpha read", [] {
             AlphaRequest m(2, FunctionType::PartyLine, AlphaSize::Eight);
             m.SetRange(0x123, 0x30);
             return Body(m);
         }, "02 11 23 30 30"},
        {"alias read", [] {
             AliasRequest m(FunctionType::IFB, AlphaSize::EightWide);
             m.SetRange(1, 0x130);
             return Body(m);
         }, "00 20 01 41 30"},
        {"counter read", [] { return Body(Counters<AlphaCounterRequest>(AlphaSize::Eight, 0, 16)); }, "03 00 00 00 10"},
        {"alpha set", [] {
             AlphaSet m;
             m.SetKeyAssignmentFunctionType(FunctionType::PartyLine);
             m.SetAlphaSize(AlphaSize::Four);
             m.SetRange(5, 3);
             m.AddAlpha(5, "ABCD");
             m.AddAlpha(7, "X");
             return Body(m);
         }, "10 05 10 03 05 41 42 43 44 58 20 20 20"},
        {"alias set, wide", [] {
             AliasSet m;
             m.SetKeyAssignmentFunctionType(FunctionType::Port);
             m.SetAlphaSize(AlphaSize::EightWide);
             m.SetRange(0, 1);
             m.AddAlias(0, "AB");
             return Body(m);
         }, "00 00 40 01 01 00 41 00 42 00 20 00 20 00 20 00 20 00 20 00 20"},
        // A name outside the range has no presence bit and is not sent.
        {"alpha set outside the range", [] {
             AlphaSet m;
             m.SetKeyAssignmentFunctionType(FunctionType::PartyLine);
             m.SetAlphaSize(AlphaSize::Four);
             m.SetRange(5, 1);
             m.AddAlpha(5, "TOOLONG");
             m.AddAlpha(9, "NO");
             return Body(m);
         }, "10 05 10 01 01 54 4F 4F 4C"},
        // Whatever reaches a set, each field holds what its name holds: an
        // umlaut is left out of an 8-bit name, a pair is not split.
        {"alpha set of what the 8-bit name cannot hold", [] {
             AlphaSet m;
             m.SetKeyAssignmentFunctionType(FunctionType::Port);
             m.SetAlphaSize(AlphaSize::Four);
             m.SetRange(0, 2);
             m.AddAlpha(0, "C\xC3\x84M9");
             m.AddAlpha(1, "ABC\xC3\x84");
             return Body(m);
         }, "00 00 10 02 03 43 4D 39 20 41 42 43 20"},
        {"alias set, wide, of a pair at its end", [] {
             AliasSet m;
             m.SetKeyAssignmentFunctionType(FunctionType::Port);
             m.SetAlphaSize(AlphaSize::EightWide);
             m.SetRange(0, 1);
             m.AddAlias(0, "ABCDEFG\xF0\x9F\x98\x80");
             return Body(m);
         }, "00 00 40 01 01 00 41 00 42 00 43 00 44 00 45 00 46 00 47 00 20"},
        {"intercom names of what the 8-bit name cannot hold", [] {
             IntercomNameSet m;
             m.SetName(AlphaSize::Four, "H\xC3\x84LL");
             return Body(m);
         }, "01 48 4C 4C 20"},
        {"description read", [] { return Body(Descriptions(0, 20)); }, "00 00 00 00 14"},
        {"description read, unicode", [] {
             auto m = Descriptions(0, 20);
             m.UseUnicode(true);
             return Body(m);
         }, "80 00 00 00 14"},
        {"extended description read", [] {
             auto m = Descriptions(0, 20);
             m.SetResourceType(ResourceType::Description2);
             return Body(m);
         }, "00 00 00 80 14"},
        {"description counters read", [] { return Body(DescriptionCounterRequest()); }, "00 00 00 41"},
        {"description set", [] {
             DescriptionSet m;
             m.SetKeyAssignmentFunctionType(FunctionType::Relay);
             m.SetRange(4, 1);
             m.SetDescription(4, "AB");
             return Body(m);
         }, "04 00 04 00 01 01 41 42" + Repeat("00", 22)},
        {"intercom names", [] {
             IntercomNameSet m;
             m.SetName(AlphaSize::Four, "AB");
             m.SetName(AlphaSize::EightWide, "C");
             return Body(m);
         }, "09 41 42 20 20 00 43 00 20 00 20 00 20 00 20 00 20 00 20 00 20"},
    });
}

TEST(AlphaMessages, CalculateRangeCapsBySize)
{
    const std::vector<std::pair<AlphaSize, uint16_t>> rows = {
        {AlphaSize::Four, 144}, {AlphaSize::Six, 96}, {AlphaSize::Eight, 48}, {AlphaSize::EightWide, 48}, {AlphaSize::Default, 48}};
    for (const auto& [size, cap] : rows) {
        AlphaRequest request(0, FunctionType::Port, size);
        request.CalculateRange(0, 1000);
        EXPECT_EQ(request.GetRangeCount(), cap);
        request.CalculateRange(200, 230);
        EXPECT_EQ(request.GetRangeStart(), 200);
        EXPECT_EQ(request.GetRangeCount(), 30);
        AliasRequest alias(FunctionType::Port, size);
        alias.CalculateRange(100, 0xFFFF);
        EXPECT_EQ(alias.GetRangeCount(), cap);
    }
}

TEST(AlphaMessages, AlphaAnswers)
{
    // Available count 100 from 96: four records, whatever the body holds more.
    const auto [read, alphas] =
        ReadAnswer(Alphas(AlphaSize::Four, 96, 48), "00 64 41 42 20 20 00 00 00 00 43 20 20 20 44 44 44 44 45 45 45 45");
    ASSERT_TRUE(read);
    ASSERT_EQ(alphas.GetAlphas().size(), 4u);
    EXPECT_EQ(alphas.GetAvailableCount(), 100);
    EXPECT_EQ(alphas.GetAlphas()[0].GetValue(), "AB");
    EXPECT_EQ(alphas.GetAlphas()[0].GetIndex(), 96);
    EXPECT_TRUE(alphas.GetAlphas()[1].IsNull());
    EXPECT_EQ(alphas.GetAlphas()[1].GetValue(), "");
    EXPECT_EQ(alphas.GetAlphas()[3].GetIndex(), 99);
    EXPECT_EQ(alphas.ToString(),
              "ALPHA_RQST{MatrixIndex=0, FunctionType=PartyLine, AlphaSize=4, Range={96 - 143}, AvailableCount=100}");

    // Available count 0: up to the requested count, stopping at the body end.
    const auto [open, partial] = ReadAnswer(Alphas(AlphaSize::Four, 0, 10), "00 00 41 20 20 20 42 20 20 20");
    ASSERT_TRUE(open);
    EXPECT_EQ(partial.GetAlphas().size(), 2u);

    // Wide: two zero bytes make a null field, 00 41 is the letter A.
    const auto [wide, wideAlphas] =
        ReadAnswer(Alphas(AlphaSize::EightWide, 0, 2), "00 02" + Repeat("00", 16) + " 00 41" + Repeat("00 20", 7));
    ASSERT_TRUE(wide);
    ASSERT_EQ(wideAlphas.GetAlphas().size(), 2u);
    EXPECT_TRUE(wideAlphas.GetAlphas()[0].IsNull());
    EXPECT_EQ(wideAlphas.GetAlphas()[1].GetValue(), "A");

    // Aliases: lookup alphas become ports; the loop runs to the available count.
    AliasRequest aliases(FunctionType::LookupAlpha, AlphaSize::Four);
    aliases.SetRange(0, 1);
    const auto [aliasRead, alias] = ReadAnswer(aliases, "00 03 41 20 20 20 42 20 20 20 43 20 20 20 44 20 20 20");
    ASSERT_TRUE(aliasRead);
    EXPECT_EQ(alias.GetFunctionType(), FunctionType::Port);
    ASSERT_EQ(alias.GetAliases().size(), 3u);
    EXPECT_EQ(alias.GetAliases()[2].GetFunctionType(), FunctionType::Port);
    EXPECT_EQ(alias.ToString(), "ALIAS_RQST{FunctionType=Port, AlphaSize=4, Range={0 - 0}, AvailableCount=3}");
}

TEST(AlphaMessages, CountersAndDescriptions)
{
    const auto [read, counters] =
        ReadAnswer(Counters<AlphaCounterRequest>(AlphaSize::Eight, 4, 2), "03 00 01 00 02 00 03 00 04 00 05 00 06");
    ASSERT_TRUE(read);
    EXPECT_EQ(counters.GetFunctionTypeCount(), 3);
    EXPECT_EQ(counters.GetChangeCounter(4, FunctionType::PartyLine), 2);
    EXPECT_EQ(counters.GetChangeCounter(5, FunctionType::Port), 4);
    EXPECT_EQ(counters.GetChangeCounter(6, FunctionType::Port), 0);
    EXPECT_EQ(Counters<AlphaCounterRequest>(AlphaSize::Eight, 0, 16).ToString(), "ALPHA_CNTR_RQST{MatrixRange=0-15, AlphaSize=8}");

    const auto [extended, perMatrix] =
        ReadAnswer(Counters<AlphaCounterRequestExtended>(AlphaSize::Four, 1, 2), "00 07 00 08");
    ASSERT_TRUE(extended);
    EXPECT_EQ(perMatrix.GetChangeCounter(2), 8);
    EXPECT_EQ(perMatrix.GetChangeCounter(3), 0);

    const auto [described, descriptions] =
        ReadAnswer(Descriptions(10, 3), "05 41 42 20" + Repeat("20", 21) + " 43 00 44" + Repeat("00", 21));
    ASSERT_TRUE(described);
    EXPECT_EQ(descriptions.GetDescription(10), "AB");
    EXPECT_EQ(descriptions.GetDescription(11), "");
    EXPECT_EQ(descriptions.GetDescription(12), "C");
    EXPECT_EQ(descriptions.GetDescription(13), "");
    EXPECT_EQ(descriptions.GetDescriptions().size(), 3u);
    EXPECT_EQ(Descriptions(0, 20).ToString(), "FAST_DESC_RQST{ FunctionType=Port Range={0 - 19} ResourceType=Description}");

    // Enhanced texts are 32 UTF-16 units even without the Unicode flag.
    auto enhanced = Descriptions(0, 1);
    enhanced.SetSupportsEnhancedDescriptionsCapability(true);
    const auto [wide, wideText] = ReadAnswer(enhanced, "01 00 5A" + Repeat("00 20", 31));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wideText.GetDescription(0), "Z");
    EXPECT_FALSE(ReadAnswer(enhanced, "01 00 5A" + Repeat("00 20", 20)).first);

    std::string counterBody;
    for (int i = 0; i < 130; ++i) {
        counterBody += i == 129 ? " 00 09" : " 00 01";
    }
    const auto [counted, descriptionCounters] = ReadAnswer(DescriptionCounterRequest(), counterBody);
    ASSERT_TRUE(counted);
    EXPECT_EQ(descriptionCounters.GetCounter(static_cast<FunctionType>(64), ResourceType::Description2), 9);
    EXPECT_EQ(descriptionCounters.GetCounter(FunctionType::Port, ResourceType::Description), 1);
    EXPECT_THROW(descriptionCounters.GetCounter(static_cast<FunctionType>(65), ResourceType::Description), std::out_of_range);
    EXPECT_EQ(DescriptionCounterRequest().ToString(), "DESC_CNTR_RQST{FunctionState=Port, FunctionEnd=Unknown}");

    IntercomNameSet names;
    EXPECT_EQ(names.ToString(), "ICOM_NAME_SET");
    const auto [answered, result] = ReadAnswer(names, "00");
    ASSERT_TRUE(answered);
    EXPECT_EQ(result.GetResult(), 0);
    EXPECT_EQ(result.ToString(), "ICOM_NAME_SET(Result=0)");
    names.SetName(AlphaSize::Four, "AB");
    names.SetName(AlphaSize::Eight, "CD");
    EXPECT_EQ(names.ToString(), "ICOM_NAME_SET (Names={4=AB,8=CD})");
}

TEST(AlphaMessages, Refusals)
{
    struct Row {
        const char* what;
        std::function<bool()> read;
        bool accepted;
    };
    const std::vector<Row> rows = {
        {"alpha size unset", [] { return ReadAnswer(Alphas(AlphaSize::Default, 0, 4), "00 00").first; }, false},
        {"function type unset", [] { return ReadAnswer(Alphas(AlphaSize::Four, 0, 4, FunctionType::NotSet), "00 00").first; }, false},
        {"first 0 count 0", [] { return ReadAnswer(Alphas(AlphaSize::Four, 0, 0), "00 00").first; }, false},
        {"matrix unset", [] {
             auto answer = Received<AlphaRequest>("00 00");
             answer.SetFunctionType(FunctionType::Port);
             answer.SetAlphaSize(AlphaSize::Four);
             answer.SetRange(0, 1);
             return answer.Deserialize();
         }, false},
        {"field cut short", [] { return ReadAnswer(Alphas(AlphaSize::Eight, 0, 4), "00 00 41 42 43").first; }, false},
        {"null field cut short", [] { return ReadAnswer(Alphas(AlphaSize::Eight, 0, 4), "00 00 00 00").first; }, false},
        {"unknown alpha size", [] { return ReadAnswer(Alphas(static_cast<AlphaSize>(9), 0, 4), "00 00 41").first; }, false},
        {"counter range unset", [] { return ReadAnswer(AlphaCounterRequest(), "03").first; }, false},
        {"counters cut short", [] { return ReadAnswer(Counters<AlphaCounterRequest>(AlphaSize::Four, 0, 2), "02 00 01").first; }, false},
        {"description type unset", [] { return ReadAnswer(FastDescriptionRequest(), "00").first; }, false},
        {"description cut short", [] { return ReadAnswer(Descriptions(0, 1), "01 41 42").first; }, false},
        {"description counters cut short", [] { return ReadAnswer(DescriptionCounterRequest(), "00 01 00 02").first; }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.read(), row.accepted);
    }
}
