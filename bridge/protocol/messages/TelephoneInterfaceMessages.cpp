#include "messages/TelephoneInterfaceMessages.h"

#include "messages/MessageClassTable.h"

namespace Kelto::Message {

KELTO_DEFINE_MESSAGE_CLASS_ROWS(TelephoneInterface)

} // namespace Kelto::Message
