// Colours, function restrictions and auto-dial numbers.

#include "ReadAnswer.h"

#include "messages/ColorMessages.h"
#include "messages/FunctionRestrictionMessages.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace Kelto::Message;
using namespace MessageTest;
using IntercomDefinitions::ColorTarget;
using IntercomDefinitions::FunctionType;
using IntercomDefinitions::Restriction;

namespace {

KeyAssignmentColorRequest KeyColors(uint8_t types, uint16_t first, uint16_t count)
{
    KeyAssignmentColorRequest request;
    request.SetColorTypes(static_cast<ColorTarget>(types));
    request.SetFunctionType(FunctionType::IFB);
    request.SetRange(first, count);
    return request;
}

MatrixFunctionColorRequest TypeColors(uint8_t types)
{
    MatrixFunctionColorRequest request;
    request.SetMatrixIndex(0);
    request.SetColorTypes(static_cast<MatrixFunctionColorRequest::ColorType>(types));
    request.AddDefaultRequestedFunctionTypes();
    return request;
}

using MessageTest::Ranged;

FunctionRestrictionRequest Restrictions(uint16_t first, uint16_t count)
{
    auto request = Ranged<FunctionRestrictionRequest>(first, count);
    request.SetKeyAssignmentFunctionType(FunctionType::PartyLine);
    return request;
}

std::string Words(uint32_t first, size_t count)
{
    std::string text;
    char word[16];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(word, sizeof(word), " %08X", static_cast<unsigned int>(first + i));
        text += std::string(word).substr(0, 3) + " " + std::string(word).substr(3, 2) + " " +
                std::string(word).substr(5, 2) + " " + std::string(word).substr(7, 2);
    }
    return text;
}

} // namespace

TEST(ColorMessages, RequestBodies)
{
    ExpectBodies({
        {"key colours read", [] { return Body(KeyColors(5, 0x105, 128)); }, "05 21 05 00 80"},
        {"key colours set", [] {
             KeyAssignmentColorSet m;
             m.SetColorTypes(ColorTarget::Background);
             m.SetFunctionType(FunctionType::IFB);
             m.SetRange(10, 3);
             m.SetColor(10, 0x11223344, 0x01020304);
             m.SetColor(12, 0x0A0B0C0D, 0x00000001);
             return Body(m);
         }, "01 20 0A 00 08 05 11 22 33 44 01 02 03 04 0A 0B 0C 0D 00 00 00 01"},
        {"key colours set, count 9", [] {
             KeyAssignmentColorSet m;
             m.SetColorTypes(ColorTarget::Background);
             m.SetFunctionType(FunctionType::Port);
             m.SetRange(0, 9);
             return Body(m);
         }, "01 00 00 00 10 00 00"},
        {"function type colours read", [] { return Body(TypeColors(5)); }, "05 00 00 0F 7F 42"},
        {"system colours read", [] { return Body(Ranged<SystemColorRequest>(0, 32)); }, "00 00 00 20"},
        {"restrictions read", [] { return Body(Restrictions(0x2A0, 100)); }, "12 A0 00 64"},
        {"restrictions set", [] {
             auto m = Ranged<FunctionRestrictionSet>(7, 2);
             m.SetKeyAssignmentFunctionType(FunctionType::PartyLine);
             m.SetRestriction(8, Restriction::LocalScroll, static_cast<Restriction>(0x0E));
             m.SetRestriction(20, Restriction::LocalScroll, Restriction::None);
             return Body(m);
         }, "10 07 00 02 02 01 0E"},
        {"auto-dial read", [] { return Body(Ranged<AutoDialPhoneNumberRequest>(16, 16)); }, "00 10 00 10"},
    });
}

TEST(ColorMessages, Answers)
{
    const auto [read, keys] = ReadAnswer(KeyColors(5, 0x105, 2), Words(1, 4));
    ASSERT_TRUE(read);
    EXPECT_EQ(keys.GetColors().size(), 4u);
    EXPECT_EQ(keys.GetColor(0x105, ColorTarget::Background), 1u);
    EXPECT_EQ(keys.GetColor(0x105, ColorTarget::Text), 2u);
    EXPECT_EQ(keys.GetColor(0x106, ColorTarget::Text), 4u);
    EXPECT_THROW(keys.GetColor(0x107, ColorTarget::Text), std::out_of_range);

    const auto [background, backgrounds] = ReadAnswer(KeyColors(1, 0, 2), Words(7, 2));
    ASSERT_TRUE(background);
    EXPECT_EQ(backgrounds.GetColors().size(), 2u);

    const auto [types, typeColors] = ReadAnswer(TypeColors(5), Words(100, 18));
    ASSERT_TRUE(types);
    EXPECT_EQ(typeColors.GetColors().size(), 18u);
    EXPECT_EQ(typeColors.GetColor(FunctionType::Port, MatrixFunctionColorRequest::Background), 100u);
    EXPECT_EQ(typeColors.GetColor(static_cast<FunctionType>(14), MatrixFunctionColorRequest::Text), 117u);
    EXPECT_FALSE(ReadAnswer(TypeColors(5), Words(100, 17)).first);

    auto withExtra = TypeColors(1);
    withExtra.AddRequestedFunctionType(FunctionType::MatrixName);
    const auto [extra, extraColors] = ReadAnswer(withExtra, Words(1, 10));
    ASSERT_TRUE(extra);
    EXPECT_EQ(extraColors.GetColor(FunctionType::MatrixName, MatrixFunctionColorRequest::Background), 8u);

    const auto [system, systemColors] = ReadAnswer(Ranged<SystemColorRequest>(3, 2), Words(0xFFFFFF00, 2));
    ASSERT_TRUE(system);
    EXPECT_EQ(systemColors.GetColor(4), 0xFFFFFF01u);
    EXPECT_THROW(systemColors.GetColor(-1), std::out_of_range);
    EXPECT_THROW(systemColors.GetColor(5), std::out_of_range);

    const auto [restricted, restrictions] = ReadAnswer(Restrictions(0x2A0, 2), "05 00");
    ASSERT_TRUE(restricted);
    EXPECT_EQ(restrictions.GetRestrictions(0x2A0), static_cast<Restriction>(5));
    EXPECT_EQ(Restrictions(3, 0).ToString(), "FUNC_RES_RQST{FunctionType=PartyLine}");
    EXPECT_EQ(Restrictions(3, 2).ToString(), "FUNC_RES_RQST{FunctionType=PartyLine, Range={3 - 4}}");

    std::string numbers = " 31 32 33";
    for (int i = 0; i < 29; ++i) {
        numbers += " 20";
    }
    numbers += " 34 35";
    for (int i = 0; i < 62; ++i) {
        numbers += " 00";
    }
    const auto [dialled, dial] = ReadAnswer(Ranged<AutoDialPhoneNumberRequest>(16, 2), numbers);
    ASSERT_TRUE(dialled);
    EXPECT_EQ(dial.GetPhoneNumbers(), (std::map<uint16_t, std::string>{{16, "123"}, {17, "45"}}));
    const auto [extended, extendedDial] = ReadAnswer(Ranged<AutoDialPhoneNumberRequestExtended>(0, 1), numbers);
    ASSERT_TRUE(extended);
    // One 64-byte field holds both 32-byte texts; only trailing blanks go.
    EXPECT_EQ(extendedDial.GetPhoneNumbers().at(0), "123" + std::string(29, ' ') + "45");
    EXPECT_EQ(KeyAssignmentColorSet().Clone(), nullptr);
}

TEST(ColorMessages, Refusals)
{
    struct Row {
        const char* what;
        std::function<bool()> read;
        bool accepted;
    };
    const std::vector<Row> rows = {
        {"no colour types", [] { return ReadAnswer(KeyColors(0, 0, 2), Words(0, 4)).first; }, false},
        {"key colours first 0 count 0", [] { return ReadAnswer(KeyColors(1, 0, 0), "").first; }, false},
        {"key colours cut short", [] { return ReadAnswer(KeyColors(5, 0, 2), Words(0, 3)).first; }, false},
        {"no requested type", [] {
             MatrixFunctionColorRequest m;
             m.SetMatrixIndex(0);
             m.SetColorTypes(MatrixFunctionColorRequest::Background);
             return ReadAnswer(m, Words(0, 4)).first;
         }, false},
        {"system colours unset", [] { return ReadAnswer(SystemColorRequest(), Words(0, 4)).first; }, false},
        {"restrictions type unset", [] { return ReadAnswer(Ranged<FunctionRestrictionRequest>(0, 1), "00").first; }, false},
        {"restrictions cut short", [] { return ReadAnswer(Restrictions(0, 3), "00 01").first; }, false},
        {"auto-dial first 0 count 0", [] { return ReadAnswer(Ranged<AutoDialPhoneNumberRequest>(0, 0), "").first; }, false},
        {"auto-dial cut short", [] { return ReadAnswer(Ranged<AutoDialPhoneNumberRequest>(0, 1), "31 32").first; }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.read(), row.accepted);
    }
}
