#include "Resource.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void Resource::VisitFields(Self& self, Visit&& visit)
{
    visit("resourceIndex", self.resourceIndex_);
    visit("matrixIndex", self.matrixIndex_);
    visit("resourceType", self.resourceType_);
    visit("alphas", self.alphas_);
    visit("trunkedAlphas", self.trunkedAlphas_);
    visit("description", ByPresence(self.description_));
    visit("descriptionEx", ByPresence(self.descriptionEx_));
    visit("scrollLocal", self.scrollLocal_);
    visit("scrollTrunk", self.scrollTrunk_);
    visit("scrollKeltoEdit", self.scrollKeltoEdit_);
    visit("scrollTavMirel", self.scrollTavMirel_);
    visit("latch", self.latch_);
    visit("textColor", ByPresence(self.textColor_));
    visit("backgroundColor", ByPresence(self.backgroundColor_));
    visit("nullified", self.nullified_);
}

ORVEL_RECORD_IO(Resource)

} // namespace Data
} // namespace BrimbleMessages
