#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zaruvi::test {

// A temporary folder that tests use as the program's folder.
class TempFolder {
public:
    TempFolder();
    QString path() const { return m_dir.path() + QStringLiteral("/"); }
    // Writes `bytes` to `relative` (folders created); returns the full path.
    QString write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;
    bool exists(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};

// A line-list file as the course data holds it: UTF-8 with its mark, CR LF after every line.
QByteArray lineListBytes(const QStringList& lines);

// The folder of the checked-in fixtures.
QString fixturesFolder();

} // namespace zaruvi::test
