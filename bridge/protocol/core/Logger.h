#pragma once

#include <string>

#include <Poco/Message.h>

// The log of all matrix protocol code: the Poco logger "Orvel.Comm", a child
// of "Orvel". Protocol failures are logged at level Error (1), which appears
// as critical.
class Logger {
public:
    enum Level {
        Critical = 0,
        Error = 1,
        Warning = 2,
        Information = 3,
        Debug = 4,
        Trace = 5,
    };

    // Once per process: gives "Orvel" an asynchronous console channel when it
    // has none and takes "Orvel.Comm". Every other operation calls it first.
    static void Initialize();

    static void SetLogLevel(Poco::Message::Priority priority);
    // By Poco priority name ("information", "debug", ...).
    static void SetLogLevel(const std::string& priority);
    // True when "Orvel.Comm" would write a line of that level.
    static bool IsLogWorthy(Level level);
    // 2 warning, 3 information, 4 debug, 5 trace; every other level critical.
    static Poco::Message::Priority LevelToPriority(Level level);
    // Writes the text as one log line at the level's priority, when admitted.
    static void Log(Level level, const std::string& text);
};
