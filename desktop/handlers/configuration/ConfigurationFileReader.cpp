#include "handlers/configuration/ConfigurationFileReader.h"

#include "docking/RegularFile.h"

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

} // namespace

ConfigurationFileReader::Result ConfigurationFileReader::read(const QString& path, qint64 maximumSize)
{
    using Outcome = ConfigurationFileReader::Outcome;
    if (path.isEmpty())
        return refused(Outcome::NotFound, QStringLiteral("No file was chosen."));
    RegularFile opened = RegularFile::open(path, maximumSize);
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
    QFile& file = *opened.file;
    // The title first: a file of another kind is not read on.
    const QByteArray title = file.read(TitleLine.size());
    if (file.error() != QFileDevice::NoError)
        return refused(Outcome::NotReadable, QStringLiteral("The file cannot be read: %1.").arg(file.errorString()));
    if (title != TitleLine)
        return refused(Outcome::NotConfigurationFile, QStringLiteral("It is not an intercom configuration file."));
    Result result;
    result.bytes = title + file.read(opened.size - title.size());
    if (file.error() != QFileDevice::NoError)
        return refused(Outcome::NotReadable, QStringLiteral("The file cannot be read: %1.").arg(file.errorString()));
    // What was sized is what is sent, or nothing.
    if (result.bytes.size() != opened.size || !file.read(1).isEmpty())
        return refused(Outcome::NotReadable, QStringLiteral("The file changed while it was read."));
    result.outcome = Outcome::Read;
    return result;
}

QString ConfigurationFileReader::damagedReason()
{
    return QStringLiteral("The file is damaged: the bridge could not read it.");
}

} // namespace zorvan_desktopclient
