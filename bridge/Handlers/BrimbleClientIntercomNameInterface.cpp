/*
 * Works on the pending edit of a single function's names, translating between the API's alphas and
 * the model's map of names by size. An edit request passes through GenerateModel and
 * ValidateRequest into a ResourceChangeAction, and the result stays pending in the configuration.
 * ProcessApplyChangesRequest later collects the pending names, hands them to the data source and
 * then drops the change flags, while ProcessClearChangesRequest drops the flags and sends nothing.
 * No state is kept here between calls; the configuration is fetched again each time and may be
 * absent.
 */
#include "Handlers/BrimbleClientIntercomNameInterface.h"

#include "ActionTracker.h"
#include "BrimbleClient.h"
#include "ChangeActions.h"
#include "Client.h"
#include "Model/IntercomConfiguration.h"
#include "comm/IntercomConfigurationChange.h"
#include "core/StringUtility.h"

#include "messages/ChangeMessages.h"
#include "messages/ConfigurationMessages.h"

#include <Poco/LogStream.h>

namespace OrvelBridge {

using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using Kelto::Model::IntercomConfigurationModel;

namespace {
// Converts by number alone, so it holds only while both AlphaSize enumerations give the same size
// the same value. A size added to one must get the same number in the other.
BrimbleAPI::AlphaSize ApiSize(AlphaSize size)
{
    return static_cast<BrimbleAPI::AlphaSize>(static_cast<uint8_t>(size));
}
} // namespace

BrimbleClientIntercomNameInterface::BrimbleClientIntercomNameInterface(BrimbleClient* client)
    : IBrimbleClientInterface(client), PocoLogger("Orvel.Bridge")
{
}

std::unique_ptr<BrimbleMessages::IntercomNameResponse> BrimbleClientIntercomNameInterface::ProcessRequest()
{
    auto response = std::make_unique<BrimbleMessages::IntercomNameResponse>();
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        // Without a configuration the caller still gets a response object, one with no alphas set,
        // and not null.
        return response;
    }
    // The model may be null; GenerateIntercomNameAlphas turns that into empty alphas, so no test
    // is needed here.
    const std::unique_ptr<IntercomConfigurationModel> names = config->GenerateNameModel();
    response->SetAlphas(GenerateIntercomNameAlphas(names.get()));
    return response;
}

std::unique_ptr<BrimbleMessages::IntercomNameChangeResponse> BrimbleClientIntercomNameInterface::ProcessRequest(
    const BrimbleMessages::IntercomNameChangeRequest& request)
{
    auto response = std::make_unique<BrimbleMessages::IntercomNameChangeResponse>();
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        response->SetResult(BrimbleAPI::ConfigurationChangeResult::Unknown);
        return response;
    }
    const bool unicode = config->GetCapabilities().IsUnicodeSupported();
    // Holds only the sizes the request sets. EightWide is dropped when the intercom has no Unicode
    // support, so a request with nothing but that size yields an empty record, which passes
    // validation.
    const IntercomConfigurationModel record = GenerateModel(request.GetAlphas(), unicode);
    if (!ValidateRequest(record)) {
        // The current names of the requested sizes, so the client can restore them.
        response->SetResult(BrimbleAPI::ConfigurationChangeResult::InvalidParameter);
        const std::unique_ptr<IntercomConfigurationModel> current = config->GenerateNameModel();
        IntercomConfigurationModel shown;
        for (const auto& name : record.intercomNames) {
            // When there is no current model, found is only a placeholder iterator: the test of
            // current below comes first, so it is never compared with another map's end. A
            // requested size without a current name is shown as empty. With Four and Six requested
            // and only Four known, the answer holds the known Four and an empty Six.
            const auto found = current ? current->intercomNames.find(name.first) : shown.intercomNames.end();
            shown.intercomNames[name.first] =
                current && found != current->intercomNames.end() ? found->second : std::string();
        }
        response->SetAlphas(GenerateIntercomNameAlphas(&shown));
        return response;
    }

    // The name is function 0 of the MatrixName list: the edit is a pending
    // edit of that function, as the names editor would make it.
    Model::ModelLockGuard hold(config->GetLock());
    // The lookup, the edit and the reading of its outcome all run under the one hold of the model
    // lock taken above.
    Model::BridgeMatrix* matrix = config->GetMatrix(0);
    Model::FunctionList* names = matrix != nullptr ? matrix->GetFunctionList(FunctionType::MatrixName) : nullptr;
    if (names == nullptr) {
        GetLogStream().warning() << "  Error: Intercom name not yet populated..." << std::endl;
        response->SetResult(BrimbleAPI::ConfigurationChangeResult::Unknown);
        return response;
    }
    Kelto::Model::FunctionModel change(FunctionType::MatrixName, 0);
    for (const auto& name : record.intercomNames)
        change.GetAlpha(name.first) = name.second;
    Model::ApplyFunctionChangeResultModel entry(0, change);
    // CreateOrGetFunction lets the edit work before function 0 exists. The action is built on
    // entry, which is read again below to learn what was applied. An action whose
    // GetApplyChangeResult is false is not handed to the tracker; the result is Success either
    // way, and the alphas tell which sizes changed.
    auto action = std::make_shared<ResourceChangeAction>(names->CreateOrGetFunction(0), entry, true, false, false);
    if (action->GetApplyChangeResult())
        GetActionTracker().Execute(action);
    // What the edit changed: the record keeps only the applied sizes.
    IntercomConfigurationModel changed;
    // If the request set Four and Six but only Four is still set in entry, the answer carries Four
    // alone.
    for (const auto& name : record.intercomNames) {
        const auto& alpha = entry.GetModel().GetAlpha(name.first);
        if (alpha.IsSet())
            changed.intercomNames[name.first] = alpha.GetValue();
    }
    response->SetResult(BrimbleAPI::ConfigurationChangeResult::Success);
    response->SetAlphas(GenerateIntercomNameAlphas(&changed));
    return response;
}

// True means that this handler left nothing behind: it also covers a missing configuration, a
// request of another type and the case of no pending name. Only a data source that cannot take the
// change gives false.
bool BrimbleClientIntercomNameInterface::ProcessApplyChangesRequest(const BrimbleMessages::ChangeRequest& request)
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr || request.GetType() != BrimbleAPI::ChangeType::IntercomName)
        return true;
    const std::unique_ptr<IntercomConfigurationModel> changes = config->GenerateNameModelChanges();
    if (!changes)
        return true;
    std::shared_ptr<Client> source = GetBrimbleClient()->GetDataSource();
    // The cast of a null pointer gives null, so a missing data source takes this branch too, and
    // source can be used below without another test.
    if (dynamic_cast<IntercomSessionSource*>(source.get()) == nullptr) {
        // Only a matrix takes a name change on its own; a file gets it with
        // the resource names (All Changes). Dropping it here would lose it.
        GetLogStream().warning() << "  Error: Intercom name change kept pending: this data source takes it only "
                                    "with All Changes."
                                 << std::endl;
        return false;
    }
    // The pending names are handed over before their flags are dropped; the other way round, the
    // record of what to send would be lost if the hand-over did not happen. The flag argument is
    // false after an apply and true for a clear.
    source->AddChange(std::make_unique<OrvelComm::IntercomConfigurationChange>(*changes));
    config->ClearIntercomNameChangeFlags(false);
    return true;
}

// Reacts to IntercomNameClear only, so any other clear type leaves the pending name as it is.
void BrimbleClientIntercomNameInterface::ProcessClearChangesRequest(const BrimbleMessages::ChangeRequest& request)
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr || request.GetType() != BrimbleAPI::ChangeType::IntercomNameClear)
        return;
    config->ClearIntercomNameChangeFlags(true);
}

// A size absent from the record stays unset in the alphas, which keeps it apart from a name that
// is present but empty. A null record gives alphas with nothing set.
BrimbleMessages::Data::Alphas BrimbleClientIntercomNameInterface::GenerateIntercomNameAlphas(
    const IntercomConfigurationModel* record)
{
    BrimbleMessages::Data::Alphas alphas;
    if (record == nullptr)
        return alphas;
    for (const auto& name : record->intercomNames)
        alphas.SetAlpha(ApiSize(name.first), name.second);
    return alphas;
}

// Being set is what counts, not having text: a set but empty alpha enters the record and so
// becomes an edit to an empty name, while an unset one leaves that size alone.
IntercomConfigurationModel BrimbleClientIntercomNameInterface::GenerateModel(const BrimbleMessages::Data::Alphas& alphas,
    bool unicode)
{
    IntercomConfigurationModel record;
    for (const AlphaSize size : {AlphaSize::Four, AlphaSize::Six, AlphaSize::Eight, AlphaSize::EightWide}) {
        if (size == AlphaSize::EightWide && !unicode)
            continue;
        const auto& alpha = alphas.GetAlpha(ApiSize(size));
        if (alpha.IsSet())
            record.intercomNames[size] = alpha.GetValue();
    }
    return record;
}

// Only EightWide may hold Unicode characters. One such character in Four, Six or Eight refuses the
// whole edit, the valid sizes included; a record without names is accepted.
bool BrimbleClientIntercomNameInterface::ValidateRequest(const IntercomConfigurationModel& record)
{
    for (const auto& name : record.intercomNames) {
        if (name.first != AlphaSize::EightWide && StringUtility::ContainsUnicodeCharacter(name.second))
            return false;
    }
    return true;
}

} // namespace OrvelBridge
