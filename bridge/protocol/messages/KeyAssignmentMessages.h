#pragma once

// Reading, writing and searching the key assignments of keypanel pages.

#include "messages/KeyAssignmentRecords.h"
#include "messages/MessageBase.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace Kelto::Message {

// The older read of all four pages of a port; never sent, not built by the factory.
class KeyAssignmentRequest : public MessageBase<KeyAssignmentRequest, MT::KEY_ASSN_RQST, IUsesPortNumber> {
public:
    using MessageBase::MessageBase;
    KeyAssignmentRequest() = default;

    const std::vector<KeyAssignmentPage>& GetPages() const { return pages_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::vector<KeyAssignmentPage> pages_;
};

class KeyAssignmentRequestExtended : public MessageBase<KeyAssignmentRequestExtended, MT::KEY_ASSN_RQST_EX,
                                                        IUsesPortNumber, IUsesPageIndex, IUsesKeyRange> {
public:
    using MessageBase::MessageBase;
    KeyAssignmentRequestExtended() = default;

    uint8_t GetTalkLevelCount() const { return talkLevelCount_; }
    uint8_t GetListenLevelCount() const { return listenLevelCount_; }
    const std::vector<KeyAssignment>& GetKeyAssignments() const { return keys_; }

    std::string ToString() const override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    uint8_t talkLevelCount_ = 0;
    uint8_t listenLevelCount_ = 0;
    std::vector<KeyAssignment> keys_;
};

class KeyAssignmentSetExtended
    : public MessageBase<KeyAssignmentSetExtended, MT::KEY_ASSN_SET_EX, IUsesPortNumber, IUsesPageIndex,
                         IUsesKeyCount, IUsesTalkLevelCount, IUsesListenLevelCount> {
public:
    using Key = std::tuple<uint8_t, IntercomDefinitions::KeypanelLayerDirection, uint8_t>;

    using MessageBase::MessageBase;
    KeyAssignmentSetExtended() = default;

    // Inserts the level under (key, its direction, its level), or replaces
    // the function of the entry already there.
    void AddKeyAssignment(uint8_t key, const KeyLevelAssignment& level);
    const std::map<Key, KeyLevelAssignment>& GetKeyAssignments() const { return levels_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;

private:
    void WriteLevels(uint8_t*& cursor, IntercomDefinitions::KeypanelLayerDirection direction, uint8_t levels,
                     uint8_t keys, bool records) const;

    std::map<Key, KeyLevelAssignment> levels_;
};

// Which ports have a key assigned to a function.
class FindByKeyAssignment
    : public MessageBase<FindByKeyAssignment, MT::FIND_BY_KA, IUsesPortCount, IUsesFunctionAddress> {
public:
    using MessageBase::MessageBase;
    FindByKeyAssignment() = default;

    const std::vector<uint16_t>& GetPortListResult() const { return ports_; }

    // Also carries the port count, which the answer needs to read its bit field.
    void Synchronize(const KeltoMessage& request) override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::vector<uint16_t> ports_;
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
// KeyAssignmentRequest is not among them: a received frame of its type builds
// no object.
#define KELTO_MESSAGE_CLASSES_KeyAssignment(X)                                                                      \
    X(KEY_ASSN_RQST_EX, KeyAssignmentRequestExtended)                                                               \
    X(KEY_ASSN_SET_EX, KeyAssignmentSetExtended)                                                                    \
    X(FIND_BY_KA, FindByKeyAssignment)
