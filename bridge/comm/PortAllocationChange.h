#pragma once

#include "Change.h"
#include "model/records/FrameModels.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Kelto::Model {
class PortModel;
}

namespace OrvelComm {

// Connection types, channels, cloud connection types and reservations of
// ports. The frame records of the present mapping come in before building:
// they say which ports belong to core frames and which to the cloud frame.
class PortAllocationChange : public Change, public INeedsFrameModels {
public:
    using Models = std::map<uint16_t, std::unique_ptr<Kelto::Model::PortModel>>;

    explicit PortAllocationChange(Models&& models);
    ~PortAllocationChange() override;

    const Models& GetModels() const { return _models; }
    void SetFrameModels(const std::vector<Kelto::Model::FrameModel>& frames) override;

    bool DoesCloudFrameExist() const;
    // Start and count of the cloud frame's ports; without a cloud frame the
    // start is past every port and the count 0.
    std::pair<uint16_t, uint16_t> GetCloudFramePortRange() const;

    void BuildMessages() override;

protected:
    void BuildConnectionTypeAndAllocationChannelChanges();
    void BuildCloudConnectionTypeChanges();
    void BuildReservationChanges();

private:
    template <class Set, class Read, class Selected, class Store>
    void BuildCloudSet(Selected selected, Store store);

    Models _models;
    std::vector<Kelto::Model::FrameModel> _frames;
};

} // namespace OrvelComm
