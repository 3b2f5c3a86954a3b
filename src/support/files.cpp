/*
 * Reads, writes and locks files through POSIX calls, which give control over rights, links and
 * flushing. Both writers take the same path: the bytes go into a finished, flushed temporary file
 * beside the target, that file then receives the target's name in a single step, and the folder is
 * flushed last. The folder functions create what is missing with owner-only rights. System
 * failures leave as FileError with the error number, so code that cleans up first copies errno,
 * which the clean-up calls may overwrite.
 */
#include "support/files.h"

#include "support/failure_kinds.h"

#include "support/errors.h"
#include "support/logging.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace wexa {

namespace {

constexpr mode_t kOwnerOnlyFile = S_IRUSR | S_IWUSR;
const QString kTemporaryInfix = QStringLiteral(".tmp-");
const int kTemporaryRandomLength = 6;  // the XXXXXX of mkostemp

// The default argument is evaluated at each call, so it takes errno as it stands at that moment;
// after any other system call, pass a saved number instead.
QString systemReason(int error = errno) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// Flushing a file does not cover its entry in the folder, so a new name could be lost in a power
// cut without this. A failure is ignored because the file already stands under its final name by
// then.
void syncFolderOf(const QString& path) {
    const int fd = ::open(native(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Uses lstat, so a link is seen as a link and not as its target. A folder of ours with mode 0755
// becomes 0700, one at 0700 is left alone, and one owned by another user is accepted with its
// rights unchanged.
void tightenOwnFolder(const QString& path) {
    struct stat info {};
    if (::lstat(native(path).constData(), &info) != 0) {
        const int error = errno;
        throw FileError(QStringLiteral("Cannot read folder %1: %2").arg(path, systemReason(error)),
                        error);
    }
    if (!S_ISDIR(info.st_mode)) {
        if (S_ISLNK(info.st_mode) && QFileInfo(path).isDir()) {
            return;  // a link the user made to a folder of theirs is left as it is
        }
        throw FileError(QStringLiteral("Cannot use folder %1: %2").arg(path, systemReason(ENOTDIR)),
                        ENOTDIR);
    }
    if (info.st_uid == ::geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        if (::chmod(native(path).constData(), S_IRWXU) != 0) {
            const int error = errno;
            throw FileError(
                QStringLiteral("Cannot make folder %1 private: %2").arg(path, systemReason(error)),
                error);
        }
    }
}

// One write may take only part of the bytes: if 4 of 10 are accepted, the pointer moves on by 4
// and the loop asks for the other 6. On false, errno still holds the reason for the caller; empty
// input succeeds without a write.
bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Writes the bytes to a new, exclusively created file beside PATH and returns
// its name; nothing is left behind on failure.
QString writeTemporary(const QString& path, const QByteArray& bytes) {
    // mkostemp overwrites the X's in this buffer, so it must be writable and afterwards holds the
    // real name. Staying in the target's folder keeps both names on one file system, which rename
    // needs.
    QByteArray name = native(path + kTemporaryInfix) + QByteArray(kTemporaryRandomLength, 'X');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        throw FileError(QStringLiteral("Cannot write %1: %2").arg(path, systemReason(error)),
                        error);
    }
    const QString temporary = QFile::decodeName(name);
    // The order matters: rights are set before any content is in the file, and the flush comes
    // before the caller's rename, so the final name cannot reach the disk ahead of its bytes. The
    // chain stops at the first failure, leaving that step's errno.
    if (::fchmod(fd, kOwnerOnlyFile) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(name.constData());
        throw FileError(QStringLiteral("Cannot write %1: %2").arg(path, systemReason(error)),
                        error);
    }
    // Some file systems report a failed write only at close, so its result counts as well.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(name.constData());
        throw FileError(QStringLiteral("Cannot write %1: %2").arg(path, systemReason(error)),
                        error);
    }
    return temporary;
}

}  // namespace

void makePrivateDirs(const QString& path) {
    // The path is cleaned so that a trailing slash does not make a folder its own parent. For
    // /a/b/c where only /a exists, the calls go up to /a, return there, and then create b and c on
    // the way back; /a keeps its rights.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(absolute).isDir()) {
        return;
    }
    const QString parent = QFileInfo(absolute).absolutePath();
    // The root is its own parent, which ends the recursion.
    if (parent != absolute) {
        makePrivateDirs(parent);
    }
    // Another process may create the folder after the check above; finding it there now is a
    // success.
    if (::mkdir(native(absolute).constData(), S_IRWXU) != 0 &&
        (errno != EEXIST || !QFileInfo(absolute).isDir())) {
        const int error = errno == EEXIST ? ENOTDIR : errno;
        throw FileError(
            QStringLiteral("Cannot create folder %1: %2").arg(absolute, systemReason(error)),
            error);
    }
}

QString makeOwnFolders(const QString& base, const QString& relative) {
    makePrivateDirs(base);
    QString folder = QDir::cleanPath(QFileInfo(base).absoluteFilePath());
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        folder += QLatin1Char('/') + part;
        if (::mkdir(native(folder).constData(), S_IRWXU) != 0 && errno != EEXIST) {
            const int error = errno;
            throw FileError(
                QStringLiteral("Cannot create folder %1: %2").arg(folder, systemReason(error)),
                error);
        }
        // Also judges whatever an EEXIST above left in place: a plain file by that name is refused
        // here.
        tightenOwnFolder(folder);
    }
    return folder;
}

void writeFileAtomically(const QString& path, const QByteArray& bytes) {
    const QString temporary = writeTemporary(path, bytes);
    if (::rename(native(temporary).constData(), native(path).constData()) != 0) {
        const int error = errno;
        ::unlink(native(temporary).constData());
        throw FileError(QStringLiteral("Cannot replace %1: %2").arg(path, systemReason(error)),
                        error);
    }
    syncFolderOf(path);
}

bool writeNewFileAtomically(const QString& path, const QByteArray& bytes) {
    const QString temporary = writeTemporary(path, bytes);
    const QByteArray from = native(temporary);
    const QByteArray to = native(path);
    int result =
        ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the refusing rename: a hard link is refused
        // just the same when the name is taken.
        result = ::link(from.constData(), to.constData());
    }
    // This one unlink serves each outcome: after a link it drops the second name, after a refusal
    // it removes the unused file, and after a rename it finds nothing. The outcome's errno is
    // saved first.
    const int error = errno;
    ::unlink(from.constData());
    if (result != 0) {
        if (error == EEXIST) {
            return false;
        }
        throw FileError(QStringLiteral("Cannot create %1: %2").arg(path, systemReason(error)),
                        error);
    }
    syncFolderOf(path);
    return true;
}

// Compares names only and does not look at the disk. For data.json the prefix has 14 characters,
// so data.json.tmp-a1B2c3 with 20 matches and data.json.tmp-1 does not.
bool isTemporaryFileOf(const QString& path, const QString& name) {
    const QString prefix = QFileInfo(path).fileName() + kTemporaryInfix;
    return name.size() == prefix.size() + kTemporaryRandomLength && name.startsWith(prefix);
}

std::optional<QByteArray> readSmallFile(const QString& path, qint64 maxBytes) {
    // Non-blocking, so that opening a FIFO returns at once instead of waiting
    // for a writer that never comes.
    const int fd = ::open(native(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // A missing parent folder or a link to nothing gives ENOENT too, and so counts as no file.
        if (errno == ENOENT) {
            return std::nullopt;
        }
        if (errno == ELOOP) {
            throw UnreadableError(QStringLiteral("%1 is a loop of links").arg(path));
        }
        throw FileError(QStringLiteral("Cannot read %1: %2").arg(path, systemReason()), errno);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Asks the open descriptor, not the path, so the checks hold for the very file that is read
    // even if the name is replaced meanwhile.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        throw FileError(QStringLiteral("Cannot read %1: %2").arg(path, systemReason()), errno);
    }
    if (!S_ISREG(info.st_mode)) {
        throw UnreadableError(QStringLiteral("%1 is not a regular file").arg(path));
    }
    const QString tooLarge = QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(maxBytes);
    if (info.st_size > maxBytes) {
        throw UnreadableError(tooLarge);
    }
    // One byte more than allowed: with a limit of 100, a 101st byte read proves that the file
    // outgrew the size checked above, while memory stays bounded.
    QByteArray bytes(static_cast<qsizetype>(maxBytes) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got =
            ::read(fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError(QStringLiteral("Cannot read %1: %2").arg(path, systemReason()), errno);
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    if (filled > maxBytes) {
        throw UnreadableError(tooLarge);  // it grew while being read
    }
    bytes.truncate(filled);
    return bytes;
}

ExclusiveFileLock::ExclusiveFileLock(const QString& path, int timeoutMs) {
    _fd =
        ::open(native(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kOwnerOnlyFile);
    if (_fd < 0) {
        const int error = errno;
        throw FileError(
            QStringLiteral("Cannot open the lock %1: %2").arg(path, systemReason(error)), error);
    }
    QElapsedTimer waited;
    waited.start();
    // A blocking flock has no time limit, so the lock is polled about every 5 ms. With a time-out
    // of 0 it is tried once and then given up.
    while (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        if (error != EWOULDBLOCK) {
            // A file system without locks: go on unlocked rather than never
            // start; the database file itself is still never replaced.
            qCWarning(lcSupport).noquote() << "Cannot lock" << path << "-" << systemReason(error);
            ::close(_fd);
            // Marks the object as holding nothing, so that the destructor does not close the
            // descriptor a second time.
            _fd = -1;
            return;
        }
        // The destructor does not run when a constructor throws, so the descriptor has to be
        // closed here.
        if (waited.elapsed() >= timeoutMs) {
            ::close(_fd);
            _fd = -1;
            throw LockTimeoutError(QStringLiteral("Another process has held %1 for over %2 seconds")
                                       .arg(path)
                                       .arg(timeoutMs / 1000));
        }
        QThread::msleep(5);
    }
}

ExclusiveFileLock::~ExclusiveFileLock() {
    // The lock file itself stays on disk: if it were deleted, a waiting process could lock the old
    // file while a newcomer locks a new one of the same name.
    if (_fd >= 0) {
        ::close(_fd);  // releases the lock
    }
}

}  // namespace wexa
