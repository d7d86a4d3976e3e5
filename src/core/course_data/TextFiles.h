#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace zaruvi {

// The one mask of the scrambled course texts. Every UTF-16 code unit is XORed with it, so only the low
// seven bits can change and scrambling twice gives the text back. It is public on purpose: the data
// folder's SOURCES.md states it so anyone can read the files.
inline constexpr char16_t kScrambleMask = 0x5A;

// Reads a whole UTF-16LE file. With `byteOrderMark` set the file must start with FF FE, which is not part
// of the text; otherwise the whole file is taken as code units. A missing file, a file that cannot be
// opened and (with the flag) a file without the mark all give the empty string. An odd last byte is dropped.
QString ReadTextFile(const QString& path, bool byteOrderMark = true);

// Undoes (and applies) the scrambling of a course text.
QString Unscramble(const QString& text);

// Writes FF FE and the text as UTF-16LE, scrambled if asked, atomically. Returns false on failure.
bool WriteTextFile(const QString& path, const QString& text, bool scrambled, QString* error = nullptr);

// Decodes text that starts with a byte-order mark (UTF-16 LE, UTF-16 BE or UTF-8), without the mark;
// nullopt when there is none.
std::optional<QString> DecodeByByteOrderMark(const QByteArray& bytes);

// Line lists of the course data: decoding by byte-order mark (UTF-16 LE, UTF-16 BE, UTF-8) or else
// UTF-8, the charset Qt takes for the system's on Linux; lines end at CR LF, CR or LF; a final break adds
// no empty line; a NUL ends the text.
QStringList DecodeLineList(const QByteArray& bytes);
// nullopt when the file cannot be opened; `error` then carries the system's message.
std::optional<QStringList> ReadLineList(const QString& path, QString* error = nullptr);

// Text without a byte-order mark that may come from anywhere: UTF-8 when the bytes are valid UTF-8,
// else GB18030 (which holds GBK and GB2312), the 8-bit charset a Chinese text is most likely written in.
QString DecodeUtf8OrGb18030(const QByteArray& bytes);
// A text file the learner brings (the conversion page's input): as line lists, by byte-order mark, but
// without one UTF-8 or else GB18030, so a GBK text opens as it was written.
QStringList DecodeLearnerLineList(const QByteArray& bytes);
std::optional<QStringList> ReadLearnerLineList(const QString& path, QString* error = nullptr);

// Encodes lines in UTF-8 (the system's charset for Qt on Linux) with CR LF after each line (the last one
// too), no mark.
QByteArray EncodeLineList(const QStringList& lines);
// Replaces the file atomically; false (with the system's message) when it cannot be written.
bool WriteLineList(const QString& path, const QStringList& lines, QString* error = nullptr);

// Splits decoded text into lines as line lists do.
QStringList SplitLines(QStringView text);

} // namespace zaruvi
