#include "Articulation.h"

#include <QFile>
#include <QRegularExpression>

namespace mouth {

namespace {

QList<QStringList> rows(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": cannot be read");
        return {};
    }
    QList<QStringList> out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString l = QString(line).remove(QLatin1Char('\r'));
        if (l.trimmed().isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        out.append(l.split(QLatin1Char('\t')));
    }
    return out;
}

std::optional<QPointF> point(const QString& text) {
    const QStringList xy = text.split(QLatin1Char(','));
    bool okX = false, okY = false;
    if (xy.size() != 2)
        return std::nullopt;
    const double x = xy[0].toDouble(&okX), y = xy[1].toDouble(&okY);
    if (!okX || !okY)
        return std::nullopt;
    return QPointF(x, y);
}

std::optional<QColor> colour(const QString& text) {
    if (text == QLatin1String("-"))
        return std::nullopt;
    bool ok = false;
    const uint v = text.toUInt(&ok, 16);
    if (!ok || (text.size() != 6 && text.size() != 8))
        return std::nullopt;
    if (text.size() == 6)
        return QColor::fromRgb(v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF);
    return QColor::fromRgb(v >> 24 & 0xFF, v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF);
}

} // namespace

const Outline& Anatomy::outline(const QString& name) const {
    static const Outline none;
    const auto it = outlines.constFind(name);
    return it == outlines.cend() ? none : *it;
}

std::optional<std::vector<Step>> parseScript(const QString& text, QString* error) {
    static const QHash<QString, int> effects = {{QStringLiteral("air"), Air},
                                                {QStringLiteral("nose"), Nose},
                                                {QStringLiteral("puff"), Puff},
                                                {QStringLiteral("hiss"), Hiss},
                                                {QStringLiteral("voice"), Voice}};
    std::vector<Step> steps;
    for (const QString& token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QStringList parts = token.split(QLatin1Char('+'));
        const QStringList head = parts.takeFirst().split(QLatin1Char('/'));
        Step s;
        bool okMove = false, okHold = false;
        if (head.size() != 3 || head[0].isEmpty()) {
            *error = QStringLiteral("step '%1' is not pose/move/hold").arg(token);
            return std::nullopt;
        }
        s.pose = head[0];
        s.move = head[1].toInt(&okMove);
        s.hold = head[2].toInt(&okHold);
        if (!okMove || !okHold || s.move < 0 || s.hold < 0 || s.move + s.hold > 200) {
            *error = QStringLiteral("step '%1' has bad frame counts").arg(token);
            return std::nullopt;
        }
        for (const QString& e : parts) {
            if (!effects.contains(e)) {
                *error = QStringLiteral("step '%1' names an unknown effect '%2'").arg(token, e);
                return std::nullopt;
            }
            s.effects |= effects.value(e);
        }
        steps.push_back(s);
    }
    if (steps.size() < 2) {
        *error = QStringLiteral("a script needs at least two steps");
        return std::nullopt;
    }
    return steps;
}

std::optional<Tables> readTables(const QString& folder, QString* error) {
    Tables t;
    QString e;
    const auto fail = [&](const QString& file, int n, const QString& what) {
        *error = QStringLiteral("%1, row %2: %3").arg(file).arg(n).arg(what);
        return std::nullopt;
    };

    int n = 0;
    for (const QStringList& r : rows(folder + QStringLiteral("/anatomy.tsv"), &e)) {
        ++n;
        if (r.size() < 3)
            return fail(QStringLiteral("anatomy.tsv"), n, QStringLiteral("too few fields"));
        if (r[0] == QLatin1String("point")) {
            const auto p = point(r[2]);
            if (!p)
                return fail(QStringLiteral("anatomy.tsv"), n, QStringLiteral("bad point"));
            t.anatomy.points.insert(r[1], *p);
        } else if (r[0] == QLatin1String("value")) {
            QList<double> values;
            for (const QString& v : r[2].split(QLatin1Char(','))) {
                bool ok = false;
                values.append(v.toDouble(&ok));
                if (!ok)
                    return fail(QStringLiteral("anatomy.tsv"), n, QStringLiteral("bad number"));
            }
            t.anatomy.values.insert(r[1], values);
        } else if (r[0] == QLatin1String("outline") || r[0] == QLatin1String("path")) {
            if (r.size() != 6)
                return fail(QStringLiteral("anatomy.tsv"), n, QStringLiteral("an outline has six fields"));
            Outline o;
            o.name = r[1];
            o.fill = colour(r[2]);
            o.stroke = colour(r[3]);
            o.strokeWidth = r[4].toDouble();
            for (QString p : r[5].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                OutlinePoint op;
                if (p.startsWith(QLatin1Char('*'))) {
                    op.corner = true;
                    p.remove(0, 1);
                }
                const int at = int(p.indexOf(QLatin1Char('@')));
                if (at >= 0) {
                    op.follow = p.mid(at + 1).toDouble();
                    p.truncate(at);
                }
                const auto xy = point(p);
                if (!xy)
                    return fail(QStringLiteral("anatomy.tsv"), n, QStringLiteral("bad point '%1'").arg(p));
                op.at = *xy;
                o.points.push_back(op);
            }
            if (o.points.size() < 2)
                return fail(QStringLiteral("anatomy.tsv"), n, QStringLiteral("an outline needs points"));
            t.anatomy.order.append(o.name);
            t.anatomy.outlines.insert(o.name, o);
        } else {
            return fail(QStringLiteral("anatomy.tsv"), n, QStringLiteral("unknown kind '%1'").arg(r[0]));
        }
    }
    if (!e.isEmpty()) {
        *error = e;
        return std::nullopt;
    }

    n = 0;
    for (const QStringList& r : rows(folder + QStringLiteral("/poses.tsv"), &e)) {
        ++n;
        if (r.size() != 13)
            return fail(QStringLiteral("poses.tsv"), n, QStringLiteral("a pose has 13 fields"));
        Pose p;
        p.name = r[0];
        bool ok[5];
        p.jaw = r[1].toDouble(&ok[0]);
        p.gap = r[2].toDouble(&ok[1]);
        p.protrude = r[3].toDouble(&ok[2]);
        p.lipIn = r[4].toDouble(&ok[3]);
        p.velum = r[5].toDouble(&ok[4]);
        for (bool b : ok)
            if (!b)
                return fail(QStringLiteral("poses.tsv"), n, QStringLiteral("bad number"));
        for (int i = 0; i < 6; ++i) {
            const auto xy = point(r[6 + i]);
            if (!xy)
                return fail(QStringLiteral("poses.tsv"), n, QStringLiteral("bad tongue point"));
            p.tongue[i] = *xy;
        }
        p.note = r[12];
        if (t.poses.contains(p.name))
            return fail(QStringLiteral("poses.tsv"), n, QStringLiteral("pose '%1' twice").arg(p.name));
        t.poses.insert(p.name, p);
    }
    if (!e.isEmpty()) {
        *error = e;
        return std::nullopt;
    }

    n = 0;
    for (const QStringList& r : rows(folder + QStringLiteral("/sounds.tsv"), &e)) {
        ++n;
        if (r.size() != 6)
            return fail(QStringLiteral("sounds.tsv"), n, QStringLiteral("a sound has six fields"));
        Sound s{r[0], r[1], r[2], r[3], r[4], {}};
        QString why;
        const auto script = parseScript(r[5], &why);
        if (!script)
            return fail(QStringLiteral("sounds.tsv"), n, why);
        s.script = *script;
        for (const Step& step : s.script)
            if (!t.poses.contains(step.pose))
                return fail(QStringLiteral("sounds.tsv"), n,
                            QStringLiteral("unknown pose '%1'").arg(step.pose));
        t.sounds.push_back(s);
    }
    if (!e.isEmpty()) {
        *error = e;
        return std::nullopt;
    }
    return t;
}

} // namespace mouth
