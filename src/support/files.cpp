#include "support/files.h"

#include "support/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace wexa {

namespace {

QString systemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

void syncFolderOf(const QString& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void makePrivateDirs(const QString& path) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(absolute).isDir()) {
        return;
    }
    const QString parent = QFileInfo(absolute).absolutePath();
    if (parent != absolute) {
        makePrivateDirs(parent);
    }
    if (::mkdir(QFile::encodeName(absolute).constData(), S_IRWXU) != 0 && errno != EEXIST) {
        throw StateError(
            QStringLiteral("Cannot create folder %1: %2").arg(absolute, systemReason()));
    }
}

void writeFileAtomically(const QString& path, const QByteArray& bytes) {
    const QString temporary = path + QStringLiteral(".tmp");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw StateError(QStringLiteral("Cannot write %1: %2").arg(temporary, file.errorString()));
    }
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        const QString reason = file.errorString();
        file.close();
        QFile::remove(temporary);
        throw StateError(QStringLiteral("Cannot write %1: %2").arg(temporary, reason));
    }
    file.close();
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) !=
        0) {
        const QString reason = systemReason();
        QFile::remove(temporary);
        throw StateError(QStringLiteral("Cannot replace %1: %2").arg(path, reason));
    }
    syncFolderOf(path);
}

}  // namespace wexa
