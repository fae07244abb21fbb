/*
 * Checks the text rules for device ids, DNS names, printable text and byte lengths, together with
 * the UTF-8 and character-set helpers and the Qt validator for input fields. A table runs texts
 * through validate() and compares state and corrected text. The states use the numbers of
 * QValidator: 0 invalid, 1 intermediate, 2 acceptable. The plain functions work on UTF-8 bytes in
 * std::string, while the Qt validator takes QString. Its fixup() is tested apart, because its
 * result can differ from the corrected text of validate().
 */
#include <velmoclient/StringValidators.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Shows failing text as bytes, because broken UTF-8 may not print. The loop variable is unsigned
// so that the shift stays within 0 to 15: byte 0xC3 becomes "C3 ", while a negative char would
// index outside the digits.
std::string hex(const std::string& text)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char ch : text) {
        out += digits[ch >> 4];
        out += digits[ch & 15];
        out += ' ';
    }
    return out;
}

// One row: the rule and text to check, the expected state and the expected corrected text. The
// name also becomes part of the test name, so it must be unique and consist of letters, digits and
// underscores.
struct RuleCase {
    const char* name;
    StringRuleValidatorRule rule;
    std::string text;
    int state;
    std::string corrected;
};

// Lets the test framework print a row by name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const RuleCase& c)
{
    return out << c.name;
}

class RuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleTest, ValidatesAndCorrects)
{
    const RuleCase& c = GetParam();
    const StringRuleResult result = validate(c.text, c.rule);
    EXPECT_EQ(c.state, result.state);
    EXPECT_EQ(c.corrected, result.correctedText) << hex(result.correctedText);
}

// Takes two bytes for one character, and the euro sign below takes three; the length rows rely on
// this.
const std::string e_acute = "\xC3\xA9";
const std::string euro = "\xE2\x82\xAC";

// Lengths count bytes, and a character is never split: 19 letters plus a two-byte character make
// 21, so the whole character goes and 19 bytes remain. A DNS name is cut at 31 without trimming
// afterwards, so 30 letters and "-b" keep the hyphen. Short device ids are padded with zeros, "7"
// to "007", but "1234" is not cut and gives an empty correction. An unknown rule number accepts
// the text like NoRule.
INSTANTIATE_TEST_SUITE_P(Table, RuleTest,
    ::testing::Values(
        RuleCase{"id_one_digit_padded", DeviceId, "7", 2, "007"},
        RuleCase{"id_empty_padded", DeviceId, "", 2, "000"},
        RuleCase{"id_three_digits", DeviceId, "123", 2, "123"},
        RuleCase{"id_four_digits", DeviceId, "1234", 0, ""},
        RuleCase{"id_letter_removed", DeviceId, "12a", 0, "12"},
        RuleCase{"dns_hyphens_trimmed", CapDnsName, "-abc-", 1, "abc"},
        RuleCase{"dns_plain", CapDnsName, "abc", 2, "abc"},
        RuleCase{"dns_digits_only", CapDnsName, "123", 1, ""},
        RuleCase{"dns_hyphens_only", CapDnsName, "---", 1, ""},
        RuleCase{"dns_underscore", CapDnsName, "a_b", 0, "ab"},
        RuleCase{"dns_too_long", CapDnsName, std::string(40, 'x'), 0, std::string(31, 'x')},
        RuleCase{"dns_cut_keeps_hyphen", CapDnsName, std::string(30, 'a') + "-b", 0, std::string(30, 'a') + "-"},
        RuleCase{"dns_31_ok", CapDnsName, std::string(31, 'a'), 2, std::string(31, 'a')},
        RuleCase{"dns_non_ascii", CapDnsName, "a" + e_acute + "b", 0, "ab"},
        RuleCase{"bytes_cut_before_split_char", ByteLength20, std::string(19, 'a') + e_acute, 0,
                 std::string(19, 'a')},
        RuleCase{"bytes_exactly_20", ByteLength20, std::string(20, 'a'), 2, std::string(20, 'a')},
        RuleCase{"bytes_empty", ByteLength20, "", 2, ""},
        RuleCase{"printable_apostrophe", PrintableText20, "it's", 0, "its"},
        RuleCase{"printable_latin1_and_euro", PrintableText20, "caf" + e_acute + euro, 2, "caf" + e_acute + euro},
        RuleCase{"printable_no_break_space", PrintableText20, "a\xC2\xA0" "b", 0, "ab"},
        RuleCase{"printable_too_long", PrintableText20, std::string(19, 'a') + euro, 0, std::string(19, 'a')},
        RuleCase{"printable_invalid_utf8", PrintableText20, "a\xFF" "b", 0, "ab"},
        RuleCase{"no_rule", NoRule, "any'thing", 2, "any'thing"},
        RuleCase{"unknown_rule", static_cast<StringRuleValidatorRule>(9), "x", 2, "x"}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

} // namespace

TEST(StringValidators, CharacterSets)
{
    EXPECT_EQ(10u, digitCharacters.size());
    // 52 letters, 10 digits and the hyphen.
    EXPECT_EQ(63u, dnsNameCharacters.size());
    EXPECT_EQ(215u, printableTextCharacters.size());
    // Empty text passes with any set, even an empty one, while a single character already fails
    // against the empty set.
    EXPECT_TRUE(isOnlyCharacterSet("", {}));
    EXPECT_TRUE(isOnlyCharacterSet("", digitCharacters));
    EXPECT_FALSE(isOnlyCharacterSet("1", {}));
    EXPECT_TRUE(isOnlyCharacterSet("a-Z9", dnsNameCharacters));
    EXPECT_FALSE(isOnlyCharacterSet("a b", dnsNameCharacters));
    // An incomplete sequence at the end matches nothing and reads nothing beyond.
    EXPECT_FALSE(isOnlyCharacterSet("\xE2\x82", printableTextCharacters));

    std::string text = "x";
    // Returns true if nothing had to be removed; the text is changed in place.
    EXPECT_FALSE(restrictCharacterSet(text, {}));
    EXPECT_EQ("", text);
    text = "";
    EXPECT_TRUE(restrictCharacterSet(text, {}));
    text = "a\xE2\x98\x83" "b";  // a snowman is dropped byte by byte
    EXPECT_FALSE(restrictCharacterSet(text, printableTextCharacters));
    EXPECT_EQ("ab", text);
}

TEST(StringValidators, Utf8Helpers)
{
    EXPECT_TRUE(isValidUtf8(""));
    EXPECT_TRUE(isValidUtf8("caf\xC3\xA9"));
    EXPECT_FALSE(isValidUtf8("\xC3"));
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));  // surrogate
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));      // overlong

    // A lead byte with nothing after it is replaced by U+FFFD, the three bytes EF BF BD.
    std::string text = "\xC3";
    fixUtf8(text);
    EXPECT_EQ("\xEF\xBF\xBD", text);
    text = "caf\xC3\xA9";
    fixUtf8(text);
    EXPECT_EQ("caf\xC3\xA9", text);
    // The literal is split because the hex escape would otherwise take the letter b as a further
    // digit.
    text = "a\xFF" "b";
    fixUtf8(text);
    EXPECT_EQ("a\xEF\xBF\xBD" "b", text);

    text = "ab\xFF" "cd";
    // -1 sets no length limit, yet the text still ends before the first invalid byte.
    restrictUtf8StringLength(text, -1);
    EXPECT_EQ("ab", text);
    text = "a\xC3\xA9";
    // The second character takes bytes 2 and 3, so a limit of 2 leaves just the first letter.
    restrictUtf8StringLength(text, 2);
    EXPECT_EQ("a", text);
    text = "abc";
    // Zero is a real limit and empties the text, unlike -1.
    restrictUtf8StringLength(text, 0);
    EXPECT_EQ("", text);
}

TEST(StringValidators, LengthAndCharsetResults)
{
    StringRuleResult r = validateLengthInBytes("abcdef", 3);
    EXPECT_EQ(0, r.state);
    // The checked text is the input as given, and only the corrected text is cut.
    EXPECT_EQ("abcdef", r.checkedText);
    EXPECT_EQ("abc", r.correctedText);
    r = validateLengthInBytes("abcdef", -1);
    EXPECT_EQ(2, r.state);
    r = validateCharset("a1b", digitCharacters, 5);
    EXPECT_EQ(0, r.state);
    // Here the checked text has already lost the characters outside the set, unlike in the length
    // check.
    EXPECT_EQ("1", r.checkedText);
    EXPECT_EQ(2, validate("x", NoRule).state);
    // Without a rule the checked text stays empty, although the state is acceptable.
    EXPECT_EQ("", validate("x", NoRule).checkedText);
}

TEST(StringValidators, QValidator)
{
    RStringRuleValidator validator;
    EXPECT_EQ(NoRule, validator.getRule());
    QSignalSpy spy(&validator, &RStringRuleValidator::ruleChanged);
    validator.setRule(DeviceId);
    validator.setRule(DeviceId);
    EXPECT_EQ(1, spy.count());
    // Sets the rule by its property name, as QML would, and must signal just like the setter.
    EXPECT_TRUE(validator.setProperty("ruleCommon", QVariant::fromValue(CapDnsName)));
    EXPECT_EQ(CapDnsName, validator.getRule());
    EXPECT_EQ(2, spy.count());

    int pos = 2;
    // The leading hyphen makes the name unfinished, not wrong. The text and cursor must stay as
    // typed, even though validate() knows a corrected text.
    QString input = QStringLiteral("-ab");
    EXPECT_EQ(QValidator::Intermediate, validator.validate(input, pos));
    EXPECT_EQ(QStringLiteral("-ab"), input);
    EXPECT_EQ(2, pos);
    input = QStringLiteral("ab");
    EXPECT_EQ(QValidator::Acceptable, validator.validate(input, pos));
    input = QStringLiteral("a b");
    EXPECT_EQ(QValidator::Invalid, validator.validate(input, pos));

}

// fixup() drops or cuts what the rule forbids but does not complete the text: "1a2" becomes "12"
// without padding, and the outer hyphens of a DNS name stay. The 20 in the rule names counts
// bytes, so 19 letters plus a two-byte character lose that character.
TEST(StringValidators, FixupFollowsTheRule)
{
    struct Case {
        StringRuleValidatorRule rule;
        const char* input;
        const char* fixed;
    };
    const Case cases[] = {
        {CapDnsName, "-a_b\xC3\xA9-", "-ab-"},
        {PrintableText20, "Hello World \xC3\xA9, 1!", "Hello World \xC3\xA9, 1!"},
        {PrintableText20, "it's\x01 fine", "its fine"},
        {PrintableText20, "abcdefghijklmnopqrs\xC3\xA9", "abcdefghijklmnopqrs"},
        {ByteLength20, "Hello World \xC3\xA9, 1!", "Hello World \xC3\xA9, 1!"},
        {ByteLength20, "0123456789abcdefghijKL", "0123456789abcdefghij"},
        {DeviceId, "1a2", "12"},
        {NoRule, "any text, 1!", "any text, 1!"},
    };
    RStringRuleValidator validator;
    for (const Case& c : cases) {
        // One validator serves all rows, so the rule has to be set before each fixup.
        validator.setRule(c.rule);
        QString input = QString::fromUtf8(c.input);
        validator.fixup(input);
        EXPECT_EQ(QString::fromUtf8(c.fixed), input) << c.input << " rule " << c.rule;
    }
}
