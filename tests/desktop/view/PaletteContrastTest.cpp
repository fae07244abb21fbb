// Texts read on what they are drawn on: every pair of a text colour role and
// the background role the documents draw it on has a contrast of at least
// 4.5:1 (the common rule for screen text), computed from the palette itself
// (Colors.qml through Style.qml). Disabled texts are dimmed on purpose and
// not listed. Coloured keys take their colours from the intercom; the key
// documents draw their texts through utility.js's readableTextColor, checked
// here over key colours that do not read with the text colour given.

#include <gtest/gtest.h>

#include <QColor>
#include <QDirIterator>
#include <QRegularExpression>
#include <QFile>
#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStringList>

#include <cmath>
#include <memory>

namespace {

double channel(double v)
{
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class Palette : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        qmlRegisterSingletonType(QUrl::fromLocalFile(QStringLiteral(VIEW_QML_DIR "/Colors.qml")), "App.Colors", 1, 0, "Colors");
        qmlRegisterSingletonType(QUrl::fromLocalFile(QStringLiteral(VIEW_QML_DIR "/Style.qml")), "App.Style", 1, 0, "Style");
    }

    void SetUp() override
    {
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport App.Style 1.0\nQtObject { property var style: Style }", QUrl());
        holder.reset(component.create());
        ASSERT_TRUE(holder) << component.errorString().toStdString();
        style = holder->property("style").value<QObject*>();
        ASSERT_NE(style, nullptr);
    }

    // A role by its path in Style ("textColor.normal").
    QColor role(const QString& path) const
    {
        const QStringList parts = path.split(QLatin1Char('.'));
        QObject* object = style;
        for (int i = 0; i + 1 < parts.size() && object; ++i)
            object = object->property(parts[i].toLatin1()).value<QObject*>();
        const QVariant value = object ? object->property(parts.last().toLatin1()) : QVariant();
        EXPECT_TRUE(value.canConvert<QColor>()) << "no colour role " << path.toStdString();
        return value.value<QColor>();
    }

    QQmlEngine engine;
    std::unique_ptr<QObject> holder;
    QObject* style = nullptr;
};

struct Pair {
    const char* text;
    const char* background;
    const char* where;
};

TEST_F(Palette, TextRolesReadOnTheirBackgrounds)
{
    const Pair pairs[] = {
        {"textColor.normal", "menuBackgroundColor", "a menu entry"},
        {"textColor.hovered", "selectionColor", "the menu entry under the pointer"},
        {"textColor.warning", "menuBackgroundColor", "a menu entry that clears (Clear, Clear all filters)"},
        {"textColor.normal", "dialogBackgroundColor", "a dialog's text"},
        {"textColor.normal", "dialogs.contentArea", "a dialog's content area"},
        {"textColor.lessImportant", "dialogBackgroundColor", "a dialog's secondary text"},
        {"textColor.lessImportant", "dialogs.contentArea", "a label in a dialog's content area"},
        {"textColor.lessImportant", "windowBackgroundColor", "a label of a dock's show/hide bar"},
        {"textColor.placeholder", "listBackgroundColor", "what a search field asks for"},
        {"textColor.placeholder", "listHeaderColor", "what the intercom manager's search field asks for"},
        {"textColor.description", "dialogBackgroundColor", "a description in a dialog"},
        {"textColor.error", "dialogBackgroundColor", "an error or warning sign in a dialog"},
        {"textColor.error", "dialogs.contentArea", "an error in a dialog's content area"},
        {"connectionUnsuccessfulText", "dialogBackgroundColor", "why a connection failed"},
        {"usage.successText", "dialogs.contentArea", "a usage figure under 81 %"},
        {"usage.cautionText", "dialogs.contentArea", "a usage figure of 81 to 99 %"},
        {"usage.failureText", "dialogs.contentArea", "a usage figure of 100 % or more"},
        {"textColor.normal", "appBarColor", "the header's intercom bar"},
        {"textColor.normal", "headerBackgroundColor", "the header's tool bar"},
        {"pendingChangesColor", "appBarColor", "the pending count and SEND ALL"},
        {"textColor.normal", "listBackgroundColor", "a list row"},
        {"textColor.lessImportant", "listBackgroundColor", "a list row's secondary text"},
        {"textColor.normal", "listHeaderColor", "a list's header"},
        {"textColor.normal", "keyDefaultBackgroundColor", "a key without colours of its own"},
        {"textColor.normal", "defaultControlColor", "a button"},
        {"defaultTooltipText", "defaultTooltipBackground", "a tool tip"},
        {"warningTooltipText", "warningTooltipBackground", "a warning tool tip"},
    };
    for (const Pair& p : pairs) {
        const QColor text = role(QString::fromLatin1(p.text));
        const QColor background = role(QString::fromLatin1(p.background));
        EXPECT_GE(contrast(text, background), 4.5)
            << p.where << ": " << p.text << " " << text.name().toStdString() << " on " << p.background << " "
            << background.name().toStdString() << " reads at " << contrast(text, background) << ":1";
    }
}

// The keyboard's focus frame (a light ring between dark ones) stands out at
// 3:1, the contrast a focus mark needs, on every background it is drawn over:
// the panels, lit and selected controls, and keys in whatever colour the
// intercom gives them.
TEST_F(Palette, TheFocusFrameStandsOutOnEveryBackground)
{
    const QColor frame = role(QStringLiteral("focusFrameColor"));
    const QColor halo = role(QStringLiteral("focusHaloColor"));
    EXPECT_GE(contrast(frame, halo), 3.0) << "the ring's own parts";
    QList<QPair<QString, QColor>> backgrounds;
    for (const char* path : {"windowBackgroundColor", "dialogBackgroundColor", "dialogs.contentArea", "menuBackgroundColor",
                             "listBackgroundColor", "listHeaderColor", "appBarColor", "headerBackgroundColor",
                             "defaultControlColor", "selectionColor", "hoverColor", "enabledColor", "listSelectionColor",
                             "keyDefaultBackgroundColor", "pendingChangesColor", "warningColor", "selectionBorderColor"})
        backgrounds.append({QString::fromLatin1(path), role(QString::fromLatin1(path))});
    for (const char* key : {"#ffffff", "#000000", "#ffff00", "#00ff00", "#ff5050", "#808080", "#b90276", "#7fd3d7"})
        backgrounds.append({QStringLiteral("a key in ") + QString::fromLatin1(key), QColor(QString::fromLatin1(key))});
    for (const auto& [name, background] : backgrounds) {
        const double best = std::max(contrast(frame, background), contrast(halo, background));
        EXPECT_GE(best, 3.0) << name.toStdString() << " " << background.name().toStdString() << ": the frame stands out at "
                             << best << ":1";
    }
}

// The key documents' choice of text colour, run as they run it.
TEST(KeyTextColour, ReadsOnEveryKeyColour)
{
    QJSEngine engine;
    engine.installExtensions(QJSEngine::TranslationExtension);
    QFile file(QStringLiteral(VIEW_QML_DIR "/scripts/utility.js"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJSValue loaded = engine.evaluate(QString::fromUtf8(file.readAll()), file.fileName());
    ASSERT_FALSE(loaded.isError()) << loaded.toString().toStdString();

    struct Case {
        const char* background;
        const char* text;
        const char* expected; // "" where any readable colour will do
    };
    const Case cases[] = {
        {"#77be1e", "#bfcad2", "#000000"},  // grey on green: the client's default text on a green key
        {"#00c880", "#f9f9f9", "#000000"},  // near-white on a bright green
        {"#ffff00", "", "#000000"},         // no text colour from the intercom
        {"#14142b", "#bfcad2", "#bfcad2"},  // a readable pair stays as it is
        {"#101010", "#202020", "#ffffff"},  // dark on dark
        {"#808080", "#7f7f7f", ""},         // mid grey: the better of black and white
        {"#FF5050", "#000000", "#000000"},
    };
    const QJSValue choose = engine.globalObject().property(QStringLiteral("readableTextColor"));
    for (const Case& c : cases) {
        const QJSValue text = *c.text ? QJSValue(QString::fromLatin1(c.text)) : QJSValue(QJSValue::NullValue);
        const QJSValue result = choose.call({QString::fromLatin1(c.background), text});
        ASSERT_FALSE(result.isError()) << result.toString().toStdString();
        const QColor drawn(result.toString());
        if (*c.expected) {
            EXPECT_EQ(drawn, QColor(QString::fromLatin1(c.expected))) << c.background << " / " << c.text;
        }
        EXPECT_GE(contrast(drawn, QColor(QString::fromLatin1(c.background))), 4.5) << c.background << " / " << c.text;
    }
}

// The body of the block that opens at `open` (a "{"), without the blocks
// inside it: what is set on the object itself. Strings and comments are
// skipped.
QString ownBindings(const QString& source, int open)
{
    QString own;
    int depth = 0;
    for (int i = open; i < source.size(); ++i) {
        const QChar c = source[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            for (++i; i < source.size() && source[i] != c; ++i)
                if (source[i] == QLatin1Char('\\'))
                    ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < source.size() && source[i + 1] == QLatin1Char('/')) {
            while (i < source.size() && source[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('{')) {
            ++depth;
            continue;
        }
        if (c == QLatin1Char('}') && --depth == 0)
            break;
        if (depth == 1)
            own += c;
    }
    return own;
}

// A popup or menu without a background of its own is drawn in the style's
// light grey, on which the client's pale texts cannot be read.
TEST(PopupBackgrounds, EveryPopupDrawsItsOwnBackground)
{
    static const QRegularExpression opening(QStringLiteral("(?:^|[\\s:])(Popup|Menu)\\s*\\{"));
    QStringList bare;
    int popups = 0;
    QDirIterator it(QStringLiteral(VIEW_QML_DIR), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString source = QString::fromUtf8(file.readAll());
        for (auto m = opening.globalMatch(source); m.hasNext();) {
            const QRegularExpressionMatch found = m.next();
            ++popups;
            if (!ownBindings(source, found.capturedEnd() - 1).contains(QLatin1String("background")))
                bare << QDir(QStringLiteral(VIEW_QML_DIR)).relativeFilePath(path) + QLatin1Char(':')
                            + QString::number(source.left(found.capturedStart(1)).count(QLatin1Char('\n')) + 1);
        }
    }
    EXPECT_GT(popups, 10);
    EXPECT_TRUE(bare.isEmpty()) << "popups drawn in the style's light grey: " << bare.join(QStringLiteral(", ")).toStdString();
}

} // namespace
