#include "handlers/configuration/ConfigurationFileReader.h"

#include "docking/RegularFile.h"

#include <cstring>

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
        return refused(Outcome::NotReadable, QStringLiteral("The file cannot be read: %1.").arg(opened.systemError));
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

// The rest of an opened file after `start`; what was sized is what is sent, or nothing.
ConfigurationFileReader::Result readRest(RegularFile& opened, const QByteArray& start)
{
    using Outcome = ConfigurationFileReader::Outcome;
    QFile& file = *opened.file;
    ConfigurationFileReader::Result result;
    // A file that grew past its measured size before its start was read.
    if (start.size() > opened.size)
        return refused(Outcome::NotReadable, QStringLiteral("The file changed while it was read."));
    // Read into its place behind `start`: no second copy of megabytes.
    result.bytes.resize(opened.size);
    std::memcpy(result.bytes.data(), start.constData(), static_cast<std::size_t>(start.size()));
    const qint64 rest = opened.size - start.size();
    const qint64 read = rest > 0 ? file.read(result.bytes.data() + start.size(), rest) : 0;
    if (read < 0 || file.error() != QFileDevice::NoError)
        return refused(Outcome::NotReadable, QStringLiteral("The file cannot be read: %1.").arg(file.errorString()));
    if (read != rest || !file.read(1).isEmpty())
        return refused(Outcome::NotReadable, QStringLiteral("The file changed while it was read."));
    result.outcome = Outcome::Read;
    return result;
}

} // namespace

ConfigurationFileReader::Result ConfigurationFileReader::read(const QString& path, qint64 maximumSize)
{
    RegularFile opened;
    Result open = openChecked(path, maximumSize, opened);
    if (open.outcome != Outcome::Read)
        return open;
    QFile& file = *opened.file;
    // The title first: a file of another kind is not read on.
    const QByteArray title = file.read(TitleLine.size());
    if (file.error() != QFileDevice::NoError)
        return refused(Outcome::NotReadable, QStringLiteral("The file cannot be read: %1.").arg(file.errorString()));
    if (title != TitleLine)
        return refused(Outcome::NotConfigurationFile, QStringLiteral("It is not an intercom configuration file."));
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
