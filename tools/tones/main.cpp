// zaruvi-tones FILE [PINYIN]: the pitch contour of a recording and, given its pinyin, a verdict per syllable.
// zaruvi-tones --check SET... : tone accuracy on sets of single-syllable recordings named like the course's.
#include "audio/PitchContour.h"
#include "audio/PitchTracker.h"
#include "audio/SdlAudioEngine.h"
#include "audio/ToneShapes.h"
#include "audio/ToneVerdict.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <map>

using namespace zaruvi;

namespace {

struct Analysed {
    std::vector<PitchFrame> frames;
    std::vector<float> st;
    std::vector<SyllableSpan> spans;
};

std::optional<Analysed> analyse(const QString& path) {
    const auto pcm = SdlAudioEngine::decodeFile(path);
    if (!pcm)
        return std::nullopt;
    Analysed a;
    a.frames = PitchTracker::track(pcm->samples.data(), pcm->frames(), pcm->channels, pcm->rate);
    a.st = PitchContour::of(a.frames);
    a.spans = SyllableSplitter::split(a.frames, a.st);
    return a;
}

const char* shapeName(ToneShape s) {
    switch (s) {
    case ToneShape::Neutral:
        return "neutral";
    case ToneShape::Level:
        return "level";
    case ToneShape::Rising:
        return "rising";
    case ToneShape::Dipping:
        return "dipping";
    case ToneShape::Falling:
        return "falling";
    case ToneShape::Low:
        return "low";
    }
    return "?";
}

// A tone-3 syllable said alone may come out as a low tone: both count as the third tone.
bool sameTone(int tone, ToneShape s) {
    return int(s) == tone || (tone == 3 && s == ToneShape::Low);
}

struct Item {
    QString syllable;
    int tone;
    QString path;
};

int check(const QStringList& sets, const QString& half, bool templates, bool verbose) {
    static const QRegularExpression name(QStringLiteral("^([a-zü]+)([1-4])\\.(mp3|wav)$"));
    for (const QString& set : sets) {
        std::vector<Item> items;
        QStringList syllables;
        for (const QString& f : QDir(set).entryList(QDir::Files, QDir::Name)) {
            const auto m = name.match(f);
            if (!m.hasMatch())
                continue;
            items.push_back({m.captured(1), m.captured(2).toInt(), QDir(set).filePath(f)});
            if (!syllables.contains(m.captured(1)))
                syllables.append(m.captured(1));
        }
        std::vector<Item> chosen;
        for (const Item& it : items) {
            const int index = int(syllables.indexOf(it.syllable));
            if (half == u"all" || (half == u"even") == (index % 2 == 0))
                chosen.push_back(it);
        }
        std::vector<Analysed> done;
        SpeakerProfile profile;
        for (const Item& it : chosen) {
            auto a = analyse(it.path);
            done.push_back(a ? *a : Analysed{});
            profile.addContour(done.back().st);
        }
        const SpeakerRange speaker = profile.range();
        std::printf("%s: %zu recordings, speaker median %.1f st, range %.1f..%.1f\n", qPrintable(set),
                    chosen.size(), speaker.median, speaker.low, speaker.high);
        struct Tally {
            int n = 0, right = 0, rightShape = 0, split = 0;
            std::map<int, int> heard;
            double points[ToneModel::kPoints] = {};
        };
        std::map<int, Tally> tally;
        for (size_t i = 0; i < chosen.size(); ++i) {
            Tally& t = tally[chosen[i].tone];
            ++t.n;
            const Analysed& a = done[i];
            if (a.spans.size() != 1) {
                ++t.split;
                t.heard[-int(a.spans.size())]++;
                if (verbose)
                    std::printf("  split %s%d: %zu syllables\n", qPrintable(chosen[i].syllable),
                                chosen[i].tone, a.spans.size());
                continue;
            }
            const HeardTone h = ToneClassifier::classify(a.st, a.spans[0], speaker);
            const HeardTone alone = ToneClassifier::classify(a.st, a.spans[0], std::nullopt);
            t.heard[int(h.shape)]++;
            t.right += sameTone(chosen[i].tone, h.shape);
            t.rightShape += sameTone(chosen[i].tone, alone.shape);
            for (int k = 0; k < ToneModel::kPoints; ++k)
                t.points[k] += h.points[k];
            if (verbose && !sameTone(chosen[i].tone, h.shape)) {
                std::printf("  %s%d heard %s:", qPrintable(chosen[i].syllable), chosen[i].tone,
                            shapeName(h.shape));
                for (float p : h.points)
                    std::printf(" %5.2f", p);
                std::printf("\n");
            }
        }
        int n = 0, right = 0, rightShape = 0;
        std::printf("  tone     n   right  (alone)  split  heard\n");
        for (auto& [tone, t] : tally) {
            std::printf("  %d    %5d  %5.1f%%  %5.1f%%  %5d ", tone, t.n, 100.0 * t.right / t.n,
                        100.0 * t.rightShape / t.n, t.split);
            for (auto [h, c] : t.heard)
                std::printf(" %s:%d",
                            h < 0 ? qPrintable(QStringLiteral("%1syl").arg(-h)) : shapeName(ToneShape(h)), c);
            std::printf("\n");
            n += t.n;
            right += t.right;
            rightShape += t.rightShape;
            if (templates) {
                std::printf("       mean points:");
                const int judged = t.n - t.split;
                for (double p : t.points)
                    std::printf(" %5.2f", judged ? p / judged : 0.0);
                std::printf("\n");
            }
        }
        std::printf("  all  %5d  %5.1f%%  %5.1f%%\n", n, n ? 100.0 * right / n : 0.0,
                    n ? 100.0 * rightShape / n : 0.0);
    }
    return 0;
}

QStringList lines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")));
}

// The course's sentence recordings against the pinyin shown with them: how often the syllables found
// match the text's count, and, where they do, how often the model voice's own tones are judged right.
int sentences(const QString& course, const QString& data, bool verbose, const QString& speakerMode) {
    struct Sentence {
        QString pinyin;
        QString path;
    };
    std::vector<Sentence> list;
    QDirIterator lessons(course + QStringLiteral("/lessons"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (lessons.hasNext()) {
        const QString dir = lessons.next();
        const QString n = QFileInfo(dir).fileName();
        const QStringList text = lines(dir + QLatin1Char('/') + n + QStringLiteral(".txt"));
        for (int k = 0; 3 * k + 1 < text.size(); ++k)
            list.push_back({text[3 * k], QStringLiteral("%1/lesson/%2/%2-%3.mp3").arg(data, n).arg(k)});
    }
    QDirIterator dialogues(course + QStringLiteral("/dialog"), {QStringLiteral("dialog.txt")}, QDir::Files,
                           QDirIterator::Subdirectories);
    while (dialogues.hasNext()) {
        const QString file = dialogues.next();
        const QString rel = QFileInfo(file).absolutePath().mid(QDir(course).absolutePath().size() + 1);
        const QStringList text = lines(file);
        for (int k = 1; 3 * k + 1 < text.size(); ++k)
            list.push_back({text[3 * k], QStringLiteral("%1/%2/%3.mp3").arg(data, rel).arg(k)});
    }
    SpeakerProfile profile;
    std::vector<ToneAnalysis> done;
    for (const Sentence& s : list) {
        const auto pcm = SdlAudioEngine::decodeFile(s.path);
        done.push_back(
            pcm ? ToneAnalysis::of(pcm->samples.data(), pcm->frames(), pcm->channels, pcm->rate, &profile)
                : ToneAnalysis());
    }
    const SpeakerRange speaker = profile.range();
    int unparsed = 0, missing = 0, equal = 0, fewer = 0, more = 0, syllables = 0, right = 0;
    std::map<int, std::pair<int, int>> perTone; // expected tone -> judged, right
    std::map<QString, int> wrongAs;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto text = PinyinTones::parse(list[i].pinyin);
        if (text.empty()) {
            ++unparsed;
            if (verbose)
                std::printf("  not pinyin: %s\n", qPrintable(list[i].pinyin));
            continue;
        }
        if (done[i].frames.empty()) {
            ++missing;
            continue;
        }
        ToneAnalysis a = done[i];
        // The voice known from every sentence, from this one alone, or not at all.
        if (speakerMode == u"own") {
            SpeakerProfile own;
            own.addContour(a.semitones);
            a.speaker = own.range();
        } else {
            a.speaker = speakerMode == u"none" ? std::nullopt : std::optional<SpeakerRange>(speaker);
        }
        a.heard = ToneClassifier::classifyAll(a.semitones, a.syllables, a.speaker);
        const ToneVerdict v = ToneVerdict::judge(text, a);
        if (v.outcome == ToneVerdict::Outcome::CountMismatch) {
            (v.heardCount < v.expectedCount ? fewer : more)++;
            if (verbose)
                std::printf("  %d/%d %s  %s\n", v.heardCount, v.expectedCount,
                            qPrintable(list[i].path.section('/', -3)), qPrintable(list[i].pinyin));
            continue;
        }
        ++equal;
        for (const auto& s : v.syllables) {
            ++syllables;
            right += s.right;
            auto& t = perTone[s.text.expected * 10 + (s.text.halfThird ? 1 : 0)];
            ++t.first;
            t.second += s.right;
            if (!s.right && verbose)
                std::printf("W %d%s %s %s | %s\n", s.text.expected, s.text.halfThird ? "h" : "",
                            shapeName(s.heard), qPrintable(s.text.written), qPrintable(list[i].pinyin));
            if (!s.right)
                ++wrongAs[QStringLiteral("%1%2->%3")
                              .arg(s.text.expected)
                              .arg(s.text.halfThird ? "h" : "")
                              .arg(shapeName(s.heard))];
        }
    }
    std::printf(
        "%zu sentence recordings: %d not pinyin, %d missing; syllable count right %d, fewer %d, more %d\n",
        list.size(), unparsed, missing, equal, fewer, more);
    std::printf("model voice judged right: %d of %d syllables (%.1f%%)\n", right, syllables,
                syllables ? 100.0 * right / syllables : 0.0);
    for (auto [t, c] : perTone)
        std::printf("  expected %d%s: %d of %d\n", t / 10, t % 10 ? " (before another tone)" : "", c.second,
                    c.first);
    for (auto [k, c] : wrongAs)
        std::printf("  %s: %d\n", qPrintable(k), c);
    return 0;
}

int usage() {
    std::fprintf(
        stderr, "usage: zaruvi-tones [--profile DIR] FILE [PINYIN]\n"
                "       zaruvi-tones --text PINYIN|-\n"
                "       zaruvi-tones --check [--half even|odd|all] [--templates] [--verbose] SET...\n"
                "       zaruvi-tones --sentences [--verbose] [--speaker all|own|none] COURSE_DIR DATA_DIR\n");
    return 2;
}

// One recording: its contour, in semitones from the speaker's median, and with its pinyin the syllables
// found and the verdict on each.
int describe(const QStringList& args) {
    QStringList rest;
    SpeakerProfile profile;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == u"--profile") {
            // Other recordings of the same speaker tell where their voice lies.
            const QString dir = args.value(++i);
            for (const QString& f :
                 QDir(dir).entryList({QStringLiteral("*.mp3"), QStringLiteral("*.wav")}, QDir::Files)) {
                if (const auto a = analyse(QDir(dir).filePath(f)))
                    profile.addContour(a->st);
            }
        } else {
            rest.append(args[i]);
        }
    }
    if (rest.isEmpty() || rest.size() > 2)
        return usage();
    const auto pcm = SdlAudioEngine::decodeFile(rest[0]);
    if (!pcm) {
        std::fprintf(stderr, "zaruvi-tones: cannot read %s\n", qPrintable(rest[0]));
        return 1;
    }
    const ToneAnalysis a =
        ToneAnalysis::of(pcm->samples.data(), pcm->frames(), pcm->channels, pcm->rate, &profile);
    SpeakerProfile own;
    own.addContour(a.semitones);
    const SpeakerRange range = a.speaker ? *a.speaker : own.range();
    std::printf("# %s: %.2f s\n", qPrintable(rest[0]), double(pcm->frames()) / pcm->rate);
    const char* from = a.rangeFrom == ToneAnalysis::RangeFrom::Speaker ? "the speaker's"
                       : a.rangeFrom == ToneAnalysis::RangeFrom::ThisRecording
                           ? "this recording's"
                           : "none (shapes by movement alone)";
    std::printf("# range: %s; median %.1f Hz, %+.1f..%+.1f semitones\n", from,
                PitchContour::hzOf(range.median), range.low - range.median, range.high - range.median);
    std::printf("# time(s) semitones from the median\n");
    for (size_t i = 0; i < a.semitones.size(); ++i)
        if (PitchContour::voiced(a.semitones[i]))
            std::printf("%.2f %6.2f\n", (double(i) + 0.5) / PitchTracker::kFramesPerSecond,
                        a.semitones[i] - range.median);
    std::printf("# syllables: %zu\n", a.syllables.size());
    std::vector<TextSyllable> text;
    if (rest.size() == 2) {
        text = PinyinTones::parse(rest[1]);
        if (text.empty())
            std::printf("# pinyin not understood: %s\n", qPrintable(rest[1]));
    }
    const ToneVerdict v = ToneVerdict::judge(text, a);
    for (size_t i = 0; i < a.syllables.size(); ++i) {
        const SyllableSpan s = a.syllables[i];
        std::printf("# %2zu %5.2f-%5.2f %-8s", i + 1, s.begin / 100.0, s.end / 100.0,
                    shapeName(a.heard[i].shape));
        if (v.outcome == ToneVerdict::Outcome::Judged)
            std::printf(" %-6s %s", qPrintable(v.syllables[i].text.written),
                        qPrintable(ToneVerdict::line(v.syllables[i])));
        std::printf("\n");
    }
    if (!text.empty())
        std::printf("# verdict: %s\n", qPrintable(v.summary()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == u"--check") {
        QString half = QStringLiteral("all");
        bool templates = false, verbose = false;
        QStringList sets;
        for (int i = 1; i < args.size(); ++i) {
            if (args[i] == u"--half")
                half = args.value(++i);
            else if (args[i] == u"--templates")
                templates = true;
            else if (args[i] == u"--verbose")
                verbose = true;
            else
                sets.append(args[i]);
        }
        return sets.isEmpty() ? usage() : check(sets, half, templates, verbose);
    }
    if (args.value(0) == u"--text" && args.value(1) == u"-") {
        // One text per line in, the spoken tones of its syllables per line out.
        QTextStream in(stdin);
        while (!in.atEnd()) {
            QStringList tones;
            for (const TextSyllable& t : PinyinTones::parse(in.readLine()))
                tones.append(QString::number(t.expected));
            std::printf("%s\n", qPrintable(tones.join(QLatin1Char(' '))));
        }
        return 0;
    }
    if (args.value(0) == u"--text") {
        // The syllables of a pinyin text with the tone each is spoken with.
        const auto text = PinyinTones::parse(args.mid(1).join(QLatin1Char(' ')));
        for (const TextSyllable& t : text)
            std::printf("%s %d%s%s\n", qPrintable(t.written), t.expected, t.halfThird ? " low" : "",
                        t.phraseEnd ? " |" : "");
        return text.empty() ? 1 : 0;
    }
    if (args.value(0) == u"--sentences") {
        const bool verbose = args.contains(u"--verbose"_qs);
        args.removeAll(u"--verbose"_qs);
        QString speaker = QStringLiteral("all");
        if (const qsizetype i = args.indexOf(u"--speaker"_qs); i > 0) {
            speaker = args.value(i + 1);
            args.remove(i, 2);
        }
        return args.size() == 3 ? sentences(args.value(1), args.value(2), verbose, speaker) : usage();
    }
    return describe(args);
}
