#include "BaseFrame.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

ORVEL_RECORD_IO(BaseFrame)

} // namespace Data
} // namespace BrimbleMessages
