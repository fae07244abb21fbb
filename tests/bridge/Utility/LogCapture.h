/*
 * Swaps the channel of a named Poco logger for one that records each message's text and priority,
 * and lowers the level to trace so that nothing is filtered out. The destructor puts the earlier
 * channel and level back, so captures of the same logger must end in reverse order of their
 * creation.
 */
#pragma once

// Collects the lines of one named logger while alive.

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>

#include <mutex>
#include <string>
#include <vector>

namespace OrvelTest {

class LogCapture {
public:
    explicit LogCapture(std::string name)
        : name_(std::move(name))
        , channel_(new Collector(*this))
    {
        Poco::Logger& logger = Poco::Logger::get(name_);
        previousChannel_ = logger.getChannel();
        previousLevel_ = logger.getLevel();
        logger.setChannel(channel_);
        logger.setLevel(Poco::Message::PRIO_TRACE);
    }
    ~LogCapture()
    {
        Poco::Logger& logger = Poco::Logger::get(name_);
        logger.setChannel(previousChannel_);
        logger.setLevel(previousLevel_);
    }
    // The collector refers to its owner by reference, so a copy would share a channel that still
    // writes into the first object.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    std::vector<Poco::Message::Priority> Priorities() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return priorities_;
    }

private:
    class Collector : public Poco::Channel {
    public:
        explicit Collector(LogCapture& owner)
            : owner_(owner)
        {
        }
        // One lock covers both appends, so entry i of the lines always belongs to entry i of the
        // priorities.
        void log(const Poco::Message& message) override
        {
            std::lock_guard<std::mutex> lock(owner_.mutex_);
            owner_.lines_.push_back(message.getText());
            owner_.priorities_.push_back(message.getPriority());
        }

    private:
        LogCapture& owner_;
    };

    std::string name_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<Poco::Message::Priority> priorities_;
    Poco::AutoPtr<Collector> channel_;
    Poco::AutoPtr<Poco::Channel> previousChannel_;
    int previousLevel_ = Poco::Message::PRIO_INFORMATION;
};

} // namespace OrvelTest
