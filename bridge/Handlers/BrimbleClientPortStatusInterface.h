#pragma once

#include "IBrimbleClientInterface.h"
#include "PocoLogger.h"

#include <memory>
#include <vector>

namespace BrimbleMessages {
class KeyPanelFirmwareResponse;
}

namespace OrvelBridge {
namespace Model {
struct PortStatusModel;
}

// The table of every port's keypanel: online, detected type and firmware.
class BrimbleClientPortStatusInterface : public IBrimbleClientInterface, private PocoLogger {
public:
    explicit BrimbleClientPortStatusInterface(BrimbleClient* client);

    // Also subscribes the connection to the matrix's keypanel version polling.
    std::unique_ptr<BrimbleMessages::KeyPanelFirmwareResponse> ProcessRequest();

private:
    std::unique_ptr<BrimbleMessages::KeyPanelFirmwareResponse>
    GenerateBrimbleFirmwareResponse(const std::vector<Model::PortStatusModel>& records) const;
};

} // namespace OrvelBridge
