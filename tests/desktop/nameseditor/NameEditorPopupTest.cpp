// The edit-name popup's working copy: fill, the waterfall, apply, revert and
// the reset to default of selected cells.

#include "NameEditorFixture.h"

using namespace zorvan_desktopclient;

namespace {

using Records = std::vector<std::string>;

class NameEditorPopup : public NameEditorFixture {
public:
    NameEditorPopup()
    {
        port = addRow(0, 7, {"ABCD", "ABCD", "ABCDWXYZ", ""}, {"ABCD", "", "", ""}, {"IN4", "", "", ""});
        partyLine = addRow(1, 2, {"PL2"});
    }
    void fill(NameModel* row) { dispatch(FillNameChangeViewModelAction{row->getId()}); }
    void edit(const QString& text, int kind, int format) { dispatch(UpdatePopupModelNameAction{text, kind, format}); }
    QStringList group(int kind) const
    {
        auto* c = copy();
        if (kind == 0)
            return {c->alpha_4(), c->alpha_6(), c->alpha_8(), c->alpha_8U()};
        if (kind == 1)
            return {c->inputAlpha_4(), c->inputAlpha_6(), c->inputAlpha_8(), c->inputAlpha_8U()};
        return {c->trunkedAlpha_4(), c->trunkedAlpha_6(), c->trunkedAlpha_8(), c->trunkedAlpha_8U()};
    }
    void setGroup(int kind, const QStringList& values)
    {
        auto* c = copy();
        const std::function<void(const QString&)> setters[3][4] = {
            {[c](auto& v) { c->setAlpha_4(v); }, [c](auto& v) { c->setAlpha_6(v); }, [c](auto& v) { c->setAlpha_8(v); }, [c](auto& v) { c->setAlpha_8U(v); }},
            {[c](auto& v) { c->setInputAlpha_4(v); }, [c](auto& v) { c->setInputAlpha_6(v); }, [c](auto& v) { c->setInputAlpha_8(v); }, [c](auto& v) { c->setInputAlpha_8U(v); }},
            {[c](auto& v) { c->setTrunkedAlpha_4(v); }, [c](auto& v) { c->setTrunkedAlpha_6(v); }, [c](auto& v) { c->setTrunkedAlpha_8(v); }, [c](auto& v) { c->setTrunkedAlpha_8U(v); }}};
        for (int i = 0; i < 4; ++i)
            setters[kind][i](values[i]);
    }

    NameModel* port = nullptr;
    NameModel* partyLine = nullptr;
};

TEST_F(NameEditorPopup, FillCopiesTheRowAndEmptiesInputsOfRowsWithout)
{
    intercom()->setIsInputAlphaEnabled(true);
    resource(port)->setAlpha_6_changed(true);
    port->setTrunkAlpha4_isDuplicate(true);
    fill(port);
    EXPECT_EQ(copy()->nameModel().data(), port);
    EXPECT_EQ(group(0), (QStringList{"ABCD", "ABCD", "ABCDWXYZ", ""}));
    EXPECT_EQ(group(1), (QStringList{"IN4", "", "", ""}));
    EXPECT_TRUE(copy()->alpha_6_changed());
    EXPECT_TRUE(copy()->trunkedAlpha_4_isDuplicate());

    fill(partyLine);
    EXPECT_EQ(group(0), (QStringList{"PL2", "", "", ""}));
    EXPECT_EQ(group(1), (QStringList{"", "", "", ""}));
    // An id no row has leaves the popup on the row it shows.
    dispatch(FillNameChangeViewModelAction{QUuid::createUuid()});
    EXPECT_EQ(copy()->nameModel().data(), partyLine);
}

struct WaterfallCase {
    const char* name;
    bool inputNames;
    QStringList names, inputs, trunked; // before
    int kind, format;
    QString text;
    QStringList namesAfter, inputsAfter, trunkedAfter;
};

TEST_F(NameEditorPopup, Waterfall)
{
    const QStringList none{"", "", "", ""};
    const WaterfallCase cases[] = {
        {"name 4 carries into equal longer names and trunk 4", false, {"ABCD", "ABCD", "ABCDWXYZ", ""}, none, {"ABCD", "", "", ""},
         0, 0, "ABCE", {"ABCE", "ABCE", "ABCDWXYZ", ""}, none, {"ABCE", "", "", ""}},
        {"first keystroke into empty fields", false, none, none, none, 0, 0, "A", {"A", "A", "A", "A"}, none, {"A", "A", "A", "A"}},
        {"8U edit changes trunk 8U only", false, {"", "", "ALPHA", "ALPHA"}, none, {"", "", "ALPHA", "ALPHA"}, 0, 3, "BETA",
         {"", "", "ALPHA", "BETA"}, none, {"", "", "ALPHA", "BETA"}},
        {"8 edit carries into the 8U fields", false, {"", "", "ALPHA", "ALPHA"}, none, {"", "", "ALPHA", "ALPHA"}, 0, 2, "BETA",
         {"", "", "BETA", "BETA"}, none, {"", "", "BETA", "BETA"}},
        {"with input names, a name edit reaches them", true, {"ABCD", "ABCD", "", ""}, {"ABCD", "ABCD", "X", ""}, none, 0, 1, "ABCDEF",
         {"ABCD", "ABCDEF", "", ""}, {"ABCD", "ABCDEF", "X", ""}, none},
        {"without input names, input edits do not cascade", false, none, {"", "", "", ""}, none, 1, 0, "IN",
         none, {"IN", "", "", ""}, none},
        {"input edit cascades within inputs", true, none, none, none, 1, 0, "IN", none, {"IN", "IN", "IN", "IN"}, none},
        {"trunk 6 edit reaches trunk 8 and 8U", false, none, none, none, 2, 1, "TR", none, none, {"", "TR", "TR", "TR"}},
        {"a text longer than its field is cut to it, and followers take what it holds", false, none, none, none, 0, 0,
         "TOOLONGNAME", {"TOOL", "TOOL", "TOOL", "TOOL"}, none, {"TOOL", "TOOL", "TOOL", "TOOL"}},
        {"a length outside 0..3 stores nothing", false, none, none, none, 0, 7, "X", none, none, none},
    };
    fill(port);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        intercom()->setIsInputAlphaEnabled(c.inputNames);
        setGroup(0, c.names);
        setGroup(1, c.inputs);
        setGroup(2, c.trunked);
        edit(c.text, c.kind, c.format);
        EXPECT_EQ(group(0), c.namesAfter);
        EXPECT_EQ(group(1), c.inputsAfter);
        EXPECT_EQ(group(2), c.trunkedAfter);
    }
}

// Whatever path a text takes into the popup's fields (a keystroke, a paste, a
// script), a field holds its own character set and length: no control
// characters, no direction controls that would reverse the name in the lists,
// ASCII in the 4-, 6- and 8-character names, 8 UTF-16 units in the 8U name.
TEST_F(NameEditorPopup, FieldsHoldTheirCharacterSetAndLength)
{
    struct Case {
        const char* name;
        int kind, format;
        QString text, stored;
    };
    const Case cases[] = {
        {"NUL and BEL", 0, 0, QStringLiteral("A\u0000B\u0007"), QStringLiteral("AB")},
        {"ESC and LF", 0, 2, QStringLiteral("\u001b[1mX\nY"), QStringLiteral("[1mXY")},
        {"emoji and non-ASCII in an ASCII name", 2, 1, QStringLiteral("\u00e9A\U0001F600B"), QStringLiteral("AB")},
        {"a right-to-left override", 0, 3, QStringLiteral("\u202eEVIL"), QStringLiteral("EVIL")},
        {"isolates and marks", 1, 3, QStringLiteral("\u2067A\u200fB\u2069"), QStringLiteral("AB")},
        {"right-to-left letters are text", 0, 3, QStringLiteral("\u05e9\u05dc\u05d5\u05dd"), QStringLiteral("\u05e9\u05dc\u05d5\u05dd")},
        {"8U holds 8 units", 0, 3, QStringLiteral("\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"),
         QStringLiteral("\U0001F600\U0001F600\U0001F600\U0001F600")},
        {"never half a surrogate pair", 2, 3, QStringLiteral("ABCDEFG\U0001F600"), QStringLiteral("ABCDEFG")},
        {"a lone surrogate", 0, 3, QString(QChar(0xD800)) + QStringLiteral("OK"), QStringLiteral("OK")},
    };
    intercom()->setIsInputAlphaEnabled(true);
    fill(port);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edit(c.text, c.kind, c.format);
        EXPECT_EQ(group(c.kind).at(c.format), c.stored);
    }

    // Descriptions: 32 characters of any text, or 24 ASCII characters where
    // the intercom has no Unicode descriptions; a 10,000-character text is cut.
    const QString huge = QStringLiteral("\u00e9") + QString(10000, QLatin1Char('x')) + QStringLiteral("\u202e");
    dispatch(UpdateDescriptionTextAction{huge, false});
    EXPECT_EQ(copy()->description(), QStringLiteral("\u00e9") + QString(31, QLatin1Char('x')));
    intercom()->setUses32CharacterUnicodeDescriptions(false);
    dispatch(UpdateDescriptionTextAction{huge, true});
    EXPECT_EQ(copy()->descriptionEx(), QString(24, QLatin1Char('x')));
}

TEST_F(NameEditorPopup, ForcedUpperCaseByFormat)
{
    settings()->setForceUpperCaseAlphasAscii(true);
    fill(partyLine);
    edit("ab", 0, 1);
    EXPECT_EQ(copy()->alpha_6(), QStringLiteral("AB"));
    EXPECT_EQ(copy()->alpha_8(), QStringLiteral("AB"));
    edit("ab", 0, 3);
    EXPECT_EQ(copy()->alpha_8U(), QStringLiteral("ab"));
    dispatch(UpdateDescriptionTextAction{QStringLiteral("lower case"), false});
    dispatch(UpdateDescriptionTextAction{QStringLiteral("second"), true});
    EXPECT_EQ(copy()->description(), QStringLiteral("lower case"));
    EXPECT_EQ(copy()->descriptionEx(), QStringLiteral("second"));
    EXPECT_EQ(copy()->alpha_4(), QStringLiteral("PL2"));
}

TEST_F(NameEditorPopup, ApplySendsOnlyDifferences)
{
    struct Case {
        const char* name;
        bool inputNames;
        std::function<void(NameEditorPopup&)> act;
        Records expected;
    };
    const Case cases[] = {
        {"unchanged sends nothing", true, [](auto&) {}, {}},
        {"description 2 alone", false, [](auto& f) { f.dispatch(UpdateDescriptionTextAction{"D2", true}); }, {"6/0/0 descriptionEx=D2"}},
        {"input name alone", true, [](auto& f) { f.edit("IN5", 1, 0); }, {"6/10/0 alphas.alpha4=IN5"}},
        {"trunked name without trunking is not sent", false, [](auto& f) { f.edit("TRK", 2, 0); }, {}},
        {"trunked name with trunking", false, [](auto& f) { f.intercom()->setIsTrunkingActive(true); f.edit("TRK", 2, 0); },
         {"6/0/0 trunkedAlphas.alpha4=TRK"}},
        {"file mode on device type 13: no trunked names", false,
         [](auto& f) { f.fileMode()->setIsInFileMode(true);
                       f.intercom()->setIntercomType(static_cast<IntercomDeviceType::Type>(13)); f.edit("TRK", 2, 0); }, {}},
        {"file mode on another device type: trunked names", false,
         [](auto& f) { f.fileMode()->setIsInFileMode(true); f.edit("TRK", 2, 0); }, {"6/0/0 trunkedAlphas.alpha4=TRK"}},
        {"names and inputs: two records", true, [](auto& f) { f.copy()->setInputAlpha_4("ABCD"); f.edit("ABCE", 0, 0); },
         {"6/0/0 alphas.alpha4=ABCE alphas.alpha6=ABCE", "6/10/0 alphas.alpha4=ABCE"}},
        {"a row without input names never sends them", true,
         [](auto& f) { f.fill(f.partyLine); f.edit("X", 1, 0); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        intercom()->reset();
        intercom()->setIntercomType(static_cast<IntercomDeviceType::Type>(10));
        intercom()->setIsInputAlphaEnabled(c.inputNames);
        fileMode()->setIsInFileMode(false);
        fill(port);
        requests.clear();
        c.act(*this);
        dispatch(ApplyResourceNameChangeAction{port->getId(), false});
        if (c.expected.empty())
            EXPECT_TRUE(requests.empty());
        else
            EXPECT_EQ(lastRecords(), c.expected);
    }
}

TEST_F(NameEditorPopup, RevertRestoresTheWaterfallsFields)
{
    intercom()->setIsInputAlphaEnabled(true);
    fill(port);
    edit("WXYZ", 0, 0);
    edit("INP", 1, 0);
    dispatch(UpdateDescriptionTextAction{"changed", false});
    dispatch(RevertChangesAction{});
    EXPECT_EQ(group(0), (QStringList{"ABCD", "ABCD", "ABCDWXYZ", ""}));
    EXPECT_EQ(group(2), (QStringList{"ABCD", "", "", ""}));
    EXPECT_EQ(group(1), (QStringList{"IN4", "", "", ""}));
    EXPECT_EQ(copy()->description(), QString());

    // Without input names the input fields are left as they are.
    intercom()->setIsInputAlphaEnabled(false);
    edit("KEEP", 1, 0);
    dispatch(RevertChangesAction{});
    EXPECT_EQ(copy()->inputAlpha_4(), QStringLiteral("KEEP"));
    EXPECT_TRUE(requests.empty());
}

TEST_F(NameEditorPopup, ResetToDefault)
{
    NameModel* other = addRow(0, 9);
    const auto cells = [](std::initializer_list<std::pair<NameModel*, int>> list) {
        QStringList parts;
        for (const auto& [r, column] : list)
            parts << cell(r, column);
        return parts.join(QLatin1Char(','));
    };
    struct Case {
        const char* name;
        QString fields;
        std::function<void(NameEditorPopup&)> setUp;
        Records expected;
    };
    const auto trunking = [](NameEditorPopup& f) { f.intercom()->setIsTrunkingActive(true); };
    Records expectedTwoRows = {"6/0/0 alphas.alpha6= trunkedAlphas.alpha4=", "8/0/0 alphas.alpha4="};
    if (other->getId() < port->getId())
        std::swap(expectedTwoRows[0], expectedTwoRows[1]);
    const Case cases[] = {
        {"two rows, tokens in any order", cells({{port, 4}, {other, 3}, {port, 17}}), trunking, expectedTwoRows},
        {"column 7 of a party line sends nothing", cells({{partyLine, 7}}), [](auto& f) { f.intercom()->setIsInputAlphaEnabled(true); }, {}},
        {"input names of a port", cells({{port, 7}, {port, 10}}),
         [](auto& f) { f.intercom()->setIsInputAlphaEnabled(true); f.intercom()->setIsUnicodeSupported(true); },
         {"6/10/0 alphas.alpha4= alphas.alpha8U="}},
        {"columns 0 to 2 send nothing", cells({{port, 0}, {port, 1}, {port, 2}}), [](auto&) {}, {}},
        {"scroll enables; 14 to 16 not on device type 13", cells({{port, 13}, {port, 14}, {port, 16}}),
         [](auto& f) { f.intercom()->setIntercomType(static_cast<IntercomDeviceType::Type>(13)); }, {"6/0/0 scrollLocal=reset"}},
        {"8U and description 2 need the intercom's support", cells({{port, 6}, {port, 12}, {port, 11}}), [](auto&) {},
         {"6/0/0 description="}},
        {"unknown rows and malformed tokens are skipped",
         QUuid::createUuid().toString() + QStringLiteral("=3,junk,") + cell(port, 5), [](auto&) {}, {"6/0/0 alphas.alpha8="}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        intercom()->reset();
        requests.clear();
        c.setUp(*this);
        dispatch(ResetResourceToDefaultAction{c.fields});
        if (c.expected.empty()) {
            EXPECT_TRUE(requests.empty());
        } else {
            ASSERT_EQ(requestTypes(), std::vector<int>{105});
            EXPECT_EQ(lastRecords(), c.expected);
        }
    }
}

} // namespace
