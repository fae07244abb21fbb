#include "BaseFrame.h"

#include "RecordFields.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

ORVEL_RECORD_IO(BaseFrame)

} // namespace Data
} // namespace BrimbleMessages
