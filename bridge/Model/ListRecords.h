#pragma once

#include "Model/Cells.h"
#include "Utility/PreviewChangeItem.h"
#include "model/records/ListModels.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace OrvelBridge {
namespace Model {

// How each list record is flattened to cells and built back, and what its
// entity is called in previews and logs. FromCells with full set leaves out
// what a complete record does not list (assignment group members that were
// removed).
struct PartyLineRecord {
    using Record = Kelto::Model::PartyLineModel;
    static constexpr auto CHANGE_TYPE = PreviewChangeItem::ChangeType::PartyLine;
    static constexpr int WAIT_SECONDS = 30;
    static constexpr const char* NAME = "Party Line";
    static Cells ToCells(const Record& record);
    static Record FromCells(uint16_t index, const Cells& cells, bool full);
    static std::string CellName(const CellKey& key);
    static std::string ValueText(const CellKey& key, int64_t value);
    static std::set<uint8_t> ReplacedOnReceive() { return {}; }
};

struct IFBRecord {
    using Record = Kelto::Model::IFBModel;
    static constexpr auto CHANGE_TYPE = PreviewChangeItem::ChangeType::IFB;
    static constexpr int WAIT_SECONDS = 30;
    static constexpr const char* NAME = "IFB";
    enum Group : uint8_t { InputPort, OutputPort, ListenSource, DIMLevel, RemoteTally };
    static Cells ToCells(const Record& record);
    static Record FromCells(uint16_t index, const Cells& cells, bool full);
    static std::string CellName(const CellKey& key);
    static std::string ValueText(const CellKey& key, int64_t value);
    static std::set<uint8_t> ReplacedOnReceive() { return {}; }
};

struct SpecialListRecord {
    using Record = Kelto::Model::SpecialListModel;
    static constexpr auto CHANGE_TYPE = PreviewChangeItem::ChangeType::SpecialList;
    static constexpr int WAIT_SECONDS = 30;
    static constexpr const char* NAME = "Special List";
    static Cells ToCells(const Record& record);
    static Record FromCells(uint16_t index, const Cells& cells, bool full);
    static std::string CellName(const CellKey& key);
    static std::string ValueText(const CellKey& key, int64_t value);
    static std::set<uint8_t> ReplacedOnReceive() { return {}; }
};

struct IFBSpecialListRecord {
    using Record = Kelto::Model::IFBSpecialListModel;
    static constexpr auto CHANGE_TYPE = PreviewChangeItem::ChangeType::IFBSpecialList;
    static constexpr int WAIT_SECONDS = 30;
    static constexpr const char* NAME = "IFB Special List";
    static Cells ToCells(const Record& record);
    static Record FromCells(uint16_t index, const Cells& cells, bool full);
    static std::string CellName(const CellKey& key);
    static std::string ValueText(const CellKey& key, int64_t value);
    static std::set<uint8_t> ReplacedOnReceive() { return {}; }
};

struct AssignmentGroupRecord {
    using Record = Kelto::Model::AssignmentGroupModel;
    static constexpr auto CHANGE_TYPE = PreviewChangeItem::ChangeType::AssignmentGroup;
    static constexpr int WAIT_SECONDS = 60;
    static constexpr const char* NAME = "Assignment Group";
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
