#pragma once

#include <QMetaType>
#include <QObject>
#include <QValidator>

#include <cstdint>
#include <string>
#include <vector>

// Text rules for input fields. Texts are UTF-8 in std::string and every
// length is counted in bytes.

enum StringRuleValidatorRule : std::int32_t {
    NoRule = 0,
    DeviceId = 1,
    CapDnsName = 2,
    ByteLength20 = 3,
    PrintableText20 = 4,
};
Q_DECLARE_METATYPE(StringRuleValidatorRule)

// Names the rule type for QML.
class RStringRuleValidatorRule {
    Q_GADGET
public:
    using Type = StringRuleValidatorRule;
};

struct StringRuleResult {
    int state = 2;  // QValidator numbering: 0 invalid, 1 intermediate, 2 acceptable
    std::string checkedText;
    std::string correctedText;
};

// One UTF-8 character per entry; no entry is a prefix of another.
using CharacterSet = std::vector<const char*>;
extern const CharacterSet digitCharacters;
extern const CharacterSet dnsNameCharacters;
extern const CharacterSet printableTextCharacters;

bool isValidUtf8(const std::string& text);
// Replaces every invalid sequence by U+FFFD.
void fixUtf8(std::string& text);
bool isOnlyCharacterSet(const std::string& text, const CharacterSet& set);
// Removes what is not in the set; true when nothing was removed.
bool restrictCharacterSet(std::string& text, const CharacterSet& set);
// Cuts to maxBytes (no limit when negative) and to the valid UTF-8 prefix.
void restrictUtf8StringLength(std::string& text, int maxBytes);

StringRuleResult validateLengthInBytes(std::string text, int maxBytes);
StringRuleResult validateCharset(std::string text, const CharacterSet& set, int maxBytes);
StringRuleResult validateDeviceId(std::string text);
StringRuleResult validateCapDnsName(std::string text);
StringRuleResult validate(const std::string& text, StringRuleValidatorRule rule);

// Applies one rule to a text field.
class RStringRuleValidator : public QValidator {
    Q_OBJECT
    Q_PROPERTY(RStringRuleValidatorRule::Type rule READ getRule WRITE setRule NOTIFY ruleChanged)
    Q_PROPERTY(StringRuleValidatorRule ruleCommon READ getRule WRITE setRule NOTIFY ruleChanged)

public:
    explicit RStringRuleValidator(QObject* parent = nullptr);

    StringRuleValidatorRule getRule() const { return rule_; }
    void setRule(StringRuleValidatorRule rule);

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

signals:
    void ruleChanged();

private:
    StringRuleValidatorRule rule_ = NoRule;
};
