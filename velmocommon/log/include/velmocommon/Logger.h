#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace spdlog { class logger; }

namespace velmocommon {

// Severity levels as settings files name them (DEBUG is 2, NONE silences).
enum SeverityLevel : std::int32_t {
    TraceDetail = 0,
    Trace = 1,
    Debug = 2,
    Info = 3,
    Warning = 4,
    Error = 5,
    Fatal = 6,
    None = 7,
};

// Selects a logger; the process has one, number 0.
using LoggerID = std::int32_t;

struct LoggerConfig {
    std::string logFilePath;              // UTF-8; a bare name lands in the working folder
    std::int32_t minimumLevel = 0;        // SeverityLevel in force until setLogLevel
    bool startNewFile = false;            // each run starts a fresh file (the old one is rotated away or truncated)
    bool rotate = true;                   // rotate by size instead of growing one file
    std::uint64_t maxMessageBytes = 1048576;  // longer messages are cut
    std::uint64_t maxFileSize = 5242880;  // bytes per file before rotating
    std::int32_t maxFiles = 16;           // rotated files kept
    std::uint64_t flushIntervalSeconds = 10;  // background flush; 0 turns it off
};

// Sets up logger 0 from the configuration, replacing an earlier one; missing
// folders of the log file are created. Returns
// false when the log file could not be opened; the logger then writes to
// standard error.
bool initializeLogger(const LoggerConfig& config);

// The logger, or null before initializeLogger, after terminateLogger and
// for any other id. Safe to call from any thread.
std::shared_ptr<spdlog::logger> getLogger(LoggerID id = 0);

void setLogLevel(SeverityLevel level);

// Writes out everything logged so far before returning.
void flushLogger();

// Flushes and releases the logger; getLogger returns null afterwards.
void terminateLogger();

} // namespace velmocommon
