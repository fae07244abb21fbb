#include "docking/RegularFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvan_desktopclient {

RegularFile RegularFile::open(const QString& path, qint64 maximumSize)
{
    RegularFile result;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        result.refusal = error == ENOENT || error == ENOTDIR ? Refusal::Missing : Refusal::CannotOpen;
        result.systemError = QString::fromLocal8Bit(std::strerror(error));
        return result;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        result.systemError = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        result.refusal = S_ISDIR(status.st_mode) ? Refusal::Folder : Refusal::NotRegular;
        ::close(fd);
        return result;
    }
    result.size = status.st_size;
    if (result.size > maximumSize) {
        result.refusal = Refusal::TooLarge;
        ::close(fd);
        return result;
    }
    result.file = std::make_unique<QFile>();
    if (!result.file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        result.systemError = result.file->errorString();
        result.file.reset();
        ::close(fd);
        return result;
    }
    result.refusal = Refusal::None;
    return result;
}

bool RegularFile::readAll(const QString& path, qint64 maximumSize, QByteArray& bytes, QString& why)
{
    bytes.clear();
    RegularFile opened = open(path, maximumSize);
    if (opened.refusal != Refusal::None) {
        why = opened.refusalText();
        return false;
    }
    bytes = opened.file->read(opened.size);
    // What was sized is what is read, or nothing.
    if (opened.file->error() != QFileDevice::NoError || bytes.size() != opened.size || !opened.file->read(1).isEmpty()) {
        why = opened.file->error() != QFileDevice::NoError ? opened.file->errorString()
                                                             : QStringLiteral("it changed while it was read");
        bytes.clear();
        return false;
    }
    return true;
}

QString RegularFile::refusalText() const
{
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::Missing:
        return QStringLiteral("it does not exist");
    case Refusal::CannotOpen:
        return QStringLiteral("it cannot be read: ") + systemError;
    case Refusal::Folder:
        return QStringLiteral("it is a folder");
    case Refusal::NotRegular:
        return QStringLiteral("it is not a regular file");
    case Refusal::TooLarge:
        return QStringLiteral("it is too large (%1 bytes)").arg(size);
    }
    return {};
}

} // namespace zorvan_desktopclient
