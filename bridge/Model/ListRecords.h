#pragma once

#include "Model/Cells.h"
#include "Model/IntercomConfigurationEvents.h"
#include "Utility/PreviewChangeItem.h"
#include "model/records/ListModels.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace OrvelBridge {
namespace Model {

// How each list record is flattened to cells and built back, and what its
// entity is called in previews and logs. FromCells with full set leaves out
// what a complete record does not list (assignment group members that were
// removed). EVENT is the changed event the entry raises.
//
// What a record kind leaves as it is unless it says otherwise: no group is
// replaced whole on receive, and edits are taken and sent as they are.
struct ListRecordDefaults {
    // The value a cell shows, none when it is not known.
    using Shown = std::function<std::optional<int64_t>(const CellKey&)>;

    static std::set<uint8_t> ReplacedOnReceive() { return {}; }
    // What a cell that an entry read from its source lacks stands for; none
    // when such a cell is not known.
    static std::optional<int64_t> AbsentValue(const CellKey&) { return std::nullopt; }
    // Adds to an edit's (or the pending) cells what they imply of the
    // entry's other cells, from the shown ones; false when something needed
    // is not known.
    static bool Complete(Cells&, const Shown&) { return true; }
    // Of the cells an edit changed, those that only follow from what the
    // user gave (the completion above): held and sent, but no edit of their
    // own in counts and previews.
    static std::set<CellKey> Implied(const Cells&, const Cells&) { return {}; }
    // What the answer to an edit carries, from its changed cells and the
    // values now shown.
    static Cells Answered(const Cells& changed, const Shown&) { return changed; }
};

// A port's part in a party line reaches a matrix as one code of talk and
// listen, and a member is a port that talks or listens. So an edit of one
// flag carries all three, the others from the shown values: a removed member
// neither talks nor listens, and a port made a member without either flag
// listens (as the client's own add does). The user made one edit all the
// same: a port's flags that the completion changed count only when the user
// named them, and a port that joins or leaves is one edit, answered with all
// its flags so that the client shows it as it now is.
struct PartyLineRecord : ListRecordDefaults {
    using Record = Kelto::Model::PartyLineModel;
    static constexpr auto CHANGE_TYPE = PreviewChangeItem::ChangeType::PartyLine;
    static constexpr int WAIT_SECONDS = 30;
    static constexpr const char* NAME = "Party Line";
    static constexpr auto EVENT = &IntercomConfigurationEvents::partyLineChanged;
    static Cells ToCells(const Record& record);
    static Record FromCells(uint16_t index, const Cells& cells, bool full);
    static std::string CellName(const CellKey& key);
    static std::string ValueText(const CellKey& key, int64_t value);
    // A read party line lists no port that is no member.
    static std::optional<int64_t> AbsentValue(const CellKey& key);
    static bool Complete(Cells& cells, const Shown& shown);
    static std::set<CellKey> Implied(const Cells& given, const Cells& changed);
    static Cells Answered(const Cells& changed, const Shown& shown);
};

// An IFB's input and output ports reach a matrix in one entry, so an edit of
// one carries the other's shown value.
struct IFBRecord : ListRecordDefaults {
    using Record = Kelto::Model::IFBModel;
    static constexpr auto CHANGE_TYPE = PreviewChangeItem::ChangeType::IFB;
    static constexpr int WAIT_SECONDS = 30;
    static constexpr const char* NAME = "IFB";
    static constexpr auto EVENT = &IntercomConfigurationEvents::ifbChanged;
    enum Group : uint8_t { InputPort, OutputPort, ListenSource, DIMLevel, RemoteTally };
    static Cells ToCells(const Record& record);
    static Record FromCells(uint16_t index, const Cells& cells, bool full);
    static std::string CellName(const CellKey& key);
    static std::string ValueText(const CellKey& key, int64_t value);
    static bool Complete(Cells& cells, const Shown& shown);
};

struct SpecialListRecord : ListRecordDefaults {
    using Record = Kelto::Model::SpecialListModel;
    static constexpr auto CHANGE_TYPE = PreviewChangeItem::ChangeType::SpecialList;
    static constexpr int WAIT_SECONDS = 30;
    static constexpr const char* NAME = "Special List";
    static std::optional<int64_t> AbsentValue(const CellKey& key);
    static constexpr auto EVENT = &IntercomConfigurationEvents::specialListChanged;
    static Cells ToCells(const Record& record);
    static Record FromCells(uint16_t index, const Cells& cells, bool full);
    static std::string CellName(const CellKey& key);
    static std::string ValueText(const CellKey& key, int64_t value);
};

struct IFBSpecialListRecord : ListRecordDefaults {
    using Record = Kelto::Model::IFBSpecialListModel;
    static constexpr auto CHANGE_TYPE = PreviewChangeItem::ChangeType::IFBSpecialList;
    static constexpr int WAIT_SECONDS = 30;
    static constexpr const char* NAME = "IFB Special List";
    static std::optional<int64_t> AbsentValue(const CellKey& key);
    static constexpr auto EVENT = &IntercomConfigurationEvents::ifbSpecialListChanged;
    static Cells ToCells(const Record& record);
    static Record FromCells(uint16_t index, const Cells& cells, bool full);
    static std::string CellName(const CellKey& key);
    static std::string ValueText(const CellKey& key, int64_t value);
};

struct AssignmentGroupRecord : ListRecordDefaults {
    using Record = Kelto::Model::AssignmentGroupModel;
    static constexpr auto CHANGE_TYPE = PreviewChangeItem::ChangeType::AssignmentGroup;
    static constexpr int WAIT_SECONDS = 60;
    static constexpr const char* NAME = "Assignment Group";
    static constexpr auto EVENT = &IntercomConfigurationEvents::assignmentGroupChanged;
    enum Group : uint8_t { Members, MemberOnlyScroll };
    static Cells ToCells(const Record& record);
    static Record FromCells(uint16_t index, const Cells& cells, bool full);
    static std::string CellName(const CellKey& key);
    static std::string ValueText(const CellKey& key, int64_t value);
    // A received member list is the whole group.
    static std::set<uint8_t> ReplacedOnReceive() { return {Members}; }
};

} // namespace Model
} // namespace OrvelBridge
