#include "Model/IntercomConfiguration.h"

#include "Utility/PortUtility.h"
#include "messages/PortMessages.h"

namespace OrvelBridge {
namespace Model {

// The keypanel update a client receives: the keypanel as shown with its key activity.
IntercomConfiguration::Raise IntercomConfiguration::MakeKeypanelRaise(
    const std::shared_ptr<IntercomConfigurationEvents>& events, const Keypanel& keypanel)
{
    const Kelto::Model::KeypanelModel view = keypanel.GetView();
    const auto data = PortUtility::GenerateBrimbleKeypanel(keypanel.GetPortIndex(), keypanel.GetIndex(), &view,
                                                           keypanel.GenerateKeyActivityModels());
    auto update = std::make_shared<BrimbleMessages::KeyPanelUpdate>(*data);
    return [events, update] { events->keypanelChanged(update.get()); };
}

} // namespace Model
} // namespace OrvelBridge
