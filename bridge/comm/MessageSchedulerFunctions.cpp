// The resource views: names, colours, restrictions and latch disables
// (Functions) and descriptions (Descriptions).

#include "FunctionRequests.h"
#include "MessageScheduler.h"
#include "RequestBuilding.h"
#include "messages/Messages.h"
#include "messages/Messages2.h"

#include <algorithm>

namespace OrvelComm {

using namespace Kelto::Message;
using namespace RequestBuilding;
using namespace FunctionRequests;
using Kelto::Capability;
using FunctionType = IntercomDefinitions::FunctionType;

void MessageScheduler::UpdateFunctionPolledMessages(MessageList& messages, int64_t seconds)
{
    auto due = [&](Parameter parameter) { return ParameterScheduler::IsScheduled(View::Functions, parameter, seconds); };
    QueryConfiguration& c = configuration_;

    if (seconds == 0) {
        GenerateResourceAlphaRequests(messages);
        remoteAlphas_ = c.GetSupportedRemoteAlphaFunctionTypes();
        remoteAlphaCursor_ = 0;
        for (const auto& [type, number] : remoteAlphas_) {
            AppendAliasRequests(messages, type, number);
        }
    } else if (due(Parameter::RemoteAlphas) && !remoteAlphas_.empty()) {
        // One function type per due second, in turn.
        const auto [type, number] = remoteAlphas_[remoteAlphaCursor_];
        AppendAliasRequests(messages, type, number);
        if (++remoteAlphaCursor_ >= remoteAlphas_.size()) {
            remoteAlphas_ = c.GetSupportedRemoteAlphaFunctionTypes();
            remoteAlphaCursor_ = 0;
        }
    }

    const bool colors = c.Supports(Capability::KEYPANEL_COLORS);
    if (colors && due(Parameter::MatrixFunctionColors)) {
        for (const uint8_t matrix : c.GetValidMatrixIndexes()) {
            Append<MatrixFunctionColorRequest>(messages, [&](MatrixFunctionColorRequest& m) { m.SetMatrixIndex(matrix); });
        }
    }
    if (colors && due(Parameter::KeyAssignmentColors)) {
        AppendKeyAssignmentColors(messages, c,
                                  {FunctionType::SPCL, FunctionType::Port, FunctionType::PartyLine, FunctionType::IFB,
                                   FunctionType::SpecialList, FunctionType::Relay, FunctionType::ISO,
                                   FunctionType::UPLResource, FunctionType::IFBSL});
    }
    if (due(Parameter::FunctionRestrictions)) {
        for (const auto type : IntercomDefinitions::GetKeyAssignableFunctionTypes()) {
            if (IntercomDefinitions::DoesFunctionTypeSupportScrolls(type)) {
                AppendChunked<FunctionRestrictionRequest>(messages, 0, c.GetFunctionTypeCount(type), kRestrictionChunk,
                                                          [&](FunctionRestrictionRequest& m) {
                                                              m.SetKeyAssignmentFunctionType(type);
                                                          });
            }
        }
    }
    if (c.Supports(Capability::LATCH_DISABLE_PER_KA) && due(Parameter::KeyAssignmentLatchDisables)) {
        for (const auto type : IntercomDefinitions::GetKeyAssignableFunctionTypes()) {
            if (IntercomDefinitions::DoesFunctionTypeSupportLatchDisable(type)) {
                AppendChunked<KeyAssignmentLatchDisableRequest>(messages, 0, c.GetFunctionTypeCount(type),
                                                                kRestrictionChunk,
                                                                [&](KeyAssignmentLatchDisableRequest& m) {
                                                                    m.SetKeyAssignmentFunctionType(type);
                                                                });
            }
        }
    }
}

void MessageScheduler::AppendAliasRequests(MessageList& messages, FunctionType type, uint16_t number)
{
    if (number == 0) {
        return;
    }
    for (const auto size : configuration_.GetSupportedAlphaSizes()) {
        ForEachSelfCappedChunk(number, [&](uint16_t start) {
            auto request = std::make_unique<AliasRequest>(type, size);
            request->CalculateRange(start, number);
            const uint16_t received = request->GetRangeCount();
            messages.push_back(std::move(request));
            return received;
        });
    }
}

void MessageScheduler::GenerateResourceAlphaRequests(MessageList& messages)
{
    QueryConfiguration& c = configuration_;
    for (const uint8_t matrix : c.GetValidMatrixIndexes()) {
        for (const auto type : IntercomDefinitions::GetKeyAssignableFunctionTypes()) {
            if (!c.CanReadAlphaType(matrix, type)) {
                continue;
            }
            const uint16_t count = matrix == 0 ? c.GetFunctionTypeCount(type) : 0;
            if (matrix == 0 && count == 0) {
                continue;
            }
            for (const auto size : c.GetSupportedAlphaSizes()) {
                if (matrix == 0) {
                    ForEachSelfCappedChunk(count, [&](uint16_t start) {
                        auto request = std::make_unique<AlphaRequest>(0, type, size);
                        request->CalculateRange(start, count);
                        const uint16_t received = request->GetRangeCount();
                        messages.push_back(std::move(request));
                        return received;
                    });
                } else {
                    // Another matrix: its first chunk; the session asks for the rest.
                    auto request = std::make_unique<AlphaRequest>(matrix, type, size);
                    request->CalculateRange(0, 65535);
                    request->SetRequestNextRange(true);
                    messages.push_back(std::move(request));
                }
            }
        }
    }
}

std::unique_ptr<Kelto::KeltoMessage> MessageScheduler::GenerateFastDescriptionRequest(
    FunctionType type, ResourceSpecificationDefinitions::Type resource)
{
    const uint16_t count = std::min<uint16_t>(configuration_.GetFunctionTypeCount(type), kDescriptionChunk);
    if (count == 0) {
        // Nothing to describe: a request for no items asks for nothing.
        return nullptr;
    }
    auto request = std::make_unique<FastDescriptionRequest>();
    request->SetFunctionType(type);
    request->SetRange(0, count);
    request->SetResourceType(resource);
    request->SetRequestNextRange(true);
    return request;
}

void MessageScheduler::UpdateFunctionDescriptionPolledMessages(MessageList& messages, int64_t seconds)
{
    using ResourceType = ResourceSpecificationDefinitions::Type;
    auto due = [&](Parameter parameter) {
        return ParameterScheduler::IsScheduled(View::Descriptions, parameter, seconds);
    };
    auto push = [&](std::unique_ptr<Kelto::KeltoMessage> request) {
        if (request) {
            messages.push_back(std::move(request));
        }
    };
    QueryConfiguration& c = configuration_;

    if (seconds == 0) {
        descriptionTypes_ = c.GetSupportedDescriptionFunctionTypes();
        descriptionCursor_ = 0;
        enhancedDescriptionTypes_ = c.GetSupportedDescriptionFunctionTypes();
        enhancedDescriptionCursor_ = 0;
        const auto resourceTypes = c.GetSupportedDescriptionTypes();
        for (const auto type : descriptionTypes_) {
            for (const auto resource : resourceTypes) {
                push(GenerateFastDescriptionRequest(type, resource));
            }
        }
    } else if (c.IsVESK()) {
        auto nextInTurn = [&](std::vector<FunctionType>& list, size_t& cursor, ResourceType resource) {
            push(GenerateFastDescriptionRequest(list[cursor], resource));
            if (++cursor >= list.size()) {
                list = c.GetSupportedDescriptionFunctionTypes();
                cursor = 0;
            }
        };
        if (due(Parameter::Descriptions) && !descriptionTypes_.empty()) {
            nextInTurn(descriptionTypes_, descriptionCursor_, ResourceType::Description);
        }
        if (c.SupportsEnhancedDescriptions() && due(Parameter::EnhancedDescriptions) &&
            !enhancedDescriptionTypes_.empty()) {
            nextInTurn(enhancedDescriptionTypes_, enhancedDescriptionCursor_, ResourceType::Description2);
        }
    }
    if (c.SupportsEnhancedDescriptions() && c.IsTARN() && due(Parameter::DescriptionCounters)) {
        Append<DescriptionCounterRequest>(messages);
    }
}

} // namespace OrvelComm
