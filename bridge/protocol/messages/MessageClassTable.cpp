/*
 * Joins the class rows of all message groups, in group-list order, into one table that the first
 * call builds and every caller then shares by reference.
 */
#include "messages/MessageClassTable.h"

namespace Kelto::Message {

const std::vector<MessageClassRow>& AllMessageClasses()
{
    // A local static is initialised once, even when first calls run concurrently.
    static const std::vector<MessageClassRow> table = [] {
        const MessageClassList groups[] = {
#define KELTO_MESSAGE_GROUP_LIST(Group) Group##MessageClasses(),
            KELTO_MESSAGE_GROUPS_1(KELTO_MESSAGE_GROUP_LIST) KELTO_MESSAGE_GROUPS_2(KELTO_MESSAGE_GROUP_LIST)
#undef KELTO_MESSAGE_GROUP_LIST
        };
        std::vector<MessageClassRow> rows;
        for (const MessageClassList& group : groups) {
            rows.insert(rows.end(), group.begin(), group.end());
        }
        return rows;
    }();
    return table;
}

} // namespace Kelto::Message
