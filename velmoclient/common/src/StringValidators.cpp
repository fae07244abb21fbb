/*
 * Checks texts against a character set, a byte length or both, and works out a corrected text. The
 * sets are lists of UTF-8 characters that the restrict functions match from left to right. Each
 * rule returns a state and two texts: checkedText is what was judged, after characters outside the
 * set are dropped, and correctedText also has the rule's own repairs. RStringRuleValidator applies
 * the chosen rule to a Qt input field, where an invalid state refuses a keystroke and an
 * intermediate one lets typing go on.
 */
#include "velmoclient/StringValidators.h"

#include <utf8cpp/utf8.h>

#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

std::string encode(char32_t codePoint)
{
    std::string out;
    utf8::append(static_cast<std::uint32_t>(codePoint), std::back_inserter(out));
    return out;
}

// Entries point into this storage, which lives as long as the library.
const std::vector<std::string>& characterStorage(int which)
{
    // All three lists are built on the first call and are const, so their strings never move and
    // pointers into them stay valid.
    static const std::vector<std::string> digits = [] {
        std::vector<std::string> set;
        for (char ch : std::string("1234567890"))
            set.emplace_back(1, ch);
        return set;
    }();
    static const std::vector<std::string> dns = [] {
        std::vector<std::string> set;
        for (char ch = 'A'; ch <= 'Z'; ++ch)
            set.emplace_back(1, ch);
        for (char ch = 'a'; ch <= 'z'; ++ch)
            set.emplace_back(1, ch);
        for (char ch : std::string("1234567890-"))
            set.emplace_back(1, ch);
        return set;
    }();
    static const std::vector<std::string> printable = [] {
        std::vector<std::string> set;
        for (char32_t cp = 0x20; cp <= 0x7E; ++cp)
            if (cp != 0x27)
                set.push_back(encode(cp));
        // What Windows-1252 places between 0x80 and 0x9F.
        for (char32_t cp : {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                            0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178})
            set.push_back(encode(cp));
        for (char32_t cp = 0xA1; cp <= 0xFF; ++cp)
            if (cp != 0xAD)
                set.push_back(encode(cp));
        return set;
    }();
    return which == 0 ? digits : which == 1 ? dns : printable;
}

// The storage must outlive the result, which holds only pointers into its strings.
CharacterSet pointersTo(const std::vector<std::string>& storage)
{
    CharacterSet set;
    set.reserve(storage.size());
    for (const std::string& entry : storage)
        set.push_back(entry.c_str());
    return set;
}

// Length of the first entry that starts the text at pos, or 0.
std::size_t matchAt(const std::string& text, std::size_t pos, const CharacterSet& set)
{
    for (const char* entry : set) {
        const std::size_t length = std::strlen(entry);
        // An empty entry is skipped because length 0 means no match. pos must not lie beyond the
        // end of the text, or compare throws.
        if (length > 0 && text.compare(pos, length, entry) == 0 && pos + length <= text.size())
            return length;
    }
    return 0;
}

bool allDigits(const std::string& text)
{
    for (char ch : text)
        if (ch < '0' || ch > '9')
            return false;
    return true;
}

} // namespace

const CharacterSet digitCharacters = pointersTo(characterStorage(0));
const CharacterSet dnsNameCharacters = pointersTo(characterStorage(1));
const CharacterSet printableTextCharacters = pointersTo(characterStorage(2));

bool isValidUtf8(const std::string& text)
{
    return utf8::is_valid(text.begin(), text.end());
}

void fixUtf8(std::string& text)
{
    std::string fixed;
    fixed.reserve(text.size());
    // Needs a second string because the length can change: U+FFFD takes three bytes, so one bad
    // byte makes the text two bytes longer.
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(fixed), 0xFFFD);
    text.swap(fixed);
}

bool isOnlyCharacterSet(const std::string& text, const CharacterSet& set)
{
    if (text.empty())
        return true;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = matchAt(text, pos, set);
        if (length == 0)
            return false;
        pos += length;
    }
    return true;
}

bool restrictCharacterSet(std::string& text, const CharacterSet& set)
{
    if (text.empty())
        return true;
    std::string kept;
    kept.reserve(text.size());
    bool nothingDropped = true;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // After a dropped lead byte the next bytes can't match by accident, since no entry starts
        // with a UTF-8 continuation byte. With digits, "1é2" becomes "12" and the result is false.
        const std::size_t length = matchAt(text, pos, set);
        if (length == 0) {
            nothingDropped = false;
            ++pos;  // a character outside the set goes byte by byte
        } else {
            kept.append(text, pos, length);
            pos += length;
        }
    }
    text.swap(kept);
    return nothingDropped;
}

void restrictUtf8StringLength(std::string& text, int maxBytes)
{
    if (maxBytes >= 0 && text.size() > static_cast<std::size_t>(maxBytes))
        text.resize(static_cast<std::size_t>(maxBytes));
    // The cut can split a character; the incomplete rest is invalid and goes too. "aé" has three
    // bytes and, cut to two, leaves "a". Anything after an earlier invalid byte is also removed.
    const auto invalid = utf8::find_invalid(text.begin(), text.end());
    text.erase(invalid, text.end());
}

StringRuleResult validateLengthInBytes(std::string text, int maxBytes)
{
    StringRuleResult result{2, text, text};
    if (maxBytes >= 0 && text.size() > static_cast<std::size_t>(maxBytes)) {
        result.state = 0;
        // Only the correction is cut; checkedText keeps its full length.
        restrictUtf8StringLength(result.correctedText, maxBytes);
    }
    return result;
}

StringRuleResult validateCharset(std::string text, const CharacterSet& set, int maxBytes)
{
    // Filtering comes before the length check, so dropped characters don't count towards the
    // limit. 22 allowed letters with a limit of 20 give state 0, a checkedText of 22 and a
    // correctedText of 20.
    const bool nothingRemoved = restrictCharacterSet(text, set);
    StringRuleResult result{nothingRemoved ? 2 : 0, text, text};
    if (maxBytes >= 0 && text.size() > static_cast<std::size_t>(maxBytes)) {
        result.state = 0;
        restrictUtf8StringLength(result.correctedText, maxBytes);
    }
    return result;
}

StringRuleResult validateDeviceId(std::string text)
{
    StringRuleResult result = validateCharset(std::move(text), digitCharacters, -1);
    if (result.state == 0)
        return result;
    const std::size_t digits = result.correctedText.size();
    // "7" is acceptable and corrected to "007", and an empty text becomes "000". Four or more
    // digits are invalid with an empty correction.
    if (digits >= 4) {
        result.state = 0;
        result.correctedText.clear();
    } else if (digits < 3) {
        result.correctedText.insert(0, 3 - digits, '0');
    }
    return result;
}

StringRuleResult validateCapDnsName(std::string text)
{
    StringRuleResult result = validateCharset(std::move(text), dnsNameCharacters, -1);
    if (result.state == 0)
        return result;
    std::string& name = result.correctedText;
    while (!name.empty() && name.front() == '-') {
        name.erase(0, 1);
        // Intermediate, because a hyphen at the edge can be a step in typing a longer name: "ab-"
        // is on the way to "ab-c".
        result.state = 1;
    }
    while (!name.empty() && name.back() == '-') {
        name.pop_back();
        result.state = 1;
    }
    if (name.size() >= 32) {
        result.state = 0;
        restrictUtf8StringLength(name, 31);
    }
    // Digits alone are no finished name but can become one: "3" is intermediate with an empty
    // correction, "3a" is acceptable.
    if (name.empty() || allDigits(name)) {
        result.state = 1;
        name.clear();
    }
    return result;
}

StringRuleResult validate(const std::string& text, StringRuleValidatorRule rule)
{
    switch (rule) {
    case DeviceId: return validateDeviceId(text);
    case CapDnsName: return validateCapDnsName(text);
    case ByteLength20: return validateLengthInBytes(text, 20);
    case PrintableText20: return validateCharset(text, printableTextCharacters, 20);
    case NoRule: break;
    }
    // Also reached for a value outside the enumeration. checkedText is empty here, so only
    // correctedText carries the input.
    return StringRuleResult{2, std::string(), text};
}

RStringRuleValidator::RStringRuleValidator(QObject* parent)
    : QValidator(parent)
{
}

void RStringRuleValidator::setRule(StringRuleValidatorRule rule)
{
    if (rule == rule_)
        return;
    rule_ = rule;
    emit ruleChanged();
}

QValidator::State RStringRuleValidator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    // The global qualifier is needed because the member function hides the free one. The text is
    // converted to UTF-8 first, so a limit of 20 allows only ten two-byte characters.
    const StringRuleResult result = ::validate(input.toStdString(), rule_);
    switch (result.state) {
    case 2: return Acceptable;
    case 1: return Intermediate;
    default: return Invalid;
    }
}

void RStringRuleValidator::fixup(QString& input) const
{
    // Each rule fixes up by its own rule: the character rules drop what is
    // outside their set (a host name is not trimmed or cut here), the 20-byte
    // rules also cut to fit, and without a rule the input stays as it is.
    const std::string text = input.toStdString();
    switch (rule_) {
    case DeviceId:
    // Using checkedText means a device id is not padded or emptied: "7" stays "7" and "1234" stays
    // "1234", while "12a" becomes "12".
    case CapDnsName: input = QString::fromStdString(::validate(text, rule_).checkedText); break;
    case ByteLength20:
    case PrintableText20: input = QString::fromStdString(::validate(text, rule_).correctedText); break;
    case NoRule: break;
    }
}
