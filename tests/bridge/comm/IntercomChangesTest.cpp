/*
 * Checks how Intercom queues changes, turns them into messages and later hands out the reads that
 * follow an apply. A change goes in through AddPendingChange, is built by BuildChangeMessages and
 * stays pending until GetPostApplyUpdateMessages empties the queue. The test changes produce
 * numbered messages, so a whole list can be compared as one line of text. Separate tests cover the
 * data a change is given before it is built, and immediate changes that bypass the queue.
 */
#include "comm/Intercom.h"

#include "messages/Messages.h"
#include "messages/ResizeRecords.h"
#include "model/records/FrameModels.h"

#include <gtest/gtest.h>

#include <string>

using OrvelComm::Change;
using OrvelComm::Intercom;
using OrvelComm::MessageList;

namespace {

// Messages told apart by their message number; the closing request by type.
std::unique_ptr<Kelto::KeltoMessage> Tagged(unsigned short number)
{
    // Every tagged message has the same type and request, so the number is the only thing that
    // tells two of them apart.
    auto message = std::make_unique<Kelto::Message::SingleByteRequest>(Kelto::Message::SingleByteRequest::IDRequest);
    message->SetMessageNumber(number);
    return message;
}

// Gives the messages in list order, separated by blanks, so both order and count are checked by
// one comparison. An empty list gives an empty text.
std::string MessageNumbers(const MessageList& messages)
{
    std::string text;
    for (const auto& message : messages) {
        if (!text.empty()) {
            text += " ";
        }
        switch (message->GetMessageType()) {
        case Kelto::Message::ActivateAll::kMessageType:
            text += "ActivateAll";
            break;
        case Kelto::Message::ReplicateApply::kMessageType:
            text += "ReplicateApply";
            break;
        default:
            text += std::to_string(message->GetMessageNumber());
        }
    }
    return text;
}

// A change whose messages are fixed by the test: sets become the messages to send, reads the ones
// wanted after the apply. The optional counter belongs to the test and must outlive any build of
// this change.
struct TestChange : Change {
    TestChange(std::vector<unsigned short> sets, std::vector<unsigned short> reads, bool activate = true,
               bool replicate = false, int* builds = nullptr)
        : sets(std::move(sets)), reads(std::move(reads)), activate(activate), replicate(replicate), builds(builds)
    {
    }
    // Appends to the inherited lists without clearing them, so a second call on the same change
    // would double its messages.
    void BuildMessages() override
    {
        if (builds != nullptr) {
            ++*builds;
        }
        for (auto number : sets) {
            _messages.push_back(Tagged(number));
        }
        for (auto number : reads) {
            _postApplyUpdateMessages.push_back(Tagged(number));
        }
    }
    bool RequiresActivate() const override { return activate; }
    bool RequiresReplicate() const override { return replicate; }

    std::vector<unsigned short> sets, reads;
    bool activate, replicate;
    int* builds;
};

struct CapabilityChange : TestChange, OrvelComm::INeedsCapabilities {
    CapabilityChange() : TestChange({}, {}) {}
};

// Asks for both resize parameters and frame models, to show which of the two is delivered when a
// change wants both.
struct StructureChange : TestChange, OrvelComm::INeedsResizeParameters, OrvelComm::INeedsFrameModels {
    StructureChange() : TestChange({}, {}) {}
    void SetResizeParameters(const Kelto::Message::ResizeParameters&) override { resized = true; }
    void SetFrameModels(const std::vector<Kelto::Model::FrameModel>&) override { framed = true; }
    bool resized = false, framed = false;
};

struct AllocationChange : TestChange, OrvelComm::INeedsFrameModels {
    AllocationChange() : TestChange({}, {}) {}
    void SetFrameModels(const std::vector<Kelto::Model::FrameModel>& records) override { frames = records.size(); }
    // Starts at a value the test does not expect, so a result of 0 proves that the setter was
    // called with an empty list.
    std::size_t frames = 99;
};

} // namespace

// Sets and reads run in opposite directions. Change A sets 1 and change B sets 2 and 3, giving "1
// 2 3". The reads 11 and 12, 13 come back as "12 13 11": newest change first, with the order
// inside each change kept.
TEST(IntercomChanges, OldestChangeFirstSoTheNewestEditWinsAndOneClosingRequest)
{
    struct Row {
        const char* what;
        bool aActivates, bActivates, bReplicates;
        std::string built;
        bool pendingAfter;
    };
    // One change that needs activation is enough for the closing request, as in the first row,
    // where only A asks. In the second row A asks for activation and B for replication, and only
    // ReplicateApply is sent.
    for (const auto& row : std::vector<Row>{
             {"activation", true, false, false, "1 2 3 ActivateAll", true},
             {"replication wins", true, false, true, "1 2 3 ReplicateApply", true},
             {"neither: no closing request, changes kept", false, false, false, "1 2 3", true},
         }) {
        SCOPED_TRACE(row.what);
        Intercom intercom(0x0A000001, 27410);
        EXPECT_FALSE(intercom.HasPendingChanges());
        // With nothing queued there is no closing request either.
        EXPECT_TRUE(intercom.BuildChangeMessages().empty());
        intercom.AddPendingChange(std::make_unique<TestChange>(std::vector<unsigned short>{1},
                                                               std::vector<unsigned short>{11}, row.aActivates));
        intercom.AddPendingChange(std::make_unique<TestChange>(std::vector<unsigned short>{2, 3},
                                                               std::vector<unsigned short>{12, 13}, row.bActivates,
                                                               row.bReplicates));
        EXPECT_EQ(intercom.DoesPendingChangeRequireReplicate(), row.bReplicates);
        const auto built = intercom.BuildChangeMessages();
        EXPECT_EQ(MessageNumbers(built), row.built);
        if (row.built.find("ActivateAll") != std::string::npos) {
            auto* activate = dynamic_cast<Kelto::Message::ActivateAll*>(built.back().get());
            ASSERT_NE(activate, nullptr);
        }
        EXPECT_EQ(intercom.HasPendingChanges(), row.pendingAfter);
        EXPECT_EQ(MessageNumbers(intercom.GetPostApplyUpdateMessages()), "12 13 11");
        // Fetching the reads is what ends the pending state; building alone left it set. A second
        // fetch therefore finds nothing.
        EXPECT_FALSE(intercom.HasPendingChanges());
        EXPECT_TRUE(intercom.GetPostApplyUpdateMessages().empty());
    }
}

TEST(IntercomChanges, AChangeIsNeverBuiltTwice)
{
    Intercom intercom(0, 0);
    int builds = 0;
    intercom.AddPendingChange(std::make_unique<TestChange>(std::vector<unsigned short>{1},
                                                           std::vector<unsigned short>{11}, true, false, &builds));
    EXPECT_EQ(MessageNumbers(intercom.BuildChangeMessages()), "1 ActivateAll");
    // An apply that never completed, then a second apply with a new change.
    intercom.AddPendingChange(std::make_unique<TestChange>(std::vector<unsigned short>{2},
                                                           std::vector<unsigned short>{12}));
    // The first change is still in the queue, but its set message 1 is not sent again.
    EXPECT_EQ(MessageNumbers(intercom.BuildChangeMessages()), "2 ActivateAll");
    EXPECT_EQ(builds, 1);
    // The reads of both changes are due, including those of the change whose apply did not
    // complete.
    EXPECT_EQ(MessageNumbers(intercom.GetPostApplyUpdateMessages()), "12 11");
}

TEST(IntercomChanges, PrerequisitesByKindOfChange)
{
    Intercom intercom(0, 0);
    CapabilityChange capabilities;
    intercom.PopulateChangePrerequisites(capabilities);
    // Compares addresses: the change must see the intercom's own capabilities object, not a copy.
    EXPECT_EQ(capabilities.GetCapabilities(), &intercom.GetConfig().GetCapabilities());

    StructureChange structure;
    intercom.PopulateChangePrerequisites(structure);
    EXPECT_TRUE(structure.resized);
    // Resize parameters take precedence, so a change that wants both gets no frame models.
    EXPECT_FALSE(structure.framed);

    AllocationChange allocation;
    intercom.PopulateChangePrerequisites(allocation);
    // A new intercom knows no frames, yet the setter is still called.
    EXPECT_EQ(allocation.frames, 0u);
}

// The messages are appended to the caller's list behind what is already there, so 1 stays in front
// of 5 and 6. No closing request is added, although this change reports that it requires
// activation.
TEST(IntercomChanges, ImmediateChangesAreBuiltAtOnce)
{
    struct Immediate : TestChange {
        Immediate() : TestChange({5, 6}, {}) {}
        bool IsImmediate() const override { return true; }
    };
    Intercom intercom(0, 0);
    MessageList messages;
    messages.push_back(Tagged(1));
    Immediate immediate;
    EXPECT_TRUE(intercom.BuildImmediateChangeMessages(immediate, messages));
    EXPECT_EQ(MessageNumbers(messages), "1 5 6");
    TestChange later({7}, {});
    // A change that is not immediate is refused and leaves the caller's list as it was, still with
    // three entries.
    EXPECT_FALSE(intercom.BuildImmediateChangeMessages(later, messages));
    EXPECT_EQ(messages.size(), 3u);
}
