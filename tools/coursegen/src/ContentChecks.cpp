#include "ContentChecks.h"

#include <QFile>
#include <QRegularExpression>

namespace coursegen {

QStringList EnglishPieces(const QString& text) {
    static const QRegularExpression boundary(QStringLiteral("[;,]\\s*"));
    QStringList out;
    for (const QString& p : text.split(boundary, Qt::SkipEmptyParts)) {
        const QString t = p.simplified();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

bool MadeOfWholePieces(const QString& shown, const QString& source) {
    const QStringList pieces = EnglishPieces(shown);
    if (pieces.isEmpty())
        return false;
    const QStringList sourcePieces = EnglishPieces(source);
    const QSet<QString> known(sourcePieces.begin(), sourcePieces.end());
    for (const QString& p : pieces)
        if (!known.contains(p))
            return false;
    return true;
}

QString DatabaseNote(const QString& gloss) {
    static const QList<QRegularExpression> notes = {
        QRegularExpression(QStringLiteral("\\bKang[xz]i radical(?: \\d+)?"),
                           QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("\\b(?:GB )?radical (?:number |no\\. )?\\d+"),
                           QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("\\brad\\. (?:no\\. )?\\d+")),
        QRegularExpression(QStringLiteral("\\bU\\+[0-9A-F]{4,5}\\b")),
        QRegularExpression(QStringLiteral("\\(Cant\\.\\)")),
        QRegularExpression(QStringLiteral("\\(J\\)|\\bJapan(?:ese)?\\b")),
        QRegularExpression(QStringLiteral("\\bsimp\\. for\\b|\\bsimplified form of\\b|\\bvariant of\\b"),
                           QRegularExpression::CaseInsensitiveOption),
    };
    for (const QRegularExpression& re : notes) {
        const QRegularExpressionMatch m = re.match(gloss);
        if (m.hasMatch())
            return m.captured(0);
    }
    return {};
}

std::optional<ContentExpectations> ReadContentExpectations(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + f.errorString();
        return std::nullopt;
    }
    ContentExpectations c;
    int lineNo = 0;
    const auto bad = [&](const QString& why) {
        *error = QStringLiteral("%1:%2: %3").arg(path).arg(lineNo).arg(why);
        return std::nullopt;
    };
    for (const QByteArray& raw : f.readAll().split('\n')) {
        ++lineNo;
        if (raw.isEmpty())
            continue;
        const QStringList r = QString::fromUtf8(raw).split(QChar(u'\t'));
        const QString& kind = r[0];
        if (kind == QLatin1String("gloss") && r.size() >= 4) {
            c.glosses.insert(r[1], {r[2], r[3] == QLatin1String("1")});
            c.glossOrder << r[1];
        } else if (kind == QLatin1String("structure") && r.size() >= 5) {
            c.structures.insert(r[1], {r[2], r[3] == QLatin1String("1"), r[4] == QLatin1String("1")});
        } else if (kind == QLatin1String("word") && r.size() >= 3) {
            c.wordTier.insert(r[1], r[2].toInt());
        } else if (kind == QLatin1String("tier") && r.size() >= 3) {
            c.characterTier.insert(r[1], r[2].toInt());
        } else if (kind == QLatin1String("words") && r.size() >= 3) {
            const QStringList list = r[2].split(QChar(u'、'), Qt::SkipEmptyParts);
            c.reviewedWords.insert(r[1], QSet<QString>(list.begin(), list.end()));
        } else if (kind == QLatin1String("hsk") && r.size() >= 4) {
            c.hsk.insert(r[1].toInt(), {r[2], r[3]});
        } else if (kind == QLatin1String("card") && r.size() >= 6) {
            c.cards.append({r[1], r[2].toInt(), r[3], r[4], r[5]});
        } else if (kind == QLatin1String("stroke") && r.size() >= 4) {
            c.strokes.append({r[1], r[2], r[3]});
        } else if (kind == QLatin1String("reading") && r.size() >= 5 && !r[1].isEmpty() && !r[4].isEmpty()) {
            c.readings.append({r[1], r[2], r[3], r[4]});
        } else {
            return bad(QStringLiteral("unknown or short row"));
        }
    }
    return c;
}

bool WordAllowed(const ContentExpectations& c, const QString& character, const QString& word) {
    if (c.reviewedWords.value(character).contains(word))
        return true;
    const auto tier = c.wordTier.constFind(word);
    return tier != c.wordTier.constEnd() && *tier == c.characterTier.value(character, 3);
}

} // namespace coursegen
