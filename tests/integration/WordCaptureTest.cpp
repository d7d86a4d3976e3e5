// Word capture against a real window of another program: a GTK 3 window shows a Chinese sentence, the
// pointer is moved onto one of its characters with xdotool, and the popup must come up at the pointer
// with that character, its pinyin and the offline dictionary's word.

#include "dictionary/CaptureSwitch.h"
#include "dictionary/OfflineDictionary.h"
#include "dictionary/TForm7.h"
#include "grabber/AtspiWordGrabber.h"
#include "kit/PageContext.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {

struct OtherProgram {
    QProcess process;
    QPoint character;

    bool start(const QString& sentence, int index) {
        process.setProgram(QStringLiteral("/usr/bin/python3"));
        process.setArguments(
            {QStringLiteral(ZARUVI_INTEGRATION_DIR "/sentence_window.py"), sentence, QString::number(index)});
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start();
        if (!process.waitForStarted(10000))
            return false;
        static const QRegularExpression ready(QStringLiteral("ready (-?\\d+) (-?\\d+)"));
        QString out;
        for (int i = 0; i < 300 && !ready.match(out).hasMatch(); ++i) {
            process.waitForReadyRead(100);
            out += QString::fromUtf8(process.readAllStandardOutput());
        }
        const QRegularExpressionMatch m = ready.match(out);
        if (!m.hasMatch())
            return false;
        character = QPoint(m.captured(1).toInt(), m.captured(2).toInt());
        return true;
    }
    ~OtherProgram() {
        process.kill();
        process.waitForFinished(5000);
    }
};

void movePointer(QPoint to) {
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())});
}

} // namespace

TEST(WordCapture, ThePopupComesUpAtThePointerOverAnotherProgramsWindow) {
    // What the popup knows: the py text and a few dictionary words.
    MainState state;
    state.texts.py = QStringLiteral(" 我wǒ 们men 是shì 中zhōng 国\u0261uó 人rén\r\n");
    const std::optional<OfflineDictionary> dictionary = OfflineDictionary::fromBytes(OfflineDictionary::build(
        {
            {QStringLiteral("中"),
             QStringLiteral("中"),
             QStringLiteral("zhong1"),
             {QStringLiteral("middle")},
             9000},
            {QStringLiteral("中國"),
             QStringLiteral("中国"),
             QStringLiteral("Zhong1 guo2"),
             {QStringLiteral("China")},
             8000},
            {QStringLiteral("中國人"),
             QStringLiteral("中国人"),
             QStringLiteral("Zhong1 guo2 ren2"),
             {QStringLiteral("Chinese person")},
             3000},
        },
        QStringLiteral("sample")));
    ASSERT_TRUE(dictionary);
    QStringList spoken;
    PageContext context;
    context.state = &state;
    context.offlineDictionary = [&dictionary] { return &*dictionary; };
    context.speakPinyin = [&spoken](const QString& pinyin) { spoken << pinyin; };

    OtherProgram other;
    ASSERT_TRUE(other.start(QStringLiteral("我们是中国人。"), 3)) << "the GTK window did not come up";
    movePointer(QPoint(5, 5)); // away first, so arriving on the character is a move

    QWidget window;
    CaptureSwitch capture(
        &window, context, [] { return std::make_unique<AtspiWordGrabber>(); }, [] { return 0; });
    capture.imgQuciClick();
    TForm7* popup = capture.popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->x(), -260);
    QTest::qWait(1500); // the accessibility bus comes up

    movePointer(other.character);
    QTRY_COMPARE_WITH_TIMEOUT(popup->lblHz->text(), QStringLiteral("中"), 20000);
    EXPECT_EQ(popup->lblPy->text(), QStringLiteral("zhōng"));
    EXPECT_TRUE(popup->lblCidian->text().startsWith(QStringLiteral("中国人 (中國人) Zhōng guó rén")))
        << popup->lblCidian->text().toStdString();
    EXPECT_EQ(spoken.value(0), QStringLiteral("zhōng"));
    // At the pointer: its column, just below the character.
    EXPECT_LE(std::abs(popup->x() - other.character.x()), 2) << popup->x() << " vs " << other.character.x();
    EXPECT_GE(popup->y(), other.character.y());
    EXPECT_LE(popup->y(), other.character.y() + 60);

    // Another character of the sentence.
    movePointer(other.character + QPoint(-60, 0));
    QTRY_COMPARE_WITH_TIMEOUT(popup->lblHz->text(), QStringLiteral("是"), 20000);
    EXPECT_EQ(popup->lblPy->text(), QStringLiteral("shì"));

    // Off: the popup goes and nothing more arrives.
    QPointer<TForm7> gone = popup;
    capture.imgQuciClick();
    EXPECT_TRUE(gone.isNull());
}
