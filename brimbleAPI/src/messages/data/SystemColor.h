#pragma once

#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// The two system-wide key colours, each optional ("#RRGGBB" from the bridge).
class SystemColor {
public:
    SystemColor() = default;
    // Stores both texts as defaults, unset: neither is written until a setter runs.
    SystemColor(const std::string& talkActiveColor, const std::string& listenActiveColor)
        : talkActiveColor_(talkActiveColor), listenActiveColor_(listenActiveColor)
    {
    }
    ORVEL_RECORD_IO_DECL(SystemColor)

    const BrimbleProperty<std::string>& GetTalkActiveColor() const { return talkActiveColor_; }
    void SetTalkActiveColor(const std::string& value) { talkActiveColor_ = value; }
    const BrimbleProperty<std::string>& GetListenActiveColor() const { return listenActiveColor_; }
    void SetListenActiveColor(const std::string& value) { listenActiveColor_ = value; }

private:
    ORVEL_RECORD_FIELDS_DECL;

    BrimbleProperty<std::string> talkActiveColor_;
    BrimbleProperty<std::string> listenActiveColor_;
};

} // namespace Data
} // namespace BrimbleMessages
