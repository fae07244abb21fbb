#include "PortAllocationTablePort.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void PortAllocationTablePort::VisitFields(Self& self, Visit&& visit)
{
    visit("portIndex", self.portIndex_);
    visit("connection", self.connection_);
    visit("allocationIndex", self.allocationIndex_);
    visit("cloudConnection", self.cloudConnection_);
    visit("reserve", self.reserve_);
    visit("warning", self.warning_);
}

ORVEL_RECORD_IO(PortAllocationTablePort)

} // namespace Data
} // namespace BrimbleMessages
