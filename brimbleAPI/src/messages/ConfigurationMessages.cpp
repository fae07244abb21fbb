#include "ConfigurationMessages.h"

#include "RecordMessagesImpl.h"

namespace BrimbleMessages {

using BrimbleAPI::MessageTypes;

template class RecordMessage<MessageTypes::ConfigurationResponse, Data::IntercomConfiguration, Keys::IntercomConfiguration>;
template class RecordMessage<MessageTypes::ConfigurationUpdate, Data::IntercomConfiguration, Keys::IntercomConfiguration>;
template class RecordMessage<MessageTypes::ConfigurationChangeRequest, Data::IntercomConfiguration,
    Keys::IntercomConfiguration>;
template class RecordResultMessage<MessageTypes::ConfigurationChangeResponse, Data::IntercomConfiguration,
    Keys::IntercomConfiguration, BrimbleAPI::ConfigurationChangeResult, kConfigurationResultUnknown>;
template class RecordMessage<MessageTypes::IntercomNameResponse, Data::Alphas, Keys::Alphas>;
template class RecordMessage<MessageTypes::IntercomNameChangeRequest, Data::Alphas, Keys::Alphas>;
template class RecordResultMessage<MessageTypes::IntercomNameChangeResponse, Data::Alphas, Keys::Alphas,
    BrimbleAPI::ConfigurationChangeResult, kConfigurationResultUnknown>;

} // namespace BrimbleMessages
