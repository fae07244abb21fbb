#include "FunctionRequests.h"

#include "QueryConfiguration.h"
#include "RequestBuilding.h"
#include "messages/Messages.h"
#include "messages/Messages2.h"

namespace OrvelComm::FunctionRequests {

void AppendKeyAssignmentColors(MessageList& messages, const QueryConfiguration& configuration,
                               std::initializer_list<IntercomDefinitions::FunctionType> types)
{
    using FunctionType = IntercomDefinitions::FunctionType;
    using Kelto::Message::KeyAssignmentColorRequest;
    const auto targets = static_cast<IntercomDefinitions::ColorTarget>(
        configuration.Supports(Kelto::Capability::TEXT_COLOR) ? 5 : 1);
    for (const auto type : types) {
        const uint16_t count = type == FunctionType::SPCL ? 1 : configuration.GetFunctionTypeCount(type);
        RequestBuilding::AppendChunked<KeyAssignmentColorRequest>(messages, 0, count, kColorChunk,
                                                                  [&](KeyAssignmentColorRequest& m) {
                                                                      m.SetFunctionType(type);
                                                                      m.SetColorTypes(targets);
                                                                  });
    }
}

} // namespace OrvelComm::FunctionRequests
