#pragma once

#include <QFile>
#include <QString>

#include <memory>

namespace zorvan_desktopclient {

// A file opened for reading only when it is a regular file of a bounded size.
// The open never waits: a FIFO or a device in the file's place is refused
// instead of holding the GUI thread, and the checks are made on what was
// opened, not on the name again.
struct RegularFile {
    enum class Refusal { None, Missing, CannotOpen, Folder, NotRegular, TooLarge };

    std::unique_ptr<QFile> file;  // open for reading when refusal is None
    qint64 size = 0;              // as found at the open
    Refusal refusal = Refusal::CannotOpen;
    QString systemError;          // the system's text for CannotOpen

    static RegularFile open(const QString& path, qint64 maximumSize);
    // The whole file, when it is no larger than maximumSize and does not
    // change size while it is read; empty (with why) otherwise.
    static bool readAll(const QString& path, qint64 maximumSize, QByteArray& bytes, QString& why);
    // Why, in a few words, for a log line or a message.
    QString refusalText() const;
};

} // namespace zorvan_desktopclient
