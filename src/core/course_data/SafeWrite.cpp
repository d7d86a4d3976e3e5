#include "course_data/SafeWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zaruvi {

namespace {

std::atomic<SafeWriteProbe> g_probe{nullptr};

void reach(SafeWriteStep step) {
    if (const SafeWriteProbe probe = g_probe.load(std::memory_order_relaxed))
        probe(step);
}

bool fail(QString* error, int code) {
    if (error)
        *error = qt_error_string(code);
    return false;
}

// The file a write replaces: a link is followed so that the link stays a link.
QString targetOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString resolved = info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
    return resolved.isEmpty() ? path : resolved;
}

// Opens a new, empty file beside `target` that nobody else has; -1 (errno set) when none can be made.
int openBeside(const QString& target, QByteArray* tempName) {
    const QFileInfo info(target);
    const QString stem = info.path() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.');
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString suffix = QString::number(QRandomGenerator::global()->generate(), 36);
        *tempName = QFile::encodeName(stem + suffix);
        const int fd = ::open(tempName->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    qsizetype blockLeft = kSafeWriteBlock;
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(std::min(left, blockLeft)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        left -= n;
        blockLeft -= n;
        if (blockLeft == 0) {
            reach(SafeWriteStep::Block);
            blockLeft = kSafeWriteBlock;
        }
    }
    return true;
}

void syncFolder(const QString& target) {
    const int fd =
        ::open(QFile::encodeName(QFileInfo(target).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // The rename is what makes the new file the file; a folder that cannot be synced keeps it all the
    // same, so this is only done as well as the file system allows.
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void SetSafeWriteProbe(SafeWriteProbe probe) {
    g_probe.store(probe, std::memory_order_relaxed);
}

bool WriteFileSafely(const QString& path, const QByteArray& bytes, QString* error) {
    const QString target = targetOf(path);
    QByteArray tempName;
    const int fd = openBeside(target, &tempName);
    if (fd < 0)
        return fail(error, errno);
    reach(SafeWriteStep::Opened);

    struct stat old {};
    const QByteArray targetName = QFile::encodeName(target);
    if (::stat(targetName.constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);

    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int code = errno;
    if (ok)
        reach(SafeWriteStep::Synced);
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && ::rename(tempName.constData(), targetName.constData()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(tempName.constData());
        return fail(error, code);
    }
    reach(SafeWriteStep::Renamed);
    syncFolder(target);
    return true;
}

} // namespace zaruvi
