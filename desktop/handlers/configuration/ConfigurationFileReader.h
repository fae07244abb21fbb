#pragma once

#include "utilities/TransferLimits.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

namespace zorvan_desktopclient {

// Reads an offline configuration file to hand to the bridge: only a regular
// file (a FIFO or a device would block the GUI thread), never more than the
// bridge accepts, and only a file that starts as the format's files do. Each
// refusal comes with the reason the user is told.
class ConfigurationFileReader {
public:
    // The bridge's default "maximumFileSize": it refuses anything larger, so
    // such a file is not read.
    static constexpr qint64 BridgeMaximumFileSize = BrimbleUtilities::MaximumConfigurationFileSize;

    enum class Outcome { Read, NotFound, NotReadable, NotConfigurationFile, TooLarge };

    struct Result {
        Outcome outcome = Outcome::NotReadable;
        QByteArray bytes;  // the whole file when read
        QString reason;    // why not, for the user; empty when read
    };

    static Result read(const QString& path, qint64 maximumSize = BridgeMaximumFileSize);

    // A file that passed read()'s checks (a regular file within the size,
    // starting with the title), held open for its bytes to be read later on
    // another thread: the one that sends them, so that the GUI thread does not
    // wait on megabytes of disk.
    class OpenFile;
    struct Checked {
        Outcome outcome = Outcome::NotReadable;
        QString reason;                      // why not, for the user; empty when checked
        std::shared_ptr<const OpenFile> file;  // when checked (outcome Read)
    };
    static Checked check(const QString& path, qint64 maximumSize = BridgeMaximumFileSize);
    // The whole of a checked file, as read() gives it; false, with the reason
    // read() would give, when it cannot be read or changed size since its check.
    // Safe from any thread, one call at a time for a file.
    static bool readChecked(const OpenFile& file, std::vector<std::byte>& bytes, QString& reason);

    // Any regular file of at most maximumSize bytes, whole, with the same
    // refusals and reasons (a workbook to import).
    static Result readWhole(const QString& path, qint64 maximumSize);

    // The reason for a file the bridge received but could not read.
    static QString damagedReason();
};

} // namespace zorvan_desktopclient
