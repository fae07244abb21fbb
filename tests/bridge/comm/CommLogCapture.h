#pragma once

// Collects the lines of the matrix-communication log while alive, at the
// given level (trace shows everything).

#include "core/Logger.h"

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>

#include <mutex>
#include <string>
#include <vector>

namespace OrvelTest {

class CommLogCapture {
public:
    explicit CommLogCapture(Poco::Message::Priority level = Poco::Message::PRIO_TRACE) : channel_(new Collector(*this))
    {
        Logger::Initialize();
        Poco::Logger& comm = Poco::Logger::get("Orvel.Comm");
        previousChannel_ = comm.getChannel();
        previousLevel_ = comm.getLevel();
        comm.setChannel(channel_);
        comm.setLevel(level);
    }

    ~CommLogCapture()
    {
        Poco::Logger& comm = Poco::Logger::get("Orvel.Comm");
        comm.setChannel(previousChannel_);
        comm.setLevel(previousLevel_);
    }

    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    size_t Count(const std::string& fragment) const
    {
        size_t count = 0;
        for (const auto& line : Lines()) {
            count += line.find(fragment) != std::string::npos ? 1 : 0;
        }
        return count;
    }

private:
    class Collector : public Poco::Channel {
    public:
        explicit Collector(CommLogCapture& owner) : owner_(owner) {}
        void log(const Poco::Message& message) override
        {
            std::lock_guard<std::mutex> lock(owner_.mutex_);
            owner_.lines_.push_back(message.getText());
        }

    private:
        CommLogCapture& owner_;
    };

    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    Poco::AutoPtr<Collector> channel_;
    Poco::AutoPtr<Poco::Channel> previousChannel_;
    int previousLevel_ = Poco::Message::PRIO_INFORMATION;
};

} // namespace OrvelTest
