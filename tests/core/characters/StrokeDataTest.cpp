#include "characters/StrokeData.h"

#include <gtest/gtest.h>

namespace zaruvi {
namespace {

Stroke stroke(QList<QPoint> median, QByteArray commands, QList<QPoint> points) {
    Stroke s;
    s.median = std::move(median);
    s.outline.commands = std::move(commands);
    s.outline.points = std::move(points);
    return s;
}

const QList<CharacterStrokes> kCharacters = {
    {QStringLiteral("十"),
     {stroke({{120, 420}, {900, 430}}, "MLQLZ", {{100, 400}, {900, 400}, {940, 430}, {900, 460}, {100, 450}}),
      stroke({{505, 800}, {500, -60}}, "MCLZ", {{480, 820}, {530, 700}, {520, 0}, {510, -80}, {480, -80}})}},
    {QStringLiteral("一"),
     {stroke({{100, 380}, {920, 390}}, "MLLLZ", {{90, 360}, {930, 370}, {930, 400}, {90, 400}})}},
    {QString::fromUcs4(U"𠀀"), {stroke({{-4096, 4096}}, "MZ", {{4096, -4096}})}},
};

TEST(StrokeDataFile, WritesAndReadsBackEveryCharacterInCodePointOrder) {
    QString error;
    const std::optional<QByteArray> bytes = StrokeDataFile::toBytes(kCharacters, &error);
    ASSERT_TRUE(bytes) << error.toStdString();
    const std::optional<StrokeDataFile> file = StrokeDataFile::fromBytes(*bytes, &error);
    ASSERT_TRUE(file) << error.toStdString();
    EXPECT_EQ(file->characters(),
              (QStringList{QStringLiteral("一"), QStringLiteral("十"), QString::fromUcs4(U"𠀀")}));
    for (const CharacterStrokes& c : kCharacters)
        EXPECT_EQ(file->find(c.character), c) << c.character.toStdString();
    EXPECT_FALSE(file->find(QStringLiteral("二")));
    EXPECT_FALSE(file->find(QStringLiteral("一十")));
}

TEST(StrokeDataFile, RefusesWhatItCannotStore) {
    const struct {
        const char* what;
        CharacterStrokes character;
    } cases[] = {
        {"two characters", {QStringLiteral("一二"), kCharacters[1].strokes}},
        {"no strokes", {QStringLiteral("二"), {}}},
        {"no median", {QStringLiteral("二"), {stroke({}, "MZ", {{1, 1}})}}},
        {"outline points missing", {QStringLiteral("二"), {stroke({{1, 1}}, "MQZ", {{1, 1}, {2, 2}})}}},
        {"outline not starting with M", {QStringLiteral("二"), {stroke({{1, 1}}, "LZ", {{1, 1}})}}},
        {"coordinate out of range", {QStringLiteral("二"), {stroke({{4097, 0}}, "MZ", {{1, 1}})}}},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(StrokeDataFile::toBytes({c.character}, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
    EXPECT_FALSE(StrokeDataFile::toBytes({kCharacters[0], kCharacters[0]}));
}

TEST(StrokeDataFile, DamagedFilesAreRefusedOrTheirRecordsNotFound) {
    const QByteArray good = *StrokeDataFile::toBytes(kCharacters);
    // Header and index faults make the whole file unusable.
    for (const qsizetype cut : {qsizetype(0), qsizetype(4), qsizetype(11), qsizetype(12 + 12 * 3 - 1)})
        EXPECT_FALSE(StrokeDataFile::fromBytes(good.left(cut))) << cut;
    QByteArray magic = good;
    magic[0] = 'X';
    EXPECT_FALSE(StrokeDataFile::fromBytes(magic));
    QByteArray version = good;
    version[4] = 2;
    EXPECT_FALSE(StrokeDataFile::fromBytes(version));
    QByteArray hugeCount = good;
    hugeCount[8] = char(0xFF);
    hugeCount[11] = char(0x7F);
    EXPECT_FALSE(StrokeDataFile::fromBytes(hugeCount));
    // The last record cut short: the index points past the end.
    EXPECT_FALSE(StrokeDataFile::fromBytes(good.left(good.size() - 1)));

    // A record's own counts that lie are found on lookup; the other records still read.
    const std::optional<StrokeDataFile> file = StrokeDataFile::fromBytes(good);
    ASSERT_TRUE(file);
    QByteArray lying = good;
    const qsizetype firstRecord = 12 + 12 * 3;
    lying[firstRecord] = char(60); // 一 claims 60 strokes
    const std::optional<StrokeDataFile> damaged = StrokeDataFile::fromBytes(lying);
    ASSERT_TRUE(damaged);
    EXPECT_FALSE(damaged->find(QStringLiteral("一")));
    EXPECT_EQ(damaged->find(QStringLiteral("十")), kCharacters[0]);
    lying[firstRecord + 1] = char(0xFF); // a varint that never ends within three bytes
    lying[firstRecord + 2] = char(0xFF);
    lying[firstRecord + 3] = char(0xFF);
    EXPECT_FALSE(StrokeDataFile::fromBytes(lying)->find(QStringLiteral("一")));
}

} // namespace
} // namespace zaruvi
