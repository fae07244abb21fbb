/*
 * Remembers which kinds of answer have arrived, so that later queries can tell present data from
 * missing data. Update marks the message type of each answer and, for some types, also a finer key
 * made of the matrix, the function type or both. The queries look these marks up through Has,
 * where an absent key reads as not received. Marks are only ever set to true, and Reset alone
 * removes them.
 */
#include "DataAcquisitionTracker.h"

#include "core/KeltoMessage.h"
#include "core/MessageDataInterfaces.h"

namespace OrvelComm {

namespace {

using MT = Kelto::KeltoProtocol::MessageType;

// The function type an answer carries, whichever mix-in holds it.
IntercomDefinitions::FunctionType FunctionTypeOf(const Kelto::KeltoMessage& message)
{
    // The two interfaces are unrelated to the message's static type, hence the runtime casts; a
    // message with both is read through the first. One with neither yields NotSet, which then
    // serves as an ordinary map key.
    if (const auto* typed = dynamic_cast<const IUsesFunctionType*>(&message)) {
        return typed->GetFunctionType();
    }
    if (const auto* typed = dynamic_cast<const IUsesKeyAssignmentFunctionType*>(&message)) {
        return typed->GetKeyAssignmentFunctionType();
    }
    return IntercomDefinitions::FunctionType::NotSet;
}

int MatrixOf(const Kelto::KeltoMessage& message)
{
    if (const auto* matrix = dynamic_cast<const IUsesMatrixIndex*>(&message)) {
        return matrix->GetMatrixIndex();
    }
    // An answer without a matrix index is filed under matrix 0, so a query for matrix 0 finds it.
    return 0;
}

} // namespace

void DataAcquisitionTracker::Update(const Kelto::KeltoMessage& message)
{
    // The keys are read from the message before locking, which keeps the casts and getters outside
    // the critical section.
    const MT type = message.GetMessageType();
    const FunctionType functionType = FunctionTypeOf(message);
    const int matrix = MatrixOf(message);
    std::lock_guard<std::mutex> lock(mutex_);
    // Done for every type, including those the switch passes over, since HasReceivedMessage relies
    // on this map alone.
    receivedMessages_[static_cast<uint16_t>(type)] = true;
    switch (type) {
    case MT::ALPHA_RQST:
        // Keyed by the pair: an answer for matrix 2 leaves the same function type on matrix 1
        // still missing.
        alphas_[{matrix, functionType}] = true;
        break;
    case MT::FUNC_RES_RQST:
        keyRestricts_[functionType] = true;
        break;
    case MT::ALIAS_RQST:
        trunkedAlphas_[functionType] = true;
        break;
    case MT::FAST_DESC_RQST:
        descriptions_[functionType] = true;
        break;
    case MT::KA_LATCH_DIS_RQST:
        latchDisable_[functionType] = true;
        break;
    case MT::MTX_COLOR_RQST:
        matrixFunctionColors_[matrix] = true;
        break;
    default:
        break;
    }
}

void DataAcquisitionTracker::Reset()
{
    // All maps are emptied under one lock, so no query or update can run between two of the
    // clears.
    std::lock_guard<std::mutex> lock(mutex_);
    receivedMessages_.clear();
    matrixFunctionColors_.clear();
    alphas_.clear();
    trunkedAlphas_.clear();
    descriptions_.clear();
    keyRestricts_.clear();
    latchDisable_.clear();
}

bool DataAcquisitionTracker::HasReceivedMessage(Kelto::KeltoProtocol::MessageType type) const
{
    // Has takes the mutex, which is not recursive, so neither this method nor the queries below
    // may be called with it held.
    return Has(receivedMessages_, static_cast<uint16_t>(type));
}

// These queries turn true with the first answer of their type; they don't tell whether further
// answers are still due.
bool DataAcquisitionTracker::HasKeypanelTypes() const { return HasReceivedMessage(MT::KP_SOFT_TYP_RQST_EX2); }
bool DataAcquisitionTracker::HasConfigurableKeypanelTypes() const { return HasReceivedMessage(MT::KP_HARD_TYP_RQST_EX2); }
bool DataAcquisitionTracker::HasKeyAssignmentColors() const { return HasReceivedMessage(MT::KA_COLOR_RQST); }
bool DataAcquisitionTracker::HasSystemColors() const { return HasReceivedMessage(MT::SYS_COLOR_RQST); }
bool DataAcquisitionTracker::HasVolumeTable() const { return HasReceivedMessage(MT::VOL_TBL_RQST); }
bool DataAcquisitionTracker::HasMatrixFunctionColors(int matrix) const { return Has(matrixFunctionColors_, matrix); }

bool DataAcquisitionTracker::HasAlphasForFunctionType(int matrix, FunctionType type) const
{
    return Has(alphas_, std::make_pair(matrix, type));
}

bool DataAcquisitionTracker::HasTrunkedAlphasForFunctionType(FunctionType type) const { return Has(trunkedAlphas_, type); }
bool DataAcquisitionTracker::HasDescriptionsForFunctionType(FunctionType type) const { return Has(descriptions_, type); }
bool DataAcquisitionTracker::HasKeyRestrictsForFunctionType(FunctionType type) const { return Has(keyRestricts_, type); }
bool DataAcquisitionTracker::HasLatchDisableForFunctionType(FunctionType type) const { return Has(latchDisable_, type); }

} // namespace OrvelComm
