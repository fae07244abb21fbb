// The names popup: the waterfall across its twelve fields, filling from the
// shown resource, and what Close (apply) and Revert send.

#include "PropertyEditorFixture.h"

#include <array>
#include <functional>

using namespace zorvan_desktopclient;

namespace {

using Vm = AlphaChangeViewModel;
using Names = std::array<const char*, 12>;

// The popup's fields in the order the table rows list them: names 4, 6, 8,
// 8U, input names 4 .. 8U, trunked names 4 .. 8U.
const std::array<std::pair<QString (Vm::*)() const, void (Vm::*)(const QString&)>, 12> popupFields = {{
    {&Vm::alpha_4, &Vm::setAlpha_4},
    {&Vm::alpha_6, &Vm::setAlpha_6},
    {&Vm::alpha_8, &Vm::setAlpha_8},
    {&Vm::alpha_8U, &Vm::setAlpha_8U},
    {&Vm::inputAlpha_4, &Vm::setInputAlpha_4},
    {&Vm::inputAlpha_6, &Vm::setInputAlpha_6},
    {&Vm::inputAlpha_8, &Vm::setInputAlpha_8},
    {&Vm::inputAlpha_8U, &Vm::setInputAlpha_8U},
    {&Vm::trunkedAlpha_4, &Vm::setTrunkedAlpha_4},
    {&Vm::trunkedAlpha_6, &Vm::setTrunkedAlpha_6},
    {&Vm::trunkedAlpha_8, &Vm::setTrunkedAlpha_8},
    {&Vm::trunkedAlpha_8U, &Vm::setTrunkedAlpha_8U},
}};

// Chooses which of the three change actions an edit is sent as. The enum is unscoped so that the
// table rows can write the bare word.
enum Edit { Name, Input, Trunk };

// One edit, holding the whole text of the field after it rather than a single character: typing ab
// is the pair a, then ab. The length is 4, 6 or 8, and 8 with unicode set means the 8U field. The
// row with length 5 matches no field, yet the longer fields still follow.
struct Keystroke {
    Edit edit;
    const char* text;
    int length;
    bool unicode;
};

// Rows fill these members by position and leave the rest at their defaults, so {false, false,
// true, 13} is file mode on type 13 with both upper-case settings still on. Inserting or
// reordering members changes what the existing rows mean; a new one belongs at the end.
struct Settings {
    bool input = false;     // the intercom has input names
    bool trunking = false;  // trunking is active
    bool fileMode = false;
    // Two rows differ only in this value: in file mode a name edit reaches the trunked names with
    // type 1, but not with type 13.
    int intercomType = 1;
    // The edited field picks the setting, not the field that follows it. With the Unicode setting
    // off, ab typed into 6 still arrives in 8U as AB, while text typed into 8U itself keeps its
    // lower case.
    bool upperAscii = true;
    bool upperUnicode = true;
};

// Both arrays use the order of popupFields: 0 to 3 are the names, 4 to 7 the input names, 8 to 11
// the trunked names. A field of the same or greater length follows when it still holds the text
// the edited field had before, so DSK typed over DESK changes 8 and 8U but leaves DESK01 in 6.
struct Waterfall {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    Settings settings;
    Names before;
    // Sent in order to the same view model, so a later edit starts from what the earlier one left:
    // a turns the empty fields into A, and ab then replaces each of those A texts.
    std::vector<Keystroke> keys;
    Names after;
};

// clang-format off
const Waterfall waterfalls[] = {
    {"TypingIntoEmptyNamesUpperCasesAndFlowsOn", {true}, {"", "", "", "", "", "", "", "", "", "", "", ""},
     {{Name, "a", 4, false}, {Name, "ab", 4, false}},
     {"AB", "AB", "AB", "AB", "AB", "AB", "AB", "AB", "", "", "", ""}},
    {"OnlyLongerNamesHoldingTheOldTextFollow", {}, {"DESK", "DESK01", "DESK", "DESK", "", "", "", "", "", "", "", ""},
     {{Name, "DSK", 4, false}},
     {"DSK", "DESK01", "DSK", "DSK", "", "", "", "", "", "", "", ""}},
    {"SixNeverChangesFour", {true}, {"X", "X", "X", "X", "X", "X", "X", "X", "X", "X", "X", "X"},
     {{Name, "Y", 6, false}},
     {"X", "Y", "Y", "Y", "X", "Y", "Y", "Y", "X", "X", "X", "X"}},
    {"AsciiEightCarriesOnToEightU", {}, {"A", "B", "ABC", "ABC", "", "", "", "", "", "", "", ""},
     {{Name, "ABD", 8, false}},
     {"A", "B", "ABD", "ABD", "", "", "", "", "", "", "", ""}},
    {"UnicodeEditLeavesAsciiEightInputAndTrunkedAlone", {true, true}, {"A", "A", "ABC", "ABC", "", "", "ABC", "ABC", "", "", "ABC", "ABC"},
     {{Name, "ABD", 8, true}},
     {"A", "A", "ABC", "ABD", "", "", "ABC", "ABD", "", "", "ABC", "ABD"}},
    {"InputEditTouchesOnlyInputNames", {true, true}, {"N", "N", "N", "N", "N", "N", "N", "N", "N", "N", "N", "N"},
     {{Input, "m", 4, false}},
     {"N", "N", "N", "N", "M", "M", "M", "M", "N", "N", "N", "N"}},
    {"InputNamesDoNotFollowWhenDisabled", {false}, {"N", "N", "N", "N", "N", "N", "N", "N", "", "", "", ""},
     {{Name, "O", 4, false}, {Input, "P", 4, false}},
     {"O", "O", "O", "O", "P", "N", "N", "N", "", "", "", ""}},
    {"TrunkedEditFlowsOnlyWhileTrunkingIsActive", {false, false, true}, {"", "", "", "", "", "", "", "", "T", "T", "T", "T"},
     {{Trunk, "U", 4, false}},
     {"", "", "", "", "", "", "", "", "U", "T", "T", "T"}},
    {"TrunkedEditFlowsOn", {false, true}, {"", "", "", "", "", "", "", "", "T", "T", "T", "T"},
     {{Trunk, "U", 6, false}},
     {"", "", "", "", "", "", "", "", "T", "U", "U", "U"}},
    {"NameEditReachesTrunkedNamesInFileMode", {false, false, true}, {"K", "K", "K", "K", "", "", "", "", "K", "K", "K", "K"},
     {{Name, "L", 4, false}},
     {"L", "L", "L", "L", "", "", "", "", "L", "L", "L", "L"}},
    {"NoTrunkedNamesInFileModeOfTypeThirteen", {false, false, true, 13}, {"K", "K", "K", "K", "", "", "", "", "K", "K", "K", "K"},
     {{Name, "L", 4, false}},
     {"L", "L", "L", "L", "", "", "", "", "K", "K", "K", "K"}},
    {"CaseFollowsTheSettingOfTheEditedSet", {false, false, false, 1, true, false}, {"", "", "", "", "", "", "", "", "", "", "", ""},
     {{Name, "ab", 6, false}, {Name, "\xc3\xa9t\xc3\xa9", 8, true}},
     {"", "AB", "AB", "\xc3\xa9t\xc3\xa9", "", "", "", "", "", "", "", ""}},
    {"UnicodeUpperCaseMapsLetters", {}, {"", "", "", "", "", "", "", "", "", "", "", ""},
     {{Name, "\xc3\xa9t\xc3\xa9", 8, true}},
     {"", "", "", "\xc3\x89T\xc3\x89", "", "", "", "", "", "", "", ""}},
    {"ControlCharactersNeverReachAName", {}, {"", "", "", "", "", "", "", "", "", "", "", ""},
     {{Name, "a\x07" "b\x1b" "c\n", 4, false}},
     {"ABC", "ABC", "ABC", "ABC", "", "", "", "", "", "", "", ""}},
    {"ATextPastItsFieldIsCutToIt", {}, {"", "", "", "", "", "", "", "", "", "", "", ""},
     {{Name, "toolongname", 6, false}},
     {"", "TOOLON", "TOOLON", "TOOLON", "", "", "", "", "", "", "", ""}},
    {"EmojiStayOutOfAsciiNames", {}, {"", "", "", "", "", "", "", "", "", "", "", ""},
     {{Name, "\xf0\x9f\x98\x80x", 8, false}},
     {"", "", "X", "X", "", "", "", "", "", "", "", ""}},
    {"ARightToLeftOverrideLeavesTheUnicodeName", {}, {"", "", "", "", "", "", "", "", "", "", "", ""},
     {{Name, "\xe2\x80\xae" "evil", 8, true}},
     {"", "", "", "EVIL", "", "", "", "", "", "", "", ""}},
    {"UnknownLengthSetsNoFieldButTheWaterfallRuns", {}, {"", "", "", "", "", "", "", "", "", "", "", ""},
     {{Name, "Q", 5, false}},
     {"", "Q", "Q", "Q", "", "", "", "", "", "", "", ""}},
};
// clang-format on

void PrintTo(const Waterfall& c, std::ostream* os) { *os << c.name; }

class AlphaWaterfall : public PropertyEditorFixture, public ::testing::WithParamInterface<Waterfall> {
};

// Applies one table row: settings first, then the starting texts, then the edits. All twelve
// fields are compared at the end, so a field that follows when it should not fails the row just
// like one that stays behind.
TEST_P(AlphaWaterfall, FieldsFollowTheEditedOne)
{
    const Waterfall& c = GetParam();
    active()->setIsInputAlphaEnabled(c.settings.input);
    active()->setIsTrunkingActive(c.settings.trunking);
    active()->setIntercomType(static_cast<IntercomDeviceType::Type>(c.settings.intercomType));
    alias<FileModeModel>("fileModeModel")->setIsInFileMode(c.settings.fileMode);
    alias<ApplicationSettings>("applicationSettings")->setForceUpperCaseAlphasAscii(c.settings.upperAscii);
    alias<ApplicationSettings>("applicationSettings")->setForceUpperCaseAlphasUnicode(c.settings.upperUnicode);
    // The starting texts go in through the setters instead of change actions, so that each field
    // can begin with its own text.
    for (size_t i = 0; i < popupFields.size(); ++i)
        (alphaVm()->*popupFields[i].second)(QString::fromUtf8(c.before[i]));
    for (const Keystroke& key : c.keys) {
        const QString text = QString::fromUtf8(key.text);
        switch (key.edit) {
        case Name: send(ChangeAlphaAction{text, key.length, key.unicode}); break;
        case Input: send(ChangeInputAlphaAction{text, key.length, key.unicode}); break;
        case Trunk: send(ChangeTrunkAlphaAction{text, key.length, key.unicode}); break;
        }
    }
    // The number in a failure message is the index in popupFields; field 7, for example, is the 8U
    // input name.
    for (size_t i = 0; i < popupFields.size(); ++i)
        EXPECT_EQ((alphaVm()->*popupFields[i].first)(), QString::fromUtf8(c.after[i])) << "field " << i;
    // Editing alone changes only the view model; messages leave when ApplyAlphaChangesAction is
    // sent.
    EXPECT_TRUE(sent().empty());
}

// Names each instance after its row instead of its position, so adding a row does not rename the
// others.
INSTANTIATE_TEST_SUITE_P(PropertyEditor, AlphaWaterfall, ::testing::ValuesIn(waterfalls),
                         [](const ::testing::TestParamInfo<Waterfall>& info) { return std::string(info.param.name); });

// A name change request as the client sends it.
std::string nameChange(int type, int index, int matrix, const char* group, const char* key, const char* text)
{
    // The index counts from zero, one less than the number given to id(): port 3 is resourceIndex
    // 2. The text is pasted in without JSON escaping, so pass none with quotes or backslashes.
    return R"({"messageType":48,"resource":[{")" + std::string(group) + R"(":{")" + key + R"(":")" + text
        + R"("},"matrixIndex":)" + std::to_string(matrix) + R"(,"nullified":false,"resourceIndex":)"
        + std::to_string(index) + R"(,"resourceType":)" + std::to_string(type) + "}]}";
}

// The body is the list of members without braces of its own; the two closing braces end
// resourceUpdate and the message.
std::string resourceUpdate(const std::string& body)
{
    return R"({"messageType":4,"resourceUpdate":{)" + body + "}}";
}

class AlphaPopup : public PropertyEditorFixture {
protected:
    // Brings up the popup's state without any QML. The fill action is what ties the view model to
    // a resource; without it, applying has no target, as the last test here shows.
    void show(const QUuid& id)
    {
        openPanel();
        select(id);
        send(FillAlphaViewModelAction{id});
    }
};

} // namespace

TEST_F(AlphaPopup, FillCopiesNamesFlagsAndInputNamesOfALocalPort)
{
    active()->setIsInputAlphaEnabled(true);
    resource(0, 5)->setAlpha_6_changed(true);
    inputAlpha(5)->setAlpha_8_changed(true);
    // Trunking is not switched on in this test. The next one switches it on, and there a fill does
    // replace the trunked names.
    alphaVm()->setTrunkedAlpha_4(QStringLiteral("KEPT"));
    send(FillAlphaViewModelAction{id(0, 5)});
    EXPECT_EQ(alphaVm()->alpha_4(), "PORT");
    EXPECT_EQ(alphaVm()->alpha_8U(), "PORT5");
    EXPECT_TRUE(alphaVm()->alpha_6_changed());
    EXPECT_EQ(alphaVm()->inputAlpha_6(), "INP5");
    EXPECT_TRUE(alphaVm()->inputAlpha_8_changed());
    EXPECT_EQ(alphaVm()->trunkedAlpha_4(), "KEPT");  // trunked names take no part
    EXPECT_EQ(alphaVm()->resource()->getId(), id(0, 5));
}

TEST_F(AlphaPopup, FillEmptiesInputNamesWithoutAnInputResourceAndForAssignmentGroups)
{
    active()->setIsInputAlphaEnabled(true);
    active()->setIsTrunkingActive(true);
    // A stale name and flag are planted first, so that the checks prove the fill clears them
    // rather than finding them empty from the start.
    alphaVm()->setInputAlpha_4(QStringLiteral("OLD"));
    alphaVm()->setInputAlpha_4_changed(true);
    send(FillAlphaViewModelAction{id(0, 1)});  // port 1 has no input alpha resource
    EXPECT_EQ(alphaVm()->inputAlpha_4(), "");
    EXPECT_FALSE(alphaVm()->inputAlpha_4_changed());

    resource(0, 1)->setTrunkedAlpha_6(QStringLiteral("TRK"));
    send(FillAlphaViewModelAction{id(0, 1)});
    EXPECT_EQ(alphaVm()->trunkedAlpha_6(), "TRK");
    send(FillAlphaViewModelAction{id(13, 2)});
    EXPECT_EQ(alphaVm()->alpha_6(), "GRP2");
    EXPECT_EQ(alphaVm()->trunkedAlpha_6(), "");
    EXPECT_EQ(alphaVm()->agrpResource()->getId(), id(13, 2));
    // After filling from a group, resource() still returns an object, but one whose id the context
    // does not know; the group itself is in agrpResource().
    EXPECT_FALSE(context.contains(alphaVm()->resource()->getId()));

    send(FillAlphaViewModelAction{QUuid::createUuid()});  // unknown: left as it was
    EXPECT_EQ(alphaVm()->alpha_6(), "GRP2");
}

TEST_F(AlphaPopup, CloseWithoutEditsSendsNothing)
{
    show(id(0, 3));
    send(ApplyAlphaChangesAction{});
    EXPECT_TRUE(sent().empty());
}

TEST_F(AlphaPopup, CloseSendsEachEditedNameInLengthOrder)
{
    // Set before the popup is filled, so that 8U differs from 6 and the edit stops short of it.
    // Only 6 and 8 change, and each changed name is a message of its own.
    resource(0, 3)->setAlpha_8U(QStringLiteral("OTHER"));
    show(id(0, 3));
    send(ChangeAlphaAction{QStringLiteral("new"), 6, false});
    EXPECT_EQ(alphaVm()->alpha_8(), "NEW");
    EXPECT_EQ(alphaVm()->alpha_8U(), "OTHER");
    send(ApplyAlphaChangesAction{});
    EXPECT_EQ(sent(), canonical({nameChange(0, 2, 0, "alphas", "alpha6", "NEW"),
                                 nameChange(0, 2, 0, "alphas", "alpha8", "NEW")}));
}

TEST_F(AlphaPopup, CloseSendsInputAndTrunkedNamesOfALocalPort)
{
    active()->setIsInputAlphaEnabled(true);
    active()->setIsTrunkingActive(true);
    show(id(0, 5));
    send(ChangeInputAlphaAction{QStringLiteral("MIC5"), 4, false});
    send(ChangeTrunkAlphaAction{QStringLiteral("TR"), 8, true});
    send(ApplyAlphaChangesAction{});
    // All four input names held INP5, so all four followed the 4-character edit.
    EXPECT_EQ(sent(), canonical({nameChange(10, 4, 0, "alphas", "alpha4", "MIC5"),
                                 nameChange(10, 4, 0, "alphas", "alpha6", "MIC5"),
                                 nameChange(10, 4, 0, "alphas", "alpha8", "MIC5"),
                                 nameChange(10, 4, 0, "alphas", "alpha8U", "MIC5"),
                                 nameChange(0, 4, 0, "trunkedAlphas", "alpha8U", "TR")}));
}

TEST_F(AlphaPopup, AssignmentGroupSendsOnlyNamesWithItsOwnNumber)
{
    active()->setIsTrunkingActive(true);
    show(id(13, 2));
    send(ChangeAlphaAction{QStringLiteral("G2"), 8, true});
    // This edit is made with trunking active, yet no message for it is expected: for a group only
    // the plain names are sent.
    send(ChangeTrunkAlphaAction{QStringLiteral("X"), 4, false});
    send(ApplyAlphaChangesAction{});
    EXPECT_EQ(sent(), canonical({nameChange(13, 1, 0, "alphas", "alpha8U", "G2")}));
}

TEST_F(AlphaPopup, RevertRestoresTheResourceAndCloseThenSendsNothing)
{
    active()->setIsInputAlphaEnabled(true);
    show(id(0, 5));
    send(ChangeAlphaAction{QStringLiteral("ZZ"), 4, false});
    // The input names 6, 8 and 8U all held INP5, so all three become YY and the revert has to undo
    // the followers as well.
    send(ChangeInputAlphaAction{QStringLiteral("YY"), 6, false});
    alphaVm()->setAlpha_4_changed(true);
    send(RevertAlphaChangesAction{});
    EXPECT_EQ(alphaVm()->alpha_4(), "PORT");
    EXPECT_EQ(alphaVm()->inputAlpha_6(), "INP5");
    EXPECT_TRUE(alphaVm()->alpha_4_changed());  // flags are not touched
    // The alpha_4_changed flag is still true here, so it is not what decides whether a name is
    // sent.
    send(ApplyAlphaChangesAction{});
    EXPECT_TRUE(sent().empty());
}

TEST_F(AlphaPopup, NameChangedOnTheBridgeWhileOpenIsShownAndNotSentBack)
{
    show(id(0, 2));
    send(ChangeAlphaAction{QStringLiteral("AB"), 4, false});
    // The update changes both a name the user has edited and one that was left alone, to tell the
    // two treatments apart.
    ASSERT_TRUE(receive(resourceUpdate(
        R"("resourceType":0,"resourceIndex":1,"matrixIndex":0,"alphas":{"alpha4":"ZZZZ","alpha6":"BRIDGE"})")));
    EXPECT_EQ(resource(0, 2)->alpha_6(), "BRIDGE");
    EXPECT_EQ(alphaVm()->alpha_6(), "BRIDGE");  // untouched: follows the bridge
    EXPECT_EQ(alphaVm()->alpha_4(), "AB");      // edited: the user's text stays
    send(ApplyAlphaChangesAction{});
    // BRIDGE now matches the resource and is not echoed, while AB differs from the new ZZZZ and
    // replaces it.
    EXPECT_EQ(sent(), canonical({nameChange(0, 1, 0, "alphas", "alpha4", "AB")}));
}

TEST_F(AlphaPopup, ApplyOrRevertWithNothingShownSendsNothing)
{
    // No fill comes first, so the edit lands in the view model only. Revert has nothing to restore
    // from and leaves AB standing.
    send(ChangeAlphaAction{QStringLiteral("AB"), 4, false});
    send(ApplyAlphaChangesAction{});
    send(RevertAlphaChangesAction{});
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(alphaVm()->alpha_4(), "AB");
}
