#include "StrokeJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

namespace coursegen {

std::optional<zaruvi::StrokeOutline> ParseStrokePath(const QString& path) {
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    const QStringList tokens = path.split(separators, Qt::SkipEmptyParts);
    zaruvi::StrokeOutline out;
    qsizetype at = 0;
    while (at < tokens.size()) {
        const QString& t = tokens[at++];
        if (t.size() != 1)
            return std::nullopt;
        const char command = t[0].toLatin1();
        const int points = zaruvi::OutlineCommandPoints(command);
        if (points < 0 || (out.commands.isEmpty() && command != 'M'))
            return std::nullopt;
        out.commands.append(command);
        for (int i = 0; i < points; ++i) {
            if (at + 2 > tokens.size())
                return std::nullopt;
            bool okX = false;
            bool okY = false;
            const double x = tokens[at].toDouble(&okX);
            const double y = tokens[at + 1].toDouble(&okY);
            if (!okX || !okY)
                return std::nullopt;
            out.points.append(QPoint(int(std::lround(x)), int(std::lround(y))));
            at += 2;
        }
    }
    if (out.commands.isEmpty())
        return std::nullopt;
    return out;
}

std::optional<zaruvi::CharacterStrokes> ParseStrokeJson(const QString& character, const QByteArray& json,
                                                        QString* error) {
    QJsonParseError parse;
    const QJsonObject root = QJsonDocument::fromJson(json, &parse).object();
    const QJsonArray strokes = root.value(QStringLiteral("strokes")).toArray();
    const QJsonArray medians = root.value(QStringLiteral("medians")).toArray();
    const auto fail = [&](const QString& why) {
        *error = character + QStringLiteral(": ") + why;
        return std::nullopt;
    };
    if (parse.error != QJsonParseError::NoError)
        return fail(parse.errorString());
    if (strokes.isEmpty() || strokes.size() != medians.size())
        return fail(QStringLiteral("%1 outlines, %2 medians").arg(strokes.size()).arg(medians.size()));
    zaruvi::CharacterStrokes out;
    out.character = character;
    for (qsizetype i = 0; i < strokes.size(); ++i) {
        zaruvi::Stroke stroke;
        const std::optional<zaruvi::StrokeOutline> outline = ParseStrokePath(strokes[i].toString());
        if (!outline)
            return fail(QStringLiteral("stroke %1: a malformed outline").arg(i));
        stroke.outline = *outline;
        for (const QJsonValue& p : medians[i].toArray()) {
            const QJsonArray xy = p.toArray();
            if (xy.size() != 2 || !xy[0].isDouble() || !xy[1].isDouble())
                return fail(QStringLiteral("stroke %1: a malformed median point").arg(i));
            stroke.median.append(
                QPoint(int(std::lround(xy[0].toDouble())), int(std::lround(xy[1].toDouble()))));
        }
        if (stroke.median.isEmpty())
            return fail(QStringLiteral("stroke %1: no median").arg(i));
        out.strokes.append(stroke);
    }
    return out;
}

} // namespace coursegen
