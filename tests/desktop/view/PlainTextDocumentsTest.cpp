// Every text of every document that shows data (from the bridge, a file or
// the user) is drawn as plain text: a name such as "<img src=...>" must show
// as written. Text and Label default to Text.AutoText, which renders anything
// that looks like markup, and so do the default contents of the Controls
// (buttons, menu items, delegates, tool tips). This test reads every document
// under desktop/qml and checks each of them:
// - a Text or Label whose text is not a literal sets textFormat: Text.PlainText;
// - one that sets Text.StyledText or Text.RichText builds its text from
//   literals, numbers, style constants and escaped data only;
// - a Control that draws its text with its default contents shows a literal;
// - a document whose root is a Text or Label sets Text.PlainText, since its
//   users bind data to it.
// A document's own types (a file's base name) are followed to their roots.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Tokens.

struct Token {
    enum Kind { Identifier, String, Number, Punct, Regex };
    Kind kind;
    QString text;
    int line;
    int column;
    bool newlineBefore;
};

bool isIdentifierStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// A slash that starts a regular expression rather than a division.
bool regexMayStart(const std::vector<Token>& tokens)
{
    if (tokens.empty())
        return true;
    const Token& last = tokens.back();
    if (last.kind == Token::Identifier)
        return last.text == QLatin1String("return") || last.text == QLatin1String("typeof");
    if (last.kind != Token::Punct)
        return false;
    static const QSet<QString> before = {"(", ",", "=", ":", "[", "!", "&", "|", "?", "{", "}", ";",
                                         "&&", "||", "==", "===", "!=", "!==", "+", "-", "*", "%", "<", ">"};
    return before.contains(last.text);
}

bool tokenize(const QString& source, std::vector<Token>& tokens, QString& error)
{
    static const QStringList operators = {"===", "!==", "...", "=>", "==", "!=", "<=", ">=", "&&", "||",
                                          "++", "--", "+=", "-=", "*=", "/=", "??", "?."};
    int line = 1;
    int lineStart = 0;
    bool newline = true;
    const int n = source.size();
    for (int i = 0; i < n;) {
        const QChar c = source[i];
        if (c == QLatin1Char('\n')) {
            ++line;
            newline = true;
            lineStart = ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (source.mid(i, 2) == QLatin1String("//")) {
            while (i < n && source[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (source.mid(i, 2) == QLatin1String("/*")) {
            const int end = source.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0) {
                error = QStringLiteral("line %1: unterminated comment").arg(line);
                return false;
            }
            line += source.mid(i, end - i).count(QLatin1Char('\n'));
            i = end + 2;
            continue;
        }
        const int start = i;
        Token token{Token::Punct, QString(), line, i - lineStart + 1, newline};
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')) {
            ++i;
            while (i < n && source[i] != c) {
                if (source[i] == QLatin1Char('\\'))
                    ++i;
                else if (source[i] == QLatin1Char('\n'))
                    ++line;
                ++i;
            }
            if (i >= n) {
                error = QStringLiteral("line %1: unterminated string").arg(token.line);
                return false;
            }
            ++i;
            token.kind = Token::String;
        } else if (c == QLatin1Char('/') && regexMayStart(tokens)) {
            bool inClass = false;
            ++i;
            while (i < n && (inClass || source[i] != QLatin1Char('/'))) {
                if (source[i] == QLatin1Char('\\'))
                    ++i;
                else if (source[i] == QLatin1Char('['))
                    inClass = true;
                else if (source[i] == QLatin1Char(']'))
                    inClass = false;
                else if (source[i] == QLatin1Char('\n')) {
                    error = QStringLiteral("line %1: unterminated regular expression").arg(line);
                    return false;
                }
                ++i;
            }
            ++i;
            while (i < n && source[i].isLetter())
                ++i;
            token.kind = Token::Regex;
        } else if (isIdentifierStart(c)) {
            while (i < n && (isIdentifierStart(source[i]) || source[i].isDigit()))
                ++i;
            token.kind = Token::Identifier;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && source[i + 1].isDigit())) {
            while (i < n && (source[i].isLetterOrNumber() || source[i] == QLatin1Char('.')))
                ++i;
            token.kind = Token::Number;
        } else {
            int length = 1;
            for (const QString& op : operators) {
                if (source.mid(i, op.size()) == op) {
                    length = op.size();
                    break;
                }
            }
            i += length;
        }
        token.text = source.mid(start, i - start);
        tokens.push_back(token);
        newline = false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The object tree of a document.

struct Binding {
    QString name;
    std::vector<Token> value;
    int line = 0;
    int column = 0;
};

struct QmlObject {
    QString type;
    int line = 0;
    std::vector<Binding> bindings;
    QSet<QString> objectBindings;  // names bound to objects, e.g. contentItem
    std::vector<std::unique_ptr<QmlObject>> children;

    const Binding* binding(const QString& name) const
    {
        for (const Binding& b : bindings) {
            if (b.name == name)
                return &b;
        }
        return nullptr;
    }
};

class Parser {
public:
    Parser(const std::vector<Token>& tokens) : t_(tokens) {}

    std::unique_ptr<QmlObject> document(QString& error)
    {
        // Imports and pragmas take the rest of their line.
        while (at(QStringLiteral("import")) || at(QStringLiteral("pragma"))) {
            const int line = t_[p_].line;
            while (p_ < t_.size() && t_[p_].line == line)
                ++p_;
        }
        auto root = object();
        if (!root || p_ != t_.size()) {
            error = error_.isEmpty() ? QStringLiteral("line %1: text after the root object").arg(lineHere()) : error_;
            return nullptr;
        }
        return root;
    }

private:
    bool at(const QString& text, std::size_t offset = 0) const
    {
        return p_ + offset < t_.size() && t_[p_ + offset].text == text;
    }
    bool atKind(Token::Kind kind, std::size_t offset = 0) const
    {
        return p_ + offset < t_.size() && t_[p_ + offset].kind == kind;
    }
    int lineHere() const { return p_ < t_.size() ? t_[p_].line : (t_.empty() ? 0 : t_.back().line); }
    bool fail(const QString& what)
    {
        if (error_.isEmpty())
            error_ = QStringLiteral("line %1: %2").arg(lineHere()).arg(what);
        return false;
    }

    // A dotted name; its number of tokens in count.
    QString dotted(std::size_t& count) const
    {
        QString name;
        count = 0;
        while (atKind(Token::Identifier, count)) {
            name += t_[p_ + count].text;
            ++count;
            if (!at(QStringLiteral("."), count) || !atKind(Token::Identifier, count + 1))
                break;
            name += QLatin1Char('.');
            ++count;
        }
        return name;
    }

    static bool isTypeName(const QString& dottedName)
    {
        const QString last = dottedName.section(QLatin1Char('.'), -1);
        return !last.isEmpty() && last[0].isUpper();
    }

    bool skipBalanced()
    {
        const QString open = t_[p_].text;
        const QString close = open == QLatin1String("{") ? "}" : open == QLatin1String("(") ? ")" : "]";
        int depth = 0;
        for (; p_ < t_.size(); ++p_) {
            if (t_[p_].text == open)
                ++depth;
            else if (t_[p_].text == close && --depth == 0) {
                ++p_;
                return true;
            }
        }
        return fail(QStringLiteral("unbalanced ") + open);
    }

    // A JavaScript expression up to ";", the object's "}" or a line end
    // where the expression is complete.
    bool expression(std::vector<Token>& value)
    {
        if (at(QStringLiteral("{"))) {
            const std::size_t start = p_;
            if (!skipBalanced())
                return false;
            value.assign(t_.begin() + long(start), t_.begin() + long(p_));
            return true;
        }
        static const QSet<QString> continuesAfter = {"+", "-", "*", "/", "%", "?", ":", ",", ".", "(", "[", "&&",
                                                     "||", "!", "=", "==", "===", "!=", "!==", "<", ">", "<=",
                                                     ">=", "&", "|", "^", "~", "=>", "??", "?."};
        static const QSet<QString> continuesBefore = {"+", "-", "*", "/", "%", "?", ":", ",", ".", ")", "]",
                                                      "&&", "||", "==", "===", "!=", "!==", "<", ">", "<=",
                                                      ">=", "&", "|", "^", "??", "?."};
        int depth = 0;
        while (p_ < t_.size()) {
            const Token& token = t_[p_];
            if (depth == 0) {
                // A handler's "if (a) b; else c" goes on past its ";".
                if (token.text == QLatin1String(";") && p_ + 1 < t_.size() && t_[p_ + 1].text == QLatin1String("else")) {
                    value.push_back(token);
                    ++p_;
                    continue;
                }
                if (token.text == QLatin1String(";") || token.text == QLatin1String("}"))
                    break;
                if (!value.empty() && token.newlineBefore) {
                    const Token& last = value.back();
                    const bool open = last.kind == Token::Punct && continuesAfter.contains(last.text);
                    if (!open && !(token.kind == Token::Punct && continuesBefore.contains(token.text)))
                        break;
                }
            }
            if (token.text == QLatin1String("(") || token.text == QLatin1String("[") || token.text == QLatin1String("{"))
                ++depth;
            else if (token.text == QLatin1String(")") || token.text == QLatin1String("]") || token.text == QLatin1String("}"))
                --depth;
            value.push_back(token);
            ++p_;
        }
        if (value.empty())
            return fail(QStringLiteral("a binding without a value"));
        return depth == 0 || fail(QStringLiteral("unbalanced expression"));
    }

    // After "name:": an object, a list of objects or an expression.
    bool value(QmlObject& owner, const QString& name, int line, int column)
    {
        std::size_t count = 0;
        const QString type = dotted(count);
        if (count > 0 && isTypeName(type) && at(QStringLiteral("{"), count)) {
            auto child = object();
            if (!child)
                return false;
            owner.objectBindings.insert(name);
            owner.children.push_back(std::move(child));
            return true;
        }
        if (at(QStringLiteral("["))) {
            std::size_t inner = 0;
            const QString first = (++p_, dotted(inner));
            --p_;
            if (inner > 0 && isTypeName(first) && at(QStringLiteral("{"), inner + 1)) {
                ++p_;
                while (!at(QStringLiteral("]"))) {
                    auto child = object();
                    if (!child)
                        return false;
                    owner.children.push_back(std::move(child));
                    if (at(QStringLiteral(",")))
                        ++p_;
                }
                ++p_;
                owner.objectBindings.insert(name);
                return true;
            }
        }
        Binding binding{name, {}, line, column};
        if (!expression(binding.value))
            return false;
        owner.bindings.push_back(std::move(binding));
        return true;
    }

    bool member(QmlObject& owner, const QString& prefix)
    {
        if (at(QStringLiteral(";"))) {
            ++p_;
            return true;
        }
        const int line = lineHere();
        const int column = p_ < t_.size() ? t_[p_].column : 0;
        static const QSet<QString> modifiers = {"readonly", "required", "default"};
        while (atKind(Token::Identifier) && modifiers.contains(t_[p_].text) && atKind(Token::Identifier, 1))
            ++p_;
        if (at(QStringLiteral("property")) && atKind(Token::Identifier, 1) && !at(QStringLiteral(":"), 1)) {
            ++p_;
            ++p_;  // the type
            if (at(QStringLiteral("<"))) {
                while (p_ < t_.size() && !at(QStringLiteral(">")))
                    ++p_;
                ++p_;
            }
            if (!atKind(Token::Identifier))
                return fail(QStringLiteral("a property without a name"));
            const QString name = t_[p_++].text;
            if (!at(QStringLiteral(":")))
                return true;
            ++p_;
            return value(owner, prefix + name, line, column);
        }
        if (at(QStringLiteral("signal")) && atKind(Token::Identifier, 1)) {
            p_ += 2;
            return !at(QStringLiteral("(")) || skipBalanced();
        }
        if (at(QStringLiteral("function")) && atKind(Token::Identifier, 1)) {
            p_ += 2;
            if (!at(QStringLiteral("(")) || !skipBalanced())
                return fail(QStringLiteral("a function without parameters"));
            if (at(QStringLiteral(":"))) {  // a return type
                p_ += 2;
            }
            return at(QStringLiteral("{")) ? skipBalanced() : fail(QStringLiteral("a function without a body"));
        }
        if (at(QStringLiteral("enum")) && atKind(Token::Identifier, 1) && at(QStringLiteral("{"), 2)) {
            p_ += 2;
            return skipBalanced();
        }
        if (at(QStringLiteral("component")) && atKind(Token::Identifier, 1) && at(QStringLiteral(":"), 2)) {
            p_ += 3;
            auto child = object();
            if (!child)
                return false;
            owner.children.push_back(std::move(child));
            return true;
        }
        std::size_t count = 0;
        const QString name = dotted(count);
        if (count == 0)
            return fail(QStringLiteral("unexpected \"%1\"").arg(p_ < t_.size() ? t_[p_].text : QString()));
        if (at(QStringLiteral(":"), count)) {
            p_ += count + 1;
            return value(owner, prefix + name, line, column);
        }
        if (at(QStringLiteral("{"), count)) {
            if (isTypeName(name)) {
                auto child = object();
                if (!child)
                    return false;
                owner.children.push_back(std::move(child));
                return true;
            }
            // A group of properties: anchors { fill: parent }.
            p_ += count + 1;
            while (!at(QStringLiteral("}"))) {
                if (p_ >= t_.size() || !member(owner, prefix + name + QLatin1Char('.')))
                    return fail(QStringLiteral("unterminated group ") + name);
            }
            ++p_;
            return true;
        }
        // Behavior on x { }, NumberAnimation on opacity { }.
        if (isTypeName(name) && at(QStringLiteral("on"), count) && atKind(Token::Identifier, count + 1)) {
            std::size_t skip = count + 2;
            while (at(QStringLiteral("."), skip))
                skip += 2;
            if (at(QStringLiteral("{"), skip)) {
                p_ += skip;
                auto child = std::make_unique<QmlObject>();
                child->type = name;
                child->line = line;
                ++p_;
                while (!at(QStringLiteral("}"))) {
                    if (p_ >= t_.size() || !member(*child, QString()))
                        return fail(QStringLiteral("unterminated ") + name);
                }
                ++p_;
                owner.children.push_back(std::move(child));
                return true;
            }
        }
        return fail(QStringLiteral("unexpected \"%1\"").arg(name));
    }

    std::unique_ptr<QmlObject> object()
    {
        std::size_t count = 0;
        auto result = std::make_unique<QmlObject>();
        result->line = lineHere();
        result->type = dotted(count);
        if (count == 0 || !at(QStringLiteral("{"), count)) {
            fail(QStringLiteral("an object was expected"));
            return nullptr;
        }
        p_ += count + 1;
        while (!at(QStringLiteral("}"))) {
            if (p_ >= t_.size()) {
                fail(QStringLiteral("unterminated object ") + result->type);
                return nullptr;
            }
            if (!member(*result, QString()))
                return nullptr;
        }
        ++p_;
        return result;
    }

    const std::vector<Token>& t_;
    std::size_t p_ = 0;
    QString error_;
};

// ---------------------------------------------------------------------------
// What a text expression is made of.

using Range = std::pair<std::size_t, std::size_t>;  // [first, last)

// The end of the parenthesis that opens at first, or npos.
std::size_t closing(const std::vector<Token>& t, std::size_t first, std::size_t last)
{
    int depth = 0;
    for (std::size_t i = first; i < last; ++i) {
        if (t[i].text == QLatin1String("(") || t[i].text == QLatin1String("["))
            ++depth;
        else if ((t[i].text == QLatin1String(")") || t[i].text == QLatin1String("]")) && --depth == 0)
            return i;
    }
    return std::string::npos;
}

bool isLiteralString(const Token& token)
{
    return token.kind == Token::String && !(token.text.startsWith(QLatin1Char('`')) && token.text.contains(QLatin1String("${")));
}

enum class Allowed { Literals, EscapedData };

bool composedOf(const std::vector<Token>& t, std::size_t first, std::size_t last, Allowed allowed);

// One operand of a "+" chain.
bool operand(const std::vector<Token>& t, std::size_t first, std::size_t last, Allowed allowed)
{
    if (first >= last)
        return false;
    if (last - first == 1)
        return isLiteralString(t[first]) || t[first].kind == Token::Number;
    if (t[first].text == QLatin1String("(") && closing(t, first, last) == last - 1)
        return composedOf(t, first + 1, last - 1, allowed);
    // qsTr("literal") and qsTranslate("context", "literal").
    const QString head = t[first].text;
    if ((head == QLatin1String("qsTr") || head == QLatin1String("qsTranslate")) && t[first + 1].text == QLatin1String("(")
        && closing(t, first + 1, last) == last - 1) {
        for (std::size_t i = first + 2; i < last - 1; ++i) {
            if (!isLiteralString(t[i]) && t[i].text != QLatin1String(","))
                return false;
        }
        return true;
    }
    if (allowed == Allowed::Literals)
        return false;
    // A number is never markup; escaped text is markup-free.
    const auto call = [&](const QString& name, const QString& member) {
        QStringList parts = name.split(QLatin1Char('.'));
        std::size_t i = first;
        for (int k = 0; k < parts.size(); ++k, i += 2) {
            if (i >= last || t[i].text != parts[k] || (k + 1 < parts.size() && (i + 1 >= last || t[i + 1].text != QLatin1String("."))))
                return false;
        }
        const std::size_t open = i - 1;
        if (open >= last || t[open].text != QLatin1String("("))
            return false;
        const std::size_t close = closing(t, open, last);
        if (close == std::string::npos)
            return false;
        if (member.isEmpty())
            return close == last - 1;
        return close + 3 == last && t[close + 1].text == QLatin1String(".") && t[close + 2].text == member;
    };
    if (call(QStringLiteral("Number"), QString()) || call(QStringLiteral("Utility.escapeHtml"), QString())
        || call(QStringLiteral("Utility.splitAlpha"), QStringLiteral("txt"))
        || call(QStringLiteral("Utility.twoLines"), QStringLiteral("txt")))
        return true;
    // Style constants: Style.textColor.normal, Colors.red_error.
    if (head == QLatin1String("Style") || head == QLatin1String("Colors")) {
        for (std::size_t i = first + 1; i < last; i += 2) {
            if (t[i].text != QLatin1String(".") || i + 1 >= last || t[i + 1].kind != Token::Identifier)
                return false;
        }
        return true;
    }
    return false;
}

// A "+" chain of operands, or a choice between two such chains (the
// condition itself is never shown).
bool composedOf(const std::vector<Token>& t, std::size_t first, std::size_t last, Allowed allowed)
{
    int depth = 0;
    for (std::size_t i = first; i < last; ++i) {
        const QString& s = t[i].text;
        if (s == QLatin1String("(") || s == QLatin1String("["))
            ++depth;
        else if (s == QLatin1String(")") || s == QLatin1String("]"))
            --depth;
        else if (depth == 0 && s == QLatin1String("?") && t[i].kind == Token::Punct) {
            int nested = 0;
            int inner = 0;
            for (std::size_t j = i + 1; j < last; ++j) {
                const QString& u = t[j].text;
                if (u == QLatin1String("(") || u == QLatin1String("["))
                    ++inner;
                else if (u == QLatin1String(")") || u == QLatin1String("]"))
                    --inner;
                else if (inner == 0 && u == QLatin1String("?"))
                    ++nested;
                else if (inner == 0 && u == QLatin1String(":") && nested-- == 0)
                    return composedOf(t, i + 1, j, allowed) && composedOf(t, j + 1, last, allowed);
            }
            return false;
        }
    }
    std::size_t start = first;
    depth = 0;
    for (std::size_t i = first; i <= last; ++i) {
        if (i == last || (depth == 0 && t[i].text == QLatin1String("+"))) {
            if (!operand(t, start, i, allowed))
                return false;
            start = i + 1;
            continue;
        }
        if (t[i].text == QLatin1String("(") || t[i].text == QLatin1String("["))
            ++depth;
        else if (t[i].text == QLatin1String(")") || t[i].text == QLatin1String("]"))
            --depth;
    }
    return true;
}

bool composedOf(const std::vector<Token>& value, Allowed allowed)
{
    return composedOf(value, 0, value.size(), allowed);
}

QString joined(const std::vector<Token>& value)
{
    QStringList parts;
    for (const Token& token : value)
        parts << token.text;
    return parts.join(QLatin1Char(' ')).left(120);
}

// ---------------------------------------------------------------------------
// The rules.

// How a type draws the text it is given.
enum class Drawing {
    Other,         // shows no text of its own, or only plain text (TextField, TextEdit)
    TextItem,      // Text or Label: AutoText unless textFormat says otherwise
    PlainTextItem, // a document built on a Text that sets Text.PlainText
    Control,       // a Control whose default contents draw "text" as AutoText
    OwnContents,   // a document built on a Control that replaces its contents
};

const QSet<QString>& controlsWithDefaultContents()
{
    static const QSet<QString> types = {"Button", "CheckBox", "RadioButton", "Switch", "TabButton",
                                        "ToolButton", "RoundButton", "DelayButton", "MenuItem", "MenuBarItem",
                                        "ItemDelegate", "CheckDelegate", "RadioDelegate", "SwitchDelegate",
                                        "SwipeDelegate", "ToolTip"};
    return types;
}

struct Document {
    QString path;
    std::unique_ptr<QmlObject> root;
};

class Checker {
public:
    explicit Checker(const std::vector<Document>& documents)
    {
        for (const Document& document : documents)
            roots_.insert(QFileInfo(document.path).completeBaseName(), document.root.get());
    }

    Drawing drawing(const QString& type, int depth = 0) const
    {
        const QString name = type.section(QLatin1Char('.'), -1);
        if (name == QLatin1String("Text") || name == QLatin1String("Label"))
            return Drawing::TextItem;
        if (controlsWithDefaultContents().contains(name))
            return Drawing::Control;
        const QmlObject* root = roots_.value(name);
        if (root == nullptr || depth > 16)
            return Drawing::Other;
        switch (drawing(root->type, depth + 1)) {
        case Drawing::TextItem:
        case Drawing::PlainTextItem: {
            const Binding* format = root->binding(QStringLiteral("textFormat"));
            return format && joined(format->value) == QLatin1String("Text . PlainText") ? Drawing::PlainTextItem
                                                                                         : Drawing::TextItem;
        }
        case Drawing::Control:
            return root->objectBindings.contains(QStringLiteral("contentItem")) ? Drawing::OwnContents : Drawing::Control;
        case Drawing::OwnContents:
            return Drawing::OwnContents;
        case Drawing::Other:
            break;
        }
        return Drawing::Other;
    }

    void check(const QString& path, const QmlObject& object, bool isRoot, QStringList& faults) const
    {
        const auto fault = [&](const Binding* at, const QString& what) {
            const int line = at ? at->line : object.line;
            faults << QStringLiteral("%1:%2:%3: %4 %5").arg(path).arg(line).arg(at ? at->column : 1).arg(object.type, what);
        };
        const Binding* text = object.binding(QStringLiteral("text"));
        const Binding* format = object.binding(QStringLiteral("textFormat"));
        const QString formatText = format ? joined(format->value) : QString();
        switch (drawing(object.type)) {
        case Drawing::TextItem:
        case Drawing::PlainTextItem: {
            const bool inherited = drawing(object.type) == Drawing::PlainTextItem;
            if (format == nullptr && inherited)
                break;
            if (formatText == QLatin1String("Text . PlainText"))
                break;
            if (formatText == QLatin1String("Text . StyledText") || formatText == QLatin1String("Text . RichText")) {
                if (text && !composedOf(text->value, Allowed::EscapedData))
                    fault(text, QStringLiteral("builds rich text from data that is not escaped: ") + joined(text->value));
                break;
            }
            if (format != nullptr && formatText != QLatin1String("Text . AutoText")) {
                fault(format, QStringLiteral("has a text format this check does not know: ") + formatText);
                break;
            }
            if (isRoot)
                fault(nullptr, QStringLiteral("is the root of a document that others give text to: set textFormat: Text.PlainText"));
            else if (text && !composedOf(text->value, Allowed::Literals))
                fault(text, QStringLiteral("shows data without textFormat: Text.PlainText: ") + joined(text->value));
            break;
        }
        case Drawing::Control:
            if (text && !object.objectBindings.contains(QStringLiteral("contentItem"))
                && !composedOf(text->value, Allowed::Literals))
                fault(text, QStringLiteral("draws data with its default contents (rich text); give it contents with "
                                                 "Text.PlainText: ") + joined(text->value));
            break;
        case Drawing::OwnContents:
        case Drawing::Other:
            break;
        }
        // The attached tool tip draws with the default ToolTip contents.
        const Binding* toolTip = object.binding(QStringLiteral("ToolTip.text"));
        if (toolTip && !composedOf(toolTip->value, Allowed::Literals))
            fault(toolTip, QStringLiteral("shows data in an attached tool tip: ") + joined(toolTip->value));
        for (const auto& child : object.children)
            check(path, *child, false, faults);
    }

private:
    QHash<QString, const QmlObject*> roots_;
};

bool parse(const QString& source, std::unique_ptr<QmlObject>& root, QString& error)
{
    std::vector<Token> tokens;
    if (!tokenize(source, tokens, error))
        return false;
    root = Parser(tokens).document(error);
    return root != nullptr;
}

QStringList faultsOf(const QString& source)
{
    std::vector<Document> documents(1);
    documents[0].path = QStringLiteral("Probe.qml");
    QString error;
    if (!parse(source, documents[0].root, error))
        return {QStringLiteral("not parsed: ") + error};
    QStringList faults;
    Checker(documents).check(documents[0].path, *documents[0].root, true, faults);
    return faults;
}

} // namespace

// The check itself finds what it should, and passes what is proven plain.
TEST(PlainTextDocuments, TheCheckTellsDataFromLiterals)
{
    struct Case {
        const char* name;
        const char* document;
        bool faulty;
    };
    const Case cases[] = {
        {"data without format", "Item { Text { text: activeIntercom.deviceName } }", true},
        {"data, plain", "Item { Text { text: activeIntercom.deviceName; textFormat: Text.PlainText } }", false},
        {"label with data", "Item { Label {\n text: root.name\n} }", true},
        {"literal", "Item { Text { text: \"\\u2713\" } }", false},
        {"translated literals", "Item { Text { text: flag ? qsTr(\"Yes\") : qsTr(\"No\") + \" !\" } }", false},
        {"translated with data", "Item { Text { text: qsTr(\"Port %1\").arg(port.name) } }", true},
        {"number call", "Item { Text { text: String(count) } }", true},
        {"auto text named", "Item { Text { text: name; textFormat: Text.AutoText } }", true},
        {"styled, escaped", "Item { Text { textFormat: Text.StyledText\n text: qsTr(\"Open \") + \"<b>\"\n"
                            "  + Utility.escapeHtml(file.path) + \"</b> \" + Number(count) } }", false},
        {"styled, raw data", "Item { Text { textFormat: Text.StyledText; text: \"<b>\" + file.path + \"</b>\" } }", true},
        {"styled, colour", "Item { Text { textFormat: Text.RichText; text: \"<font color='\" + Style.textColor.normal + \"'>x</font>\" } }", false},
        {"root text", "Text { font.pixelSize: 4 }", true},
        {"root text, plain", "Text { textFormat: Text.PlainText }", false},
        {"button with data", "Item { Button { text: model.name } }", true},
        {"button with its own contents", "Item { Button { text: model.name; contentItem: Text { text: parent.text; textFormat: Text.PlainText } } }", false},
        {"own contents still checked", "Item { Button { contentItem: Text { text: parent.text } } }", true},
        {"attached tool tip", "Item { MouseArea { ToolTip.text: resource.name } }", true},
        {"nested in a list", "Item { states: [ State { name: \"a\" } ]\n data: [ Text { text: x } ] }", true},
        {"in a component", "Item { component Row2: Rectangle { Text { text: modelData } } }", true},
        {"in a function nothing counts", "Item { function f() { var t = { text: x }; return t } }", false},
        {"grouped and on", "Item { anchors { fill: parent }\n Behavior on opacity { NumberAnimation { duration: 9 } }\n"
                           " Text { text: a.b /* c */ // d\n } }", true},
        {"if and else in a handler", "Item { onXChanged: if (x) a = 1; else b = 2\n Text { text: \"x\" } }", false},
        {"regular expression", "Item { property var r: /[{(]\\//\n Text { text: \"x\" } }", false},
    };
    for (const Case& c : cases) {
        const QStringList faults = faultsOf(QString::fromUtf8(c.document));
        EXPECT_EQ(!faults.isEmpty(), c.faulty) << c.name << ": " << faults.join(QLatin1Char('\n')).toStdString();
        for (const QString& fault : faults)
            EXPECT_FALSE(fault.startsWith(QLatin1String("not parsed"))) << c.name << ": " << fault.toStdString();
    }
}

TEST(PlainTextDocuments, EveryDocumentShowsDataAsPlainText)
{
    std::vector<Document> documents;
    QStringList faults;
    QDirIterator it(QStringLiteral(VIEW_QML_DIR), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        Document document;
        document.path = path.mid(QStringLiteral(VIEW_QML_DIR).size() + 1);
        QString error;
        if (!parse(QString::fromUtf8(file.readAll()), document.root, error)) {
            faults << document.path + QStringLiteral(": not parsed: ") + error;
            continue;
        }
        documents.push_back(std::move(document));
    }
    ASSERT_GT(documents.size(), 200u) << "the documents were not found in " VIEW_QML_DIR;
    const Checker checker(documents);
    for (const Document& document : documents)
        checker.check(document.path, *document.root, true, faults);
    faults.sort();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " texts:\n" << faults.join(QLatin1Char('\n')).toStdString();
}
