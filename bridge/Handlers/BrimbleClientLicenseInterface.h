#pragma once

#include "IBrimbleClientInterface.h"
#include "PocoLogger.h"

#include <memory>

namespace BrimbleMessages {
class FrameLicensingResponse;
namespace Data {
class FrameMapping;
}
} // namespace BrimbleMessages

namespace Kelto {
namespace Model {
class FrameTableModel;
}
} // namespace Kelto

namespace OrvelBridge {

// The licensed capacities of every frame (and redundant frame), as the matrix
// reports them. Reports only; grants and refuses nothing.
class BrimbleClientLicenseInterface : public IBrimbleClientInterface, private PocoLogger {
public:
    explicit BrimbleClientLicenseInterface(BrimbleClient* client);

    // None when the frame table is not there within 3 s.
    std::unique_ptr<BrimbleMessages::FrameLicensingResponse> ProcessRequest();

    // A frame table record in the API's frame mapping form; none when the
    // record carries nothing.
    static std::unique_ptr<BrimbleMessages::Data::FrameMapping> GenerateBrimbleFrameMapping(
        const Kelto::Model::FrameTableModel* record);
};

} // namespace OrvelBridge
