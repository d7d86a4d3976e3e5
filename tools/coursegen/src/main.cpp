// coursegen-write: the last step of the course-data build. It reads the intermediate files (UTF-8, tab
// separated) that the Node and Python steps make and writes the data folder's formats through the
// program's own text-file code; with "audit" it reads a data folder back through the program's readers.
//
//   coursegen-write chars  CHARS.TSV DATA_DIR
//   coursegen-write cs     CS.TSV DATA_DIR
//   coursegen-write poems  POEMS.TSV DATA_DIR
//   coursegen-write jokes  JOKES.TSV DATA_DIR
//   coursegen-write lines  MANIFEST.TSV      (rows: source UTF-8 text file, destination line-list file)
//   coursegen-write dict   DICT.TSV ABOUT.TXT DATA_DIR   (the offline dictionary, dict/cedict.dat)
//   coursegen-write strokes STROKES_DIR DATA_DIR   (STROKES_DIR/<char>.json -> DATA_DIR/swf/strokes.dat)
//   coursegen-write audit  DATA_DIR SYLLABLE_KEY [--movies-optional] [--structure] [--content FILE]

#include "Audit.h"
#include "Formats.h"
#include "StrokeJson.h"

#include "course_data/SafeWrite.h"
#include "course_data/TextFiles.h"
#include "dictionary/OfflineDictionary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

using namespace coursegen;

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "coursegen-write: %s\n", qPrintable(message));
    return 1;
}

std::optional<QVector<QStringList>> readTsv(const QString& path, int minFields, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + f.errorString();
        return std::nullopt;
    }
    QVector<QStringList> rows;
    int lineNo = 0;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        ++lineNo;
        QString line = QString::fromUtf8(raw);
        if (line.endsWith(QChar(u'\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QChar(u'#')))
            continue;
        QStringList fields = line.split(QChar(u'\t'));
        if (fields.size() < minFields) {
            *error = QStringLiteral("%1:%2: %3 fields, %4 expected")
                         .arg(path)
                         .arg(lineNo)
                         .arg(fields.size())
                         .arg(minFields);
            return std::nullopt;
        }
        rows.append(fields);
    }
    return rows;
}

bool makeParent(const QString& path) {
    return QDir().mkpath(QFileInfo(path).absolutePath());
}

bool writeText(const QString& path, const QString& text, bool scrambled) {
    QString error;
    if (!makeParent(path) || !zaruvi::WriteTextFile(path, text, scrambled, &error)) {
        fail(path + QStringLiteral(": ") + error);
        return false;
    }
    return true;
}

bool writeLines(const QString& path, const QStringList& lines) {
    QString error;
    if (!makeParent(path) || !zaruvi::WriteFileSafely(path, Utf8LineList(lines), &error)) {
        fail(path + QStringLiteral(": ") + error);
        return false;
    }
    return true;
}

int writeChars(const QString& tsv, const QString& data) {
    QString error;
    const auto table = readTsv(tsv, 10, &error);
    if (!table)
        return fail(error);
    QVector<CharRow> rows;
    for (const QStringList& f : *table)
        rows.append(CharRow{f[0].toInt(), f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]});
    const bool ok = writeText(data + "/xxnr/3500.txt", Hz3500Text(rows), false) &&
                    writeText(data + "/py/py.txt", PyText(rows), true) &&
                    writeText(data + "/py/ws.txt", WsText(rows), true) &&
                    writeText(data + "/py/dzjm.txt", DzjmText(rows), true) &&
                    writeText(data + "/py/hzjm.txt", HzjmText(rows), true);
    return ok ? 0 : 1;
}

int writeCs(const QString& tsv, const QString& data) {
    QString error;
    const auto table = readTsv(tsv, 6, &error);
    if (!table)
        return fail(error);
    QVector<WordRow> rows;
    for (const QStringList& f : *table)
        rows.append(WordRow{f[0].toInt(), f[1], f[2], f[3], f[4], f[5]});
    return writeText(data + "/hsk/cs.txt", CsText(rows), true) ? 0 : 1;
}

// Rows: key, author, title, lines joined by "|".
int writeKeyed(const QString& tsv, const QString& data, bool poems) {
    QString error;
    const auto table = readTsv(tsv, 4, &error);
    if (!table)
        return fail(error);
    QVector<KeyedText> texts;
    QStringList titles;
    for (const QStringList& f : *table) {
        texts.append(KeyedText{f[0].toInt(), f[1], f[2], f[3].split(QChar(u'|'))});
        titles.append(poems ? QStringLiteral("(%1)%2").arg(f[1], f[2]) : f[2]);
    }
    if (poems)
        return writeText(data + "/Poems/poems.txt", PoemsText(texts), false) &&
                       writeLines(data + "/Poems/poem_titles.txt", titles)
                   ? 0
                   : 1;
    return writeText(data + "/xiaohua/joke.txt", JokesText(texts), false) &&
                   writeLines(data + "/xiaohua/joke_titles.txt", titles)
               ? 0
               : 1;
}

int copyLines(const QString& manifest) {
    QString error;
    const auto table = readTsv(manifest, 2, &error);
    if (!table)
        return fail(error);
    for (const QStringList& f : *table) {
        QFile in(f[0]);
        if (!in.open(QIODevice::ReadOnly))
            return fail(f[0] + QStringLiteral(": ") + in.errorString());
        QByteArray bytes = in.readAll();
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        if (!writeLines(f[1], zaruvi::SplitLines(QString::fromUtf8(bytes))))
            return 1;
    }
    return 0;
}

// Rows: traditional, simplified, numbered pinyin, senses joined by "/", frequency.
int writeDictionary(const QString& tsv, const QString& aboutPath, const QString& data) {
    QString error;
    const auto table = readTsv(tsv, 5, &error);
    if (!table)
        return fail(error);
    QList<zaruvi::OfflineDictionary::Source> words;
    words.reserve(table->size());
    for (const QStringList& f : *table)
        words.append({f[0], f[1], f[2], f[3].split(QChar(u'/'), Qt::SkipEmptyParts), f[4].toUInt()});
    QFile about(aboutPath);
    if (!about.open(QIODevice::ReadOnly))
        return fail(aboutPath + QStringLiteral(": ") + about.errorString());
    const QByteArray bytes =
        zaruvi::OfflineDictionary::build(words, QString::fromUtf8(about.readAll()).trimmed());
    // What the program will read must read back.
    if (!zaruvi::OfflineDictionary::fromBytes(bytes, &error))
        return fail(QStringLiteral("the dictionary does not read back: ") + error);
    const QString path = data + "/dict/cedict.dat";
    if (!makeParent(path) || !zaruvi::WriteFileSafely(path, bytes, &error))
        return fail(path + QStringLiteral(": ") + error);
    return 0;
}

// Every <char>.json of the stroke step (reviewed orders applied) into the data folder's stroke data file.
int writeStrokes(const QString& dir, const QString& data) {
    QList<zaruvi::CharacterStrokes> characters;
    QDir folder(dir);
    for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(folder.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return fail(f.fileName() + QStringLiteral(": ") + f.errorString());
        QString error;
        const auto strokes = ParseStrokeJson(QFileInfo(name).completeBaseName(), f.readAll(), &error);
        if (!strokes)
            return fail(error);
        characters.append(*strokes);
    }
    QString error;
    const std::optional<QByteArray> bytes = zaruvi::StrokeDataFile::toBytes(characters, &error);
    if (!bytes)
        return fail(error);
    const QString path = data + QStringLiteral("/") + zaruvi::StrokeDataFile::relativePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!zaruvi::WriteFileSafely(path, *bytes, &error))
        return fail(path + QStringLiteral(": ") + error);
    std::fprintf(stderr, "coursegen-write: %lld characters, %lld bytes of stroke data\n",
                 static_cast<long long>(characters.size()), static_cast<long long>(bytes->size()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);
    if (command == "chars" && args.size() == 3)
        return writeChars(args[1], args[2]);
    if (command == "cs" && args.size() == 3)
        return writeCs(args[1], args[2]);
    if (command == "poems" && args.size() == 3)
        return writeKeyed(args[1], args[2], true);
    if (command == "jokes" && args.size() == 3)
        return writeKeyed(args[1], args[2], false);
    if (command == "lines" && args.size() == 2)
        return copyLines(args[1]);
    if (command == "dict" && args.size() == 4)
        return writeDictionary(args[1], args[2], args[3]);
    if (command == "strokes" && args.size() == 3)
        return writeStrokes(args[1], args[2]);
    if (command == "audit" && args.size() >= 3) {
        const qsizetype content = args.indexOf("--content");
        if (content >= 0 && content + 1 >= args.size())
            return fail(QStringLiteral("--content needs a file"));
        return RunAudit(args[1], args[2], args.contains("--movies-optional"), args.contains("--structure"),
                        content >= 0 ? args[content + 1] : QString())
                   ? 0
                   : 1;
    }
    return fail(QStringLiteral("usage: coursegen-write chars|cs|poems|jokes TSV DATA_DIR | lines MANIFEST | "
                               "dict TSV ABOUT DATA_DIR | strokes DIR DATA_DIR | audit "
                               "DATA_DIR SYLLABLE_KEY [--movies-optional] [--structure] [--content FILE]"));
}
