#include "Audit.h"

#include "ContentChecks.h"
#include "Formats.h"
#include "Lookups.h"
#include "PinyinAgreement.h"
#include "SpokenPinyin.h"

#include "characters/CharacterTexts.h"
#include "characters/HskVocabulary.h"
#include "characters/StrokeData.h"
#include "course_data/TextFiles.h"
#include "dictionary/OfflineDictionary.h"
#include "lessons/LessonText.h"
#include "lessons/NewWords.h"
#include "pinyin/AnimationLessons.h"
#include "pinyin/PinyinConverter.h"
#include "pinyin/PinyinCourse.h"
#include "pinyin/WordPinyin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cstdio>
#include <deque>

namespace coursegen {

namespace {

struct Row {
    QString what;
    long holds = 0;
    long needs = 0;
    QStringList gaps;
    bool optional = false; // reported, not failing (sources not written yet)
    bool coverage = false; // how much of the course exists: fails the audit, not a build's structure check
    bool listAll = false;  // every gap printed: each is a decision for a reviewer
};

class Report {
public:
    Row& add(const QString& what, long needs) {
        // A deque keeps references to earlier rows valid while rows are added.
        m_rows.push_back(Row{what, 0, needs, {}, false});
        return m_rows.back();
    }
    bool print(bool structureOnly) const {
        bool ok = true;
        std::printf("%-46s %8s %8s  %s\n", "course file: content", "holds", "needs", "status");
        for (const Row& r : m_rows) {
            const bool gap = r.holds < r.needs || !r.gaps.isEmpty();
            const bool tolerated = r.optional || (structureOnly && r.coverage);
            const char* status = !gap ? "ok" : tolerated ? "warning" : "GAP";
            if (gap && !tolerated)
                ok = false;
            std::printf("%-46s %8ld %8ld  %s\n", qPrintable(r.what), r.holds, r.needs, status);
            const qsizetype shown = r.listAll ? r.gaps.size() : 8;
            for (qsizetype i = 0; i < r.gaps.size() && i < shown; ++i)
                std::printf("    - %s\n", qPrintable(r.gaps[i]));
            if (r.gaps.size() > shown)
                std::printf("    - … and %lld more\n", static_cast<long long>(r.gaps.size() - 8));
        }
        std::printf("%s\n", ok ? "audit: complete" : "audit: GAPS FOUND");
        return ok;
    }

private:
    std::deque<Row> m_rows;
};

bool hasAsciiDigit(const QString& s) {
    for (QChar c : s)
        if (c >= u'0' && c <= u'9')
            return true;
    return false;
}

QStringList lineList(const QString& path) {
    return zaruvi::ReadLineList(path).value_or(QStringList());
}

struct Context {
    QString data;
    bool moviesOptional = false;
    QSet<QString> wanted;    // syllable recordings asked for by the course texts
    QSet<QString> syllables; // toneless syllables of the syllable table's key
    // Every shown pinyin with its Chinese, one syllable a character: what the word converter is held to.
    struct Shown {
        QString place, chinese;
        QStringList syllables;
    };
    QList<Shown> shown;
    QList<Shown> hsk; // the HSK list's pinyin: dictionary forms, from the HSK word list's source
    QString path(const QString& rel) const { return data + QChar(u'/') + rel; }
    bool exists(const QString& rel) const { return QFileInfo::exists(path(rel)); }
    // What the generator made each recording from, kept beside the data folder.
    QString memoPath(const QString& rel) const { return data + QStringLiteral(".cache/") + rel + ".txt"; }
    bool hasMemos() const { return QFileInfo(data + QStringLiteral(".cache")).isDir(); }
};

// A recording speaks what the page shows beside it: the memo of what it was made from equals the numbered
// form of the shown pinyin, and that pinyin has a syllable for every character of the Chinese.
void checkSpoken(Context& cx, Row& r, const QString& rel, const QString& shown, const QString& chinese) {
    ++r.needs;
    QString error;
    const auto numbered = SpokenPinyin(shown, cx.syllables, &error);
    if (!numbered || numbered->isEmpty()) {
        r.gaps << rel + QStringLiteral(": pinyin \"%1\": %2").arg(shown, numbered ? "empty" : error);
        return;
    }
    if (HanCount(chinese) != CharactersSpoken(*numbered)) {
        r.gaps << rel + QStringLiteral(": %1 characters, %2 syllables in \"%3\"")
                            .arg(HanCount(chinese))
                            .arg(CharactersSpoken(*numbered))
                            .arg(shown);
        return;
    }
    cx.shown.append({rel, chinese, SyllablesPerCharacter(*numbered)});
    if (cx.hasMemos()) {
        QFile memo(cx.memoPath(rel));
        if (!memo.open(QIODevice::ReadOnly)) {
            r.gaps << rel + QStringLiteral(": no record of what it was made from");
            return;
        }
        const QString made = QString::fromUtf8(memo.readAll());
        if (made != *numbered) {
            r.gaps << rel + QStringLiteral(": speaks \"%1\", the page shows \"%2\"").arg(made, *numbered);
            return;
        }
    }
    ++r.holds;
}

void noteMemos(const Context& cx, Report& rep, const QString& what) {
    if (cx.hasMemos())
        return;
    Row& m = rep.add(what + ": made from (data.cache)", 1);
    m.optional = true;
    m.gaps << QStringLiteral("no %1.cache beside the data folder: what each recording says was not compared")
                  .arg(QFileInfo(cx.data).fileName());
}

void wantPinyin(Context& cx, const QString& pinyinText) {
    for (const QString& s : pinyinText.split(QChar(u' '), Qt::SkipEmptyParts)) {
        const QString n = NumberedSyllable(s.toLower());
        if (!n.isEmpty())
            cx.wanted.insert(n);
    }
}

void auditCharacters(Context& cx, Report& rep) {
    zaruvi::StartupTexts texts;
    texts.hz3500 = zaruvi::ReadTextFile(cx.path("xxnr/3500.txt"));
    texts.py = zaruvi::Unscramble(zaruvi::ReadTextFile(cx.path("py/py.txt")));
    texts.ws = zaruvi::Unscramble(zaruvi::ReadTextFile(cx.path("py/ws.txt")));
    texts.hzjm = zaruvi::Unscramble(zaruvi::ReadTextFile(cx.path("py/hzjm.txt")));
    texts.dzjm = zaruvi::Unscramble(zaruvi::ReadTextFile(cx.path("py/dzjm.txt")));
    const zaruvi::CharacterTexts lookups(texts);

    Row& chars = rep.add("xxnr/3500.txt: characters (first 一)", kLevelOne);
    chars.holds = lookups.listLength() / 2;
    if (lookups.characterAt(1) != QChar(u'一'))
        chars.gaps << "does not start with 一";
    Row& pinyin = rep.add("py/py.txt: pinyin of the 3500", kLevelOne);
    Row& sound = rep.add("py/ws.txt: sound name with its mp3", kLevelOne);
    Row& facts = rep.add("py/hzjm.txt: radical/strokes/structure/gloss", kLevelOne);
    Row& words = rep.add("py/hzjm.txt: word list not empty", kLevelOne - 60);
    Row& readings = rep.add("py/dzjm.txt: readings in the 30-unit window", 0);
    for (int pos = 1; pos <= lookups.listLength(); pos += 2) {
        const QChar ch = lookups.characterAt(pos);
        const QString p = lookups.pinyin(ch);
        if (!p.isEmpty()) {
            ++pinyin.holds;
            wantPinyin(cx, p);
        } else {
            pinyin.gaps << ch;
        }
        const QString s = lookups.soundName(ch);
        if (!s.isEmpty() && s.size() <= 8 && cx.exists("mp3/" + s + ".mp3"))
            ++sound.holds;
        else
            sound.gaps << QString(ch) + QStringLiteral(" ") + s;
        const auto f = lookups.facts(ch);
        if (f && !f->radical.isEmpty() && !f->strokes.isEmpty() && !f->structure.isEmpty() &&
            !f->gloss.isEmpty())
            ++facts.holds;
        else
            facts.gaps << ch;
        if (f && !f->words.isEmpty())
            ++words.holds;
        if (texts.dzjm.contains(ch)) {
            ++readings.needs;
            if (!lookups.readings(ch).isEmpty())
                ++readings.holds;
            else
                readings.gaps << ch;
        }
    }
    Row& all = rep.add("py/py.txt: entries of the 2013 table", 8105);
    all.holds = texts.py.count(QChar(u' ')) - 1;
}

void auditHsk(Context& cx, Report& rep) {
    const zaruvi::HskVocabulary cs(zaruvi::Unscramble(zaruvi::ReadTextFile(cx.path("hsk/cs.txt"))));
    Row& r = rep.add("hsk/cs.txt: entries 1-1033, all fields", 1033);
    for (int n = 1; n <= 1033; ++n) {
        const zaruvi::HskEntry e = cs.entry(n);
        // The part of speech is shown as 词性 + "(" + abbreviations + ")"; both halves must hold text.
        const bool posOk =
            e.partOfSpeech.indexOf(u'(') > 0 && e.partOfSpeech.size() > e.partOfSpeech.indexOf(u'(') + 2;
        if (e.number.isEmpty() || e.word.isEmpty() || !posOk || e.pinyin.isEmpty() || e.english.isEmpty()) {
            r.gaps << QStringLiteral("entry %1 missing or incomplete").arg(n);
            continue;
        }
        if (hasAsciiDigit(e.word + e.partOfSpeech + e.pinyin + e.english)) {
            r.gaps << QStringLiteral("entry %1 has a digit").arg(n);
            continue;
        }
        ++r.holds;
        wantPinyin(cx, e.pinyin);
        if (const auto numbered = SpokenPinyin(e.pinyin, cx.syllables, nullptr);
            numbered && HanCount(e.word) == CharactersSpoken(*numbered))
            cx.hsk.append({QStringLiteral("hsk %1").arg(n), e.word, SyllablesPerCharacter(*numbered)});
    }
    if (!cs.entry(1034).number.isEmpty())
        r.gaps << "an entry 1034 exists";
}

void auditPictures(Context& cx, Report& rep) {
    const QStringList cats = lineList(cx.path("picture/card_list.txt"));
    Row& c = rep.add("picture/card_list.txt: categories (fruit first)", 8);
    c.holds = cats.size();
    if (cats.value(0) != "fruit")
        c.gaps << "first category is not fruit";
    Row& cards = rep.add("picture/<c>/<c>-list.txt: cards with picture", 64);
    for (const QString& cat : cats) {
        const QStringList lines = lineList(cx.path("picture/" + cat + "/" + cat + "-list.txt"));
        if (lines.size() < 8)
            cards.gaps << cat + QStringLiteral(": only %1 cards").arg(lines.size());
        for (int n = 1; n <= lines.size(); ++n) {
            const QString& line = lines[n - 1];
            const QStringList f = line.split(QChar(u','));
            if (f.size() >= 3)
                if (const auto numbered = SpokenPinyin(f[2].trimmed(), cx.syllables, nullptr);
                    numbered && HanCount(f[0]) == CharactersSpoken(*numbered))
                    cx.shown.append({QStringLiteral("picture/%1-%2").arg(cat).arg(n), f[0],
                                     SyllablesPerCharacter(*numbered)});
            if (f.size() < 3 || f[0].isEmpty() || f[1].size() > 29 || f[2].size() > 20 ||
                !cx.exists(QStringLiteral("picture/%1/%1-%2.jpg").arg(cat).arg(n))) {
                cards.gaps << QStringLiteral("%1-%2: %3").arg(cat).arg(n).arg(line);
                continue;
            }
            ++cards.holds;
            wantPinyin(cx, f[2].left(20));
        }
    }
    if (cats.value(0) == "fruit" &&
        !lineList(cx.path("picture/fruit/fruit-list.txt")).value(0).startsWith("苹果,Apple,"))
        cards.gaps << "fruit card 1 is not 苹果,Apple";
}

void auditPoems(Context& cx, Report& rep) {
    const QString poems = zaruvi::ReadTextFile(cx.path("Poems/poems.txt"));
    Row& r = rep.add("Poems/poems.txt: poems 001-320 in their windows", 320);
    for (int k = 1; k <= 320; ++k) {
        const auto t = PoemLookup(poems, k);
        if (t && !t->trimmed().isEmpty() && !hasAsciiDigit(*t))
            ++r.holds;
        else
            r.gaps << QStringLiteral("poem %1").arg(k);
    }
    // Keys in order: each key's first occurrence lies after the previous one.
    qsizetype last = -1;
    for (int k = 1; k <= 321; ++k) {
        const qsizetype at = poems.indexOf(PoemKey(k));
        if (at <= last) {
            r.gaps << QStringLiteral("key %1 out of order").arg(PoemKey(k));
            break;
        }
        last = at;
    }
    Row& t = rep.add("Poems/poem_titles.txt: titles", 320);
    t.holds = lineList(cx.path("Poems/poem_titles.txt")).size();
}

void auditJokes(Context& cx, Report& rep) {
    const bool present = cx.exists("xiaohua/joke.txt");
    const QString jokes = zaruvi::ReadTextFile(cx.path("xiaohua/joke.txt"));
    Row& r = rep.add("xiaohua/joke.txt: jokes [0]-[103]", 104);
    r.optional = !present;
    for (int i = 0; i < 104; ++i) {
        const auto t = JokeLookup(jokes, i);
        if (t && !t->trimmed().isEmpty())
            ++r.holds;
        else if (present)
            r.gaps << QStringLiteral("joke %1").arg(i);
    }
    qsizetype last = -1;
    for (int i = 0; present && i < 104; ++i) {
        const qsizetype at = jokes.indexOf(QChar(u'[') + QString::number(i) + QChar(u']'));
        if (at <= last) {
            r.gaps << QStringLiteral("key [%1] out of order").arg(i);
            break;
        }
        last = at;
    }
    Row& t = rep.add("xiaohua/joke_titles.txt: titles", 104);
    t.optional = !present;
    t.holds = lineList(cx.path("xiaohua/joke_titles.txt")).size();
}

void auditReading(Context& cx, Report& rep) {
    Row& r = rep.add("cygs/<i>.txt: idiom stories 0-31", 32);
    r.optional = !cx.exists("cygs/0.txt");
    for (int i = 0; i < 32; ++i)
        if (!lineList(cx.path(QStringLiteral("cygs/%1.txt").arg(i))).isEmpty())
            ++r.holds;
    Row& t = rep.add("cygs/rkl.txt: tongue twisters", 1);
    t.optional = !cx.exists("cygs/rkl.txt");
    t.holds = lineList(cx.path("cygs/rkl.txt")).isEmpty() ? 0 : 1;
}

// "12.钱" -> "钱"
QString withoutNumber(const QString& caption) {
    qsizetype i = 0;
    while (i < caption.size() && caption[i].isDigit())
        ++i;
    if (i > 0 && i < caption.size() && (caption[i] == u'.' || caption[i] == u'．'))
        ++i;
    return caption.mid(i);
}

// Sentence line `line` (1-based) of a lesson or dialogue text and its recording.
void spokenSentence(Context& cx, Row& r, const QString& rel, const QStringList& lines, int line) {
    QString chinese = lines.value(line - 1);
    if (const auto name = zaruvi::LessonText::speakerPrefixLength(chinese))
        chinese = chinese.mid(*name);
    checkSpoken(cx, r, rel, zaruvi::LessonText::sentencePinyin(lines, line), chinese);
}

// Three-line groups: 3 + 3S lines; returns S, or -1.
int sentenceCount(const QStringList& lines) {
    if (lines.size() < 3 || lines.size() % 3 != 0)
        return -1;
    return int(lines.size() / 3) - 1;
}

void auditLessons(Context& cx, Report& rep) {
    QDir dir(cx.path("lesson"));
    const QStringList lessons = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    Row& l = rep.add("lesson/<n>: lessons present", 54);
    l.optional = lessons.isEmpty();
    l.coverage = true;
    Row& text = rep.add("lesson/<n>/<n>.txt: three-line groups", 0);
    Row& rec = rep.add("lesson/<n>: sentence and word recordings", 0);
    Row& mov = rep.add("lesson/<n>: writing movies", 0);
    mov.optional = cx.moviesOptional;
    // Writing item i plays the recording of new word i (the two share the names <n>-c<i>.mp3).
    Row& fit = rep.add("lesson/<n>/<n>_sz.txt: item i in new word i", 0);
    Row& said = rep.add("lesson/<n>: recordings speak the shown pinyin", 0);
    noteMemos(cx, rep, "lesson/<n>");
    for (const QString& n : lessons) {
        ++l.holds;
        const QString base = "lesson/" + n + "/" + n;
        for (const QString& suffix :
             {QString(".txt"), QString("_bj.txt"), QString("_sc.txt"), QString("_sz.txt")})
            if (!cx.exists(base + suffix))
                text.gaps << base + suffix + " missing";
        const QStringList lines = lineList(cx.path(base + ".txt"));
        const int s = sentenceCount(lines);
        ++text.needs;
        if (s < 0) {
            text.gaps << base + QStringLiteral(".txt: %1 lines, not 3 + 3S").arg(lines.size());
            continue;
        }
        ++text.holds;
        for (int k = 0; k <= s; ++k) {
            ++rec.needs;
            if (cx.exists(QStringLiteral("%1-%2.mp3").arg(base).arg(k)))
                ++rec.holds;
            else
                rec.gaps << QStringLiteral("%1-%2.mp3").arg(base).arg(k);
            spokenSentence(cx, said, QStringLiteral("%1-%2.mp3").arg(base).arg(k), lines, 3 * k + 2);
        }
        const QStringList words = lineList(cx.path(base + "_sc.txt"));
        const QStringList items = lineList(cx.path(base + "_sz.txt"));
        // New words and writing items are numbered 1., 2., … so the page makes them clickable.
        for (const auto& [file, list] :
             {std::pair{QString("_sc.txt"), words}, std::pair{QString("_sz.txt"), items}})
            for (int i = 0; i < list.size(); ++i)
                if (!list[i].startsWith(QString::number(i + 1) + "."))
                    text.gaps << base + file + QStringLiteral(": line %1 is not numbered %1.").arg(i + 1);
        for (int i = 0; i < words.size(); ++i) {
            ++rec.needs;
            if (cx.exists(QStringLiteral("%1-c%2.mp3").arg(base).arg(i)))
                ++rec.holds;
            else
                rec.gaps << QStringLiteral("%1-c%2.mp3").arg(base).arg(i);
            const auto w = zaruvi::NewWords::splitLessonWord(words[i]);
            checkSpoken(cx, said, QStringLiteral("%1-c%2.mp3").arg(base).arg(i),
                        zaruvi::NewWords::lessonWordPinyin(w.rest), w.word);
        }
        for (int i = 0; i < items.size(); ++i) {
            ++fit.needs;
            const QString character = withoutNumber(zaruvi::NewWords::splitWritingItem(items[i]).caption);
            const QString word = withoutNumber(zaruvi::NewWords::splitLessonWord(words.value(i)).word);
            if (character.toUcs4().size() == 1 && HanCount(character) == 1 && word.contains(character))
                ++fit.holds;
            else
                fit.gaps << base + QStringLiteral("_sz.txt: item %1 \"%2\", new word %1 \"%3\"")
                                       .arg(i + 1)
                                       .arg(character, word);
        }
        for (const QString& item : items) {
            const qsizetype space = item.indexOf(QChar(u' '));
            const QString name = space < 0 ? QString() : item.mid(space + 1);
            ++mov.needs;
            if (!name.isEmpty() && cx.exists("lesson/" + n + "/" + name + ".swf"))
                ++mov.holds;
            else
                mov.gaps << "lesson/" + n + "/" + name + ".swf";
        }
    }
}

void auditDialogues(Context& cx, Report& rep) {
    static const QStringList categories = {
        "Greetings Introduction", "Looking for Places", "Olympic Games", "Dining Food", "Shopping",
        "Thanks Apologies",       "Transportation",     "Emergencies"};
    Row& d = rep.add("dialog/<category>: categories with dialogues", 8);
    d.coverage = true;
    Row& text = rep.add("dialog/…/dialog.txt: three-line groups", 0);
    Row& rec = rep.add("dialog/…: sentence and word recordings", 0);
    Row& said = rep.add("dialog/…: recordings speak the shown pinyin", 0);
    d.optional = !QFileInfo::exists(cx.path("dialog"));
    if (!d.optional)
        noteMemos(cx, rep, "dialog/…");
    for (const QString& cat : categories) {
        const QStringList dialogs =
            QDir(cx.path("dialog/" + cat)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (!dialogs.isEmpty())
            ++d.holds;
        for (const QString& name : dialogs) {
            const QString base = "dialog/" + cat + "/" + name + "/";
            const QStringList lines = lineList(cx.path(base + "dialog.txt"));
            const int s = sentenceCount(lines);
            ++text.needs;
            if (s < 0 || !cx.exists(base + "newword.txt")) {
                text.gaps << base + QStringLiteral("dialog.txt: %1 lines").arg(lines.size());
                continue;
            }
            ++text.holds;
            for (int k = 1; k <= s; ++k) {
                ++rec.needs;
                if (cx.exists(base + QString::number(k) + ".mp3"))
                    ++rec.holds;
                else
                    rec.gaps << base + QString::number(k) + ".mp3";
                spokenSentence(cx, said, base + QString::number(k) + ".mp3", lines, 3 * k + 2);
            }
            const QStringList wordLines = lineList(cx.path(base + "newword.txt"));
            for (const QString& w : wordLines)
                if (w.count(QChar(u':')) < 2)
                    text.gaps << base + "newword.txt: not Chinese:pinyin:English: " + w;
            const int words = int(wordLines.size());
            for (int i = 1; i <= words; ++i) {
                ++rec.needs;
                if (cx.exists(base + "sc" + QString::number(i) + ".mp3"))
                    ++rec.holds;
                else
                    rec.gaps << base + "sc" + QString::number(i) + ".mp3";
                const auto w = zaruvi::NewWords::splitDialogueWord(wordLines[i - 1]);
                checkSpoken(cx, said, base + "sc" + QString::number(i) + ".mp3", w.pinyin, w.chinese);
            }
        }
    }
}

void auditWriting(Context& cx, Report& rep) {
    const QStringList lessons = lineList(cx.path("swf/xxhz.txt"));
    Row& r = rep.add("swf/xxhz.txt: writing lessons without spaces", 10);
    r.optional = !cx.exists("swf/xxhz.txt");
    r.coverage = true;
    for (const QString& l : lessons) {
        if (l.contains(QChar(u' ')) || l.isEmpty())
            r.gaps << l;
        else
            ++r.holds;
    }
    Row& m = rep.add("swf/*.swf: stroke movies (zhong1_1 at least)", 1);
    m.optional = cx.moviesOptional;
    m.holds = QDir(cx.path("swf")).entryList({"*.swf"}, QDir::Files).size();
    if (!cx.exists("swf/zhong1_1.swf"))
        m.gaps << "swf/zhong1_1.swf missing";

    // The stroke quiz needs the strokes of every lesson character, read back as the program reads them.
    QStringList characters;
    for (const QString& l : lessons)
        for (const QChar c : l)
            if (!c.isSpace() && !characters.contains(QString(c)))
                characters << QString(c);
    Row& q = rep.add("swf/strokes.dat: strokes of every writing-lesson character", characters.size());
    QString error;
    const auto strokes =
        zaruvi::StrokeDataFile::read(cx.path(zaruvi::StrokeDataFile::relativePath()), &error);
    if (!strokes) {
        q.gaps << error;
        return;
    }
    for (const QString& c : characters) {
        if (strokes->find(c))
            ++q.holds;
        else
            q.gaps << c;
    }
}

// One animation lesson per initial and per final whose lesson button is enabled, each a whole movie.
void auditAnimations(Context& cx, Report& rep) {
    QStringList sounds;
    for (int n = 0; n < zaruvi::PinyinCourse::kInitialCount; ++n)
        sounds << zaruvi::PinyinCourse::initial(n)->initial;
    for (int n = 0; n < zaruvi::PinyinCourse::kFinalCount; ++n)
        if (zaruvi::PinyinCourse::final(n)->hasLesson)
            sounds << zaruvi::PinyinCourse::final(n)->final;
    Row& r = rep.add("pinyin/*.swf: animation lessons", sounds.size());
    r.optional = cx.moviesOptional;
    for (const QString& s : sounds) {
        const QString rel = zaruvi::AnimationLessons::moviePath(zaruvi::AnimationLessons::movieName(s))
                                .mid(QStringLiteral("data/").size());
        QFile f(cx.path(rel));
        if (f.open(QIODevice::ReadOnly) && zaruvi::AnimationLessons::isCompleteMovie(f.readAll()))
            ++r.holds;
        else
            r.gaps << rel;
    }
    Row& k = rep.add("pinyin/k.txt: the viewer's blank page", 1);
    k.optional = cx.moviesOptional;
    k.holds = cx.exists("pinyin/k.txt") ? 1 : 0;
}

void auditExercises(Context& cx, Report& rep) {
    static const QStringList contrast = {"an-an",   "an-ang",  "ang-an", "ang-ang", "c-ch",  "ch-c",
                                         "en-en",   "en-eng",  "eng-en", "eng-eng", "in-in", "in-ing",
                                         "ing-in",  "ing-ing", "l-l",    "l-n",     "n-l",   "n-n",
                                         "ong-ong", "s-sh",    "sh-s",   "z-zh",    "zh-z"};
    static const QStringList discrimination = {"an-ang", "ch-c", "en-eng",   "j-zh", "n-l",
                                               "q-ch",   "sh-s", "uan-uang", "zh-z", "x-sh"};
    Row& r = rep.add("exercise/**: exercise files", contrast.size() + discrimination.size() + 1);
    r.optional = !QFileInfo::exists(cx.path("exercise"));
    QStringList files;
    for (const QString& x : contrast)
        files << "exercise/" + x + ".txt";
    for (const QString& x : discrimination)
        files << "exercise/by/" + x + ".txt";
    files << "exercise/dyz/dyz.txt";
    for (const QString& f : files) {
        if (cx.exists(f)) {
            ++r.holds;
            for (const QString& line : lineList(cx.path(f)))
                if (!f.contains("dyz"))
                    wantPinyin(cx, line.mid(2, 15));
        } else if (!r.optional) {
            r.gaps << f;
        }
    }
}

void auditSyllables(Context& cx, Report& rep, const QString& keyPath) {
    QSet<QString> table;
    // The key: entries "syllable, character, tone digit" separated by spaces.
    QString keyText;
    for (const QString& line : lineList(keyPath))
        keyText += line + QChar(u' ');
    for (const QString& entry : keyText.split(QChar(u' '), Qt::SkipEmptyParts)) {
        QString syllable;
        for (QChar c : entry)
            if (c.isLetter() && c.unicode() < 0x2E80)
                syllable += c;
            else
                break;
        if (syllable.isEmpty() || syllable == "ê" || syllable == "kei" || syllable == "lo")
            continue;
        for (int tone = 0; tone <= 4; ++tone)
            table.insert(tone == 0 ? syllable + "0"
                                   : QString(syllable).replace(u'ü', u'v') + QString::number(tone));
    }
    table.insert("lue4");
    Row& t = rep.add("mp3/: syllable table, tones 0-4", table.size());
    for (const QString& s : table)
        if (cx.exists("mp3/" + s + ".mp3"))
            ++t.holds;
        else
            t.gaps << s;
    Row& w = rep.add("mp3/: syllables the texts ask for", cx.wanted.size());
    for (const QString& s : cx.wanted)
        if (cx.exists("mp3/" + s + ".mp3"))
            ++w.holds;
        else
            w.gaps << s;
    Row& c = rep.add("mp3/sound1.wav, sound2.wav", 2);
    c.holds = int(cx.exists("mp3/sound1.wav")) + int(cx.exists("mp3/sound2.wav"));
    Row& s = rep.add("SOURCES.md, ARPHICPL.TXT", 2);
    s.holds = int(cx.exists("SOURCES.md")) + int(cx.exists("ARPHICPL.TXT"));
}

// The offline dictionary: it reads back, covers the 3500 characters, and its pinyin carries marks where
// the source had tone digits (a syllable still ending in a digit means the conversion slipped).
void auditDictionary(Context& cx, Report& rep) {
    QString error;
    const std::optional<zaruvi::OfflineDictionary> d =
        zaruvi::OfflineDictionary::load(cx.path("dict/cedict.dat"), &error);
    Row& entries = rep.add("dict/cedict.dat: CC-CEDICT entries", 100000);
    entries.coverage = true;
    if (!d) {
        entries.gaps << error;
        return;
    }
    entries.holds = d->size();
    const QString hz3500 = zaruvi::ReadTextFile(cx.path("xxnr/3500.txt"));
    Row& chars = rep.add("dict/cedict.dat: 3500 characters with an entry", hz3500.size() / 2);
    chars.coverage = true;
    for (qsizetype i = 0; i < hz3500.size(); i += 2) {
        if (!d->entriesFor(QStringView(hz3500).mid(i, 1)).isEmpty())
            ++chars.holds;
        else
            chars.gaps << hz3500.mid(i, 1);
    }
    static const QRegularExpression numberedSyllable(QStringLiteral("^[A-Za-z\u00FC:]+[0-5]$"));
    Row& marks = rep.add("dict/cedict.dat: pinyin tone-marked", d->size());
    for (int i = 0; i < d->size(); ++i) {
        const zaruvi::OfflineEntry e = d->entry(i);
        bool ok = !e.definitions.isEmpty();
        for (const QString& syllable : e.pinyin.split(QChar(u' '), Qt::SkipEmptyParts))
            ok = ok && !numberedSyllable.match(syllable).hasMatch();
        if (ok)
            ++marks.holds;
        else
            marks.gaps << e.simplified + QChar(u' ') + e.pinyin;
    }
    // References to other words are shown with tone marks; one still numbered means the pattern missed it.
    static const QRegularExpression numberedReference(
        QStringLiteral("\\[[A-Za-z:]+[0-5]( [A-Za-z:]+[0-5])*\\]"));
    Row& references = rep.add("dict/cedict.dat: references read with tone marks", d->size());
    for (int i = 0; i < d->size(); ++i) {
        const zaruvi::OfflineEntry e = d->entry(i);
        bool ok = true;
        for (const QString& sense : e.definitions)
            ok = ok && !numberedReference.match(zaruvi::readableSense(sense)).hasMatch();
        if (ok)
            ++references.holds;
        else
            references.gaps << e.simplified + QChar(u' ') + e.definitions.join(QChar(u'/'));
    }
    Row& sample = rep.add("dict/cedict.dat: 中国人 read as Zhōng guó rén", 1);
    for (const int i : d->entriesFor(u"中国人"))
        if (d->entry(i).pinyin == QString::fromUtf16(u"Zhōng guó rén"))
            sample.holds = 1;
    sample.coverage = true;
}

// The shown pinyin of lessons, dialogues, new words and cards read as the conversion page's word mode reads
// the Chinese (tone changes of 一 and 不 on, as the course writes them), or listed in pinyin-reviewed.tsv.
void auditReadings(const Context& cx, Report& rep, const ContentExpectations& c) {
    Row& r = rep.add("shipped pinyin agrees with the word engine", cx.shown.size());
    r.listAll = true;
    QString error;
    const std::optional<zaruvi::OfflineDictionary> dictionary =
        zaruvi::OfflineDictionary::load(cx.path("dict/cedict.dat"), &error);
    const QString py = zaruvi::Unscramble(zaruvi::ReadTextFile(cx.path("py/py.txt")));
    if (!dictionary || py.isEmpty()) {
        r.gaps << (dictionary ? QStringLiteral("no py/py.txt") : error);
        return;
    }
    const zaruvi::PinyinConverter characters(py);
    const zaruvi::WordPinyin engine(characters, &*dictionary);
    QList<int> uses(c.readings.size(), 0);
    for (const Context::Shown& s : cx.shown) {
        QList<int> here;
        const QList<ReadingDifference> d =
            UnreviewedDifferences(engine, s.chinese, s.syllables, c.readings, &here);
        for (qsizetype i = 0; i < here.size(); ++i)
            uses[i] += here[i];
        if (d.isEmpty()) {
            ++r.holds;
            continue;
        }
        for (const ReadingDifference& x : d)
            r.gaps
                << QStringLiteral("%1\t%2\t%3\t(%4: %5)").arg(x.text, x.course, x.engine, s.place, s.chinese);
    }
    // The HSK words carry the pinyin of their own word list (with the tone changes of 一 and 不); where the
    // engine reads a word otherwise it is shown for a reviewer, not failed: the list has no reviewed pinyin.
    Row& hsk = rep.add("hsk/cs.txt: pinyin agrees with the word engine", cx.hsk.size());
    hsk.optional = true;
    hsk.listAll = true;
    for (const Context::Shown& s : cx.hsk) {
        const QList<ReadingDifference> d = UnreviewedDifferences(engine, s.chinese, s.syllables, c.readings);
        if (d.isEmpty())
            ++hsk.holds;
        for (const ReadingDifference& x : d)
            hsk.gaps << QStringLiteral("%1\t%2\t%3\t(%4)").arg(x.text, x.course, x.engine, s.place);
    }

    // A row nothing needs any more (the course or the engine changed) is reported for tidying, not failed.
    Row& stale = rep.add("pinyin-reviewed.tsv: rows still needed", c.readings.size());
    stale.optional = true;
    for (qsizetype i = 0; i < c.readings.size(); ++i) {
        if (uses[i] > 0)
            ++stale.holds;
        else
            stale.gaps << c.readings[i].text + QChar(u' ') + c.readings[i].course;
    }
}

// What the course says against its sources and the reviewed tables of course/ (see ContentChecks.h).
void auditContent(Context& cx, Report& rep, const QString& contentPath) {
    QString error;
    const auto c = ReadContentExpectations(contentPath, &error);
    if (!c) {
        rep.add("content expectations (audit-sources.js)", 1).gaps << error;
        return;
    }
    zaruvi::StartupTexts texts;
    texts.hz3500 = zaruvi::ReadTextFile(cx.path("xxnr/3500.txt"));
    texts.hzjm = zaruvi::Unscramble(zaruvi::ReadTextFile(cx.path("py/hzjm.txt")));
    const zaruvi::CharacterTexts lookups(texts);

    Row& whole = rep.add("py/hzjm.txt: glosses whole clauses of source", c->glossOrder.size());
    Row& notes = rep.add("py/hzjm.txt: glosses without database notes", c->glossOrder.size());
    Row& words = rep.add("py/hzjm.txt: words pass the word rule", c->glossOrder.size());
    for (const QString& ch : c->glossOrder) {
        const auto f = lookups.facts(ch.at(0));
        const ContentExpectations::Gloss& g = c->glosses[ch];
        const QString shown = f ? f->gloss : QString();
        if (g.reviewed ? shown == g.source : MadeOfWholePieces(shown, g.source))
            ++whole.holds;
        else
            whole.gaps << ch + QStringLiteral(": \"%1\" from \"%2\"").arg(shown, g.source);
        const QString note = DatabaseNote(shown);
        if (note.isEmpty())
            ++notes.holds;
        else
            notes.gaps << ch + QStringLiteral(": %1").arg(note);
        QStringList bad;
        for (const QString& w : (f ? f->words : QString()).split(QChar(u'、'), Qt::SkipEmptyParts))
            if (!WordAllowed(*c, ch, w))
                bad << w;
        if (bad.isEmpty())
            ++words.holds;
        else
            words.gaps << ch + QStringLiteral(": ") + bad.join(QChar(u'、'));
    }

    Row& structure = rep.add("py/hzjm.txt: structure reviewed where sources differ", 0);
    for (auto it = c->structures.constBegin(); it != c->structures.constEnd(); ++it) {
        if (!it->sourcesDiffer && !it->reviewed)
            continue;
        ++structure.needs;
        const auto f = lookups.facts(it.key().at(0));
        if (it->reviewed && f && f->structure == it->structure)
            ++structure.holds;
        else
            structure.gaps << it.key() + (it->reviewed
                                              ? QStringLiteral(": shows ") + (f ? f->structure : QString())
                                              : QStringLiteral(": sources differ, not reviewed"));
    }

    const zaruvi::HskVocabulary cs(zaruvi::Unscramble(zaruvi::ReadTextFile(cx.path("hsk/cs.txt"))));
    Row& hsk = rep.add("hsk/cs.txt: English from the reviewed column", 1033);
    for (int n = 1; n <= 1033; ++n) {
        const zaruvi::HskEntry e = cs.entry(n);
        const auto r = c->hsk.constFind(n);
        if (r == c->hsk.constEnd())
            hsk.gaps << QStringLiteral("entry %1 %2: no reviewed English").arg(n).arg(e.word);
        else if (r->first != e.word || r->second != e.english)
            hsk.gaps << QStringLiteral("entry %1 %2: shows \"%3\"").arg(n).arg(e.word, e.english);
        else
            ++hsk.holds;
    }

    Row& cards = rep.add("picture/<c>/<c>-list.txt: cards as reviewed", c->cards.size());
    QHash<QString, QStringList> lists;
    for (const ContentExpectations::Card& card : c->cards) {
        if (!lists.contains(card.category))
            lists.insert(card.category,
                         lineList(cx.path("picture/" + card.category + "/" + card.category + "-list.txt")));
        const QString line = lists[card.category].value(card.number - 1);
        // The page cuts name, English and pinyin at the commas; the pinyin ends with a space for speaking.
        const QStringList f = line.split(QChar(u','));
        if (f.size() == 3 && f[0] == card.name && f[1] == card.english && f[2].trimmed() == card.pinyin)
            ++cards.holds;
        else
            cards.gaps << QStringLiteral("%1-%2: %3 (reviewed: %4)")
                              .arg(card.category)
                              .arg(card.number)
                              .arg(line, card.pinyin);
    }

    auditReadings(cx, rep, *c);

    Row& strokes = rep.add("swf: stroke order cross-checked, all reviewed", c->strokes.size());
    for (const ContentExpectations::Stroke& s : c->strokes) {
        if (s.status == QLatin1String("agree") || s.status == QLatin1String("checked") ||
            s.status == QLatin1String("fixed"))
            ++strokes.holds;
        else
            strokes.gaps << s.character + QStringLiteral(": %1 %2").arg(s.status, s.found);
    }
}

} // namespace

bool RunAudit(const QString& dataDir, const QString& syllableKeyPath, bool moviesOptional, bool structureOnly,
              const QString& contentPath) {
    Context cx{QDir(dataDir).absolutePath(), moviesOptional, {}, {}, {}, {}};
    QString keyText;
    for (const QString& line : lineList(syllableKeyPath))
        keyText += line + QChar(u' ');
    cx.syllables = KeySyllables(keyText);
    Report rep;
    auditCharacters(cx, rep);
    auditHsk(cx, rep);
    auditPictures(cx, rep);
    auditPoems(cx, rep);
    auditJokes(cx, rep);
    auditReading(cx, rep);
    auditExercises(cx, rep);
    auditLessons(cx, rep);
    auditDialogues(cx, rep);
    auditWriting(cx, rep);
    auditAnimations(cx, rep);
    auditSyllables(cx, rep, syllableKeyPath);
    auditDictionary(cx, rep);
    if (!contentPath.isEmpty())
        auditContent(cx, rep, contentPath);
    return rep.print(structureOnly);
}

} // namespace coursegen
