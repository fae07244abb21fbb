#include "MessageText.h"

#include "FieldIO.h"
#include "Messages.h"

#include <type_traits>
#include <typeinfo>

namespace BrimbleMessages {

namespace {

// Classes whose Serialize adds keys by hand after their field list.
template <class M>
struct WritesMoreThanFields : std::false_type {};
template <>
struct WritesMoreThanFields<NetworkAdaptersResponse> : std::true_type {};

// The envelope and the field list make the whole message; the mix-ins write
// keys of their own, so their classes go through Serialize.
template <class M>
constexpr bool kWrittenFromFields = FieldAccess::HasFields<M>()
    && !std::is_base_of_v<Interface::IHasChangeStatistics, M>
    && !std::is_base_of_v<Interface::AutoSerializableZorvanMessage, M> && !WritesMoreThanFields<M>::value;

template <class M>
std::string Text(const M& message)
{
    if constexpr (kWrittenFromFields<M>) {
        std::string out;
        out.reserve(256);
        const int type = static_cast<int>(message.GetMessageType());
        const auto visitAll = [&type](const M& self, FieldIO::TextFields& fields) {
            fields("messageType", type);
            FieldAccess::Visit(self, fields);
        };
        if (FieldIO::AppendObject(message, out, visitAll))
            return out;
    }
    return BrimbleUtilities::ToCompactJson(*message.Serialize());
}

} // namespace

std::string ToCompactJson(const ZorvanMessage& message)
{
    // Only the exact class of the type's row: a message whose type was changed,
    // or a class derived from the row's, goes through Serialize.
    switch (message.GetMessageType()) {
#define ORVEL_API_MESSAGE(value, name, cls)                \
    case BrimbleAPI::name:                                 \
        if (typeid(message) == typeid(cls))                \
            return Text(static_cast<const cls&>(message)); \
        break;
#include "MessageTypes.def"
#undef ORVEL_API_MESSAGE
    case BrimbleAPI::MaxSize:
        break;
    }
    return BrimbleUtilities::ToCompactJson(*message.Serialize());
}

} // namespace BrimbleMessages
