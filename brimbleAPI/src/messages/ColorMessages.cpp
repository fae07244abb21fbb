#include "ColorMessages.h"

#include "RecordMessagesImpl.h"

namespace BrimbleMessages {

template class RecordMessage<BrimbleAPI::MessageTypes::ColorsResponse, Data::IntercomColors, Keys::IntercomColors>;
template class RecordMessage<BrimbleAPI::MessageTypes::ColorsUpdate, Data::IntercomColors, Keys::IntercomColors>;

} // namespace BrimbleMessages
