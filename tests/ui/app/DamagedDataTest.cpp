// The whole program on a small program folder in which one file is damaged: deleted, emptied, cut in the
// middle of a character or a header, or filled with random bytes. The window is walked through every
// page and panel; it must still run, say only the program's own messages about files, and write nothing.
// The folder is tests/fixtures/program (a cut-down copy of the generated course data; see its README).
#include "app/TForm1.h"
#include "audio/SdlAudioEngine.h"
#include "characters/StrokeData.h"
#include "course_data/AppFolder.h"
#include "dictionary/OfflineDictionary.h"
#include "support/FixtureProgram.h"
#include "support/PageWalk.h"
#include "support/ProgramFolder.h"
#include "support/TempFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <cstdio>

using namespace zaruvi;

namespace {

// One kind of file the program reads, by a representative file the walk opens.
struct FileKind {
    const char* name;
    const char* relative;
    // The bytes of the file's mark or header kept by the random damage, so that the reader behind the
    // mark sees the noise (2 for a UTF-16 mark, 3 for a UTF-8 mark or an SWF signature, ...).
    int header;
    bool text; // cut in the middle of a character; otherwise in the middle of the header
};

const FileKind kKinds[] = {
    {"settings", "option.ini", 0, true},
    {"language file", "language/English.ini", 3, true},
    {"py text", "data/py/py.txt", 2, true},
    {"ws text", "data/py/ws.txt", 2, true},
    {"hzjm text", "data/py/hzjm.txt", 2, true},
    {"dzjm text", "data/py/dzjm.txt", 2, true},
    {"cs text", "data/hsk/cs.txt", 2, true},
    {"3500 text", "data/xxnr/3500.txt", 2, true},
    {"syllable recording", "data/mp3/bo1.mp3", 3, false},
    {"interface sound", "data/mp3/sound2.wav", 4, false},
    {"lesson recording", "data/lesson/1/1-1.mp3", 3, false},
    {"mouth picture", "data/bmp/b.bmp", 2, false},
    {"exercise", "data/exercise/an-an.txt", 3, true},
    {"card categories", "data/picture/card_list.txt", 3, true},
    {"card list", "data/picture/fruit/fruit-list.txt", 3, true},
    {"card picture", "data/picture/fruit/fruit-1.jpg", 2, false},
    {"writing lists", "data/swf/xxhz.txt", 3, true},
    {"stroke movie", "data/swf/zhong1_1.swf", 3, false},
    {"lesson movie", "data/lesson/1/ni3.swf", 3, false},
    {"idiom story", "data/cygs/0.txt", 3, true},
    {"tongue twisters", "data/cygs/rkl.txt", 3, true},
    {"poem titles", "data/Poems/poem_titles.txt", 3, true},
    {"poems", "data/Poems/poems.txt", 2, true},
    {"joke titles", "data/xiaohua/joke_titles.txt", 3, true},
    {"jokes", "data/xiaohua/joke.txt", 2, true},
    {"lesson text", "data/lesson/1/1.txt", 3, true},
    {"lesson notes", "data/lesson/1/1_bj.txt", 3, true},
    {"lesson words", "data/lesson/1/1_sc.txt", 3, true},
    {"lesson writing", "data/lesson/1/1_sz.txt", 3, true},
    {"dialogue text", "data/dialog/Greetings Introduction/First Day at a New Job/dialog.txt", 3, true},
    {"dialogue words", "data/dialog/Greetings Introduction/First Day at a New Job/newword.txt", 3, true},
    {"help file", "help.chm", 4, false},
    {"offline dictionary", "data/dict/cedict.dat", 8, false},
    {"stroke data", "data/swf/strokes.dat", 4, false},
    {"animation lesson", "data/pinyin/b.swf", 3, false},
};

enum class Damage { Deleted, Emptied, Cut, Noise };
const char* damageName(Damage d) {
    switch (d) {
    case Damage::Deleted:
        return "deleted";
    case Damage::Emptied:
        return "emptied";
    case Damage::Cut:
        return "cut";
    case Damage::Noise:
        return "noise";
    }
    return "";
}

// Where a cut hurts most: inside a character near the middle of a text (one byte into a UTF-16 unit, or
// after the lead byte of a UTF-8 sequence), or inside the header of anything else.
qsizetype cutPoint(const QByteArray& bytes, const FileKind& kind) {
    if (!kind.text)
        return std::min<qsizetype>(bytes.size() / 2, kind.header + 3);
    qsizetype at = bytes.size() / 2;
    if (bytes.startsWith("\xFF\xFE"))
        return at | 1;
    for (qsizetype i = at; i < bytes.size(); ++i)
        if ((uchar(bytes[i]) & 0xC0) == 0xC0)
            return i + 1;
    return at;
}

// Writes the damaged file in place; the bytes it held before are given.
void damage(const QString& path, const QByteArray& bytes, const FileKind& kind, Damage d) {
    QFile::remove(path);
    if (d == Damage::Deleted)
        return;
    QByteArray out;
    if (d == Damage::Cut) {
        out = bytes.left(cutPoint(bytes, kind));
    } else if (d == Damage::Noise) {
        out = bytes.left(kind.header);
        QRandomGenerator random(uint(qHash(QByteArray(kind.relative))));
        while (out.size() < std::max<qsizetype>(bytes.size(), 64))
            out.append(char(random.bounded(256)));
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(out);
}

// Every file and folder under `root`, with a digest of each file's bytes.
QMap<QString, QByteArray> snapshot(const QString& root) {
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QByteArray digest = "folder";
        if (it.fileInfo().isFile()) {
            QFile f(path);
            digest = f.open(QIODevice::ReadOnly)
                         ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                         : QByteArray("unreadable");
        }
        files.insert(path.mid(root.size()), digest);
    }
    return files;
}

// The messages the program has about files it cannot use (a missing animation lesson is fetched, and
// without a connection the learner is asked to connect); anything else shown is a fault.
bool isFileMessage(const QString& text) {
    static const QRegularExpression known(
        QStringLiteral(
            "^(File does not exist\\.|Cannot open file \".*\"\\..*|'.*' is not a valid integer value"
            "|Can not open .* file!|Has an error!|文件不存在，建议你重新安装一次！"
            "|Please connect to the network first!|List index out of bounds "
            "\\(-?\\d+\\))$"),
        QRegularExpression::DotMatchesEverythingOption);
    return known.match(text).hasMatch();
}

struct Case {
    const FileKind* kind; // null: the folder as it is
    Damage damage;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.kind
                           ? std::string(info.param.kind->name) + "_" + damageName(info.param.damage)
                           : std::string("undamaged");
    for (char& c : name)
        if (!std::isalnum(uchar(c)))
            c = '_';
    return name;
}

std::vector<Case> allCases() {
    std::vector<Case> cases{{nullptr, Damage::Deleted}};
    for (const FileKind& kind : kKinds)
        for (Damage d : {Damage::Deleted, Damage::Emptied, Damage::Cut, Damage::Noise})
            cases.push_back({&kind, d});
    return cases;
}

class DamagedData : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedData, TheProgramWalksEveryPageAndWritesNothing) {
    const Case& c = GetParam();
    test::ProgramFolder folder;
    const QString root = folder.dir.path();
    test::installFixtureProgram(root);
    if (c.kind) {
        const QString path = root + QString::fromUtf8(c.kind->relative);
        QFile original(path);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly)) << c.kind->relative;
        const QByteArray bytes = original.readAll();
        original.close();
        damage(path, bytes, *c.kind, c.damage);
    }
    const QMap<QString, QByteArray> before = snapshot(root);

    SdlAudioEngine audio;
    auto form = std::make_unique<TForm1>(folder.services(&audio));
    form->resize(1280, 800);
    form->show();
    // A page built from a damaged file may lack the controls the file would have made.
    test::PageWalk walk{*form, QString(), false, c.kind == nullptr};
    walk.settle();
    walk.everyPage();
    walk.everyFileBehindAClick();
    if (!c.kind) {
        // The last lookup found its word in the offline dictionary.
        EXPECT_TRUE(form->zd->memo_offline->toPlainText().contains(u"苹果"_qs))
            << form->zd->memo_offline->toPlainText().toStdString();
    }

    // Still running and still answering the menu.
    walk.click(u"Img_dzxx"_qs);
    EXPECT_EQ(form->currentPageName(), u"dzxx"_qs);
    EXPECT_TRUE(form->isVisible());

    QStringList shown;
    for (const auto& message : folder.dialogs.shown) {
        shown.append(message.text);
        EXPECT_TRUE(isFileMessage(message.text)) << message.text.toStdString();
    }
    if (!c.kind) {
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u" | "_qs).toStdString();
    }
    // One line per case for the record of what the learner was told.
    std::printf("damaged: %s | %s | %s\n", c.kind ? c.kind->relative : "-", damageName(c.damage),
                shown.isEmpty() ? "(nothing)"
                                : qPrintable(shown.join(u" | "_qs).replace(root, u"<folder>/"_qs)));

    form.reset();
    EXPECT_EQ(snapshot(root), before);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedData, ::testing::ValuesIn(allCases()), caseName);

} // namespace
