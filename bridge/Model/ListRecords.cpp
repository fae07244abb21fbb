/*
 * Translates list records to and from cells keyed by group, item and field, so that ListEntry can
 * compare, overlay and store every list kind in the same way. ToCells writes cells for what a
 * record sets and FromCells sets what has a cell, so a partial change stays partial on the way
 * through. Before an edit is stored or sent, Complete adds the shown values it depends on; for
 * party lines, Implied then tells the user's edits from their consequences and Answered widens the
 * reply. CellName and ValueText give the texts of the preview lines. The functions keep no state
 * of their own and reach the entry's values through the shown callback.
 */
#include "Model/ListRecords.h"

#include <optional>
#include <sstream>

namespace OrvelBridge {
namespace Model {

using namespace Kelto::Model;

namespace {

template <typename T>
void Put(Cells& cells, uint8_t group, uint32_t item, uint8_t field, const Property<T>& property)
{
    // An unset property leaves no cell, which keeps "not named" apart from a value of 0 or false.
    if (property.IsSet()) {
        cells[{group, item, field}] = static_cast<int64_t>(property.GetValue());
    }
}

template <typename T>
void Take(const Cells& cells, uint8_t group, uint32_t item, uint8_t field, Property<T>& property)
{
    auto it = cells.find({group, item, field});
    // Without a cell the property stays as it was, so a record built from a few cells names just
    // those.
    if (it != cells.end()) {
        property = static_cast<T>(it->second);
    }
}

std::string Indexed(const char* name, uint32_t item)
{
    // Items count from 0 but are shown from 1: item 0 of "Port" reads "Port[1]".
    return std::string(name) + "[" + std::to_string(item + 1) + "]";
}

std::string BoolText(int64_t value) { return value != 0 ? "true" : "false"; }

// 0xFFFF stands for no index and is tested first, as it would otherwise read "65536"; index 4
// reads "5".
std::string IndexText(int64_t value) { return value == 0xFFFF ? "none" : std::to_string(value + 1); }

// Member addresses as one cell item: matrix, type, index.
uint32_t PackAddress(const FunctionAddressModel& a)
{
    // Matrix 1, type 2, index 3 pack to 0x01020003. The type has to fit its eight bits, or it
    // would run into the matrix bits and UnpackAddress would return another address.
    return (static_cast<uint32_t>(a.GetMatrixIndex()) << 24) | (static_cast<uint32_t>(a.GetFunctionType()) << 16) |
           a.GetFunctionIndex();
}

FunctionAddressModel UnpackAddress(uint32_t packed)
{
    return {static_cast<uint8_t>(packed >> 24), static_cast<IntercomDefinitions::FunctionType>((packed >> 16) & 0xFF),
            static_cast<uint16_t>(packed & 0xFFFF)};
}

std::string AddressText(const FunctionAddressModel& a)
{
    std::ostringstream os;
    // The cast prints the matrix as a number, where a uint8_t would be streamed as a character.
    // The matrix is shown as stored, the index from 1.
    os << static_cast<int>(a.GetMatrixIndex()) << '/' << a.GetFunctionType() << '/' << a.GetFunctionIndex() + 1;
    return os.str();
}

} // namespace

// ---- Party lines ----------------------------------------------------------

namespace {
enum PartyLineGroup : uint8_t { PortEntries, LocalTally, TrunkTally };
// A flag's position here is its field number in the cell key. ToCells, the pointer array in
// FromCells and PortEntryField use the same numbers, so a new order has to be made in all of them.
const char* const PORT_ENTRY_FIELDS[] = {"IsMember", "IsTalker", "IsListener", "IsTalkerActive", "IsListenerActive"};
} // namespace

Cells PartyLineRecord::ToCells(const Record& record)
{
    // Sized to its cells up front: a file's party lines hold a cell per
    // port and flag, and the live entry keeps this vector as it is.
    std::size_t count = 2;
    for (const auto& [port, entry] : record.GetPortEntries()) {
        (void)port;
        // Each IsSet adds 0 or 1, so a port with two flags set adds 2; the starting 2 leaves room
        // for the tallies.
        count += entry.IsMember().IsSet() + entry.IsTalker().IsSet() + entry.IsListener().IsSet() +
                 entry.IsTalkerActive().IsSet() + entry.IsListenerActive().IsSet();
    }
    Cells cells;
    cells.reserve(count);
    for (const auto& [port, entry] : record.GetPortEntries()) {
        Put(cells, PortEntries, port, 0, entry.IsMember());
        Put(cells, PortEntries, port, 1, entry.IsTalker());
        Put(cells, PortEntries, port, 2, entry.IsListener());
        Put(cells, PortEntries, port, 3, entry.IsTalkerActive());
        Put(cells, PortEntries, port, 4, entry.IsListenerActive());
    }
    Put(cells, LocalTally, 0, 0, record.GetLocalTally());
    Put(cells, TrunkTally, 0, 0, record.GetTrunkTally());
    return cells;
}

PartyLineRecord::Record PartyLineRecord::FromCells(uint16_t index, const Cells& cells, bool)
{
    Record record(index);
    for (const auto& [key, value] : cells) {
        if (key.group != PortEntries) {
            continue;
        }
        auto& entry = record.GetPortEntry(static_cast<uint16_t>(key.item));
        Property<bool>* fields[] = {&entry.IsMember(), &entry.IsTalker(), &entry.IsListener(),
                                    &entry.IsTalkerActive(), &entry.IsListenerActive()};
        // The bound guards the array index; a cell with a higher field number is passed over.
        if (key.field < 5) {
            *fields[key.field] = value != 0;
        }
    }
    Take(cells, LocalTally, 0, 0, record.GetLocalTally());
    Take(cells, TrunkTally, 0, 0, record.GetTrunkTally());
    return record;
}

std::string PartyLineRecord::CellName(const CellKey& key)
{
    switch (key.group) {
    case PortEntries:
        // Item 11 with field 1 reads "Port[12].IsTalker".
        return Indexed("Port", key.item) + "." + (key.field < 5 ? PORT_ENTRY_FIELDS[key.field] : "?");
    case LocalTally:
        return "LocalTally";
    default:
        return "TrunkTally";
    }
}

std::string PartyLineRecord::ValueText(const CellKey&, int64_t value) { return BoolText(value); }

namespace {

// The first three field numbers are the membership flags, so a test for field <= Listener leaves
// out the two active states.
enum PortEntryField : uint8_t { Member, Talker, Listener };

// An empty flag means not named or not known, which is different from false.
struct MembershipFlags {
    std::optional<bool> member;
    std::optional<bool> talker;
    std::optional<bool> listener;
};

// One port's three flags made whole from what is given and what is shown;
// false (the given flags kept) when talk or listen is neither.
bool MakeWhole(const MembershipFlags& given, const PartyLineRecord::Shown& shown, uint32_t port,
               MembershipFlags& whole)
{
    // An empty optional does not equal false, so this is taken only when the edit names member as
    // false. Leaving clears talk and listen too, even if the same edit sets one of them.
    if (given.member == false) {
        whole = {false, false, false};
        return true;
    }
    const auto flag = [&](uint8_t field) -> std::optional<bool> {
        const std::optional<int64_t> value = shown({PortEntries, port, field});
        return value ? std::optional<bool>(*value != 0) : std::nullopt;
    };
    // A flag the edit names wins over the shown one.
    std::optional<bool> talker = given.talker ? given.talker : flag(Talker);
    std::optional<bool> listener = given.listener ? given.listener : flag(Listener);
    if (!talker || !listener) {
        whole = given;
        return false;
    }
    // Joining without saying how, on a port that neither talks nor listens, turns listen on.
    // Otherwise the next step would work out member as false again: member 1 over shown 0, 0 gives
    // member 1, talker 0, listener 1.
    if (given.member == true && !given.talker && !given.listener && !*talker && !*listener) {
        listener = true;
    }
    // Membership follows from the other two flags. Clearing listener on a port that only listens
    // gives 0, 0, 0, so the port leaves; setting talker on a non-member makes it a member.
    whole = {*talker || *listener, talker, listener};
    return true;
}

} // namespace

std::optional<int64_t> PartyLineRecord::AbsentValue(const CellKey& key)
{
    // On an entry that has been read, a port without membership cells counts as not a member, so
    // clearing a flag there is no change. The active states and tallies have no such default and
    // stay unknown until received.
    return key.group == PortEntries && key.field <= Listener ? std::optional<int64_t>(0) : std::nullopt;
}

// Rewrites, port by port in key order, every port whose membership flags the
// cells name; false when some port's flags could not be made whole.
bool PartyLineRecord::Complete(Cells& cells, const Shown& shown)
{
    // Completing a port can add cells, which would upset the iterators if done in place, so the
    // result is built apart.
    Cells out;
    out.reserve(cells.size());
    bool whole = true;
    auto it = cells.begin();
    while (it != cells.end()) {
        if (it->first.group != PortEntries || it->first.field > Listener) {
            out.emplace(it->first, it->second);
            ++it;
            continue;
        }
        const uint32_t port = it->first.item;
        MembershipFlags given;
        std::optional<bool>* fields[] = {&given.member, &given.talker, &given.listener};
        // The cells are sorted, so one port's flags lie next to each other. This loop moves the
        // outer iterator past them.
        for (; it != cells.end() && it->first.group == PortEntries && it->first.item == port &&
               it->first.field <= Listener;
             ++it) {
            *fields[it->first.field] = it->second != 0;
        }
        MembershipFlags made;
        // MakeWhole stands first so that it runs for each port; with the operands swapped, one
        // failed port would keep all later ones from being completed.
        whole = MakeWhole(given, shown, port, made) && whole;
        const std::optional<bool>* results[] = {&made.member, &made.talker, &made.listener};
        for (uint8_t field = Member; field <= Listener; ++field) {
            // A port that could not be made whole keeps just the flags it was given, as the others
            // are empty here.
            if (*results[field]) {
                out.emplace(CellKey{PortEntries, port, field}, **results[field] ? 1 : 0);
            }
        }
    }
    cells = std::move(out);
    return whole;
}

namespace {

bool IsMembershipCell(const CellKey& key) { return key.group == PortEntries && key.field <= Listener; }

// The membership cells of one port in a sorted cell vector, from `it` on.
template <typename Visit>
Cells::const_iterator ForPort(Cells::const_iterator it, Cells::const_iterator end, Visit visit)
{
    // The port is read before the end is tested, so `it` must point at a membership cell on entry.
    const uint32_t port = it->first.item;
    for (; it != end && IsMembershipCell(it->first) && it->first.item == port; ++it) {
        visit(*it);
    }
    return it;
}

} // namespace

std::set<CellKey> PartyLineRecord::Implied(const Cells& given, const Cells& changed)
{
    // Setting talker on a non-member port changes member and talker. Only talker was named, so
    // member is implied: it is sent with the edit but gets no preview line.
    std::set<CellKey> implied;
    auto it = changed.begin();
    while (it != changed.end()) {
        if (!IsMembershipCell(it->first)) {
            ++it;
            continue;
        }
        // A changed cell is the user's when the edit named it with that value.
        std::vector<CellKey> own;
        std::vector<CellKey> others;
        bool joinsOrLeaves = false;
        it = ForPort(it, changed.end(), [&](const auto& cell) {
            auto named = given.find(cell.first);
            // The value is compared as well because Complete can overrule a named one: member 0
            // given with talker 1 stores talker 0, which the user did not ask for.
            const bool users = named != given.end() && named->second == cell.second;
            (users ? own : others).push_back(cell.first);
            joinsOrLeaves = joinsOrLeaves || (users && cell.first.field == Member);
        });
        // Joining or leaving is the one edit; the flags it comes with say how.
        if (joinsOrLeaves) {
            // For member 1 given with talker 1, talker moves to the implied flags and the join
            // remains as the single preview line.
            for (const CellKey& key : own) {
                if (key.field != Member) {
                    others.push_back(key);
                }
            }
        }
        // An edit that changed none of what it named (a live entry whose
        // flags disagree) still counts what it changed.
        if (!own.empty()) {
            // If live flags show member 0 but talker 1, setting talker to 1 changes member alone.
            // Nothing named has changed then, so member is not marked and keeps its preview line.
            implied.insert(others.begin(), others.end());
        }
    }
    return implied;
}

Cells PartyLineRecord::Answered(const Cells& changed, const Shown& shown)
{
    // Flags are added to a copy, since adding to the cells being walked would upset the loop.
    Cells answered = changed;
    for (const auto& [key, value] : changed) {
        (void)value;
        if (!IsMembershipCell(key) || key.field != Member) {
            continue;
        }
        for (uint8_t field : {Talker, Listener}) {
            const CellKey flag{PortEntries, key.item, field};
            // A change of member is answered with the port's talk and listen flags even where they
            // did not change, so the receiver learns how the port takes part. A flag that is not
            // known is left out.
            if (const std::optional<int64_t> now = shown(flag); now && answered.find(flag) == answered.end()) {
                answered.emplace(flag, *now);
            }
        }
    }
    return answered;
}

// ---- IFBs -----------------------------------------------------------------

Cells IFBRecord::ToCells(const Record& record)
{
    // Each IFB value is a single cell at item 0, field 0, so the group alone tells them apart.
    Cells cells;
    Put(cells, InputPort, 0, 0, record.GetInputPortIndex());
    Put(cells, OutputPort, 0, 0, record.GetOutputPortIndex());
    Put(cells, ListenSource, 0, 0, record.GetListenSourceIndex());
    Put(cells, DIMLevel, 0, 0, record.GetDIMLevel());
    Put(cells, RemoteTally, 0, 0, record.GetRemoteTally());
    return cells;
}

IFBRecord::Record IFBRecord::FromCells(uint16_t index, const Cells& cells, bool)
{
    Record record(index);
    Take(cells, InputPort, 0, 0, record.GetInputPortIndex());
    Take(cells, OutputPort, 0, 0, record.GetOutputPortIndex());
    Take(cells, ListenSource, 0, 0, record.GetListenSourceIndex());
    Take(cells, DIMLevel, 0, 0, record.GetDIMLevel());
    Take(cells, RemoteTally, 0, 0, record.GetRemoteTally());
    return record;
}

bool IFBRecord::Complete(Cells& cells, const Shown& shown)
{
    const CellKey input{InputPort, 0, 0};
    const CellKey output{OutputPort, 0, 0};
    const bool hasInput = cells.count(input) != 0;
    const bool hasOutput = cells.count(output) != 0;
    // Input and output port travel as a pair. An edit naming both or neither has nothing to add
    // and counts as whole.
    if (hasInput == hasOutput) {
        return true;
    }
    const CellKey& missing = hasInput ? output : input;
    const std::optional<int64_t> value = shown(missing);
    if (!value) {
        // The cells stay as given when the other port is not known, and the result tells the
        // caller that the pair is incomplete.
        return false;
    }
    // Output 7 given over a shown input 3 becomes the pair 3 and 7. Without force, ApplyChange
    // stores only output as an edit, because input equals its shown value.
    cells.emplace(missing, *value);
    return true;
}

std::string IFBRecord::CellName(const CellKey& key)
{
    static const char* const names[] = {"InputPort", "OutputPort", "ListenSource", "DIMLevel", "RemoteTally"};
    // The lookup relies on the names standing in the order of the group values.
    return key.group < 5 ? names[key.group] : "?";
}

std::string IFBRecord::ValueText(const CellKey& key, int64_t value)
{
    switch (key.group) {
    case RemoteTally:
        return BoolText(value);
    case DIMLevel:
        return std::to_string(value);
    default:
        // The remaining groups hold port indexes, shown from 1 or as "none".
        return IndexText(value);
    }
}

// ---- Special lists --------------------------------------------------------

namespace {
enum SpecialListGroup : uint8_t { PortParticipation, GenericFunctions };
} // namespace

std::optional<int64_t> SpecialListRecord::AbsentValue(const CellKey& key)
{
    // A port without a cell does not take part. A relay slot without one is unknown, so any edit
    // of it counts as a change and its preview line has an empty old value.
    return key.group == PortParticipation ? std::optional<int64_t>(0) : std::nullopt;
}

Cells SpecialListRecord::ToCells(const Record& record)
{
    Cells cells;
    cells.reserve(record.GetPortParticipationList().size() + record.GetGenericFunctions().size());
    for (const auto& [port, member] : record.GetPortParticipationList()) {
        // A false is kept as a 0 cell rather than dropped, as a pending removal has to hide the
        // live 1.
        cells[{PortParticipation, port, 0}] = member ? 1 : 0;
    }
    for (const auto& [slot, address] : record.GetGenericFunctions()) {
        // The slot is the item and the packed address the value, so giving a slot another address
        // overwrites one cell.
        cells[{GenericFunctions, slot, 0}] = PackAddress(address);
    }
    return cells;
}

SpecialListRecord::Record SpecialListRecord::FromCells(uint16_t index, const Cells& cells, bool)
{
    Record record(index);
    for (const auto& [key, value] : cells) {
        if (key.group == PortParticipation) {
            record.GetPortParticipationList()[static_cast<uint16_t>(key.item)] = value != 0;
        } else if (key.group == GenericFunctions) {
            // The value came from 32 bits, so narrowing it back loses nothing.
            record.GetGenericFunctions()[static_cast<uint16_t>(key.item)] = UnpackAddress(static_cast<uint32_t>(value));
        }
    }
    return record;
}

std::string SpecialListRecord::CellName(const CellKey& key)
{
    return key.group == PortParticipation ? Indexed("Port", key.item) : Indexed("Relay", key.item);
}

std::string SpecialListRecord::ValueText(const CellKey& key, int64_t value)
{
    return key.group == PortParticipation ? BoolText(value) : AddressText(UnpackAddress(static_cast<uint32_t>(value)));
}

// ---- IFB special lists ----------------------------------------------------

namespace {
enum IFBSpecialListGroup : uint8_t { IFBParticipation, IFBSLRemoteTally, ListenSourcePort };
} // namespace

std::optional<int64_t> IFBSpecialListRecord::AbsentValue(const CellKey& key)
{
    // Only participation has a default; the tally and the listen source are unknown until a value
    // arrives.
    return key.group == IFBParticipation ? std::optional<int64_t>(0) : std::nullopt;
}

Cells IFBSpecialListRecord::ToCells(const Record& record)
{
    Cells cells;
    for (const auto& [ifb, member] : record.GetIFBParticipationList()) {
        cells[{IFBParticipation, ifb, 0}] = member ? 1 : 0;
    }
    Put(cells, IFBSLRemoteTally, 0, 0, record.GetRemoteTally());
    Put(cells, ListenSourcePort, 0, 0, record.GetListenSourcePortIndex());
    return cells;
}

IFBSpecialListRecord::Record IFBSpecialListRecord::FromCells(uint16_t index, const Cells& cells, bool)
{
    Record record(index);
    for (const auto& [key, value] : cells) {
        if (key.group == IFBParticipation) {
            record.GetIFBParticipationList()[static_cast<uint16_t>(key.item)] = value != 0;
        }
    }
    // These two are single cells, so they are looked up directly instead of in the loop.
    Take(cells, IFBSLRemoteTally, 0, 0, record.GetRemoteTally());
    Take(cells, ListenSourcePort, 0, 0, record.GetListenSourcePortIndex());
    return record;
}

std::string IFBSpecialListRecord::CellName(const CellKey& key)
{
    switch (key.group) {
    case IFBParticipation:
        return Indexed("IFB", key.item);
    case IFBSLRemoteTally:
        return "RemoteTally";
    default:
        return "ListenSource";
    }
}

std::string IFBSpecialListRecord::ValueText(const CellKey& key, int64_t value)
{
    // Participation and tally are both flags; the listen source is an index and may read "none".
    return key.group == ListenSourcePort ? IndexText(value) : BoolText(value);
}

// ---- Assignment groups ----------------------------------------------------

Cells AssignmentGroupRecord::ToCells(const Record& record)
{
    Cells cells;
    if (record.members.IsSet()) {
        for (const auto& member : record.members.GetValue()) {
            // The member's address is the cell's item, so a member named twice keeps one cell,
            // with the later operation. A removal is stored as 0, and any operation other than
            // Delete as 1.
            cells[{Members, PackAddress(member), 0}] =
                member.change == AssignmentGroupMember::ChangeOperation::Delete ? 0 : 1;
        }
    }
    Put(cells, MemberOnlyScroll, 0, 0, record.memberOnlyScrollEnable);
    return cells;
}

AssignmentGroupRecord::Record AssignmentGroupRecord::FromCells(uint16_t index, const Cells& cells, bool full)
{
    Record record(index);
    std::vector<AssignmentGroupMember> members;
    bool anyMemberCell = false;
    for (const auto& [key, value] : cells) {
        if (key.group != Members) {
            continue;
        }
        anyMemberCell = true;
        // A complete record lists present members only, while a change record must carry removals.
        // With A at 1 and B at 0, the complete record holds A, and the change record holds Add A
        // and Delete B.
        if (full && value == 0) {
            continue;
        }
        const FunctionAddressModel address = UnpackAddress(key.item);
        AssignmentGroupMember member(address.GetMatrixIndex(), address.GetFunctionType(), address.GetFunctionIndex());
        member.change = value == 0 ? AssignmentGroupMember::ChangeOperation::Delete
                                   : AssignmentGroupMember::ChangeOperation::Add;
        members.push_back(member);
    }
    // A complete record without members gets a set but empty list. A change that touches no member
    // leaves the list unset, so it does not read as "no members".
    if (anyMemberCell || full) {
        record.members = members;
    }
    Take(cells, MemberOnlyScroll, 0, 0, record.memberOnlyScrollEnable);
    return record;
}

std::string AssignmentGroupRecord::CellName(const CellKey& key)
{
    return key.group == Members ? "Member " + AddressText(UnpackAddress(key.item)) : "MemberOnlyScroll";
}

std::string AssignmentGroupRecord::ValueText(const CellKey& key, int64_t value)
{
    if (key.group == Members) {
        // A 0 here is a removal, or the old value of a member being added.
        return value != 0 ? "member" : "not member";
    }
    return BoolText(value);
}

} // namespace Model
} // namespace OrvelBridge
