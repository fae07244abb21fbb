#include "BaseFrame.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

// Frames are written through their virtual Serialize: no text writer of their own.
ORVEL_RECORD_DOCUMENT_IO(BaseFrame)

} // namespace Data
} // namespace BrimbleMessages
