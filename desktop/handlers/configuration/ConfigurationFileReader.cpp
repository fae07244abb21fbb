#include "handlers/configuration/ConfigurationFileReader.h"

#include "docking/RegularFile.h"
#include "utilities/HugePages.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace zorvan_desktopclient {

namespace {

// The title line every configuration file begins with.
const QByteArray TitleLine = QByteArrayLiteral("VESKedit setup file\r\n");

ConfigurationFileReader::Result refused(ConfigurationFileReader::Outcome outcome, const QString& reason)
{
    ConfigurationFileReader::Result result;
    result.outcome = outcome;
    result.reason = reason;
    return result;
}

QString sizeText(qint64 bytes)
{
    return bytes % 1048576 == 0 ? QStringLiteral("%1 MiB").arg(bytes / 1048576) : QStringLiteral("%1 bytes").arg(bytes);
}


QString cannotBeRead(const QString& why)
{
    return QStringLiteral("The file cannot be read: %1.").arg(why);
}

QString changedWhileRead()
{
    return QStringLiteral("The file changed while it was read.");
}

// Opens a regular file of at most maximumSize bytes; the refusal, with its
// reason, otherwise.
ConfigurationFileReader::Result openChecked(const QString& path, qint64 maximumSize, RegularFile& opened)
{
    using Outcome = ConfigurationFileReader::Outcome;
    if (path.isEmpty())
        return refused(Outcome::NotFound, QStringLiteral("No file was chosen."));
    opened = RegularFile::open(path, maximumSize);
    switch (opened.refusal) {
    case RegularFile::Refusal::None:
        break;
    case RegularFile::Refusal::Missing:
        return refused(Outcome::NotFound, QStringLiteral("The file does not exist."));
    case RegularFile::Refusal::CannotOpen:
        return refused(Outcome::NotReadable, cannotBeRead(opened.systemError));
    case RegularFile::Refusal::Folder:
        return refused(Outcome::NotReadable, QStringLiteral("It is a folder, not a file."));
    case RegularFile::Refusal::NotRegular:
        return refused(Outcome::NotReadable, QStringLiteral("It is not a regular file (a device or a pipe)."));
    case RegularFile::Refusal::TooLarge:
        return refused(Outcome::TooLarge,
                       QStringLiteral("The file is too large: the bridge accepts files of at most %1.").arg(sizeText(maximumSize)));
    }
    ConfigurationFileReader::Result open;
    open.outcome = Outcome::Read;
    return open;
}

// Opens a configuration file and reads its title line into `title`: a file
// of another kind is not read on. The refusal, with its reason, otherwise.
ConfigurationFileReader::Result openTitled(const QString& path, qint64 maximumSize, RegularFile& opened, QByteArray& title)
{
    using Outcome = ConfigurationFileReader::Outcome;
    ConfigurationFileReader::Result open = openChecked(path, maximumSize, opened);
    if (open.outcome != Outcome::Read)
        return open;
    QFile& file = *opened.file;
    title = file.read(TitleLine.size());
    if (file.error() != QFileDevice::NoError)
        return refused(Outcome::NotReadable, cannotBeRead(file.errorString()));
    if (title != TitleLine)
        return refused(Outcome::NotConfigurationFile, QStringLiteral("It is not an intercom configuration file."));
    return open;
}

// Reads [from, size) of a file of `size` bytes at offsets into `data`, and
// checks that nothing follows: what was sized is what is read, or false with
// the reason (a disk error, or a file cut short or grown since it was sized).
bool readSized(int descriptor, char* data, std::size_t from, std::size_t size, QString& reason)
{
    std::size_t at = from;
    while (at < size) {
        const ssize_t read = ::pread(descriptor, data + at, size - at, static_cast<off_t>(at));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0) {
            reason = cannotBeRead(QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        if (read == 0)
            break;
        at += static_cast<std::size_t>(read);
    }
    char beyond = 0;
    ssize_t more = 0;
    do {
        more = ::pread(descriptor, &beyond, 1, static_cast<off_t>(size));
    } while (more < 0 && errno == EINTR);
    if (at != size || more != 0) {
        reason = more < 0 ? cannotBeRead(QString::fromLocal8Bit(std::strerror(errno))) : changedWhileRead();
        return false;
    }
    return true;
}

// The rest of an opened file after `start`; what was sized is what is sent, or nothing.
ConfigurationFileReader::Result readRest(RegularFile& opened, const QByteArray& start)
{
    using Outcome = ConfigurationFileReader::Outcome;
    ConfigurationFileReader::Result result;
    // A file that grew past its measured size before its start was read.
    if (start.size() > opened.size)
        return refused(Outcome::NotReadable, changedWhileRead());
    // Read into its place behind `start`: no second copy of megabytes.
    result.bytes.resize(opened.size);
    std::memcpy(result.bytes.data(), start.constData(), static_cast<std::size_t>(start.size()));
    QString reason;
    if (!readSized(opened.file->handle(), result.bytes.data(), static_cast<std::size_t>(start.size()),
                   static_cast<std::size_t>(opened.size), reason))
        return refused(Outcome::NotReadable, reason);
    result.outcome = Outcome::Read;
    return result;
}

} // namespace

// Its own descriptor of the checked file, read at offsets: the title was read
// through another, buffered one.
class ConfigurationFileReader::OpenFile {
public:
    OpenFile(int descriptor, qint64 size) : descriptor_(descriptor), size_(size) {}
    ~OpenFile() { ::close(descriptor_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int descriptor() const { return descriptor_; }
    qint64 size() const { return size_; }

private:
    int descriptor_;
    qint64 size_;
};

ConfigurationFileReader::Checked ConfigurationFileReader::check(const QString& path, qint64 maximumSize)
{
    Checked checked;
    RegularFile opened;
    QByteArray title;
    const Result open = openTitled(path, maximumSize, opened, title);
    checked.outcome = open.outcome;
    checked.reason = open.reason;
    if (open.outcome != Outcome::Read)
        return checked;
    checked.outcome = Outcome::NotReadable;
    if (title.size() > opened.size) {
        checked.reason = changedWhileRead();
        return checked;
    }
    const int descriptor = ::fcntl(opened.file->handle(), F_DUPFD_CLOEXEC, 0);
    if (descriptor < 0) {
        checked.reason = cannotBeRead(QString::fromLocal8Bit(std::strerror(errno)));
        return checked;
    }
    checked.file = std::make_shared<const OpenFile>(descriptor, opened.size);
    checked.outcome = Outcome::Read;
    return checked;
}

bool ConfigurationFileReader::readChecked(const OpenFile& file, std::vector<std::byte>& bytes, QString& reason)
{
    const auto size = static_cast<std::size_t>(file.size());
    bytes.clear();
    bytes.reserve(size);
    BrimbleUtilities::AdviseHugePages(bytes.data(), bytes.capacity());
    bytes.resize(size);
    // The title was checked: what follows it is read behind it, in place.
    const auto start = static_cast<std::size_t>(TitleLine.size());
    std::memcpy(bytes.data(), TitleLine.constData(), start);
    if (!readSized(file.descriptor(), reinterpret_cast<char*>(bytes.data()), start, size, reason)) {
        bytes.clear();
        return false;
    }
    return true;
}

ConfigurationFileReader::Result ConfigurationFileReader::read(const QString& path, qint64 maximumSize)
{
    RegularFile opened;
    QByteArray title;
    Result open = openTitled(path, maximumSize, opened, title);
    if (open.outcome != Outcome::Read)
        return open;
    return readRest(opened, title);
}

ConfigurationFileReader::Result ConfigurationFileReader::readWhole(const QString& path, qint64 maximumSize)
{
    RegularFile opened;
    Result open = openChecked(path, maximumSize, opened);
    if (open.outcome != Outcome::Read)
        return open;
    return readRest(opened, QByteArray());
}

QString ConfigurationFileReader::damagedReason()
{
    return QStringLiteral("The file is damaged: the bridge could not read it.");
}

} // namespace zorvan_desktopclient
