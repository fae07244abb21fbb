/*
 * Declares small records for intercom resources such as tallies, relays, auto-dial numbers and
 * crosspoint bits, each identified by the function index it inherits. Callers construct a record
 * with an index, fill its fields through returned references or public members, and compare
 * records through Tie(). The function index is part of each record's tuple, so equal contents
 * under different indexes compare unequal. Records with fixed tables check the index in their
 * access methods, while their public arrays and bitsets can also be reached directly.
 */
#pragma once

#include "core/IUsesFunctionIndex.h"
#include "core/Property.h"
#include "model/records/RecordEquality.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace Kelto {
namespace Model {

class ISOModel : public IUsesFunctionIndex {
public:
    using IUsesFunctionIndex::IUsesFunctionIndex;

    // Returns the Property itself, so callers set the field through this reference; there is no
    // separate setter.
    Property<uint16_t>& GetOutputPortIndex() { return outputPortIndex_; }
    const Property<uint16_t>& GetOutputPortIndex() const { return outputPortIndex_; }
    Property<bool>& GetSelfISO() { return selfISO_; }
    const Property<bool>& GetSelfISO() const { return selfISO_; }

    // Rests on IsSet() and not on the values, so no field is compared with its default of 0 or
    // false. The function index does not count.
    bool IsAnyParameterSet() const { return outputPortIndex_.IsSet() || selfISO_.IsSet(); }

    // The tuple holds references into this record and must not be kept longer than the record.
    auto Tie() const { return std::tie(functionIndex_, outputPortIndex_, selfISO_); }
    // Declares operator== without a body; the body comes from the matching
    // ORVEL_MODEL_EQUALITY_DEFINITION line in the source, which keeps the tuple comparison out of
    // including sources.
    ORVEL_MODEL_EQUALITY(ISOModel)

private:
    Property<uint16_t> outputPortIndex_{0};
    Property<bool> selfISO_{false};
};

// One enhanced tally definition.
class TallyModel : public IUsesFunctionIndex {
public:
    using IUsesFunctionIndex::IUsesFunctionIndex;

// Pastes Name behind Get: the Duration line below yields two GetDuration() overloads, a writable
// one and one for const records. The macro is undefined after the list so that it does not reach
// the including sources.
#define ORVEL_TALLY_ACCESSOR(Type, Name, member)            \
    Property<Type>& Get##Name() { return member; }             \
    const Property<Type>& Get##Name() const { return member; }
    ORVEL_TALLY_ACCESSOR(std::string, Description, description_)
    ORVEL_TALLY_ACCESSOR(uint8_t, Duration, duration_)
    ORVEL_TALLY_ACCESSOR(uint8_t, DisplayMode, displayMode_)
    ORVEL_TALLY_ACCESSOR(uint8_t, ChimeNumber, chimeNumber_)
    ORVEL_TALLY_ACCESSOR(uint8_t, ChimeDuration, chimeDuration_)
    ORVEL_TALLY_ACCESSOR(uint8_t, LegacyAction, legacyAction_)
    ORVEL_TALLY_ACCESSOR(uint32_t, FlashTextColor, flashTextColor_)
    ORVEL_TALLY_ACCESSOR(uint32_t, FlashBackgroundColor, flashBackgroundColor_)
    ORVEL_TALLY_ACCESSOR(uint32_t, NormalTextColor, normalTextColor_)
    ORVEL_TALLY_ACCESSOR(uint32_t, NormalBackgroundColor, normalBackgroundColor_)
    ORVEL_TALLY_ACCESSOR(uint8_t, AuxColorInfo, auxColorInfo_)
    ORVEL_TALLY_ACCESSOR(std::string, AltText, altText_)
    ORVEL_TALLY_ACCESSOR(uint8_t, TextDutyCycle, textDutyCycle_)
    ORVEL_TALLY_ACCESSOR(uint8_t, IconNumber, iconNumber_)
    ORVEL_TALLY_ACCESSOR(uint8_t, IconDutyCycle, iconDutyCycle_)
#undef ORVEL_TALLY_ACCESSOR

    bool IsAnyParameterSet() const;

    template <int N = 0> // the tuple is built only where a record is compared or walked
    auto Tie() const
    {
        // A field left out here is ignored by operator==: two tallies that differ in that field
        // alone would compare equal.
        return DeferredTie<N>(functionIndex_, description_, duration_, displayMode_, chimeNumber_, chimeDuration_,
                              legacyAction_, flashTextColor_, flashBackgroundColor_, normalTextColor_,
                              normalBackgroundColor_, auxColorInfo_, altText_, textDutyCycle_, iconNumber_,
                              iconDutyCycle_);
    }
    ORVEL_MODEL_EQUALITY(TallyModel)

private:
    // A new field needs an accessor above, a place in Tie() and a term in IsAnyParameterSet(),
    // whose body is in the source. The compiler reports none of these when forgotten.
    Property<std::string> description_;
    Property<uint8_t> duration_{0};
    Property<uint8_t> displayMode_{0};
    Property<uint8_t> chimeNumber_{0};
    Property<uint8_t> chimeDuration_{0};
    Property<uint8_t> legacyAction_{0};
    Property<uint32_t> flashTextColor_{0};
    Property<uint32_t> flashBackgroundColor_{0};
    Property<uint32_t> normalTextColor_{0};
    Property<uint32_t> normalBackgroundColor_{0};
    Property<uint8_t> auxColorInfo_{0};
    Property<std::string> altText_;
    Property<uint8_t> textDutyCycle_{0};
    Property<uint8_t> iconNumber_{0};
    Property<uint8_t> iconDutyCycle_{0};
};

// Raw UPL data that the model carries without reading it.
template <std::size_t Size>
class UPLRawData {
public:
    // Lets a caller bound its copies by the type: 5 bytes for an input, 14 for an output.
    static constexpr std::size_t SIZE = Size;

    // The bare pointer carries no length and nothing checks an offset. Valid offsets run from 0 to
    // SIZE - 1, so 0 to 4 for an input.
    uint8_t* GetData() { return data_.data(); }
    const uint8_t* GetData() const { return data_.data(); }

    // Needed by UPLModel's comparison, which reaches these blocks through its tuple and compares
    // them byte by byte.
    friend bool operator==(const UPLRawData& a, const UPLRawData& b) { return a.data_ == b.data_; }
    friend bool operator!=(const UPLRawData& a, const UPLRawData& b) { return !(a == b); }

private:
    // The braces zero the bytes. Without them a fresh block would hold indeterminate values, and
    // comparing it would read them.
    std::array<uint8_t, Size> data_{};
};

using UPLInputModel = UPLRawData<5>;
using UPLOutputModel = UPLRawData<14>;

class UPLModel : public IUsesFunctionIndex {
public:
    using IUsesFunctionIndex::IUsesFunctionIndex;

    Property<bool>& GetEnabled() { return enabled_; }
    const Property<bool>& GetEnabled() const { return enabled_; }
    Property<uint8_t>& GetOperation() { return operation_; }
    const Property<uint8_t>& GetOperation() const { return operation_; }
    // The first of the two inputs; the second follows it.
    UPLInputModel& GetInputs() { return inputs_[0]; }
    const UPLInputModel& GetInputs() const { return inputs_[0]; }
    // The whole pair, for callers that need the second input: it is element 1, while GetInputs()
    // gives element 0.
    std::array<UPLInputModel, 2>& GetInputArray() { return inputs_; }
    const std::array<UPLInputModel, 2>& GetInputArray() const { return inputs_; }
    UPLOutputModel& GetOutput() { return output_; }
    const UPLOutputModel& GetOutput() const { return output_; }
    Property<std::string>& GetComment() { return comment_; }
    const Property<std::string>& GetComment() const { return comment_; }

    // The raw inputs and output do not count.
    bool IsAnyParameterSet() const { return enabled_.IsSet() || operation_.IsSet() || comment_.IsSet(); }

    // The raw blocks do count here. Two records that both answer false to IsAnyParameterSet()
    // still compare unequal when a single input or output byte differs.
    auto Tie() const { return std::tie(functionIndex_, enabled_, operation_, inputs_, output_, comment_); }
    ORVEL_MODEL_EQUALITY(UPLModel)

private:
    Property<bool> enabled_{false};
    Property<uint8_t> operation_{0};
    // Plain blocks without a Property around them, so there is no IsSet() to ask whether they were
    // ever filled.
    std::array<UPLInputModel, 2> inputs_;
    UPLOutputModel output_;
    Property<std::string> comment_;
};

// Two port indexes and a flag. Unlike in UPLModel, all the fields beside the function index count
// as parameters.
class UPLResourceModel : public IUsesFunctionIndex {
public:
    using IUsesFunctionIndex::IUsesFunctionIndex;

    Property<uint16_t>& GetInputPortIndex() { return inputPortIndex_; }
    const Property<uint16_t>& GetInputPortIndex() const { return inputPortIndex_; }
    Property<uint16_t>& GetOutputPortIndex() { return outputPortIndex_; }
    const Property<uint16_t>& GetOutputPortIndex() const { return outputPortIndex_; }
    Property<bool>& GetReciprocal() { return reciprocal_; }
    const Property<bool>& GetReciprocal() const { return reciprocal_; }

    bool IsAnyParameterSet() const
    {
        return inputPortIndex_.IsSet() || outputPortIndex_.IsSet() || reciprocal_.IsSet();
    }

    auto Tie() const { return std::tie(functionIndex_, inputPortIndex_, outputPortIndex_, reciprocal_); }
    ORVEL_MODEL_EQUALITY(UPLResourceModel)

private:
    Property<uint16_t> inputPortIndex_{0};
    Property<uint16_t> outputPortIndex_{0};
    Property<bool> reciprocal_{false};
};

// The flag and the address are independent: setting one does not touch the other, and either is
// enough for IsAnyParameterSet().
class GPIO16Model : public IUsesFunctionIndex {
public:
    using IUsesFunctionIndex::IUsesFunctionIndex;

    Property<bool>& GetIsEthernet() { return isEthernet_; }
    const Property<bool>& GetIsEthernet() const { return isEthernet_; }
    Property<uint32_t>& GetIP() { return ip_; }
    const Property<uint32_t>& GetIP() const { return ip_; }

    bool IsAnyParameterSet() const { return isEthernet_.IsSet() || ip_.IsSet(); }

    auto Tie() const { return std::tie(functionIndex_, isEthernet_, ip_); }
    ORVEL_MODEL_EQUALITY(GPIO16Model)

private:
    Property<bool> isEthernet_{false};
    // Held as one 32-bit number; the record itself fixes no byte order, so reader and writer have
    // to agree on it.
    Property<uint32_t> ip_{0};
};

// Public fields without accessors, and no IsAnyParameterSet(): callers ask the single properties.
struct DIMModel : public IUsesFunctionIndex {
    using IUsesFunctionIndex::IUsesFunctionIndex;

    // One Property covers the whole map, so there is no set state per entry. Map equality tells an
    // entry holding false from an absent one: {7: false} differs from an empty map.
    Property<std::map<uint16_t, bool>> membership;
    Property<std::string> name;
    Property<uint16_t> volume{0};

    auto Tie() const { return std::tie(functionIndex_, membership, name, volume); }
    ORVEL_MODEL_EQUALITY(DIMModel)
};

struct AutoDialModel : public IUsesFunctionIndex {
    using IUsesFunctionIndex::IUsesFunctionIndex;

    Property<std::string> phoneNumber;

    auto Tie() const { return std::tie(functionIndex_, phoneNumber); }
    ORVEL_MODEL_EQUALITY(AutoDialModel)
};

// The two indexes are ordered: a record with 3 and 5 is not equal to one with 5 and 3.
struct RelayModel : public IUsesFunctionIndex {
    using IUsesFunctionIndex::IUsesFunctionIndex;

    Property<uint16_t> firstIndex{0};
    Property<uint16_t> secondIndex{0};

    auto Tie() const { return std::tie(functionIndex_, firstIndex, secondIndex); }
    ORVEL_MODEL_EQUALITY(RelayModel)
};

struct DigitalInputModel : public IUsesFunctionIndex {
    using IUsesFunctionIndex::IUsesFunctionIndex;

    Property<uint16_t> firstIndex{0};
    Property<uint16_t> secondIndex{0};
    Property<uint16_t> value{0};

    auto Tie() const { return std::tie(functionIndex_, firstIndex, secondIndex, value); }
    ORVEL_MODEL_EQUALITY(DigitalInputModel)
};

struct PGMListenSourceModel : public IUsesFunctionIndex {
    using IUsesFunctionIndex::IUsesFunctionIndex;

    // Starts at 65535, where the other numeric fields in these records start at 0, so index 0 is
    // not mistaken for the default.
    Property<uint16_t> listenSource{0xFFFF};

    auto Tie() const { return std::tie(functionIndex_, listenSource); }
    ORVEL_MODEL_EQUALITY(PGMListenSourceModel)
};

// Crosspoint force and inhibit bits, one per port.
struct XPTFIModel : public IUsesFunctionIndex {
    using IUsesFunctionIndex::IUsesFunctionIndex;
    // Sizes both bitsets and bounds the checked methods, so valid ports are 0 to 2399.
    static constexpr std::size_t PORT_COUNT = 2400;

    // Port indexes from outside; one beyond the table is refused with a log
    // line and false.
    bool SetForce(std::size_t port, bool value);
    // Leaves the force bit alone; a port can have both bits at once.
    bool SetInhibit(std::size_t port, bool value);
    // The range test must come first, since std::bitset::test throws std::out_of_range. Port 2400
    // therefore reads as false, and unlike in the setters nothing is logged.
    bool IsForced(std::size_t port) const { return port < PORT_COUNT && force.test(port); }
    bool IsInhibited(std::size_t port) const { return port < PORT_COUNT && inhibit.test(port); }

    // Bare bits without a Property: a port never written and a port set to false look the same.
    std::bitset<PORT_COUNT> force;
    std::bitset<PORT_COUNT> inhibit;

    auto Tie() const { return std::tie(functionIndex_, force, inhibit); }
    ORVEL_MODEL_EQUALITY(XPTFIModel)
};

struct MADIConfigurationModel : public IUsesFunctionIndex {
    using IUsesFunctionIndex::IUsesFunctionIndex;
    // Shared by both channel arrays and both lookups, so a channel from 0 to 63 is valid in either
    // table.
    static constexpr std::size_t CHANNEL_COUNT = 64;

    // The entry of a channel read from outside, or null (with a log line)
    // when the channel is beyond the table.
    Property<uint8_t>* FindChannelValue(std::size_t channel);
    // Checks the same bound as FindChannelValue(). The two tables are separate, so setting a
    // channel's flag leaves its value as it was.
    Property<bool>* FindChannelFlag(std::size_t channel);

    Property<uint8_t> tag0Value{0};
    Property<uint8_t> tag1Value{0};
    Property<uint8_t> tag2Value{0};
    // The one 16-bit tag value; the others hold 8 bits.
    Property<uint16_t> tag3Value{0};
    Property<uint8_t> tag5Value{0};
    // Each channel has its own Property, so channels can be set one by one, while Tie() compares
    // the array as a whole.
    std::array<Property<uint8_t>, CHANNEL_COUNT> channelValues{};
    std::array<Property<bool>, CHANNEL_COUNT> channelFlags{};

    template <int N = 0> // the tuple is built only where a record is compared or walked
    auto Tie() const
    {
        return DeferredTie<N>(functionIndex_, tag0Value, tag1Value, tag2Value, tag3Value, tag5Value, channelValues,
                              channelFlags);
    }
    ORVEL_MODEL_EQUALITY(MADIConfigurationModel)
};

} // namespace Model
} // namespace Kelto
