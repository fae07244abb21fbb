#include "IFBSpecialMember.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void IFBSpecialMember::VisitFields(Self& self, Visit&& visit)
{
    visit("index", self.index_);
    visit("ifbml", self.ifbml_);
    visit("remoteTally", self.remoteTally_);
    visit("listenSourceIndex", self.listenSourceIndex_);
}

ORVEL_RECORD_IO(IFBSpecialMember)

} // namespace Data
} // namespace BrimbleMessages
