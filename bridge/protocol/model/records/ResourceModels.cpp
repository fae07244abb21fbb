/*
 * Holds the out-of-line bodies of the resource records: the test for set tally fields, checked
 * access to the crosspoint bits and MADI channel tables, and the equality operators that the
 * header declares. An index past a table is logged and refused before the table is touched, so
 * callers have to look at the returned false or null.
 */
#include "model/records/ResourceModels.h"

#include "model/ModelLog.h"

namespace Kelto {
namespace Model {

bool TallyModel::IsAnyParameterSet() const
{
    // The function index is not asked, so a tally with nothing set beyond its index answers false.
    return description_.IsSet() || duration_.IsSet() || displayMode_.IsSet() || chimeNumber_.IsSet() ||
           chimeDuration_.IsSet() || legacyAction_.IsSet() || flashTextColor_.IsSet() ||
           flashBackgroundColor_.IsSet() || normalTextColor_.IsSet() || normalBackgroundColor_.IsSet() ||
           auxColorInfo_.IsSet() || altText_.IsSet() || textDutyCycle_.IsSet() || iconNumber_.IsSet() ||
           iconDutyCycle_.IsSet();
}

bool XPTFIModel::SetForce(std::size_t port, bool value)
{
    // std::bitset::set throws std::out_of_range past its end; testing first turns that into a
    // false. Port 2399 is the last one accepted.
    if (port >= PORT_COUNT) {
        LogIndexRefused("crosspoint force port", port, PORT_COUNT);
        return false;
    }
    force.set(port, value);
    return true;
}

bool XPTFIModel::SetInhibit(std::size_t port, bool value)
{
    if (port >= PORT_COUNT) {
        LogIndexRefused("crosspoint inhibit port", port, PORT_COUNT);
        return false;
    }
    inhibit.set(port, value);
    return true;
}

Property<uint8_t>* MADIConfigurationModel::FindChannelValue(std::size_t channel)
{
    if (channel >= CHANNEL_COUNT) {
        LogIndexRefused("MADI channel", channel, CHANNEL_COUNT);
        return nullptr;
    }
    // Points into this record's own array, so it must not outlive the record.
    return &channelValues[channel];
}

Property<bool>* MADIConfigurationModel::FindChannelFlag(std::size_t channel)
{
    if (channel >= CHANNEL_COUNT) {
        LogIndexRefused("MADI channel", channel, CHANNEL_COUNT);
        return nullptr;
    }
    return &channelFlags[channel];
}

// A record declared with ORVEL_MODEL_EQUALITY but missing from this list fails to link where it is
// compared.
ORVEL_MODEL_EQUALITY_DEFINITION(ISOModel)
ORVEL_MODEL_EQUALITY_DEFINITION(TallyModel)
ORVEL_MODEL_EQUALITY_DEFINITION(UPLModel)
ORVEL_MODEL_EQUALITY_DEFINITION(UPLResourceModel)
ORVEL_MODEL_EQUALITY_DEFINITION(GPIO16Model)
ORVEL_MODEL_EQUALITY_DEFINITION(DIMModel)
ORVEL_MODEL_EQUALITY_DEFINITION(AutoDialModel)
ORVEL_MODEL_EQUALITY_DEFINITION(RelayModel)
ORVEL_MODEL_EQUALITY_DEFINITION(DigitalInputModel)
ORVEL_MODEL_EQUALITY_DEFINITION(PGMListenSourceModel)
ORVEL_MODEL_EQUALITY_DEFINITION(XPTFIModel)
ORVEL_MODEL_EQUALITY_DEFINITION(MADIConfigurationModel)

} // namespace Model
} // namespace Kelto
