// The hand-written scanner the client read large resource lists with before
// it read them with simdjson: kept here only to time the two side by side
// (ResourceListSideBySide.cpp).
#include "HandWrittenAnswerText.h"

#include "messages/MessageFactory.h"
#include "messages/ResourceMessages.h"

#include <json/json.h>

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace handwritten_answer_text {

namespace {

// Splits a large resource list message so that several threads can read it. findList walks the top
// object with Scanner and notes where the list and its elements lie in the text.
// readResourceListInParts then parses the rest of the message with an empty list in that place,
// reads contiguous ranges of elements side by side, and moves the records into the message in
// order. Each range is first read by RecordReader and, when that refuses, through JsonCpp
// documents. The spans and views refer to the caller's text, so it must stay unchanged until the
// threads are joined.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Finds where the values of a JSON text begin and end without building them.
// It takes only plain JSON (no comments); anything else is refused and the
// text is read whole, so the JSON reader still has the last word on it.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    std::size_t at() const { return at_; }
    bool done() const { return at_ >= text_.size(); }
    // The end reads as '\0', a character no caller looks for, so they can compare without checking
    // bounds first.
    char peek() const { return done() ? '\0' : text_[at_]; }

    void skipSpace()
    {
        while (!done()) {
            const char c = text_[at_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++at_;
        }
    }

    // Leading spaces are consumed even when the character does not match. A failed take(',')
    // therefore leaves the position on the next real character, and take(']') can be tried
    // straight after it.
    bool take(char c)
    {
        skipSpace();
        if (peek() != c)
            return false;
        ++at_;
        return true;
    }

    // A string's raw text between its quotes; false when unterminated.
    bool string(std::string_view& raw, bool& escaped)
    {
        // Spaces are not skipped here: the caller must already stand on the opening quote.
        if (peek() != '"')
            return false;
        const std::size_t first = ++at_;
        escaped = false;
        while (!done()) {
            const char c = text_[at_];
            if (c == '"') {
                raw = text_.substr(first, at_ - first);
                ++at_;
                return true;
            }
            // The byte after a backslash is stepped over unread, so an escaped quote does not end
            // the string. A backslash as the last byte moves at_ one past the size, which is why
            // done() compares with >= rather than ==.
            if (c == '\\') {
                escaped = true;
                ++at_;
            }
            ++at_;
        }
        return false;
    }

    // Skips one value; its nesting is only counted, the reader checks it.
    bool value()
    {
        skipSpace();
        const char first = peek();
        if (first == '"') {
            std::string_view raw;
            bool escaped = false;
            return string(raw, escaped);
        }
        // For {"a":[1]} the depth goes 1 at the brace, 2 at the bracket, 1 at its close and 0 at
        // the last brace, where the value ends.
        if (first == '{' || first == '[') {
            int depth = 0;
            while (!done()) {
                const char c = text_[at_];
                // Strings are consumed whole, so brackets inside them do not count. string()
                // already stands past the closing quote, hence the continue without another step.
                if (c == '"') {
                    std::string_view raw;
                    bool escaped = false;
                    if (!string(raw, escaped))
                        return false;
                    continue;
                }
                // Outside a string a slash could only start a comment, whose brackets and quotes
                // would upset the count.
                if (c == '/')
                    return false;
                if (c == '{' || c == '[')
                    ++depth;
                else if (c == '}' || c == ']')
                    --depth;
                // The step comes before the depth test so that at_ ends just past the closing
                // bracket, which findList takes as the element's end.
                ++at_;
                if (depth == 0)
                    return true;
            }
            return false;
        }
        // A bare value runs up to the next delimiter and its characters are not validated: 12x
        // passes here and is left for the record or JSON reader to judge.
        const std::size_t start = at_;
        while (!done()) {
            const char c = text_[at_];
            if (c == ',' || c == '}' || c == ']' || c == ' ' || c == '\t' || c == '\n' || c == '\r')
                break;
            if (c == '/' || c == '"' || c == '{' || c == '[')
                return false;
            ++at_;
        }
        // An empty run means that no value stood here, as after the comma in [1,], so trailing
        // commas are refused.
        return at_ > start;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// The top object's "resource" array and its elements; false when the text is
// not a plain object with that key once.
bool findList(std::string_view text, Span& list, std::vector<Span>& elements)
{
    // On false, list and elements may be partly filled and must not be used.
    Scanner scan(text);
    if (!scan.take('{'))
        return false;
    bool found = false;
    scan.skipSpace();
    if (scan.peek() == '}')
        return false;
    for (;;) {
        scan.skipSpace();
        std::string_view key;
        bool escaped = false;
        // Keys are compared as raw text, so one with an escape is refused: it could spell the
        // list's key in another way and be missed.
        if (!scan.string(key, escaped) || escaped || !scan.take(':'))
            return false;
        scan.skipSpace();
        if (key == BrimbleMessages::Keys::Resource) {
            // Only one span can be cut out and replaced, so a second list is refused, as is a
            // value that is not an array.
            if (found || scan.peek() != '[')
                return false;
            found = true;
            list.begin = scan.at();
            scan.take('[');
            scan.skipSpace();
            if (scan.peek() == ']') {
                scan.take(']');
            } else {
                for (;;) {
                    scan.skipSpace();
                    Span element;
                    element.begin = scan.at();
                    if (!scan.value())
                        return false;
                    // value() stops right behind the element, before any space or comma, so the
                    // span holds exactly the element's text.
                    element.end = scan.at();
                    elements.push_back(element);
                    if (scan.take(','))
                        continue;
                    if (scan.take(']'))
                        break;
                    return false;
                }
            }
            list.end = scan.at();
        } else if (!scan.value()) {
            return false;
        }
        if (scan.take(','))
            continue;
        // Whatever follows the closing brace is not examined here; it stays in the text that the
        // JSON reader gets.
        if (scan.take('}'))
            break;
        return false;
    }
    return found;
}

// Reads a resource record straight from its text, as the record's document
// reader would read the document the JSON reader makes of it, for the forms
// the bridge writes: known keys once each, strings, whole numbers, booleans,
// null and the records' objects. Anything else (an unknown or repeated key, a
// number with a fraction, a value of another kind than its key takes) is
// refused, and the part is then read through documents as before.
class RecordReader {
public:
    explicit RecordReader(std::string_view text) : text_(text) {}

    // Setters run as the keys are met, so a refused record may already hold some values and has to
    // be discarded.
    bool resource(BrimbleMessages::Data::Resource& record)
    {
        using BrimbleMessages::Data::Alphas;
        using BrimbleMessages::Data::EnabledBoolState;
        // One bit for each known key. "alphas" is index 3 and sets bit 8; a second "alphas" finds
        // that bit set and is refused.
        unsigned seen = 0;
        // The end() check after the object refuses anything but spaces behind the closing brace.
        return object([&](std::string_view key) {
            // A key's position in this list is its case number in the switch below, so inserting
            // or reordering keys means renumbering the cases.
            const int field = indexOf(key, {"resourceIndex", "matrixIndex", "resourceType", "alphas", "trunkedAlphas",
                                            "description", "descriptionEx", "textColor", "backgroundColor",
                                            "scrollLocal", "scrollTrunk", "scrollKeltoEdit", "scrollTavMirel",
                                            "latch", "nullified"});
            if (field < 0 || (seen & (1u << field)) != 0)
                return false;
            seen |= 1u << field;
            switch (field) {
            case 0:
            case 1:
            case 2: {
                std::optional<int> number;
                if (!integer(number))
                    return false;
                // A null leaves number empty, and then none of the three setters runs.
                if (number && field == 0)
                    record.SetResourceIndex(*number);
                else if (number && field == 1)
                    record.SetMatrixIndex(*number);
                else if (number)
                    record.SetResourceType(static_cast<BrimbleAPI::ResourceType>(*number));
                return true;
            }
            case 3:
            case 4: {
                // Null keeps the names the record was constructed with; an object replaces them as
                // a whole, and only once it has been read completely.
                if (null())
                    return true;
                Alphas names;
                if (!alphas(names))
                    return false;
                (field == 3 ? record.GetAlphas() : record.GetTrunkedAlphas()) = std::move(names);
                return true;
            }
            case 5:
            case 6:
            case 7:
            case 8: {
                // Unlike the numbers, a null text still reaches the setter, as an empty string.
                std::string value;
                if (!text(value))
                    return false;
                if (field == 5)
                    record.SetDescription(value);
                else if (field == 6)
                    record.SetDescriptionEx(value);
                else if (field == 7)
                    record.SetTextColor(value);
                else
                    record.SetBackgroundColor(value);
                return true;
            }
            case 14: {
                if (null())
                    return true;
                bool value = false;
                if (!boolean(value))
                    return false;
                record.SetNullified(value);
                return true;
            }
            // Fields 9 to 13, the options made of two flags; the last branch below is therefore
            // field 13, "latch".
            default: {
                std::optional<EnabledBoolState> state;
                if (!enabledState(state))
                    return false;
                if (!state)
                    return true;
                if (field == 9)
                    record.SetScrollLocal(*state);
                else if (field == 10)
                    record.SetScrollTrunk(*state);
                else if (field == 11)
                    record.SetScrollKeltoEdit(*state);
                else if (field == 12)
                    record.SetScrollTavMirel(*state);
                else
                    record.SetLatch(*state);
                return true;
            }
            }
        }) && end();
    }

private:
    static int indexOf(std::string_view key, std::initializer_list<std::string_view> keys)
    {
        int index = 0;
        for (std::string_view known : keys) {
            if (known == key)
                return index;
            ++index;
        }
        return -1;
    }

    bool done() const { return at_ >= text_.size(); }

    void space()
    {
        while (!done() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }

    bool take(char c)
    {
        space();
        if (done() || text_[at_] != c)
            return false;
        ++at_;
        return true;
    }

    // Only a prefix is compared, so nullx matches null; the stray x is then refused by whatever
    // expects a comma, a brace or the end. A mismatch consumes nothing but spaces, which lets
    // callers try one literal after another.
    bool word(std::string_view literal)
    {
        space();
        if (text_.substr(at_, literal.size()) != literal)
            return false;
        at_ += literal.size();
        return true;
    }

    bool null() { return word("null"); }

    bool end()
    {
        space();
        return done();
    }

    // `{ "key": value, ... }`, each key's value read by `member`.
    template <typename Member>
    bool object(Member&& member)
    {
        if (!take('{'))
            return false;
        if (take('}'))
            return true;
        // After a comma a key must follow: in {"a":1,} rawKey meets the brace instead of a quote
        // and the object is refused.
        for (;;) {
            space();
            std::string_view key;
            if (!rawKey(key) || !take(':') || !member(key))
                return false;
            if (take(','))
                continue;
            return take('}');
        }
    }

    // A key without escapes.
    bool rawKey(std::string_view& key)
    {
        if (done() || text_[at_] != '"')
            return false;
        const std::size_t first = ++at_;
        while (!done() && text_[at_] != '"') {
            if (text_[at_] == '\\')
                return false;
            ++at_;
        }
        if (done())
            return false;
        key = text_.substr(first, at_ - first);
        ++at_;
        return true;
    }

    bool hex4(unsigned& value)
    {
        // Checked once up front, so the loop can read four characters without testing for the end.
        if (text_.size() - at_ < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    // The caller has already joined or refused surrogates, so code is at most 0x10FFFF. Each byte
    // after the first carries six bits: 0xE9 becomes C3 A9, and 0x1F600 becomes F0 9F 98 80.
    static void appendUtf8(std::string& out, unsigned code)
    {
        if (code <= 0x7F) {
            out += static_cast<char>(code);
        } else if (code <= 0x7FF) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code <= 0xFFFF) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // A string's decoded bytes (a lone half of a surrogate pair is refused).
    bool string(std::string& out)
    {
        space();
        if (done() || text_[at_] != '"')
            return false;
        ++at_;
        for (;;) {
            // Plain characters up to the next quote or backslash are appended in one go instead of
            // byte by byte.
            const std::size_t run = at_;
            while (!done() && text_[at_] != '"' && text_[at_] != '\\')
                ++at_;
            out.append(text_.data() + run, at_ - run);
            if (done())
                return false;
            // The run stopped on a quote or a backslash. The quote ends the string; otherwise the
            // position is now on the escape's letter.
            if (text_[at_++] == '"')
                return true;
            if (done())
                return false;
            const char escape = text_[at_++];
            switch (escape) {
            case '"':
            case '/':
            case '\\':
                out += escape;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned code = 0;
                // A low surrogate can't come first, so it is refused before a pair is looked for.
                if (!hex4(code) || (code >= 0xDC00 && code <= 0xDFFF))
                    return false;
                if (code >= 0xD800 && code <= 0xDBFF) {
                    unsigned low = 0;
                    if (text_.substr(at_, 2) != "\\u")
                        return false;
                    at_ += 2;
                    if (!hex4(low) || low < 0xDC00 || low > 0xDFFF)
                        return false;
                    code = 0x10000 + ((code & 0x3FF) << 10) + (low & 0x3FF);
                }
                appendUtf8(out, code);
                break;
            }
            default:
                return false;
            }
        }
    }

    // A text read by presence: a string as it is, null as the empty text.
    bool text(std::string& out) { return null() || string(out); }

    bool boolean(bool& value)
    {
        if (word("true"))
            value = true;
        else if (word("false"))
            value = false;
        else
            return false;
        return true;
    }

    // A whole number of the signed 32-bit range; null leaves the member alone.
    bool integer(std::optional<int>& number)
    {
        if (null())
            return true;
        // null() has skipped the spaces even though it did not match, so first stands on the sign
        // or the first digit.
        const std::size_t first = at_;
        if (!done() && text_[at_] == '-')
            ++at_;
        const std::size_t digits = at_;
        while (!done() && text_[at_] >= '0' && text_[at_] <= '9')
            ++at_;
        // Refuses a missing digit, leading zeros such as 007, and forms such as 1.5 or 1e3. The
        // limit of ten digits keeps the sum below far inside long long, so the range can be tested
        // after the conversion.
        if (at_ == digits || at_ - digits > 10 || (text_[digits] == '0' && at_ - digits > 1)
            || (!done() && (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E')))
            return false;
        long long value = 0;
        for (std::size_t i = digits; i < at_; ++i)
            value = value * 10 + (text_[i] - '0');
        if (text_[first] == '-')
            value = -value;
        // The sign is applied first, so -2147483648 is accepted while 2147483648 is refused.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return false;
        number = static_cast<int>(value);
        return true;
    }

    bool alphas(BrimbleMessages::Data::Alphas& names)
    {
        using BrimbleAPI::AlphaSize;
        unsigned seen = 0;
        return object([&](std::string_view key) {
            // The keys stand in pairs, a text and then its marker, in the order of sizes below.
            // "alpha6IsDuplicate" is index 3: 3 / 2 picks Alpha6, and the odd remainder means the
            // marker.
            const int field = indexOf(key, {"alpha4", "alpha4IsDuplicate", "alpha6", "alpha6IsDuplicate", "alpha8",
                                            "alpha8IsDuplicate", "alpha8U", "alpha8UIsDuplicate"});
            if (field < 0 || (seen & (1u << field)) != 0)
                return false;
            seen |= 1u << field;
            static constexpr AlphaSize sizes[] = {AlphaSize::Alpha4, AlphaSize::Alpha6, AlphaSize::Alpha8,
                                                  AlphaSize::Alpha8U};
            auto& alpha = names.GetAlpha(sizes[field / 2]);
            if (field % 2 == 0) {
                std::string value;
                if (!text(value))
                    return false;
                alpha = value;
                return true;
            }
            // Null reads as false and still marks the marker set.
            bool duplicate = false;
            if (!null() && !boolean(duplicate))
                return false;
            alpha.IsDuplicate() = duplicate;
            return true;
        });
    }

    // An option's two flags; null, or an object lacking one, leaves it alone.
    bool enabledState(std::optional<BrimbleMessages::Data::EnabledBoolState>& state)
    {
        if (null())
            return true;
        std::optional<bool> enabled;
        std::optional<bool> set;
        const bool read = object([&](std::string_view key) {
            // An unknown key gives a null pointer and is refused, as is a flag that already has a
            // value. The flags themselves take only true or false: a null inside the object
            // refuses it.
            std::optional<bool>* flag = key == "isEnabled" ? &enabled : key == "isSet" ? &set : nullptr;
            bool value = false;
            if (flag == nullptr || flag->has_value() || !boolean(value))
                return false;
            *flag = value;
            return true;
        });
        if (!read)
            return false;
        if (enabled && set)
            state = BrimbleMessages::Data::EnabledBoolState(*enabled, *set);
        return true;
    }

    std::string_view text_;
    // Never passes text_.size(), since steps are taken only after a check for the end or a match.
    // word() and string() rely on this, because substr throws beyond the size, and so does hex4(),
    // whose subtraction would wrap around.
    std::size_t at_ = 0;
};

// The elements [first, last) read straight from the text; false (and nothing
// kept) when one of them is not in a form RecordReader takes.
bool readDirectly(std::string_view text, const std::vector<Span>& elements, std::size_t first, std::size_t last,
                  std::vector<BrimbleMessages::Data::Resource>& records)
{
    records.reserve(last - first);
    for (std::size_t i = first; i < last; ++i) {
        BrimbleMessages::Data::Resource record;
        if (!readResourceRecord(text.substr(elements[i].begin, elements[i].end - elements[i].begin), record)) {
            // One refused element gives up the whole range. The records read so far are dropped
            // because readPart fills the same vector again from the documents and would otherwise
            // duplicate them.
            records.clear();
            return false;
        }
        records.push_back(std::move(record));
    }
    return true;
}

// Called anew for each parse, so the threads do not share a reader.
std::unique_ptr<Json::CharReader> newReader()
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

// Reads the elements [first, last) as one array into records, as the list's
// own reader does: elements that are not objects are left out.
bool readPart(std::string_view text, const std::vector<Span>& elements, std::size_t first, std::size_t last,
              Json::Value& array, std::vector<BrimbleMessages::Data::Resource>& records)
{
    // When the direct reading succeeds, array is left untouched and no document is built for this
    // range.
    if (first >= last || readDirectly(text, elements, first, last, records))
        return true;
    // The text from the first element's start to the last one's end already contains the commas
    // between them, so adding the two brackets makes it a complete array.
    const std::size_t begin = elements[first].begin;
    const std::size_t end = elements[last - 1].end;
    std::string part;
    part.reserve(end - begin + 2);
    part += '[';
    part.append(text.data() + begin, end - begin);
    part += ']';
    try {
        std::string errors;
        // The size must match the number of spans; otherwise the JSON reader divided the text
        // differently from Scanner, and the range is refused.
        if (!newReader()->parse(part.data(), part.data() + part.size(), &array, &errors) || !array.isArray()
            || array.size() != last - first)
            return false;
        records.reserve(array.size());
        for (const Json::Value& element : array) {
            if (element.isObject())
                records.emplace_back(&element);
        }
        return true;
    } catch (const std::exception&) {
        // Reported as a failed part, because an exception that leaves a thread's function ends the
        // process.
        return false;
    }
}

// The parts' documents: freeing them is left until the message has been
// handed on, and done on as many threads as there were parts.
struct PartDocuments {
    std::vector<Json::Value> documents;

    ~PartDocuments()
    {
        std::vector<std::thread> threads;
        try {
            // Starts at 1: the first document is freed by the clear() below on the thread that
            // releases the last pointer, while the others are being freed on their own threads.
            for (std::size_t i = 1; i < documents.size(); ++i)
                threads.emplace_back([document = std::move(documents[i])]() mutable { document = Json::Value(); });
        } catch (const std::exception&) {
            // No thread to be had: what is left is freed here.
        }
        documents.clear();
        // Joining is required, since destroying a thread that is still joinable ends the process.
        // The release therefore lasts until the slowest document is freed.
        for (auto& thread : threads)
            thread.join();
    }
};

} // namespace

bool readResourceRecord(std::string_view text, BrimbleMessages::Data::Resource& record)
{
    return RecordReader(text).resource(record);
}

std::shared_ptr<BrimbleMessages::ZorvanMessage> readResourceListInParts(const std::string& text, int parts,
                                                                        std::size_t minimum,
                                                                        std::shared_ptr<void>* documents)
{
    // An empty pointer means the text was not taken in this way and the caller has to read it
    // otherwise; documents is then left as it was.
    if (text.size() < minimum || parts < 2)
        return {};
    const std::string_view view(text);
    Span list;
    std::vector<Span> elements;
    // With at least as many elements as parts, none of the ranges computed below is empty.
    if (!findList(view, list, elements) || elements.size() < static_cast<std::size_t>(parts))
        return {};

    // The message without its list, then the list's parts appended in order.
    std::string rest;
    rest.reserve(text.size() - (list.end - list.begin) + 2);
    // For example {"a":1,"resource":[{},{}]} becomes {"a":1,"resource":[]}, so the factory builds
    // the message with its other members and an empty list.
    rest.append(text, 0, list.begin);
    rest += "[]";
    rest.append(text, list.end, std::string::npos);
    Json::Value document;
    std::string errors;
    if (!newReader()->parse(rest.data(), rest.data() + rest.size(), &document, &errors))
        return {};
    const auto message = BrimbleMessages::MessageFactory::GetMessageObject(&document);
    // Gives null for any other kind of message, which is refused below. Otherwise resources and
    // message share one object, so records added through the first appear in the returned one.
    const auto resources = std::dynamic_pointer_cast<BrimbleMessages::ResourceListResponse>(message);
    if (!resources || !resources->GetResources().empty())
        return {};

    const std::size_t count = elements.size();
    std::vector<std::vector<BrimbleMessages::Data::Resource>> read(static_cast<std::size_t>(parts));
    // Not std::vector<bool>: that packs its flags into shared words, and threads writing
    // neighbouring flags would race. Here each part writes only its own slot of ok, read and
    // documents, and none of these is resized while threads run.
    std::vector<char> ok(static_cast<std::size_t>(parts), 0);
    auto kept = std::make_shared<PartDocuments>();
    kept->documents.resize(static_cast<std::size_t>(parts));
    const auto readOne = [&](int index) {
        // One range's end is computed like the next one's start, so there are no gaps or overlaps.
        // Ten elements in three parts give [0, 3), [3, 6) and [6, 10).
        const std::size_t first = count * static_cast<std::size_t>(index) / static_cast<std::size_t>(parts);
        const std::size_t last = count * static_cast<std::size_t>(index + 1) / static_cast<std::size_t>(parts);
        const auto at = static_cast<std::size_t>(index);
        ok[at] = readPart(view, elements, first, last, kept->documents[at], read[at]);
    };
    std::vector<std::thread> threads;
    // With the room reserved, a failed start leaves the vector holding exactly the threads that
    // run, and the loop after the try counts on that.
    threads.reserve(static_cast<std::size_t>(parts - 1));
    try {
        for (int index = 1; index < parts; ++index)
            threads.emplace_back(readOne, index);
    } catch (const std::exception&) {
        // No thread to be had: the parts not started are read here.
    }
    // If four parts were wanted and only part 1 got a thread, this reads parts 2 and 3. When all
    // were started, the loop does nothing.
    for (int index = static_cast<int>(threads.size()) + 1; index < parts; ++index)
        readOne(index);
    // Part 0 never gets a thread: the calling thread reads it while the others work.
    readOne(0);
    for (auto& thread : threads)
        thread.join();
    // Read only after the joins, which make the threads' writes visible here. A single failed part
    // refuses the whole list, so a message with missing records is not returned.
    if (std::find(ok.begin(), ok.end(), 0) != ok.end())
        return {};

    auto& records = resources->GetResources();
    std::size_t total = 0;
    for (const auto& part : read)
        total += part.size();
    records.reserve(total);
    // Going through the parts by index restores the order of the text, whichever thread finished
    // first.
    for (auto& part : read)
        std::move(part.begin(), part.end(), std::back_inserter(records));
    // The shared_ptr<void> keeps the original deleter, so ~PartDocuments runs when the caller lets
    // go of it. Without documents the parts are freed as this function returns, and the caller
    // waits for that.
    if (documents != nullptr)
        *documents = std::move(kept);
    return message;
}

} // namespace handwritten_answer_text
