/*
 * Owns the process's single spdlog logger, and builds its sink chain: a truncating wrapper around
 * a rotating file, a plain file or, if opening fails, standard error. initializeLogger swaps in a
 * new logger and terminateLogger removes it, both through releaseLocked. One mutex guards the
 * shared pointer; logging itself goes through copies of it.
 */
#include "velmocommon/Logger.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace velmocommon {
namespace {

constexpr const char* kLoggerName = "velmo";

std::mutex gMutex;
std::shared_ptr<spdlog::logger> gLogger;

spdlog::level::level_enum toSpdlog(std::int32_t level)
{
    switch (level) {
    case TraceDetail:
    case Trace: return spdlog::level::trace;
    case Debug: return spdlog::level::debug;
    case Info: return spdlog::level::info;
    case Warning: return spdlog::level::warn;
    case Error: return spdlog::level::err;
    case Fatal: return spdlog::level::critical;
    case None: return spdlog::level::off;
    }
    // Numbers outside the enum are clamped by direction: -1 logs everything, 8 logs nothing.
    return level < TraceDetail ? spdlog::level::trace : spdlog::level::off;
}

// Cuts over-long messages (at a UTF-8 character boundary) before the real sink.
class TruncatingSink final : public spdlog::sinks::sink {
public:
    TruncatingSink(spdlog::sink_ptr inner, std::size_t maxBytes)
        : inner_(std::move(inner)), maxBytes_(maxBytes) {}

    void log(const spdlog::details::log_msg& msg) override
    {
        // A limit of 0 means no limit.
        if (maxBytes_ == 0 || msg.payload.size() <= maxBytes_) {
            inner_->log(msg);
            return;
        }
        std::size_t cut = maxBytes_;
        // Bytes of the form 10xxxxxx continue a character. With a limit of 5 and "abcd" followed
        // by a two-byte character, byte 5 is a continuation, so cut drops to 4 and the whole
        // character goes. Reading at cut is in range because the payload is longer than the limit.
        while (cut > 0 && (static_cast<unsigned char>(msg.payload[cut]) & 0xC0) == 0x80)
            --cut;
        spdlog::details::log_msg shortened = msg;
        // The payload is a view, so shortening it copies no text; it must not outlive msg.
        shortened.payload = spdlog::string_view_t(msg.payload.data(), cut);
        inner_->log(shortened);
    }
    void flush() override { inner_->flush(); }
    void set_pattern(const std::string& pattern) override { inner_->set_pattern(pattern); }
    void set_formatter(std::unique_ptr<spdlog::formatter> formatter) override
    {
        inner_->set_formatter(std::move(formatter));
    }

private:
    // The _mt sinks passed in do their own locking, so this wrapper adds none.
    spdlog::sink_ptr inner_;
    std::size_t maxBytes_;
};

spdlog::sink_ptr makeFileSink(const LoggerConfig& config)
{
    if (config.rotate) {
        const std::size_t maxFiles = config.maxFiles > 0 ? static_cast<std::size_t>(config.maxFiles) : 0;
        const std::size_t maxSize = config.maxFileSize > 0 ? config.maxFileSize : 5242880;
        return std::make_shared<spdlog::sinks::rotating_file_sink_mt>(config.logFilePath, maxSize, maxFiles,
                                                                      config.startNewFile);
    }
    return std::make_shared<spdlog::sinks::basic_file_sink_mt>(config.logFilePath, config.startNewFile);
}

// The caller must hold gMutex. Does nothing when no logger is set.
void releaseLocked()
{
    if (!gLogger)
        return;
    gLogger->flush();
    // A zero interval stops the background flushing set up for the old logger.
    spdlog::flush_every(std::chrono::seconds::zero());
    spdlog::drop(kLoggerName);
    gLogger.reset();
}

} // namespace

bool initializeLogger(const LoggerConfig& config)
{
    bool fileOpened = true;
    spdlog::sink_ptr sink;
    try {
        sink = makeFileSink(config);
    } catch (const spdlog::spdlog_ex&) {
        fileOpened = false;
        sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    }
    auto logger = std::make_shared<spdlog::logger>(
        kLoggerName, std::make_shared<TruncatingSink>(std::move(sink), config.maxMessageBytes));
    logger->set_level(toSpdlog(config.minimumLevel));

    // Taken after the sink is built, so getLogger callers don't wait while the file is opened.
    std::lock_guard<std::mutex> lock(gMutex);
    releaseLocked();
    // register_logger throws on a name already in use, and releaseLocked returns early without
    // dropping it when gLogger is null.
    spdlog::drop(kLoggerName);
    gLogger = logger;
    spdlog::register_logger(gLogger);
    if (config.flushIntervalSeconds > 0)
        spdlog::flush_every(std::chrono::seconds(config.flushIntervalSeconds));
    return fileOpened;
}

std::shared_ptr<spdlog::logger> getLogger(LoggerID id)
{
    if (id != 0)
        return {};
    std::lock_guard<std::mutex> lock(gMutex);
    // The returned copy keeps the logger alive for its holder even after terminateLogger.
    return gLogger;
}

void setLogLevel(SeverityLevel level)
{
    std::lock_guard<std::mutex> lock(gMutex);
    // Has no effect before initializeLogger, and a later initializeLogger sets the level from its
    // configuration again.
    if (gLogger)
        gLogger->set_level(toSpdlog(level));
}

void flushLogger()
{
    // getLogger locks gMutex itself, so it must not be called with the mutex held; the flush then
    // runs outside the lock.
    std::shared_ptr<spdlog::logger> logger = getLogger(0);
    if (logger)
        logger->flush();
}

void terminateLogger()
{
    std::lock_guard<std::mutex> lock(gMutex);
    releaseLocked();
}

} // namespace velmocommon
