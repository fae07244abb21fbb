#pragma once

// Every message class that is built from a received frame, one row each.
//
// Each group header lists its classes as KELTO_MESSAGE_CLASSES_<Group>(X),
// one X(message type enumerator, class) per class, and the group's .cpp
// expands the list into its rows with KELTO_DEFINE_MESSAGE_CLASS_ROWS. Only
// that unit then builds the group's classes for the factory: a unit that
// constructs every class costs the compiler each class's whole vtable again.

#include "core/KeltoMessage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Kelto::Message {

struct MessageClassRow {
    const char* name;
    KeltoProtocol::MessageType type;
    // A message to send, its parameters unset.
    std::unique_ptr<KeltoMessage> (*createRequest)();
    // A received datagram, copied and not parsed yet.
    std::unique_ptr<KeltoMessage> (*createReceived)(const uint8_t* bytes, size_t length);
};

struct MessageClassList {
    const MessageClassRow* rows;
    size_t count;
    const MessageClassRow* begin() const { return rows; }
    const MessageClassRow* end() const { return rows + count; }
};

// The groups of messages/Messages.h, then those of messages/Messages2.h.
#define KELTO_MESSAGE_GROUPS_1(X)                                                                                   \
    X(TelephoneInterface)                                                                                          \
    X(ResourceConfig)                                                                                              \
    X(SingleByte)                                                                                                  \
    X(Connection)                                                                                                  \
    X(SystemCommand)                                                                                               \
    X(DeviceInfo)                                                                                                  \
    X(Frame)                                                                                                       \
    X(KeyAssignment)                                                                                               \
    X(KeyLabel)                                                                                                    \
    X(SetupPage)                                                                                                   \
    X(KeyFlag)                                                                                                     \
    X(Keypanel)
#define KELTO_MESSAGE_GROUPS_2(X)                                                                                   \
    X(AccessoryPanel)                                                                                              \
    X(PartyLine)                                                                                                   \
    X(SpecialList)                                                                                                 \
    X(AssignmentGroup)                                                                                             \
    X(IFB)                                                                                                         \
    X(PortAllocation)                                                                                              \
    X(Skarn)                                                                                                       \
    X(AudioLevel)                                                                                                  \
    X(PortState)                                                                                                   \
    X(Alpha)                                                                                                       \
    X(Description)                                                                                                 \
    X(Color)                                                                                                       \
    X(FunctionRestriction)

#define KELTO_DECLARE_MESSAGE_CLASS_ROWS(Group) MessageClassList Group##MessageClasses();
KELTO_MESSAGE_GROUPS_1(KELTO_DECLARE_MESSAGE_CLASS_ROWS)
KELTO_MESSAGE_GROUPS_2(KELTO_DECLARE_MESSAGE_CLASS_ROWS)
#undef KELTO_DECLARE_MESSAGE_CLASS_ROWS

// Every group's rows, in the order of the group lists.
const std::vector<MessageClassRow>& AllMessageClasses();

template <class Class>
std::unique_ptr<KeltoMessage> CreateRequestMessage()
{
    return std::make_unique<Class>();
}

template <class Class>
std::unique_ptr<KeltoMessage> CreateReceivedMessage(const uint8_t* bytes, size_t length)
{
    return std::make_unique<Class>(bytes, length);
}

#define KELTO_MESSAGE_CLASS_ROW(Type, Class)                                                                        \
    {#Class, KeltoProtocol::Type, &CreateRequestMessage<Class>, &CreateReceivedMessage<Class>},

// In the group's .cpp, inside namespace Kelto::Message, after its header.
#define KELTO_DEFINE_MESSAGE_CLASS_ROWS(Group)                                                                      \
    MessageClassList Group##MessageClasses()                                                                       \
    {                                                                                                              \
        static constexpr MessageClassRow rows[] = {KELTO_MESSAGE_CLASSES_##Group(KELTO_MESSAGE_CLASS_ROW)};        \
        return {rows, sizeof(rows) / sizeof(rows[0])};                                                             \
    }

} // namespace Kelto::Message
