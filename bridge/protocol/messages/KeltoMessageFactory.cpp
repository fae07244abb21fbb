#include "messages/KeltoMessageFactory.h"

#include "messages/Messages.h"
#include "messages/Messages2.h"

#include <limits>

namespace Kelto {

std::unique_ptr<KeltoMessage> KeltoMessageFactory::Create(const unsigned char* bytes, size_t length)
{
    if (bytes == nullptr || length == 0 || length > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return nullptr;
    }
    const KeltoProtocol::MessageType type = KeltoMessage::GetMessageType(bytes, static_cast<int>(length));
    switch (type) {
#define KELTO_MESSAGE_CLASS(Type, Class) \
    case KeltoProtocol::Type:            \
        return std::make_unique<Message::Class>(bytes, length);
#include "messages/MessageClasses.def"
#include "messages/MessageClasses2.def"
#undef KELTO_MESSAGE_CLASS
    default:
        return nullptr;
    }
}

std::unique_ptr<KeltoMessage> KeltoMessageFactory::Create(const char* bytes, size_t length)
{
    return Create(reinterpret_cast<const unsigned char*>(bytes), length);
}

} // namespace Kelto
