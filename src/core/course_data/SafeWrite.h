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

} // namespace zaruvi
