#pragma once

#include "Change.h"
#include "messages/ResizeRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Kelto::Model {
struct KeypanelModel;
}

namespace OrvelComm {

// Setup pages and configured types of the keypanels of some ports; a
// keypanel's position in its port's list is its index on the port. The
// matrix's panels per port come in as resize parameters before building.
class KeypanelChange : public Change, public INeedsResizeParameters {
public:
    using Models = std::map<uint16_t, std::vector<std::unique_ptr<Kelto::Model::KeypanelModel>>>;

    explicit KeypanelChange(Models&& models);
    ~KeypanelChange() override;

    const Models& GetModels() const { return _models; }

    void SetResizeParameters(const Kelto::Message::ResizeParameters& parameters) override;
    void BuildMessages() override;

protected:
    void BuildSetupPageMappingChanges();
    void BuildConfiguredKeypanelTypeChanges();

private:
    Models _models;
    Kelto::Message::ResizeParameters _dimensions;
    bool _hasDimensions = false;
};

} // namespace OrvelComm
