// Paste, copy and the scroll-enable toggles of the names table; copy and
// paste round trips through the clipboard.

#include "NameEditorFixture.h"

#include <QByteArrayList>

using namespace zorvan_desktopclient;

namespace {

// Supplies four port rows, of which the first two have a four-character name and the last two have
// none. The members are public because the set-up lambdas in the paste table reach them through a
// NameEditorClipboard reference, where protected access from the generated test classes would not
// compile.
class NameEditorClipboard : public NameEditorFixture {
public:
    NameEditorClipboard()
    {
        row1 = addRow(0, 1, {"ABCD"});
        row2 = addRow(0, 2, {"OLD2"});
        row3 = addRow(0, 3);
        row4 = addRow(0, 4);
    }
    // Lets a table name its anchor by port number. The number must be 1 to 4, as it indexes the
    // array without a check.
    NameModel* rowNumber(int number) const
    {
        NameModel* const rows[] = {row1, row2, row3, row4};
        return rows[number - 1];
    }
    // The action carries only the anchor row and the start column. The text comes from the
    // clipboard, so setClipboard() has to be called first.
    void paste(NameModel* anchor, int column) { dispatch(PasteNamesAction{anchor->getId(), 0, column}); }

    NameModel* row1 = nullptr;
    NameModel* row2 = nullptr;
    NameModel* row3 = nullptr;
    NameModel* row4 = nullptr;
};

using Records = std::vector<std::string>;

// One paste and the records it should send. A record string starts with the zero-based resource
// index, so row 2 appears as "1/0/0", followed by just the fields that change.
struct PasteCase {
    const char* name;
    QString clipboard;
    int anchorNumber;
    int column;
    std::function<void(NameEditorClipboard&)> setUp;
    Records expected; // empty: no request
};

TEST_F(NameEditorClipboard, PasteTable)
{
    // Cases without preparation still need a callable here, since calling an empty std::function
    // throws.
    const auto nothing = [](NameEditorClipboard&) {};
    // Column 3 is alpha4, 4 alpha6, 5 alpha8, 6 alpha8U, 7 the first input name, 11 the
    // description and 13 to 16 the scroll enables. Limits count differently per field: seven
    // letters plus a surrogate pair make 9 units, so the 8U name drops the whole pair and keeps 7.
    // A description of 31 letters plus a two-byte "é" would reach byte 33, so it stops at 31.
    const PasteCase cases[] = {
        {"same text sends nothing", "ABCD", 1, 3, nothing, {}},
        {"forced upper case, cut to 4", "abcdefgh", 2, 3, [](auto& f) { f.settings()->setForceUpperCaseAlphasAscii(true); },
         {"1/0/0 alphas.alpha4=ABCD"}},
        {"non-ASCII refused in an ASCII column", QStringLiteral("Müller"), 1, 3, nothing, {}},
        {"non-ASCII kept whole in 8U", QStringLiteral("Müller"), 1, 6, nothing, {"0/0/0 alphas.alpha8U=Müller"}},
        {"8U cut at 8 units, never inside a surrogate pair", QStringLiteral("ABCDEFG\U0001F600"), 1, 6, nothing,
         {"0/0/0 alphas.alpha8U=ABCDEFG"}},
        {"cells follow visible columns", "A\tB\tC", 1, 3, [](auto& f) { f.vm()->setAre6CharNamesShown(false); },
         {"0/0/0 alphas.alpha4=A alphas.alpha8=B description=C"}},
        {"cells past the last visible column are ignored", "N\tY\tY\tY\tY\tX", 1, 11, nothing,
         {"0/0/0 description=N scrollKeltoEdit=on scrollLocal=on scrollTavMirel=on scrollTrunk=on"}},
        {"past the last resource the lines are dropped", "A\nB\nC", 3, 3, nothing,
         {"2/0/0 alphas.alpha4=A", "3/0/0 alphas.alpha4=B"}},
        {"an empty line empties the first cell's field", "A\n\nB", 1, 3, nothing,
         {"0/0/0 alphas.alpha4=A", "1/0/0 alphas.alpha4=", "2/0/0 alphas.alpha4=B"}},
        {"a final line break adds no row", "A\n", 1, 3, nothing, {"0/0/0 alphas.alpha4=A"}},
        {"CR LF line ends", "A\r\nB\r\n", 1, 3, nothing, {"0/0/0 alphas.alpha4=A", "1/0/0 alphas.alpha4=B"}},
        {"description of 40 bytes cut to 32", QString(40, QLatin1Char('d')), 1, 11, nothing,
         {"0/0/0 description=" + std::string(32, 'd')}},
        {"description cut before a character that crosses byte 32", QString(31, QLatin1Char('d')) + QStringLiteral("é!"), 1, 11,
         nothing, {"0/0/0 description=" + std::string(31, 'd')}},
        {"Y on a set flag and lower-case y change nothing", "Y\ty", 1, 13,
         [](auto& f) { f.resource(f.row1)->setIsScrollLocalSet(true); }, {}},
        {"start column 0 uses up the number cell", "7\tNEW", 1, 0, nothing, {"0/0/0 alphas.alpha4=NEW"}},
        {"names and input names: resource record first", "AAAA\tBBBBBB\tC\tD\tIN4", 1, 3,
         [](auto& f) { f.intercom()->setIsInputAlphaEnabled(true); f.intercom()->setIsUnicodeSupported(true); },
         {"0/0/0 alphas.alpha4=AAAA alphas.alpha6=BBBBBB alphas.alpha8=C alphas.alpha8U=D", "0/10/0 alphas.alpha4=IN4"}},
        {"input names alone: only the input record", "IN4", 1, 7, [](auto& f) { f.intercom()->setIsInputAlphaEnabled(true); },
         {"0/10/0 alphas.alpha4=IN4"}},
        {"quoted cells keep their quotes; TAB and LF no name holds", "\"A\tB\"\t\"x\ny\"\t\"say \"\"hi\"\"\"", 1, 3, nothing,
         {"0/0/0 alphas.alpha4=AB alphas.alpha6=xy alphas.alpha8=say \"hi\""}},
        {"control characters leave the names", QStringLiteral("A\u0007B\u001bC\u0001D"), 2, 3, nothing, {"1/0/0 alphas.alpha4=ABCD"}},
        {"direction controls leave the 8U name", QStringLiteral("\u202eABC\u2066D\u200f"), 1, 6, nothing,
         {"0/0/0 alphas.alpha8U=ABCD"}},
        {"24 ASCII characters where the intercom has no Unicode descriptions",
         QString(30, QLatin1Char('d')) + QStringLiteral("\u00e9"), 1, 11,
         [](auto& f) { f.intercom()->setUses32CharacterUnicodeDescriptions(false); },
         {"0/0/0 description=" + std::string(24, 'd')}},
        {"an unclosed quote is plain text", "\"AB\nCD", 1, 3, nothing,
         {"0/0/0 alphas.alpha4=\"AB", "1/0/0 alphas.alpha4=CD"}},
    };
    // All cases share one fixture, so the settings and flags they touch are put back at the top of
    // the loop. The names are not: several cases in turn expect alpha4=A for row 1, which works
    // only because a paste sends the request and leaves the stored name "ABCD" as it is.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        requests.clear();
        settings()->setForceUpperCaseAlphasAscii(false);
        settings()->setForceUpperCaseAlphasUnicode(false);
        intercom()->reset();
        vm()->reset();
        // This flag belongs to the row's resource, so it is put back by itself after the intercom
        // and the view model.
        resource(row1)->setIsScrollLocalSet(false);
        // Must come after the resets, which would otherwise undo what the case has just prepared.
        c.setUp(*this);
        setClipboard(c.clipboard);
        paste(rowNumber(c.anchorNumber), c.column);
        if (c.expected.empty()) {
            EXPECT_TRUE(requests.empty());
        } else {
            // Exactly one request, however many rows were pasted. The assertion ends the test at
            // once, so the records are not read when no request was made.
            ASSERT_EQ(requestTypes(), std::vector<int>{48});
            EXPECT_EQ(lastRecords(), c.expected);
        }
    }
}

// What a paste keeps only in part, or refuses, is told in the result log,
// one line per cell (resource number / type / field / code: 1 cut to the
// field, 2 a character the field does not take); the rest is still sent.
TEST_F(NameEditorClipboard, PasteTellsWhatItCutOrRefused)
{
    using Lines = std::vector<std::string>;
    // Unlike the request records, these lines use the one-based resource number. For "CAMERALONG"
    // and "CÄM1" pasted at column 3, the first cell is too long for alpha4 and gives 1/0/4/1, and
    // the second has a letter alpha6 does not take and gives 1/0/5/2. "ABCDEF" is cut to the name
    // row 1 already has, so nothing changes, yet the cut is reported.
    const struct {
        const char* name;
        QString clipboard;
        int column;
        bool unicodeDescriptions;
        Lines told;
    } cases[] = {
        {"a name that fits tells nothing", "CAM1", 3, true, {}},
        {"too long, and a letter outside ASCII", QStringLiteral("CAMERALONG	CÄM1"), 3, true, {"1/0/4/1", "1/0/5/2"}},
        {"the same text cut is still told", "ABCDEF", 3, true, {"1/0/4/1"}},
        {"a long Unicode name", QStringLiteral("ÄBCDEFGHIJ"), 6, true, {"1/0/7/1"}},
        {"input names in their own fields", "INPUTLONG", 7, true, {"1/0/21/1"}},
        {"a description past its length", QString(40, QLatin1Char('d')), 11, true, {"1/0/12/1"}},
        {"a description with a letter outside ASCII", QStringLiteral("café"), 11, false, {"1/0/12/2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        intercom()->reset();
        intercom()->setIsInputAlphaEnabled(true);
        intercom()->setIsUnicodeSupported(true);
        intercom()->setUses32CharacterUnicodeDescriptions(c.unicodeDescriptions);
        vm()->reset();
        // Hidden again before each paste, so that a visible dialog afterwards can only come from
        // this case.
        vs()->setIsResourceChangeResultDialogVisible(false);
        setClipboard(c.clipboard);
        paste(row1, c.column);
        Lines told;
        for (const auto& entry : vm()->changeResultLists()->list())
            told.push_back(std::to_string(entry->resourceIndex()) + "/" + std::to_string(entry->role()) + "/"
                           + std::to_string(entry->field()) + "/" + std::to_string(static_cast<int>(entry->errorCode())));
        // Compares the whole list in order, so a line left over from an earlier case would fail
        // here as well.
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(vs()->isResourceChangeResultDialogVisible(), !c.told.empty());
    }
    // The kept part goes to the bridge beside the log.
    requests.clear();
    // Runs with the settings of the last case still in force. The cut first cell is sent as
    // "CAME". The refused second cell leaves no alpha6 field at all, instead of sending an empty
    // one that would erase the name.
    setClipboard(QStringLiteral("CAMERALONG\tC\u00c4M1"));
    paste(row2, 3);
    EXPECT_EQ(lastRecords(), (Records{"1/0/0 alphas.alpha4=CAME"}));
}

TEST_F(NameEditorClipboard, PasteIgnoresOtherTypesAndMissingAnchors)
{
    addRow(1, 2, {"PL2"});
    setClipboard("A\nB");
    paste(row2, 3); // port 2, then port 3; party line 2 is another type
    EXPECT_EQ(lastRecords(), (Records{"1/0/0 alphas.alpha4=A", "2/0/0 alphas.alpha4=B"}));
    requests.clear();
    // The clipboard still holds two usable lines, so the unknown anchor is the only reason for
    // sending nothing.
    dispatch(PasteNamesAction{QUuid::createUuid(), 0, 3});
    // Now the anchor is valid and the clipboard is empty. The check below covers both pastes at
    // once.
    setClipboard(QString());
    paste(row1, 3);
    EXPECT_TRUE(requests.empty());
}

TEST_F(NameEditorClipboard, ParsingLines)
{
    // The parser closes each result with a line feed cell, even for an empty line. Unquoted cells
    // are trimmed, and an empty cell at the end is dropped unless it is written as a pair of
    // quotes: "A" plus a TAB gives one cell, while a quoted empty cell after that TAB gives two. A
    // quote in the middle of a cell is ordinary text.
    const QByteArray marker("\n");
    const std::pair<QByteArray, QByteArrayList> cases[] = {
        {"", {marker}},
        {"A", {"A", marker}},
        {" A \t B ", {"A", "B", marker}},
        {"A\t", {"A", marker}},
        {"\tA", {"", "A", marker}},
        {"A\t\tB", {"A", "", "B", marker}},
        {"\"\"", {"", marker}},
        {"A\t\"\"", {"A", "", marker}},
        {" \"q\" ", {"q", marker}},
        {"a\"b", {"a\"b", marker}},
    };
    for (const auto& [line, cells] : cases)
        EXPECT_EQ(NameEditorActionHandler::parseCsvLine(line), cells) << line.toStdString();
    // The check works on UTF-8 bytes: C3 A9 is one accented letter, while "~" is the last
    // printable ASCII character and must still pass as plain.
    EXPECT_TRUE(NameEditorActionHandler::contains_unicode("\xC3\xA9"));
    EXPECT_FALSE(NameEditorActionHandler::contains_unicode("plain ~"));
}

TEST_F(NameEditorClipboard, CopyTable)
{
    resource(row1)->setAlpha_4(QStringLiteral("CAM1"));
    resource(row1)->setIsScrollLocalSet(true);
    resource(row2)->setAlpha_4(QStringLiteral("CAM2"));
    // Builds the selection text the action expects: cells joined by commas, each a row id, "=" and
    // a column number.
    const auto cells = [&](std::initializer_list<std::pair<NameModel*, int>> list) {
        QStringList parts;
        for (const auto& [r, column] : list)
            parts << cell(r, column);
        return parts.join(QLatin1Char(','));
    };
    // Cells of one row are joined by TABs and a change of row starts a new line, with no line
    // break at the end. Column 2 is the resource number, and a scroll enable is written as Y or N.
    dispatch(CopyNamesAction{cells({{row1, 2}, {row1, 3}, {row1, 13}, {row2, 2}, {row2, 3}, {row2, 13}})});
    EXPECT_EQ(clipboardText(), QStringLiteral("1\tCAM1\tY\n2\tCAM2\tN"));

    // Empty cells keep their places; the last one is written quoted so that
    // a paste keeps it too.
    dispatch(CopyNamesAction{cells({{row3, 4}, {row3, 5}, {row3, 11}, {row4, 4}, {row4, 5}, {row4, 11}})});
    EXPECT_EQ(clipboardText(), QStringLiteral("\t\t\"\"\n\t\t\"\""));

    // A hidden column is left out; column 1 only while the duplicates dialog shows.
    vm()->setAre6CharNamesShown(false);
    // Of the three cells only column 3 survives: column 1 needs the duplicates dialog and column 4
    // has just been hidden.
    dispatch(CopyNamesAction{cells({{row1, 1}, {row1, 3}, {row1, 4}})});
    EXPECT_EQ(clipboardText(), QStringLiteral("CAM1"));
    vs()->setIsDuplicatesDialogVisible(true);
    resource(row1)->setRole(14);
    dispatch(CopyNamesAction{cells({{row1, 1}, {row1, 3}})});
    EXPECT_EQ(clipboardText(), QStringLiteral("IFB SL\tCAM1"));

    // A row that is gone ends the copy and leaves the clipboard alone.
    setClipboard(QStringLiteral("before"));
    // The first cell is valid, so this shows that a copy is all or nothing: the part already
    // collected is not written to the clipboard.
    dispatch(CopyNamesAction{cells({{row1, 3}}) + QStringLiteral(",") + QUuid::createUuid().toString() + QStringLiteral("=3")});
    EXPECT_EQ(clipboardText(), QStringLiteral("before"));
    dispatch(CopyNamesAction{QString()});
    EXPECT_EQ(clipboardText(), QStringLiteral("before"));
}

// Names that a plain TAB-separated copy would trim or read as quoted (no name
// holds a TAB or a line break): a copy pasted onto other rows gives those rows
// the same names.
TEST_F(NameEditorClipboard, CopyThenPasteGivesTheSameNames)
{
    intercom()->setIsUnicodeSupported(true);
    // Leading, trailing and doubled spaces as well as quotes, which an unquoted cell would lose to
    // trimming or have read as quoting.
    const QString descriptions[2] = {QStringLiteral("  two  lines "), QStringLiteral(" padded \"quoted\" ")};
    const QString unicodeNames[2] = {QStringLiteral("Ünïcødé"), QStringLiteral("東京 スタ")};
    const QString asciiNames[2] = {QStringLiteral("\"Q\""), QStringLiteral("A B")};
    NameModel* sources[2] = {row1, row2};
    for (int i = 0; i < 2; ++i) {
        resource(sources[i])->setAlpha_4(asciiNames[i]);
        resource(sources[i])->setAlpha_8U(unicodeNames[i]);
        resource(sources[i])->setDescription(descriptions[i]);
    }
    QStringList selection;
    for (NameModel* r : sources) {
        // The paste starts at column 3 and fills the visible columns in turn, so these five cells
        // return to their own fields only while the input name columns 7 to 10 are hidden.
        // Otherwise the description would land in column 7.
        for (int column : {3, 4, 5, 6, 11})
            selection << cell(r, column);
    }
    dispatch(CopyNamesAction{selection.join(QLatin1Char(','))});
    // Rows 3 and 4 have no names yet, so each name that is not empty counts as a change and
    // appears in the request.
    paste(row3, 3);
    ASSERT_EQ(requestTypes(), std::vector<int>{48});
    const auto& records = requests.back()["resource"];
    ASSERT_EQ(records.size(), 2u);
    for (Json::ArrayIndex i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The copies land two rows below their sources: record 0 is row 3 with index 2, record 1
        // is row 4 with index 3.
        EXPECT_EQ(records[i]["resourceIndex"].asInt(), static_cast<int>(i) + 2);
        EXPECT_EQ(QString::fromStdString(records[i]["alphas"]["alpha4"].asString()), asciiNames[i]);
        EXPECT_EQ(QString::fromStdString(records[i]["alphas"]["alpha8U"].asString()), unicodeNames[i]);
        EXPECT_EQ(QString::fromStdString(records[i]["description"].asString()), descriptions[i]);
        // Empty names stay empty and so are no change.
        EXPECT_FALSE(records[i]["alphas"].isMember("alpha6"));
    }
}

TEST_F(NameEditorClipboard, ToggleInvertsEachSelectedScrollEnable)
{
    resource(row1)->setIsScrollLocalSet(true);
    resource(row2)->setIsScrollLocalSet(true);
    dispatch(ToggleCheckBoxesAction{QStringList{cell(row1, 13), cell(row2, 13), cell(row3, 13)}.join(',')});
    ASSERT_EQ(requestTypes(), std::vector<int>{48});
    Records records = lastRecords();
    // Sorted so that the test depends on which records are sent, not on the order of the rows.
    std::sort(records.begin(), records.end());
    EXPECT_EQ(records, (Records{"0/0/0 scrollLocal=off", "1/0/0 scrollLocal=off", "2/0/0 scrollLocal=on"}));

    requests.clear();
    // The cells are out of column order and include a name cell. The result is still one record
    // for the row with its three flags in fixed order, and scrollLocal is absent because column 13
    // was not selected.
    dispatch(ToggleCheckBoxesAction{QStringList{cell(row1, 16), cell(row1, 3), cell(row1, 14), cell(row1, 15)}.join(',')});
    EXPECT_EQ(lastRecords(), (Records{"0/0/0 scrollKeltoEdit=on scrollTavMirel=on scrollTrunk=on"}));

    // Name cells only: records with addresses alone; unknown rows are skipped.
    requests.clear();
    // Row 4 is selected through a name column, so its record has an address and no field. The
    // unknown id and the entry without "=" must not stop the valid cell from being handled.
    dispatch(ToggleCheckBoxesAction{cell(row4, 3) + QStringLiteral(",") + QUuid::createUuid().toString() + QStringLiteral("=13,bad")});
    EXPECT_EQ(lastRecords(), (Records{"3/0/0"}));
}

TEST_F(NameEditorClipboard, ApplyAndClearWaitForTheBridge)
{
    // Both counters start above zero, so that a handler clearing them at once, before any answer,
    // would be noticed below.
    app()->setResourcePendingChangesCount(3);
    app()->setPpNamePendingChangeCount(3);
    dispatch(ApplyNameEditorChangesAction{});
    dispatch(ClearAllNameEditorChangesAction{});
    // Apply and clear share one request type and differ in the inner "type" field, 4 for apply and
    // 5 for clear. Their order follows the two dispatches.
    ASSERT_EQ(requestTypes(), (std::vector<int>{27, 27}));
    EXPECT_EQ(requests[0]["type"].asInt(), 4);
    EXPECT_EQ(requests[1]["type"].asInt(), 5);
    // The clear names no single resources. A missing list and an empty one are both accepted.
    EXPECT_TRUE(!requests[1].isMember("resource") || requests[1]["resource"].empty());
    // The counters move only when the bridge answers.
    EXPECT_EQ(app()->resourcePendingChangesCount(), 3);
    EXPECT_EQ(app()->ppNamePendingChangeCount(), 3);
}

} // namespace
