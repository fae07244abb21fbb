#pragma once

#include "core/Logger.h"

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>

#include <string>
#include <vector>

// Collects what the protocol logger writes while alive.
class LogCapture {
public:
    struct Line {
        Poco::Message::Priority priority;
        std::string text;
    };

    LogCapture() : channel_(new Collector(lines_))
    {
        Logger::Initialize();
        Poco::Logger& comm = Poco::Logger::get("Orvel.Comm");
        previousChannel_ = comm.getChannel();
        previousLevel_ = comm.getLevel();
        comm.setChannel(channel_);
        comm.setLevel(Poco::Message::PRIO_INFORMATION);
    }

    ~LogCapture()
    {
        Poco::Logger& comm = Poco::Logger::get("Orvel.Comm");
        comm.setChannel(previousChannel_);
        comm.setLevel(previousLevel_);
    }

    const std::vector<Line>& Lines() const { return lines_; }

private:
    class Collector : public Poco::Channel {
    public:
        explicit Collector(std::vector<Line>& lines) : lines_(lines) {}
        void log(const Poco::Message& message) override { lines_.push_back({message.getPriority(), message.getText()}); }

    private:
        std::vector<Line>& lines_;
    };

    std::vector<Line> lines_;
    Poco::AutoPtr<Collector> channel_;
    Poco::AutoPtr<Poco::Channel> previousChannel_;
    int previousLevel_ = Poco::Message::PRIO_INFORMATION;
};
