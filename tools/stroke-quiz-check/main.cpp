// stroke-quiz-check: the share of correct strokes the stroke quiz accepts and of wrong strokes it rejects,
// over every character of a stroke data file, with synthetic learner strokes made from the medians.
//
//   stroke-quiz-check STROKES.DAT [RUNS] [SEED] [NOISE]   (NOISE multiplies jitter, wobble and shift; 1)
//
// Correct strokes: the median with hand-like noise: the whole character scaled by ±15 % and shifted by up
// to ±5 % of the em box, each stroke wobbling and jittering, its ends over- or undershot, written at an
// uneven speed and rounded to the pad's pixels. Wrong strokes, judged where stroke i is expected: stroke
// i reversed, stroke i+1 (the next one instead of this one), and another stroke of the character. Each run
// writes the character through once, as a learner would, so the quiz's fit of the writing takes part.
#include "characters/StrokeData.h"
#include "characters/StrokeQuiz.h"

#include <QCoreApplication>
#include <QMap>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

using namespace zaruvi;

namespace {

constexpr double kEm = StrokeMatcher::kEmSize;
constexpr double kPixel = 1024.0 / 340; // glyph units per pixel of the pad's practice grid

struct Hand {
    double scale;
    QPointF shift;
};

class Writer {
public:
    Writer(unsigned seed, double noise)
        : m_random(seed)
        , m_noise(noise) {}

    Hand hand() {
        const double shift = 0.05 * m_noise * kEm;
        return {uniform(0.85, 1.15), QPointF(uniform(-shift, shift), uniform(-shift, shift))};
    }

    QList<QPointF> write(const QList<QPoint>& median, const Hand& hand) {
        const QList<QPointF> fine = StrokeMatcher::resample(StrokeMatcher::toPointF(median), 400);
        const double length = StrokeMatcher::length(fine);
        const int count = std::clamp(int(length / 12), 6, 80); // mouse events along the stroke
        const double speed = uniform(0.6, 1.6);                // < 1 fast start, > 1 slow start
        const double wobble = uniform(0, 0.015) * m_noise * kEm;
        const double waves = uniform(0.5, 1.5);
        const double phase = uniform(0, 2 * std::numbers::pi);
        const double startTrim = uniform(-0.06, 0.06);
        const double endTrim = uniform(-0.06, 0.06);
        std::normal_distribution<double> jitter(0, 0.005 * m_noise * kEm);
        const QPointF centre(kEm / 2, kEm * 0.38);
        QList<QPointF> out;
        for (int i = 0; i < count; ++i) {
            const double u = std::pow(double(i) / (count - 1), speed);
            // Over- and undershoot: the parameter runs a little before the start or past the end.
            const double t = -startTrim + u * (1 + startTrim + endTrim);
            QPointF p = at(fine, t);
            const QPointF tangent = at(fine, std::min(t + 0.02, 1.02)) - at(fine, std::max(t - 0.02, -0.02));
            const double norm = std::hypot(tangent.x(), tangent.y());
            if (norm > 0)
                p += QPointF(-tangent.y(), tangent.x()) / norm * wobble *
                     std::sin(2 * std::numbers::pi * waves * u + phase);
            p += QPointF(jitter(m_random), jitter(m_random));
            p = centre + (p - centre) * hand.scale + hand.shift;
            out.append(QPointF(std::round(p.x() / kPixel) * kPixel, std::round(p.y() / kPixel) * kPixel));
        }
        return out;
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

private:
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_random); }
    // The point at share t of the polyline (evenly resampled), extended straight beyond its ends.
    static QPointF at(const QList<QPointF>& fine, double t) {
        const qsizetype last = fine.size() - 1;
        const double x = t * last;
        if (x <= 0)
            return fine[0] + (fine[0] - fine[std::min<qsizetype>(1, last)]) * (-x);
        if (x >= last)
            return fine[last] + (fine[last] - fine[std::max<qsizetype>(last - 1, 0)]) * (x - last);
        const qsizetype i = qsizetype(x);
        return fine[i] + (fine[i + 1] - fine[i]) * (x - double(i));
    }
    std::mt19937 m_random;
    double m_noise;
};

QList<QPoint> reversed(QList<QPoint> points) {
    std::reverse(points.begin(), points.end());
    return points;
}

struct Tally {
    long long total = 0;
    long long right = 0; // accepted for correct strokes, rejected for wrong ones
    QMap<int, long long> verdicts;
    double share() const { return total ? 100.0 * double(right) / double(total) : 0; }
};

void count(Tally& tally, const StrokeJudgement& j, bool shouldAccept) {
    ++tally.total;
    if (j.accepted() == shouldAccept)
        ++tally.right;
    ++tally.verdicts[int(j.verdict)];
}

void print(const char* name, const Tally& t) {
    std::printf("%-28s %7lld strokes  %6.2f %%", name, t.total, t.share());
    for (auto it = t.verdicts.cbegin(); it != t.verdicts.cend(); ++it)
        std::printf("  %s %lld", StrokeVerdictName(StrokeVerdict(it.key())), it.value());
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: stroke-quiz-check STROKES.DAT [RUNS] [SEED] [NOISE]\n");
        return 2;
    }
    QString error;
    const std::optional<StrokeDataFile> file = StrokeDataFile::read(args[1], &error);
    if (!file) {
        std::fprintf(stderr, "stroke-quiz-check: %s: %s\n", qPrintable(args[1]), qPrintable(error));
        return 1;
    }
    const int runs = args.size() > 2 ? args[2].toInt() : 10;
    Writer writer(args.size() > 3 ? args[3].toUInt() : 24, args.size() > 4 ? args[4].toDouble() : 1.0);

    Tally correct, reverse, next, other;
    QMap<QString, int> missedCorrect;
    int characters = 0;
    for (const QString& ch : file->characters()) {
        const std::optional<CharacterStrokes> strokes = file->find(ch);
        if (!strokes) {
            std::fprintf(stderr, "stroke-quiz-check: %s: malformed record\n", qPrintable(ch));
            return 1;
        }
        ++characters;
        const int n = int(strokes->strokes.size());
        for (int run = 0; run < runs; ++run) {
            const Hand hand = writer.hand();
            StrokeQuiz quiz(*strokes);
            for (int i = 0; i < n; ++i) {
                const QList<QPoint>& median = strokes->strokes[i].median;
                count(reverse, StrokeQuiz(quiz).submit(writer.write(reversed(median), hand)), false);
                if (i + 1 < n)
                    count(next, StrokeQuiz(quiz).submit(writer.write(strokes->strokes[i + 1].median, hand)),
                          false);
                if (n >= 3) {
                    // A stroke other than this one and the next.
                    QList<int> others;
                    for (int k = 0; k < n; ++k)
                        if (k != i && k != i + 1)
                            others.append(k);
                    const int j = others[writer.pick(int(others.size()))];
                    count(other, StrokeQuiz(quiz).submit(writer.write(strokes->strokes[j].median, hand)),
                          false);
                }
                const StrokeJudgement judged = quiz.submit(writer.write(median, hand));
                count(correct, judged, true);
                if (!judged.accepted()) {
                    ++missedCorrect[ch];
                    // The learner tries again until the stroke is taken, as in the quiz.
                    for (int tries = 0; tries < 20 && quiz.current() == i; ++tries)
                        quiz.submit(writer.write(median, hand));
                    if (quiz.current() == i)
                        break;
                }
            }
        }
    }
    std::printf("%d characters, %d runs each\n", characters, runs);
    print("correct strokes accepted", correct);
    print("reversed rejected", reverse);
    print("next stroke rejected", next);
    print("another stroke rejected", other);
    Tally wrong;
    for (const Tally* t : {&reverse, &next, &other}) {
        wrong.total += t->total;
        wrong.right += t->right;
    }
    std::printf("%-28s %7lld strokes  %6.2f %%\n", "wrong strokes rejected", wrong.total, wrong.share());
    QList<std::pair<int, QString>> worst;
    for (auto it = missedCorrect.cbegin(); it != missedCorrect.cend(); ++it)
        worst.append({it.value(), it.key()});
    std::sort(worst.begin(), worst.end(), std::greater<>());
    std::printf("most correct strokes missed:");
    for (qsizetype i = 0; i < std::min<qsizetype>(worst.size(), 15); ++i)
        std::printf(" %s %d", qPrintable(worst[i].second), worst[i].first);
    std::printf("\n");
    return 0;
}
