/*
 * Checks how live keypanel values and a connection's own edits combine, field by field. A table
 * drives each case through one sequence: a live change is received, the edits it replaced are
 * dropped, and the remaining edits are laid over the live record. A second test pins down which
 * received fields count as changed.
 */
#include "ModelTestSupport.h"

#include "Model/RecordFields.h"
#include "model/records/KeypanelModels.h"

#include <gtest/gtest.h>

using namespace OrvelBridge::Model;
using Kelto::Model::KeypanelModel;
using Kelto::KeypanelDefinitions::KeypanelType;

namespace {

// A negative argument leaves its field unset, which stands for "not known", "not edited" or "not
// reported" depending on the record's role.
KeypanelModel Record(int setupPage, int configured)
{
    KeypanelModel record;
    ModelTestSupport::SetUnlessNegative<uint8_t>(record.setupPageIndex, setupPage);
    ModelTestSupport::SetUnlessNegative<KeypanelType>(record.configuredType, configured);
    return record;
}

} // namespace

// Live values, own edits: what the derived entity shows, what is pending,
// and what a live change drops.
TEST(RecordFields, OverlayPendingAndDrop)
{
    struct Case {
        const char* name;
        KeypanelModel live, own, liveChange;
        int shownPage, shownType, pendingCount, dropped;
    };
    const Case cases[] = {
        {"no edits read through", Record(2, 5), Record(-1, -1), Record(-1, -1), 2, 5, 0, 0},
        {"edit hides the live value", Record(2, 5), Record(3, -1), Record(-1, -1), 3, 5, 1, 0},
        {"edit equal to live is no change", Record(2, 5), Record(2, -1), Record(-1, -1), 2, 5, 0, 0},
        {"live change drops that field only", Record(2, 5), Record(3, 7), Record(4, -1), 4, 7, 1, 1},
        {"live change of another field keeps the edit", Record(2, 5), Record(3, -1), Record(-1, 9), 3, 9, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeypanelModel live = c.live;
        KeypanelModel own = c.own;
        // Must run before Drop, which needs the changed fields. With live 2/5, edits 3/7 and a
        // change of page to 4, the page edit goes and the view is 4/7.
        const KeypanelModel changed = RecordFields::Receive(live, c.liveChange);
        const int dropped = RecordFields::Drop(own, changed);
        const KeypanelModel view = RecordFields::Overlay(live, own);
        EXPECT_EQ(view.setupPageIndex.GetValue(), c.shownPage);
        EXPECT_EQ(static_cast<int>(view.configuredType.GetValue()), c.shownType);
        // Counted against the updated live record, so an edit of 2 over live 2 counts as 0
        // although nothing was dropped.
        EXPECT_EQ(RecordFields::Count(RecordFields::PendingEdits(own, live)), c.pendingCount);
        EXPECT_EQ(dropped, c.dropped);
    }
}

TEST(RecordFields, ReceiveReportsOnlyChangedOrFirstValues)
{
    // The type starts unset, so one call covers both a repeat and a first arrival.
    KeypanelModel live = Record(2, -1);
    const KeypanelModel changed = RecordFields::Receive(live, Record(2, 6));
    EXPECT_FALSE(changed.setupPageIndex.IsSet()); // same value again
    EXPECT_TRUE(changed.configuredType.IsSet());  // first arrival
    EXPECT_EQ(RecordFields::Count(changed), 1);
}
