#pragma once

// The intercom's sizing and global settings, and its own name.

#include "Enumerations.h"
#include "RecordMessages.h"
#include "data/Alphas.h"
#include "data/IntercomConfiguration.h"

namespace BrimbleMessages {

namespace Keys {
inline constexpr char IntercomConfiguration[] = "intercomConfiguration";
inline constexpr char Alphas[] = "alphas";
} // namespace Keys

// Unknown (5) is what a change response holds until the bridge sets a result.
inline constexpr int kConfigurationResultUnknown = 5;

class ConfigurationResponse : public RecordMessage<BrimbleAPI::MessageTypes::ConfigurationResponse,
                                  Data::IntercomConfiguration, Keys::IntercomConfiguration> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::IntercomConfiguration, IntercomConfiguration)
};

class ConfigurationUpdate : public RecordMessage<BrimbleAPI::MessageTypes::ConfigurationUpdate,
                                Data::IntercomConfiguration, Keys::IntercomConfiguration> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::IntercomConfiguration, IntercomConfiguration)
};

// Holds only the resource counts and options to change.
class ConfigurationChangeRequest : public RecordMessage<BrimbleAPI::MessageTypes::ConfigurationChangeRequest,
                                       Data::IntercomConfiguration, Keys::IntercomConfiguration> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::IntercomConfiguration, IntercomConfiguration)
};

class ConfigurationChangeResponse
    : public RecordResultMessage<BrimbleAPI::MessageTypes::ConfigurationChangeResponse, Data::IntercomConfiguration,
          Keys::IntercomConfiguration, BrimbleAPI::ConfigurationChangeResult, kConfigurationResultUnknown> {
public:
    using RecordResultMessage::RecordResultMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::IntercomConfiguration, IntercomConfiguration)
};

class IntercomNameResponse
    : public RecordMessage<BrimbleAPI::MessageTypes::IntercomNameResponse, Data::Alphas, Keys::Alphas> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::Alphas, Alphas)
};

class IntercomNameChangeRequest
    : public RecordMessage<BrimbleAPI::MessageTypes::IntercomNameChangeRequest, Data::Alphas, Keys::Alphas> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::Alphas, Alphas)
};

class IntercomNameChangeResponse
    : public RecordResultMessage<BrimbleAPI::MessageTypes::IntercomNameChangeResponse, Data::Alphas, Keys::Alphas,
          BrimbleAPI::ConfigurationChangeResult, kConfigurationResultUnknown> {
public:
    using RecordResultMessage::RecordResultMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::Alphas, Alphas)
};

} // namespace BrimbleMessages
