#pragma once

#include "core/Property.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace OrvelBridge {
namespace Model {

// Field-by-field operations over the Property members of a protocol record,
// driven by the record's Tie(). Members that are not a Property (indexes,
// maps, vectors, nested records) are left to the entity that owns the record.
namespace RecordFields {

namespace Detail {

template <typename T>
struct IsProperty : std::false_type {};
template <typename T>
struct IsProperty<Property<T>> : std::true_type {};

// Tie() yields const references; the record itself is not const, so the
// field may be written.
template <typename T>
T& Writable(const T& field)
{
    return const_cast<T&>(field);
}

// A visitor may take the field's position in Tie() first.
template <std::size_t Index, typename Visitor, typename A, typename B>
void VisitPair(A& a, B& b, Visitor& visit)
{
    using Field = std::remove_const_t<std::remove_reference_t<A>>;
    if constexpr (IsProperty<Field>::value) {
        if constexpr (std::is_invocable_v<Visitor&, std::size_t, A&, B&>)
            visit(Index, a, b);
        else
            visit(a, b);
    }
}

template <bool WriteB, typename Visitor, typename TupleA, typename TupleB, std::size_t... I>
void ZipTuples(const TupleA& a, const TupleB& b, Visitor& visit, std::index_sequence<I...>)
{
    if constexpr (WriteB)
        (VisitPair<I>(Writable(std::get<I>(a)), Writable(std::get<I>(b)), visit), ...);
    else
        (VisitPair<I>(Writable(std::get<I>(a)), std::get<I>(b), visit), ...);
}

template <typename Visitor, typename A>
void VisitOne(const A& a, Visitor& visit)
{
    if constexpr (IsProperty<A>::value)
        visit(a);
}

template <typename Visitor, typename Tuple, std::size_t... I>
void ForEachReadTuple(const Tuple& t, Visitor& visit, std::index_sequence<I...>)
{
    (VisitOne(std::get<I>(t), visit), ...);
}

} // namespace Detail

// Calls visit(fieldOfA, fieldOfB) for every Property member, in Tie() order;
// both fields may be written (neither record may be a const object).
template <typename Record, typename Visitor>
void Zip(Record& a, Record& b, Visitor&& visit)
{
    const auto tieA = std::as_const(a).Tie();
    const auto tieB = std::as_const(b).Tie();
    constexpr std::size_t n = std::tuple_size<std::decay_t<decltype(tieA)>>::value;
    Detail::ZipTuples<true>(tieA, tieB, visit, std::make_index_sequence<n>{});
}

// As Zip; the second record is only read.
template <typename Record, typename Visitor>
void ZipRead(Record& a, const Record& b, Visitor&& visit)
{
    const auto tieA = std::as_const(a).Tie();
    const auto tieB = b.Tie();
    constexpr std::size_t n = std::tuple_size<std::decay_t<decltype(tieA)>>::value;
    Detail::ZipTuples<false>(tieA, tieB, visit, std::make_index_sequence<n>{});
}

// Both records only read.
template <typename Record, typename Visitor>
void ZipConst(const Record& a, const Record& b, Visitor&& visit)
{
    const auto tieA = a.Tie();
    const auto tieB = b.Tie();
    constexpr std::size_t n = std::tuple_size<std::decay_t<decltype(tieA)>>::value;
    Detail::ZipTuples<false>(tieA, tieB, visit, std::make_index_sequence<n>{});
}

template <typename Record, typename Visitor>
void ForEach(Record& record, Visitor&& visit)
{
    ZipRead(record, record, [&visit](auto& field, const auto&) { visit(field); });
}

// Read-only walk over the Property members.
template <typename Record, typename Visitor>
void ForEachRead(const Record& record, Visitor&& visit)
{
    const auto tie = record.Tie();
    constexpr std::size_t n = std::tuple_size<std::decay_t<decltype(tie)>>::value;
    Detail::ForEachReadTuple(tie, visit, std::make_index_sequence<n>{});
}

// What a derived entity shows: the live record with the own set fields over it.
template <typename Record>
Record Overlay(const Record& live, const Record& own)
{
    Record view = live;
    ZipRead(view, own, [](auto& shown, const auto& edit) {
        if (edit.IsSet())
            shown.Set(edit.GetValue());
    });
    return view;
}

// Takes every set field of change into own; returns how many shown values
// changed against the view before.
template <typename Record>
int Take(Record& own, const Record& change)
{
    int changed = 0;
    ZipRead(own, change, [&changed](auto& field, const auto& value) {
        if (!value.IsSet())
            return;
        const bool wasSet = field.IsSet();
        if (field.Set(value.GetValue()) || !wasSet)
            ++changed;
    });
    return changed;
}

// Live side: stores the set fields of incoming; returns a record holding only
// the fields whose value changed or arrived for the first time.
template <typename Record>
Record Receive(Record& live, const Record& incoming)
{
    Record changed = incoming;
    Zip(live, changed, [](auto& field, auto& value) {
        if (!value.IsSet())
            return;
        const bool wasSet = field.IsSet();
        if (!field.Set(value.GetValue()) && wasSet)
            value.ClearIsSet();
    });
    return changed;
}

// The set fields of incoming that would replace another value live holds:
// another writer's change. A value's first arrival replaces none.
template <typename Record>
Record Replacing(const Record& live, const Record& incoming)
{
    Record replacing = incoming;
    ZipRead(replacing, live, [](auto& field, const auto& held) {
        if (field.IsSet() && (!held.IsSet() || held.GetValue() == field.GetValue()))
            field.ClearIsSet();
    });
    return replacing;
}

// Drops the own (pending) fields that are set in changed; returns how many
// pending edits were dropped.
template <typename Record>
int Drop(Record& own, const Record& changed)
{
    int dropped = 0;
    ZipRead(own, changed, [&dropped](auto& field, const auto& mark) {
        if (mark.IsSet() && field.IsSet()) {
            field.ClearIsSet();
            ++dropped;
        }
    });
    return dropped;
}

// The own fields that are set and differ from the live value (or have no
// live value); an own field equal to the live one is no change.
template <typename Record>
Record PendingEdits(const Record& own, const Record& live)
{
    Record pending = own;
    ZipRead(pending, live, [](auto& field, const auto& liveField) {
        if (field.IsSet() && liveField.IsSet() && field.GetValue() == liveField.GetValue())
            field.ClearIsSet();
    });
    return pending;
}

template <typename Record>
int Count(const Record& record)
{
    int count = 0;
    ForEachRead(record, [&count](const auto& field) { count += field.IsSet() ? 1 : 0; });
    return count;
}

// Clears every set flag; values stay.
template <typename Record>
void ClearAll(Record& record)
{
    ForEach(record, [](auto& field) { field.ClearIsSet(); });
}

} // namespace RecordFields

} // namespace Model
} // namespace OrvelBridge
