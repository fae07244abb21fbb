/*
 * Builds the matrix list from function names once these have arrived, or converts one changed name
 * for an update. The list path waits first, then holds the model lock while it walks the
 * functions, and leaves out those without a non-empty name. The update path has no such filter, so
 * a name changed to empty is still passed on.
 */
#include "Handlers/BrimbleClientMatrixResourceInterface.h"

#include "BrimbleClient.h"
#include "Model/IntercomConfiguration.h"

#include "messages/ResourceMessages.h"

#include <Poco/LogStream.h>

namespace OrvelBridge {

using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;

namespace {
// Both conversions walk this table; a size missing from it would be left out of the list and of
// the updates.
constexpr AlphaSize kAlphaSizes[] = {AlphaSize::Four, AlphaSize::Six, AlphaSize::Eight, AlphaSize::EightWide};

// Relies on both enumerations using the same number for the same size.
BrimbleAPI::AlphaSize MatrixApiSize(AlphaSize size)
{
    return static_cast<BrimbleAPI::AlphaSize>(static_cast<uint8_t>(size));
}
} // namespace

BrimbleClientMatrixResourceInterface::BrimbleClientMatrixResourceInterface(BrimbleClient* client)
    : IBrimbleClientInterface(client), PocoLogger("Orvel.Bridge")
{
}

std::unique_ptr<BrimbleMessages::MatrixListResponse> BrimbleClientMatrixResourceInterface::ProcessRequest()
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        return nullptr;
    }
    // The wait comes before the lock guard below, so that guard is not held while waiting. A
    // time-out is logged and reported to the client, a cancellation is not; both return null.
    if (!config->WaitForMatrixAlphasPopulated()) {
        if (!config->AreOperationsCancelled()) {
            GetLogStream().warning() << "  Error: Matrix list not yet populated..." << std::endl;
            SendTimeoutError();
        }
        return nullptr;
    }
    Model::ModelLockGuard hold(config->GetLock());
    Model::BridgeMatrix* matrix = config->GetMatrix(0);
    Model::FunctionList* names = matrix != nullptr ? matrix->GetFunctionList(FunctionType::MatrixName) : nullptr;
    // Null stands for a failed request; a missing name list is answered with an empty response
    // instead.
    if (names == nullptr)
        return std::make_unique<BrimbleMessages::MatrixListResponse>();
    return GenerateMatrixListResponse(*names);
}

std::unique_ptr<BrimbleMessages::MatrixListResponse> BrimbleClientMatrixResourceInterface::GenerateMatrixListResponse(
    Model::FunctionList& list)
{
    auto response = std::make_unique<BrimbleMessages::MatrixListResponse>();
    const uint16_t count = list.GetCount();
    for (uint16_t index = 0; index < count; ++index) {
        const Model::Function* function = list.GetFunction(index);
        if (function == nullptr)
            continue;
        // Skipped functions leave gaps in the indexes, so an entry's position in the response is
        // not its matrix index.
        if (std::optional<BrimbleMessages::Data::Matrix> matrix = GenerateBrimbleMatrixResource(*function))
            response->GetMatrixes().push_back(*matrix);
    }
    return response;
}

std::optional<BrimbleMessages::Data::Matrix> BrimbleClientMatrixResourceInterface::GenerateBrimbleMatrixResource(
    const Model::Function& function)
{
    if (!function.IsAnyAlphaSetAndNotEmpty())
        return std::nullopt;
    // The names that were received or edited, empty ones included; never a
    // placeholder.
    BrimbleMessages::Data::Matrix matrix(function.GetIndex());
    // The walk along GetSource only decides whether a size is reported: it is when the function or
    // one of its sources holds a value. The value itself comes from the function. If only the
    // source holds Four and nobody holds Six, Four is reported and Six stays unset.
    for (const AlphaSize size : kAlphaSizes) {
        for (const Model::Function* f = &function; f != nullptr; f = f->GetSource()) {
            if (f->GetHeldValues().GetAlpha(size).IsSet()) {
                matrix.GetAlphas().SetAlpha(MatrixApiSize(size), function.GetAlpha(size));
                break;
            }
        }
    }
    return matrix;
}

// The index comes from the caller, not from the record. Sizes that are not set in the record stay
// unset, so an update names only what it carries.
BrimbleMessages::Data::Matrix BrimbleClientMatrixResourceInterface::GenerateBrimbleMatrixResource(uint8_t matrixIndex,
    const Kelto::Model::FunctionModel& record)
{
    BrimbleMessages::Data::Matrix matrix(matrixIndex);
    for (const AlphaSize size : kAlphaSizes) {
        const auto& alpha = record.GetAlpha(size);
        if (alpha.IsSet())
            matrix.GetAlphas().SetAlpha(MatrixApiSize(size), alpha.GetValue());
    }
    return matrix;
}

} // namespace OrvelBridge
