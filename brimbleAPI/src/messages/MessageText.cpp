#include "MessageText.h"

#include "FieldIO.h"
#include "Messages.h"

#include <map>
#include <string>
#include <type_traits>
#include <vector>
#include <typeinfo>

namespace BrimbleMessages {

namespace {

// A map of names to texts, written as an object in name order ("adapters").
struct NameMapText {
    const std::map<std::string, std::string>& map;
    void AppendJson(std::string& out) const
    {
        if (map.empty()) {
            out += "null";
            return;
        }
        out.push_back('{');
        bool first = true;
        for (const auto& [name, text] : map) {
            if (!first)
                out.push_back(',');
            first = false;
            BrimbleUtilities::AppendQuotedJson(name, out);
            out.push_back(':');
            BrimbleUtilities::AppendQuotedJson(text, out);
        }
        out.push_back('}');
    }
};

// The change lines of a preview: {"change":[{"message":...},...]}, null when none.
struct ChangeLinesText {
    const std::vector<std::string>& lines;
    void AppendJson(std::string& out) const
    {
        if (lines.empty()) {
            out += "null";
            return;
        }
        out += "{\"change\":[";
        bool first = true;
        for (const std::string& line : lines) {
            out += first ? "{\"message\":" : ",{\"message\":";
            first = false;
            BrimbleUtilities::AppendQuotedJson(line, out);
            out.push_back('}');
        }
        out += "]}";
    }
};

// Keys that a class's Serialize writes beside its field list, as text members.
struct NoExtraKeys {
    void Visit(FieldIO::TextFields&) const {}
};
template <class M>
NoExtraKeys ExtraKeys(const M&)
{
    return {};
}
struct AdapterKeys {
    NameMapText adapters;
    void Visit(FieldIO::TextFields& fields) const { fields("adapters", adapters); }
};
AdapterKeys ExtraKeys(const NetworkAdaptersResponse& message)
{
    return {{message.GetAdapters()}};
}
struct ChangeKeys {
    ChangeLinesText changes;
    void Visit(FieldIO::TextFields& fields) const { fields("changes", changes); }
};
ChangeKeys ExtraKeys(const PreviewChangesResponse& message)
{
    return {{message.GetChanges()}};
}

// A class whose field list follows its base's own (its Serialize writes the
// base's document first).
template <class M>
struct FieldBase {
    using type = void;
};
template <>
struct FieldBase<IFBChangeResponse> {
    using type = IFBChangeResponse::ChangeResultMessage;
};

// Written straight from the envelope, the mix-ins' keys, the field list and
// the extra keys: every class with a field list, and the preview.
template <class M>
constexpr bool kWrittenAsText = FieldAccess::HasFields<M>() || std::is_same_v<M, PreviewChangesResponse>;

template <class M>
std::string Text(const M& message)
{
    if constexpr (kWrittenAsText<M>) {
        std::string out;
        out.reserve(256);
        const int type = static_cast<int>(message.GetMessageType());
        int requestId = 0;
        if constexpr (std::is_base_of_v<Interface::IHasRequestID, M>)
            requestId = message.GetRequestId();
        const auto extra = ExtraKeys(message);
        const auto visitAll = [&type, &requestId, &extra](const M& self, FieldIO::TextFields& fields) {
            fields("messageType", type);
            if constexpr (std::is_base_of_v<Interface::IHasRequestID, M>)
                fields("requestId", requestId);
            if constexpr (std::is_base_of_v<Interface::IHasChangeStatistics, M>)
                fields("changeStatistics", self.GetChangeStatistics());
            using Base = typename FieldBase<M>::type;
            if constexpr (!std::is_void_v<Base>)
                FieldAccess::Visit(static_cast<const Base&>(self), fields);
            if constexpr (FieldAccess::HasFields<M>())
                FieldAccess::Visit(self, fields);
            extra.Visit(fields);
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
