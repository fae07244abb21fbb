#include "Handlers/BrimbleClientColorInterface.h"

#include "BrimbleClient.h"
#include "Model/IntercomConfiguration.h"
#include "Utility/Color.h"

#include "messages/ColorMessages.h"

#include <Poco/LogStream.h>

namespace OrvelBridge {

BrimbleClientColorInterface::BrimbleClientColorInterface(BrimbleClient* client)
    : IBrimbleClientInterface(client), PocoLogger("Orvel.Bridge")
{
}

std::unique_ptr<BrimbleMessages::ColorResponse> BrimbleClientColorInterface::ProcessRequest()
{
    auto response = std::make_unique<BrimbleMessages::ColorResponse>();
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        return response;
    }
    GetBrimbleClient()->AddSubscription(BrimbleClient::View::Colors);
    const std::unique_ptr<Model::IntercomColorModel> record = config->GetColorConfiguration().GenerateModel();
    if (record) {
        response->SetIntercomColors(GenerateBrimbleColors(*record));
    } else if (!config->AreOperationsCancelled()) {
        GetLogStream().warning() << "  Error: Color data not yet populated..." << std::endl;
        SendTimeoutError();
    }
    return response;
}

BrimbleMessages::Data::IntercomColors BrimbleClientColorInterface::GenerateBrimbleColors(
    const Model::IntercomColorModel& record)
{
    BrimbleMessages::Data::SystemColor colors;
    if (record.talkActiveColor.IsSet())
        colors.SetTalkActiveColor(Color(record.talkActiveColor.GetValue()).ToString());
    if (record.listenActiveColor.IsSet())
        colors.SetListenActiveColor(Color(record.listenActiveColor.GetValue()).ToString());
    return BrimbleMessages::Data::IntercomColors(colors);
}

} // namespace OrvelBridge
