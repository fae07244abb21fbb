#include "handlers/configuration/ConfigurationFileReader.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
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

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

ConfigurationFileReader::Result ConfigurationFileReader::read(const QString& path, qint64 maximumSize)
{
    using Outcome = ConfigurationFileReader::Outcome;
    if (path.isEmpty())
        return refused(Outcome::NotFound, QStringLiteral("No file was chosen."));
    // Opened without waiting, so that a FIFO cannot hold the GUI thread;
    // what was opened is then checked, not the name again.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return refused(Outcome::NotFound, QStringLiteral("The file does not exist."));
        return refused(Outcome::NotReadable, QStringLiteral("The file cannot be read: %1.").arg(systemError(error)));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refused(Outcome::NotReadable, QStringLiteral("The file cannot be read: %1.").arg(file.errorString()));
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return refused(Outcome::NotReadable, QStringLiteral("The file cannot be read: %1.").arg(systemError(errno)));
    if (!S_ISREG(status.st_mode))
        return refused(Outcome::NotReadable, S_ISDIR(status.st_mode)
                                                 ? QStringLiteral("It is a folder, not a file.")
                                                 : QStringLiteral("It is not a regular file (a device or a pipe)."));
    if (status.st_size > maximumSize)
        return refused(Outcome::TooLarge,
                       QStringLiteral("The file is larger than the %1 the bridge accepts.").arg(sizeText(maximumSize)));
    const QByteArray title = file.read(TitleLine.size());
    if (file.error() != QFileDevice::NoError)
        return refused(Outcome::NotReadable, QStringLiteral("The file cannot be read: %1.").arg(file.errorString()));
    if (title != TitleLine)
        return refused(Outcome::NotConfigurationFile, QStringLiteral("It is not an intercom configuration file."));
    Result result;
    result.bytes = title + file.read(qint64(status.st_size) - title.size());
    if (file.error() != QFileDevice::NoError)
        return refused(Outcome::NotReadable, QStringLiteral("The file cannot be read: %1.").arg(file.errorString()));
    // What was sized is what is sent, or nothing.
    if (result.bytes.size() != status.st_size || !file.read(1).isEmpty())
        return refused(Outcome::NotReadable, QStringLiteral("The file changed while it was read."));
    result.outcome = Outcome::Read;
    return result;
}

QString ConfigurationFileReader::damagedReason()
{
    return QStringLiteral("The file is damaged: the bridge could not read it.");
}

} // namespace zorvan_desktopclient
