#include "Model/IntercomConfiguration.h"

#include "messages/PortMessages.h"
#include "model/definitions/KeypanelDefinitions.h"

namespace OrvelBridge {
namespace Model {

// The keypanel update a client receives: the keypanel's indexes, the key
// layout of its configured type and the key activity.
IntercomConfiguration::Raise IntercomConfiguration::MakeKeypanelRaise(
    const std::shared_ptr<IntercomConfigurationEvents>& events, const Keypanel& keypanel)
{
    const Kelto::Model::KeypanelModel view = keypanel.GetView();
    const auto activity = keypanel.GenerateKeyActivityModels();
    BrimbleMessages::Data::KeyPanel data(keypanel.GetPortIndex(), keypanel.GetIndex());
    if (view.configuredType.IsSet()) {
        const auto& info = Kelto::KeypanelDefinitions::GetKeypanelInfo(view.configuredType.GetValue());
        data.SetKeyCount(info.GetNumberOfKeys());
        data.SetDisplayedStartingKeyIndex(info.GetStartKeyIndex());
        data.SetAlphaSize(static_cast<BrimbleAPI::AlphaSize>(
            Kelto::KeypanelDefinitions::GetAlphaSizeFromKeypanelType(view.configuredType.GetValue())));
    }
    std::vector<BrimbleMessages::Data::KeyActivity> keys;
    for (const auto& entry : activity) {
        BrimbleMessages::Data::KeyActivity key(entry.first);
        key.SetIsTalkActive(entry.second.talk.GetValue());
        key.SetIsListenActive(entry.second.listen.GetValue());
        keys.push_back(key);
    }
    data.SetKeyActivity(keys);
    auto update = std::make_shared<BrimbleMessages::KeyPanelUpdate>(data);
    return [events, update] { events->keypanelChanged(update.get()); };
}

} // namespace Model
} // namespace OrvelBridge
