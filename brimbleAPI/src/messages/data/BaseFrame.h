#pragma once

#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// What every frame has. Frames are held by value; the virtual writer lets a
// frame write its own keys after these.
class BaseFrame {
public:
    BaseFrame() = default;
    explicit BaseFrame(int frameIndex) : frameIndex_(frameIndex) {}
    explicit BaseFrame(const Json::Value* json);
    virtual ~BaseFrame() = default;
    BaseFrame(const BaseFrame&) = default;
    BaseFrame(BaseFrame&&) = default;
    BaseFrame& operator=(const BaseFrame&) = default;
    BaseFrame& operator=(BaseFrame&&) = default;

    virtual void Serialize(Json::Value& out) const;
    void Serialize(Json::Value* out) const
    {
        if (out != nullptr)
            Serialize(*out);
    }

    ORVEL_VALUE_ACCESSORS(int, FrameIndex, frameIndex_)
    ORVEL_PROPERTY_ACCESSORS(std::string, FrameIP, frameIP_)
    ORVEL_PROPERTY_ACCESSORS(std::string, FrameMAC, frameMAC_)

protected:
    // Inline: the derived frames visit these keys first.
    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit)
    {
        visit("frameIndex", self.frameIndex_);
        visit("frameIP", RecordIO::ByPresence(self.frameIP_));
        visit("frameMAC", RecordIO::ByPresence(self.frameMAC_));
    }

    int frameIndex_ = 0;
    BrimbleProperty<std::string> frameIP_;
    BrimbleProperty<std::string> frameMAC_;
};

} // namespace Data
} // namespace BrimbleMessages
