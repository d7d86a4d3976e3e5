#pragma once

#include <QString>

namespace zaruvi {

// The folder of the running program and every path built from it. Relative paths may use either slash
// and may double a separator; the course files were named on a case-insensitive file system, so a path
// that does not exist as written is looked up again without regard to letter case.
class AppFolder {
public:
    explicit AppFolder(QString folder);

    // The executable's folder, or the one set with setCurrentForTesting().
    static AppFolder current();
    static void setCurrentForTesting(const QString& folder);

    // The folder with a trailing '/'.
    QString folder() const { return m_folder; }

    // The folder followed by `relative`, normalised and resolved as described above.
    QString path(const QString& relative) const;
    // path("data/" + relative)
    QString dataPath(const QString& relative) const;

    // Turns backslashes into slashes and folds doubled separators.
    static QString normalize(const QString& path);
    // Returns `path` itself when it exists; otherwise, component by component, the entry whose name
    // matches without regard to case. A component that matches nothing ends the search, and the rest is
    // kept as written.
    static QString resolveCaseInsensitive(const QString& path);

private:
    QString m_folder;
};

} // namespace zaruvi
