#pragma once

#include <QString>

#include <optional>

namespace zaruvi {

// The folder of the running program and every path built from it. Relative paths may use either slash
// and may double a separator; the course files were named on a case-insensitive file system, so a path
// that does not exist as written is looked up again without regard to letter case.
//
// A program installed for every user sits in a folder the learner cannot write to. Then everything the
// program writes goes to the learner's own folders instead (option.ini to $XDG_CONFIG_HOME/zaruvi/, any
// other file to the same relative path under $XDG_DATA_HOME/zaruvi/), and every path looks for the
// learner's copy first, falling back to the program folder's. A folder the program may write to (the
// portable copy in build/) keeps every file beside the program, as always.
class AppFolder {
public:
    // The learner's own folders, each with a trailing '/'.
    struct UserFolders {
        QString config;
        QString data;
    };

    // A folder whose files are written in place.
    explicit AppFolder(QString folder);
    // A read-only program folder whose writes go to `user`.
    AppFolder(QString folder, UserFolders user);

    // The executable's folder (or the one set with setCurrentForTesting()), with user folders when the
    // program may not write to it.
    static AppFolder current();
    static void setCurrentForTesting(const QString& folder);
    // Makes current() treat the program folder as read-only and write to `user`; nullopt decides by the
    // folder's real rights again.
    static void setUserFoldersForTesting(std::optional<UserFolders> user);

    // The folder with a trailing '/'.
    QString folder() const { return m_folder; }
    // Whether writes go to the learner's folders.
    bool usesUserFolders() const { return m_user.has_value(); }
    std::optional<UserFolders> userFolders() const { return m_user; }

    // The file `relative` names: the learner's copy when there is one, else the folder followed by
    // `relative`, normalised and resolved as described above.
    QString path(const QString& relative) const;
    // path("data/" + relative)
    QString dataPath(const QString& relative) const;
    // Where the program writes the file `relative` names: path(relative) in a folder it may write to;
    // otherwise the learner's copy, whose folder is made here.
    QString writablePath(const QString& relative) const;
    // The file in the program folder itself, never the learner's copy.
    QString programPath(const QString& relative) const;

    // Turns backslashes into slashes and folds doubled separators.
    static QString normalize(const QString& path);
    // Returns `path` itself when it exists; otherwise, component by component, the entry whose name
    // matches without regard to case. A component that matches nothing ends the search, and the rest is
    // kept as written.
    static QString resolveCaseInsensitive(const QString& path);

    // Whether this process may create files in `folder` (its effective rights; false when it is missing).
    static bool isWritableFolder(const QString& folder);
    // The learner's folders for this program from the environment: $XDG_CONFIG_HOME and $XDG_DATA_HOME
    // when they hold absolute paths, else ~/.config and ~/.local/share; "zaruvi/" below each.
    static UserFolders xdgUserFolders();

private:
    QString userCopy(const QString& relative) const;

    QString m_folder;
    std::optional<UserFolders> m_user;
};

} // namespace zaruvi
