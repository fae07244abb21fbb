/*
 * Turns the answers of one matrix into function and function-list records and hands them to the
 * configuration's events. Each public Update goes through Apply, which takes the configuration's
 * mutex, lets the UpdateLocked overload for that answer change the state and queue its records,
 * and raises the queue once the mutex is released. Records are partial: they carry the type or
 * index plus the fields this answer supplied, and the other fields stay as constructed. The matrix
 * itself remembers just counts and the valid flag.
 */
#include "Matrix.h"

#include "DeferredEvents.h"
#include "IntercomConfiguration.h"
#include "core/Logger.h"
#include "messages/AlphaMessages.h"
#include "messages/ColorMessages.h"
#include "messages/DescriptionMessages.h"
#include "messages/FunctionRestrictionMessages.h"
#include "messages/KeyFlagMessages.h"
#include "messages/SingleByteRequest.h"
#include "model/records/FunctionListModel.h"
#include "model/records/FunctionModel.h"

#include <memory>
#include <stdexcept>

namespace OrvelComm {

using IntercomDefinitions::FunctionType;
using Kelto::Model::FunctionListModel;
using Kelto::Model::FunctionModel;

namespace {

// Types announced with their expected count, and types counted, on an
// identity answer.
const FunctionType kAnnouncedTypes[] = {
    FunctionType::Port,        FunctionType::PartyLine,  FunctionType::IFB,     FunctionType::SpecialList,
    FunctionType::Relay,       FunctionType::ISO,        FunctionType::SPCL,    FunctionType::UPLResource,
    FunctionType::InputAlpha,  FunctionType::AutoDial,   FunctionType::AssignmentGroup, FunctionType::IFBSL,
};
// The two tables differ on purpose of use: DIM, DigitalInput, TAV and SIP are counted without a
// list record, while SPCL is announced but not stored, so an identity answer leaves its GetCount
// unchanged.
const FunctionType kCountedTypes[] = {
    FunctionType::Port,       FunctionType::PartyLine,    FunctionType::IFB,      FunctionType::SpecialList,
    FunctionType::Relay,      FunctionType::ISO,          FunctionType::UPLResource, FunctionType::InputAlpha,
    FunctionType::AutoDial,   FunctionType::AssignmentGroup, FunctionType::IFBSL, FunctionType::DIM,
    FunctionType::DigitalInput, FunctionType::TAV,       FunctionType::SIP,
};

constexpr int kTAV4186 = 173;

// Calls visit(index) for every index of a 16-bit range, wrapping at 65536.
template <class Visit>
void ForEachInRange(uint16_t start, uint16_t count, Visit visit)
{
    // The sum is formed in more than 16 bits and then cut back, so start 65534 with count 4 visits
    // 65534, 65535, 0 and 1. A count of 0 visits nothing.
    for (uint32_t step = 0; step < count; ++step) {
        visit(static_cast<uint16_t>(start + step));
    }
}

// Answers shorter than their range leave the missing items out: the item is
// skipped with a log line instead of failing the whole answer.
template <class Read>
bool ReadCarried(const char* what, uint16_t index, Read read)
{
    // Only std::out_of_range is taken as a missing item. Any other exception leaves through Apply
    // and skips its Raise call.
    try {
        read();
        return true;
    } catch (const std::out_of_range&) {
        Logger::Log(Logger::Warning,
                    std::string("Matrix: ") + what + " answer carries no item " + std::to_string(index));
        return false;
    }
}

} // namespace

// The configuration pointer is kept without ownership and is dereferenced for its mutex by nearly
// every method, so it must be non-null and outlive the matrix.
Matrix::Matrix(IntercomConfiguration* configuration, unsigned char index) : _configuration(configuration), _index(index)
{
}

void Matrix::SetValid(bool valid)
{
    std::lock_guard<std::recursive_mutex> lock(_configuration->_mutex);
    _valid = valid;
}

bool Matrix::IsValid() const
{
    std::lock_guard<std::recursive_mutex> lock(_configuration->_mutex);
    // Matrix 0 counts as valid whatever the flag says; the others need SetValid or a non-empty
    // MatrixName alpha.
    return _index == 0 || _valid;
}

uint16_t Matrix::GetCount(FunctionType type) const
{
    std::lock_guard<std::recursive_mutex> lock(_configuration->_mutex);
    const auto found = _counts.find(type);
    // A type that was never stored reads as 0, the same as a stored count of 0. Using find keeps
    // the lookup from adding an entry.
    return found == _counts.end() ? 0 : found->second;
}

template <class Answer>
void Matrix::Apply(const Answer* answer)
{
    // A null answer is ignored before the lock is taken, so it changes no state and raises
    // nothing.
    if (answer == nullptr) {
        return;
    }
    // The queue is declared outside the locked block because it has to survive the release of the
    // lock.
    DeferredEvents events;
    {
        std::lock_guard<std::recursive_mutex> lock(_configuration->_mutex);
        UpdateLocked(*answer, events);
    }
    // Handlers run after this call has given up its hold on the mutex. The mutex is recursive, so
    // a caller that already holds it would still hold it while they run.
    events.Raise();
}

void Matrix::Update(const Kelto::Message::SingleByteRequest* answer) { Apply(answer); }
void Matrix::Update(const Kelto::Message::MatrixFunctionColorRequest* answer) { Apply(answer); }
void Matrix::Update(const Kelto::Message::AlphaRequest* answer) { Apply(answer); }
void Matrix::Update(const Kelto::Message::AliasRequest* answer) { Apply(answer); }
void Matrix::Update(const Kelto::Message::FastDescriptionRequest* answer) { Apply(answer); }
void Matrix::Update(const Kelto::Message::KeyAssignmentColorRequest* answer) { Apply(answer); }
void Matrix::Update(const Kelto::Message::KeyAssignmentLatchDisableRequest* answer) { Apply(answer); }
void Matrix::Update(const Kelto::Message::FunctionRestrictionRequest* answer) { Apply(answer); }

namespace {

void AddList(DeferredEvents& events, IntercomConfiguration* configuration, unsigned char matrix,
             std::shared_ptr<FunctionListModel> record)
{
    // The closure shares ownership of the record, which keeps it alive until the event is raised.
    // Handlers receive a raw pointer and must not delete it.
    events.Add([configuration, matrix, record] { configuration->GetFunctionListDataReceived()(matrix, record.get()); });
}

void AddFunction(DeferredEvents& events, IntercomConfiguration* configuration, unsigned char matrix,
                 std::shared_ptr<FunctionModel> record)
{
    events.Add([configuration, matrix, record] { configuration->GetFunctionDataReceived()(matrix, record.get()); });
}

} // namespace

void Matrix::UpdateLocked(const Kelto::Message::SingleByteRequest& answer, DeferredEvents& events)
{
    // Records go out for the whole table without comparing against the stored counts. They are
    // raised after the lock is released, so handlers that call GetCount already see the counts
    // stored below.
    for (FunctionType type : kAnnouncedTypes) {
        auto record = std::make_shared<FunctionListModel>(type);
        record->GetExpectedCount() = answer.GetFunctionCount(type);
        AddList(events, _configuration, _index, record);
    }
    for (FunctionType type : kCountedTypes) {
        _counts[type] = answer.GetFunctionCount(type);
    }
}

void Matrix::UpdateLocked(const Kelto::Message::MatrixFunctionColorRequest& answer, DeferredEvents& events)
{
    using Color = Kelto::Message::MatrixFunctionColorRequest::ColorType;
    const auto colorTypes = static_cast<uint8_t>(answer.GetColorTypes());
    const auto& colors = answer.GetColors();
    const auto first = static_cast<unsigned>(answer.GetFirstFunctionType());
    // The end is exclusive: first 3 and end 5 cover the values 3 and 4.
    const auto end = static_cast<unsigned>(answer.GetEndFunctionType());
    for (unsigned value = first; value < end; ++value) {
        const auto type = static_cast<FunctionType>(value);
        if (!IntercomDefinitions::DoesFunctionTypeUseColors(type)) {
            continue;
        }
        auto record = std::make_shared<FunctionListModel>(type);
        // A colour is set only when its bit is in the answer's mask and the map has an entry for
        // it. Otherwise the field stays untouched, and the record is still published.
        if ((colorTypes & Color::Background) != 0) {
            const auto found = colors.find({type, Color::Background});
            if (found != colors.end()) {
                record->GetBackgroundColor() = found->second;
            }
        }
        if ((colorTypes & Color::Text) != 0) {
            const auto found = colors.find({type, Color::Text});
            if (found != colors.end()) {
                record->GetTextColor() = found->second;
            }
        }
        AddList(events, _configuration, _index, record);
    }
}

void Matrix::UpdateLocked(const Kelto::Message::AlphaRequest& answer, DeferredEvents& events)
{
    const FunctionType type = answer.GetFunctionType();
    const uint16_t available = answer.GetAvailableCount();
    // emplace inserts 0 only when the type has no count yet. A first answer with 0 available
    // therefore equals the stored value and publishes no list record, whereas going from 5 to 8
    // publishes one with expected count 8.
    auto stored = _counts.emplace(type, 0).first;
    if (stored->second != available) {
        stored->second = available;
        auto record = std::make_shared<FunctionListModel>(type);
        record->GetExpectedCount() = available;
        AddList(events, _configuration, _index, record);
    }
    for (const auto& alpha : answer.GetAlphas()) {
        auto record = std::make_shared<FunctionModel>(type, alpha.GetIndex());
        // When no field is found for this alpha size the text is dropped, but the record still
        // goes out with its index and null flag.
        auto* text = record->FindAlpha(answer.GetAlphaSize());
        if (text != nullptr) {
            *text = alpha.GetValue();
        }
        record->SetIsNull(alpha.IsNull());
        AddFunction(events, _configuration, _index, record);
        // A non-empty matrix name marks the matrix with that index as valid. The flag is written
        // directly since the shared mutex is already held, and an empty name does not clear it.
        if (type == FunctionType::MatrixName && alpha.GetIndex() != 0 && !alpha.GetValue().empty()) {
            _configuration->GetMatrix(alpha.GetIndex())->_valid = true;
        }
    }
}

void Matrix::UpdateLocked(const Kelto::Message::AliasRequest& answer, DeferredEvents& events)
{
    // Aliases fill the remote alpha and leave counts, null flags and matrix validity alone.
    for (const auto& alias : answer.GetAliases()) {
        auto record = std::make_shared<FunctionModel>(answer.GetFunctionType(), alias.GetIndex());
        auto* text = record->FindRemoteAlpha(answer.GetAlphaSize());
        if (text != nullptr) {
            *text = alias.GetValue();
        }
        AddFunction(events, _configuration, _index, record);
    }
}

void Matrix::UpdateLocked(const Kelto::Message::FastDescriptionRequest& answer, DeferredEvents& events)
{
    using ResourceSpecificationDefinitions::Type;
    ForEachInRange(answer.GetRangeStart(), answer.GetRangeCount(), [&](uint16_t index) {
        auto record = std::make_shared<FunctionModel>(answer.GetFunctionType(), index);
        // Any other resource type sets neither text, yet a record is still published for the
        // index.
        if (answer.GetResourceType() == Type::Description) {
            record->GetDescription() = answer.GetDescription(index);
        } else if (answer.GetResourceType() == Type::Description2) {
            record->GetExtendedDescription() = answer.GetDescription(index);
        }
        AddFunction(events, _configuration, _index, record);
    });
}

void Matrix::UpdateLocked(const Kelto::Message::KeyAssignmentColorRequest& answer, DeferredEvents& events)
{
    using IntercomDefinitions::ColorTarget;
    const auto colorTypes = static_cast<uint8_t>(answer.GetColorTypes());
    const auto& colors = answer.GetColors();
    ForEachInRange(answer.GetRangeStart(), answer.GetRangeCount(), [&](uint16_t index) {
        auto record = std::make_shared<FunctionModel>(answer.GetFunctionType(), index);
        // Each target is tested on its own, so one record can carry both colours, one or none.
        for (ColorTarget target : {ColorTarget::Background, ColorTarget::Text}) {
            if ((colorTypes & static_cast<uint8_t>(target)) == 0) {
                continue;
            }
            const auto found = colors.find({index, target});
            if (found == colors.end()) {
                continue;
            }
            (target == ColorTarget::Background ? record->GetBackgroundColor() : record->GetTextColor()) = found->second;
        }
        AddFunction(events, _configuration, _index, record);
    });
}

void Matrix::UpdateLocked(const Kelto::Message::KeyAssignmentLatchDisableRequest& answer, DeferredEvents& events)
{
    ForEachInRange(answer.GetRangeStart(), answer.GetRangeCount(), [&](uint16_t index) {
        auto record = std::make_shared<FunctionModel>(answer.GetKeyAssignmentFunctionType(), index);
        // An index without an item yields no record, so subscribers are not told a latch state the
        // answer did not contain.
        if (ReadCarried("latch disable", index, [&] { record->LatchDisable() = answer.GetLatchState(index); })) {
            AddFunction(events, _configuration, _index, record);
        }
    });
}

void Matrix::UpdateLocked(const Kelto::Message::FunctionRestrictionRequest& answer, DeferredEvents& events)
{
    const bool trunking = _configuration->_capabilities.SupportsTrunking();
    const bool tav = _configuration->Supported(kTAV4186);
    ForEachInRange(answer.GetRangeStart(), answer.GetRangeCount(), [&](uint16_t index) {
        uint8_t restrictions = 0;
        if (!ReadCarried("function restriction", index,
                         [&] { restrictions = static_cast<uint8_t>(answer.GetRestrictions(index)); })) {
            // This leaves the lambda only; the loop goes on with the next index.
            return;
        }
        auto record = std::make_shared<FunctionModel>(answer.GetKeyAssignmentFunctionType(), index);
        // Set bits forbid scrolling, so each test is inverted. With trunking and TAV supported,
        // restrictions of 5 have bits 1 and 4 set: local and Kelto become false, universal and TAV
        // true. Without trunking, universal and Kelto are false whatever the bits say.
        record->IsLocalScrollable() = (restrictions & 1U) == 0;
        record->IsUniversalScrollable() = trunking && (restrictions & 2U) == 0;
        record->IsKeltoScrollable() = trunking && (restrictions & 4U) == 0;
        record->IsTAVScrollable() = tav && (restrictions & 8U) == 0;
        AddFunction(events, _configuration, _index, record);
    });
}

} // namespace OrvelComm
