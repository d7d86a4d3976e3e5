#pragma once

#include <QByteArray>
#include <QString>

namespace zaruvi {

// The one way the program writes a file. The bytes go to a new file beside the target, every byte is
// checked to have reached it, it is synced to the disk and only then renamed over the target. On any
// failure the new file is removed, the old file stays exactly as it was, and the result is false with
// the system's message in `error`. A symbolic link at `path` is followed, so the file it names is
// replaced. An existing file keeps its permissions; a new one gets the usual ones for the user.
bool WriteFileSafely(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The points of a write where a process can die: the new file opened (still empty), each block of
// kSafeWriteBlock bytes written, the new file synced, and renamed over the target.
enum class SafeWriteStep { Opened, Block, Synced, Renamed };
inline constexpr qsizetype kSafeWriteBlock = 64 * 1024;

// Called at each step of every write, on the writing thread; null (the default) in the program. Tests
// use it to stop a writer at a chosen step and kill it there.
using SafeWriteProbe = void (*)(SafeWriteStep step);
void SetSafeWriteProbe(SafeWriteProbe probe);

} // namespace zaruvi
