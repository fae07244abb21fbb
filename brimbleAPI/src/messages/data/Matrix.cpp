#include "Matrix.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void Matrix::VisitFields(Self& self, Visit&& visit)
{
    visit("matrixIndex", self.matrixIndex_);
    visit("alphas", self.alphas_);
}

ORVEL_RECORD_IO(Matrix)

} // namespace Data
} // namespace BrimbleMessages
