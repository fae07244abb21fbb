#include "messages/KeltoMessageFactory.h"

#include "messages/MessageClassTable.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Kelto {

namespace {

using Message::MessageClassRow;

// The rows ordered by type, for a binary search per datagram.
const std::vector<const MessageClassRow*>& RowsByType()
{
    static const std::vector<const MessageClassRow*> byType = [] {
        std::vector<const MessageClassRow*> rows;
        for (const MessageClassRow& row : Message::AllMessageClasses()) {
            rows.push_back(&row);
        }
        std::stable_sort(rows.begin(), rows.end(),
                         [](const MessageClassRow* a, const MessageClassRow* b) { return a->type < b->type; });
        return rows;
    }();
    return byType;
}

} // namespace

std::unique_ptr<KeltoMessage> KeltoMessageFactory::Create(const unsigned char* bytes, size_t length)
{
    if (bytes == nullptr || length == 0 || length > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return nullptr;
    }
    const KeltoProtocol::MessageType type = KeltoMessage::GetMessageType(bytes, static_cast<int>(length));
    const auto& rows = RowsByType();
    const auto found = std::lower_bound(rows.begin(), rows.end(), type,
                                        [](const MessageClassRow* row, KeltoProtocol::MessageType t) { return row->type < t; });
    if (found == rows.end() || (*found)->type != type) {
        return nullptr;
    }
    return (*found)->createReceived(bytes, length);
}

std::unique_ptr<KeltoMessage> KeltoMessageFactory::Create(const char* bytes, size_t length)
{
    return Create(reinterpret_cast<const unsigned char*>(bytes), length);
}

} // namespace Kelto
