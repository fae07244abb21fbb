/*
 * Evaluates the QML helper script utility.js in a QJSEngine, without a QML engine or window, and
 * checks its functions from C++. SetUp reads the script, evaluates the libraries it imports, binds
 * them as globals and then evaluates the script itself. The tests hand JavaScript expressions to
 * run as strings and compare the converted results with expected values. State lives in the
 * engine's global object, so a global defined in one run call is visible in the next, while
 * gtest's new fixture per test keeps it from reaching another test.
 */
#include <QFile>
#include <QJSEngine>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// An unreadable file gives the same empty string as an empty one; SetUp turns that into a failed
// assertion for utility.js.
QString scriptText(const QString& name)
{
    // VIEW_QML_DIR has to be defined as a quoted string, because it is joined to the next literal
    // at compile time.
    QFile file(QStringLiteral(VIEW_QML_DIR "/scripts/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// utility.js evaluated in a bare engine, with a stand-in for the Qt global's
// key codes. Each script it imports (.import "x.js" as Name) is evaluated in
// a scope of its own and reachable under its name, as in the QML engine.
class UtilityScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Provides qsTr and its relatives, which a bare engine lacks; a script calling them would
        // otherwise throw a ReferenceError.
        engine.installExtensions(QJSEngine::TranslationExtension);
        const QString text = scriptText(QStringLiteral("utility.js"));
        ASSERT_FALSE(text.isEmpty());
        // MultilineOption lets ^ and $ match at each line, so one pass finds every import. The
        // line .import "x.js" as Name yields x.js as capture 1 and Name as capture 2.
        const QRegularExpression imports(QStringLiteral(R"re(^\.import "([^"]+)" as (\w+)$)re"),
                                         QRegularExpression::MultilineOption);
        for (auto it = imports.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch import = it.next();
            const QJSValue library = evaluateLibrary(import.captured(1));
            ASSERT_FALSE(library.isError()) << library.toString().toStdString();
            // Bound before utility.js is evaluated, so that even its top-level code can use the
            // name.
            engine.globalObject().setProperty(import.captured(2), library);
        }
        const QJSValue result = engine.evaluate(text, QStringLiteral("utility.js"));
        ASSERT_FALSE(result.isError()) << result.toString().toStdString();
        // These are the numeric values of Qt::Key and Qt::ControlModifier. Defining them after the
        // script was evaluated is enough for functions that read Qt only when they are called.
        engine.evaluate("var Qt = { ControlModifier: 0x04000000, Key_F2: 0x01000031, Key_F3: 0x01000032,"
                        " Key_F4: 0x01000033, Key_F5: 0x01000034, Key_F6: 0x01000035, Key_F9: 0x01000038,"
                        " Key_F10: 0x01000039, Key_F11: 0x0100003a, Key_F12: 0x0100003b }");
    }

    // The library's functions, as the properties of one object.
    QJSValue evaluateLibrary(const QString& name)
    {
        // Its directives (.pragma, .import) stand only at the top of a file.
        QString text = scriptText(name);
        // Only the text of a directive line is removed, not its line break, so line numbers in
        // error messages are off by just the one line the wrapper adds.
        text.replace(QRegularExpression(QStringLiteral("^\\..*$"), QRegularExpression::MultilineOption), QString());
        QStringList exported;
        // Only functions declared at the very start of a line are exported; indented ones and
        // variables stay private to the wrapper. A line "function foo(a) {" adds the entry "foo:
        // foo".
        const QRegularExpression functions(QStringLiteral(R"(^function (\w+)\()"), QRegularExpression::MultilineOption);
        for (auto it = functions.globalMatch(text); it.hasNext();) {
            const QString function = it.next().captured(1);
            exported << function + QStringLiteral(": ") + function;
        }
        // The text becomes the body of a function called at once, which gives the library its own
        // scope. The line break before return keeps a closing // comment in the script from
        // swallowing it.
        return engine.evaluate(QStringLiteral("(function () {\n") + text + QStringLiteral("\nreturn { ")
                                   + exported.join(QStringLiteral(", ")) + QStringLiteral(" } })()"),
                               name);
    }

    // Uses EXPECT rather than ASSERT because gtest's fatal assertions need a function returning
    // void. After a script error the error value is still returned and the test goes on.
    QJSValue run(const QString& expression)
    {
        const QJSValue value = engine.evaluate(expression);
        EXPECT_FALSE(value.isError()) << expression.toStdString() << ": " << value.toString().toStdString();
        return value;
    }

    QJSEngine engine;
};

// The expected text is compared with a std::string, hence by content and not by pointer.
struct TextCase {
    const char* expression;
    const char* expected;
};

TEST_F(UtilityScript, TextsByTable)
{
    // Ranges count from 1: index 1 with 16 keys a page is 1*16+1 to 2*16, "17-32". Guard strings
    // read a bit mask: 1 + 4 + 8 sets bits 0, 2 and 3, which gives "1, 3-4". Numbers are padded
    // but not cut, as 5 becomes "005" and 1234 stays whole.
    const TextCase cases[] = {
        {"getInfoText({role: 0, keyAssignmentIndex: 5})", "PP 005"},
        {"getInfoText({role: 1, keyAssignmentIndex: 7})", "PL 07"},
        {"getInfoText({role: 6, keyAssignmentIndex: 5})", " 05"},
        {"getInfoText({role: 8, keyAssignmentIndex: 1234})", "G 1234"},
        {"getKeyNumberRangeAsString(0)", "1-16"},
        {"getKeyNumberRangeAsString(1)", "17-32"},
        {"getKeyNumberRangeAsString(-1)", ""},
        {"getDeviceViewKeyNumberRangeAsString(1, 3)", "9-16"},
        {"getDeviceViewKeyNumberRangeAsString(1, 4)", "5-8"},
        {"getDeviceViewKeyNumberRangeAsString(-1, 4)", ""},
        {"getDeviceViewKeyNumberRangeAsString(7, 5)", "1-4"},
        {"getDeviceViewKeyNumberRangeAsString(1, 0)", "Unknown"},
        {"getDeviceViewKeyNumberRangeAsString(1, 6)", ""},
        {"resourceTypeToString(14)", "IFB SL"},
        {"resourceTypeToString(99)", "UNKNOWN"},
        {"getRole({role: 5})", "IS"},
        {"getRole({role: 6})", ""},
        {"bridgeStatusToString(1)", "CONNECTED"},
        {"intercomStatusToString(3)", "DISCONNECTING"},
        {"intercomStatusToString(4)", "UNKNOWN"},
        {"intercomTypeToString(9)", "UNKNOWN"},
        {"intercomConnectionErrorTypeToText(2)", "Intercom is in standby mode"},
        {"getResourceChangeWarningText(4)", "Resource Number is not valid"},
        {"getResourceChangeWarningText(6)", "Unknown error"},
        {"getResourceChangeParameterText(16)", "Remote Clinet Scroll"},
        {"getResourceChangeParameterText(25)", "Unknown"},
        {"getAlpha({alpha_8U: 'Ü'}, 3)", "Ü"},
        {"getAlpha({alpha_4: 'A'}, 4)", ""},
        {"makeGuardString(1)", "1"},
        {"makeGuardString(1 + 4 + 8)", "1, 3-4"},
        {"makeGuardString(1 + 2 + 4 + 16)", "1-3, 5"},
        {"makeGuardString(0)", ""},
        {"makeGuardString('x')", ""},
        {"makeGuardString(-1)", ""},
        {"addRange(true, 2, 2)", ", 2"},
        {"getState(6)", "mobile"},
        {"getState(42)", "vertical"},
        {"getDeviceImage(150)", ""},
        {"getDeviceText(150)", ""},
        {"getImageFromKeypanelType(0, true)", "panel-unknown-s.png"},
        {"getImageFromKeypanelType(201, true)", "panel-kp32-xl.png"},
        {"getImageFromKeypanelType(201, false)", "panel-kp32-s.png"},
    };
    // A function that returns nothing converts to the text "undefined", so it can't pass for a row
    // that expects an empty string.
    for (const TextCase& c : cases)
        EXPECT_EQ(run(c.expression).toString().toStdString(), c.expected) << c.expression;
}

// Booleans share this table, since toNumber turns true into 1 and false into 0; undefined becomes
// NaN, which equals no expected value.
struct NumberCase {
    const char* expression;
    double expected;
};

TEST_F(UtilityScript, NumbersAndTestsByTable)
{
    // The key index row works out as 2 * 16 + 3 = 35. The address rows fix the edges: the first
    // part ends at 223 and takes no leading zero, while later parts may have one and end at 255.
    const NumberCase cases[] = {
        {"convertAlphaFormatEnumToLength(3)", 8},
        {"convertAlphaFormatEnumToLength(9)", 4},
        {"getKeyLabelMaximumLength(0, 1)", 6},
        {"getKeyLabelMaximumLength(6, 2)", 8},
        {"getKeyLabelMaximumLength(2, 0)", 6},
        {"getKeyLabelMaximumLength(9, 0)", 4},
        {"getDeviceHeight(285)", 170},
        {"getDeviceHeight(286)", 131},
        {"getDeviceHeight(300)", 0},
        {"getKeyIndex(2, 16, 3, 0, null)", 35},
        {"isIPAddress('223.1.2.3')", 1},
        {"isIPAddress('224.1.2.3')", 0},
        {"isIPAddress('0.1.2.3')", 0},
        {"isIPAddress('01.1.2.3')", 0},
        {"isIPAddress('10.001.2.255')", 1},
        {"isIPAddress('10.1.2.256')", 0},
        {"isIPAddress('10.1.2.3.')", 0},
        {"isIPAddress('10.1.2.3 ')", 0},
        {"isIPAddress('10.1.2')", 0},
        {"listenKeyClearState(8, 6)", 0},
        {"listenKeyClearState(8, 0)", 1},
        {"allowsChildTalkLevels({role: 6, keyAssignmentIndex: 9})", 0},
        {"allowsChildTalkLevels({role: 6, keyAssignmentIndex: 3})", 1},
        {"isIntercomConfigurationEnabled(14)", 1},
        {"isIntercomConfigurationEnabled(12)", 0},
        {"isBeltPack(290) && isStation2x2(277) && isKp16(193) && isExp(200) && isKp32(208) && isBeltPack1x4(225) && isDesktopPanel(216)", 1},
        {"isBeltPack(276)", 0},
        {"isExpansionPanel(null)", 0},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(run(c.expression).toNumber(), c.expected) << c.expression;
}

TEST_F(UtilityScript, KeyIndexOnExpansionPanels)
{
    // A var evaluated at the top level becomes a global, so the later calls can pass panel by name
    // and change it in place.
    run("var panel = { keyPanelIndex: 2, effectiveKeyPanel: { usage: 3 } }");
    // The panel's own keyPanelIndex replaces the first argument here: 2 * 16 + 3 = 35 instead of 5
    // * 16 + 3 = 83.
    EXPECT_EQ(run("getKeyIndex(5, 16, 3, 1, panel)").toInt(), 35);
    // Any other form factor numbers its keys by row.
    EXPECT_EQ(run("getKeyIndex(5, 16, 3, 2, panel)").toInt(), 83);
    // With another usage the panel's index is ignored again, even for the form factor that used it
    // above.
    run("panel.effectiveKeyPanel.usage = 2");
    EXPECT_EQ(run("getKeyIndex(5, 16, 3, 1, panel)").toInt(), 83);
}

TEST_F(UtilityScript, SplitAlphaByTable)
{
    // Six Latin letters fit on one line, yet six CJK characters are split three and three. A space
    // is dropped at the break and a hyphen stays on the first line. Without either, the break
    // falls before trailing digits or after the fourth character.
    struct Case {
        QString name;
        QStringList lines;
    } const cases[] = {
        {"ABCDEF", {"ABCDEF"}},
        {"  ABCDEF  ", {"ABCDEF"}},
        {"", {}},
        {"ABCDEFG", {"ABCD", "EFG"}},
        {"ABCDEFGH", {"ABCD", "EFGH"}},
        {QString::fromUtf8("日本語中文字"), {QString::fromUtf8("日本語"), QString::fromUtf8("中文字")}},
        {"AB CDEFG", {"AB", "CDEFG"}},
        {"ABC-DEFG", {"ABC-", "DEFG"}},
        {"CAMERA12", {"CAMERA", "12"}},
    };
    for (const Case& c : cases) {
        // Passed as a global rather than pasted into the expression, so the name needs no
        // JavaScript quoting.
        engine.globalObject().setProperty("name", c.name);
        const QJSValue result = run("splitAlpha(name)");
        QStringList lines;
        const int count = result.property("lines").property("length").toInt();
        for (int i = 0; i < count; ++i)
            lines << result.property("lines").property(i).toString();
        EXPECT_EQ(lines, c.lines) << c.name.toStdString();
        // The plain join holds because these names contain no character that must be escaped.
        EXPECT_EQ(result.property("txt").toString(), c.lines.join("<br>")) << c.name.toStdString();
    }
}

TEST_F(UtilityScript, SplitAlphaEscapesRichText)
{
    engine.globalObject().setProperty("name", QStringLiteral("<b>A&B</b>"));
    const QJSValue result = run("splitAlpha(name)");
    EXPECT_FALSE(result.property("txt").toString().contains("<b>"));
    EXPECT_TRUE(result.property("txt").toString().contains("&lt;"));
    // The lines keep the raw text while txt is escaped. Joining both must restore the whole input,
    // wherever the break falls.
    EXPECT_EQ(result.property("lines").property(0).toString() + result.property("lines").property(1).toString(),
              "<b>A&B</b>");
}

TEST_F(UtilityScript, CommonKeys)
{
    // Each stub records its own name, because forEach gives every callback call a separate n.
    run("var calls = []; var win = {};"
        "['setKpFocus','setPLFocus','setIFBFocus','setIFBSLFocus','setSLFocus','sendAllChanges','setAGRPFocus','setPeFocus','setImFocus']"
        ".forEach(function (n) { win[n] = function () { calls.push(n) } })");
    // An empty call means the key must do nothing: Key_F2 is refused with Control, Key_F9 without
    // it. Key_F12 still works with a modifier that isn't Control.
    struct Case {
        const char* key;
        int modifiers;
        const char* call;
    } const cases[] = {
        {"Key_F2", 0, "setKpFocus"},     {"Key_F2", 0x04000000, ""},      {"Key_F6", 0, "setSLFocus"},
        {"Key_F10", 0, "sendAllChanges"}, {"Key_F9", 0, ""},              {"Key_F9", 0x04000000, "setAGRPFocus"},
        {"Key_F11", 0x04000000, "setPeFocus"}, {"Key_F12", 0x02000000, "setImFocus"},
    };
    for (const Case& c : cases) {
        // The stubs look up calls by name when they run, so they push into this new array.
        run("calls = []");
        run(QStringLiteral("HandleCommonKeyPressEvent({key: Qt.%1, modifiers: %2}, win)").arg(c.key).arg(c.modifiers));
        // Joining shows a second, unwanted call as "a,b", which fails the comparison too.
        EXPECT_EQ(run("calls.join(',')").toString().toStdString(), c.call) << c.key << " " << c.modifiers;
    }
}

} // namespace
