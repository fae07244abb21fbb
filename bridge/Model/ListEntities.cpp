/*
 * Fills in what ListEntry leaves to each list kind: Raise passes the record that ListEntry built
 * to the event of that kind, and does nothing without an events object. ListEntry calls Raise
 * after its own lock guard has ended. A party line also keeps a second readiness flag under the
 * model lock, which one thread can set while another waits for it.
 */
#include "Model/ListEntities.h"

#include "Utility/IFBChangedEventParameters.h"

#include <Poco/Logger.h>

namespace OrvelBridge {
namespace Model {

void LogDataRetrievalTimedOut(const std::string& entity, uint16_t index)
{
    Poco::Logger::get("Orvel.Bridge")
        .warning("  Error: " + entity + "[" + std::to_string(index) + "] data retrieval timed out");
}

void PartyLine::SetFileParametersDataReady(bool ready)
{
    ModelLockGuard hold(GetLock());
    fileParametersReady_ = ready;
    // Setting the flag to false wakes nobody, since the waiters wait for true or a cancellation.
    if (ready && GetLock() != nullptr) {
        GetLock()->NotifyAll();
    }
}

bool PartyLine::WaitForFileParametersDataReady() const
{
    // A derived entry waits on the flag of its live entry; its own flag is not looked at.
    const PartyLine* live = IsDerived() ? GetSource() : this;
    if (GetLock() == nullptr) {
        return live->fileParametersReady_;
    }
    ModelLockGuard hold(GetLock());
    GetLock()->WaitUntil(GetLock()->DeadlineAfter(PartyLineRecord::WAIT_SECONDS),
                         [&] { return live->fileParametersReady_ || IsCancelled(); });
    // After a time-out or cancellation this is false, unless the parameters came in meanwhile.
    return live->fileParametersReady_;
}

void PartyLine::Raise(Record& record)
{
    if (GetEvents()) {
        GetEvents()->partyLineChanged(GetIndex(), &record);
    }
}

uint16_t IFB::GetOutputPortIndex() const
{
    ModelLockGuard hold(GetLock());
    // A pending edit of the output port wins over the live value here.
    const Cells view = View();
    auto it = view.find({IFBRecord::OutputPort, 0, 0});
    return it != view.end() ? static_cast<uint16_t>(it->second) : 0xFFFF;
}

void IFB::Raise(Record& record)
{
    if (GetEvents()) {
        IFBChangedEventParameters parameters(GetIndex(), &record);
        GetEvents()->ifbChanged(&parameters);
    }
}

void SpecialList::Raise(Record& record)
{
    if (GetEvents()) {
        GetEvents()->specialListChanged(GetIndex(), &record);
    }
}

void IFBSpecialList::Raise(Record& record)
{
    if (GetEvents()) {
        GetEvents()->ifbSpecialListChanged(GetIndex(), &record);
    }
}

void AssignmentGroup::Raise(Record& record)
{
    if (GetEvents()) {
        GetEvents()->assignmentGroupChanged(GetIndex(), &record);
    }
}

bool AssignmentGroup::ValidateAssignmentGroupMemberFunctionType(const Kelto::Model::FunctionAddressModel& member)
{
    using IntercomDefinitions::FunctionType;
    const FunctionType type = member.GetFunctionType();
    return static_cast<uint8_t>(type) < 15 && type != FunctionType::SPCL && type != FunctionType::MatrixName &&
           type != FunctionType::LookupAlpha;
}

} // namespace Model
} // namespace OrvelBridge
