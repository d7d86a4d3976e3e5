#pragma once

#include "characters/StrokeData.h"
#include "dictionary/OfflineDictionary.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace zaruvi::test {

// A stroke drawn as a plain band around its median.
inline Stroke plainBandStroke(QPoint from, QPoint to) {
    Stroke s;
    s.median = {from, to};
    const QPoint across = from.y() == to.y() ? QPoint(0, 30) : QPoint(30, 0);
    s.outline.commands = "MLLLZ";
    s.outline.points = {from - across, to - across, to + across, from + across};
    return s;
}

inline void writeFixtureFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Copies the checked-in program folder into `to`, with the built help file, a few words of the offline
// dictionary and the strokes of the first writing characters (written by the writers the data tool uses),
// the installed language files and the settings a learner who has used the program has.
inline void installFixtureProgram(const QString& to) {
    const QString from = fixturesFolder() + u"program/"_qs;
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(path, target);
    }
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZARUVI_HELP_FILE), to + u"help.chm"_qs));
    writeFixtureFile(
        to + u"data/dict/cedict.dat"_qs,
        OfflineDictionary::build(
            {
                {u"中國"_qs, u"中国"_qs, u"Zhong1 guo2"_qs, {u"China"_qs}, 8000},
                {u"中國人"_qs, u"中国人"_qs, u"Zhong1 guo2 ren2"_qs, {u"Chinese person"_qs}, 3000},
                {u"蘋果"_qs, u"苹果"_qs, u"ping2 guo3"_qs, {u"apple"_qs}, 2000},
            },
            u"CC-CEDICT, three words"_qs));
    const std::optional<QByteArray> strokes = StrokeDataFile::toBytes(
        {{u"一"_qs, {plainBandStroke({120, 420}, {900, 420})}},
         {u"十"_qs, {plainBandStroke({120, 420}, {900, 420}), plainBandStroke({510, 800}, {510, -60})}}});
    ASSERT_TRUE(strokes);
    writeFixtureFile(to + u"data/swf/strokes.dat"_qs, *strokes);
    QFile ini(to + u"option.ini"_qs);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[language]\r\nlanguage=3\r\n[dzxx]\r\nwz=5\r\n[start]\r\nupdate=0\r\n[dict]\r\nselect=1\r\n");
}

} // namespace zaruvi::test
