#pragma once

#include <QByteArray>
#include <QString>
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

// The folder of the checked-in fixtures.
QString fixturesFolder();

} // namespace zaruvi::test
