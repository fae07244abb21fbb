#include "IntercomConfigurationChange.h"

#include "messages/DescriptionMessages.h"

namespace OrvelComm {

IntercomConfigurationChange::IntercomConfigurationChange(const Kelto::Model::IntercomConfigurationModel& model)
    : _model(model)
{
}

void IntercomConfigurationChange::BuildMessages() { BuildIntercomNameMessages(); }

void IntercomConfigurationChange::BuildIntercomNameMessages()
{
    if (_model.intercomNames.empty()) {
        return;
    }
    auto set = std::make_unique<Kelto::Message::IntercomNameSet>();
    for (const auto& [size, name] : _model.intercomNames) {
        set->SetName(size, name);
    }
    _messages.push_back(std::move(set));
}

} // namespace OrvelComm
