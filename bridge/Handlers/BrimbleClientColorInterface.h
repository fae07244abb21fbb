#pragma once

#include "IBrimbleClientInterface.h"
#include "PocoLogger.h"

#include <memory>

namespace BrimbleMessages {
class ColorResponse;
namespace Data {
class IntercomColors;
}
} // namespace BrimbleMessages

namespace OrvelBridge {

namespace Model {
struct IntercomColorModel;
}

// The intercom's system colours (active talk and listen keys).
class BrimbleClientColorInterface : public IBrimbleClientInterface, private PocoLogger {
public:
    explicit BrimbleClientColorInterface(BrimbleClient* client);

    // Always answered; empty when the colours are not known.
    std::unique_ptr<BrimbleMessages::ColorResponse> ProcessRequest();

    // Also used for the colour updates; a colour that is not set is left out.
    static BrimbleMessages::Data::IntercomColors GenerateBrimbleColors(const Model::IntercomColorModel& record);
};

} // namespace OrvelBridge
