#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The text formats of the course data folder, built from the rows of the intermediate files. The files are
// then written with WriteTextFile (UTF-16LE + FF FE, scrambled where the program unscrambles) or as line
// lists (UTF-8 with EF BB BF, CR LF), so the program reads back exactly what is written here.
namespace coursegen {

// One row of chars.tsv.
struct CharRow {
    int index = 0; // position in the 2013 table; 1 ... 3500 is level 1
    QString ch, pinyin, sound, readings, radical, strokes, structure, gloss, words;
};

// One row of cs.tsv: number, word, parts of speech (Chinese, comma-separated), pinyin, English,
// abbreviations (comma-separated).
struct WordRow {
    int number = 0;
    QString word, posChinese, pinyin, english, posEnglish;
};

// A keyed text: poems (key, author, title, lines) or jokes (key, title, lines).
struct KeyedText {
    int key = 0;
    QString author, title;
    QStringList lines;
};

inline constexpr int kLevelOne = 3500;

QString ScriptG(QString pinyin);

QString Hz3500Text(const QVector<CharRow>& rows);
QString PyText(const QVector<CharRow>& rows);
QString WsText(const QVector<CharRow>& rows);
QString DzjmText(const QVector<CharRow>& rows);
QString HzjmText(const QVector<CharRow>& rows);
QString CsText(const QVector<WordRow>& rows);
QString PoemsText(const QVector<KeyedText>& poems);
QString JokesText(const QVector<KeyedText>& jokes);

// Line-list bytes: EF BB BF, then every line followed by CR LF.
QByteArray Utf8LineList(const QStringList& lines);

} // namespace coursegen
