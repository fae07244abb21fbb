#include "Handlers/BrimbleUtility.h"

#include "messages/ChangeMessages.h"

#include <algorithm>

namespace OrvelBridge {
namespace BrimbleUtility {

bool IsChangeRequestApplicableToFunctionType(const BrimbleMessages::ChangeRequest& request,
                                             IntercomDefinitions::FunctionType type)
{
    switch (request.GetType()) {
    case BrimbleAPI::ChangeType::AllChanges:
    case BrimbleAPI::ChangeType::ClearAll:
        return true;
    case BrimbleAPI::ChangeType::ResourceSpecific:
    case BrimbleAPI::ChangeType::ClearResourceSpecific: {
        const auto wanted = static_cast<uint8_t>(type);
        const auto& resources = request.GetResources();
        return std::any_of(resources.begin(), resources.end(), [wanted](const auto& address) {
            return static_cast<uint8_t>(address.GetResourceType()) == wanted;
        });
    }
    default:
        return false;
    }
}

} // namespace BrimbleUtility
} // namespace OrvelBridge
