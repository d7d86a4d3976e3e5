#include "pinyin/ConversionPage.h"
#include "PinyinPageFixture.h"

#include "course_data/TextFiles.h"
#include "dictionary/OfflineDictionary.h"
#include "kit/Fonts.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::PinyinPageFixture;

namespace {
struct ConversionFixture : PinyinPageFixture {
    std::unique_ptr<ConversionPage> page;
    ConversionFixture() {
        state.texts.py = QStringLiteral(" 中zhōng 国ɡuó 你nǐ 好hǎo \r\n");
        page = std::make_unique<ConversionPage>(context, nullptr);
        page->ensureBuilt();
    }
    QString convert(const QString& input) {
        page->TntMemo9->setPlainText(input);
        page->button_pyzh1Click();
        return page->TntMemo10->toPlainText();
    }
    bool idle() const {
        return !page->converting() && !page->button_pyzh1->isHidden() && page->button_pyzh5->isHidden() &&
               page->TntProgressBar1->isHidden();
    }
};
} // namespace

TEST(ConversionPage, ConvertsCharacterByCharacter) {
    ConversionFixture f;
    EXPECT_EQ(f.convert(QString()), QString());
    EXPECT_TRUE(f.idle());
    EXPECT_EQ(f.convert(QStringLiteral("中国")), QStringLiteral("zhōng guó "));
    EXPECT_EQ(f.convert(QStringLiteral("Hello, world.")), QStringLiteral("Hello, world."));
    EXPECT_EQ(f.convert(QStringLiteral("你好\n中国")), QStringLiteral("nǐ hǎo \nzhōng guó "));
    f.page->radio_pyzh2->setChecked(true);
    EXPECT_EQ(f.convert(QStringLiteral("Hello 你")), QStringLiteral("Hello 你nǐ "));
    EXPECT_TRUE(f.idle());
}

TEST(ConversionPage, CancelHalfWayShowsThePartSoFar) {
    ConversionFixture f;
    f.page->setStepSize(10);
    f.page->TntMemo9->setPlainText(QString(QStringLiteral("国")).repeated(100));
    QTimer::singleShot(0, f.page.get(), [&f] {
        EXPECT_FALSE(f.page->button_pyzh5->isHidden());
        EXPECT_FALSE(f.page->TntProgressBar1->isHidden());
        f.page->button_pyzh5->click();
    });
    f.page->button_pyzh1Click();
    // One round of ten characters ran before the flag was seen; its script g stays.
    EXPECT_EQ(f.page->TntMemo10->toPlainText(), QStringLiteral("ɡuó ").repeated(10));
    EXPECT_TRUE(f.idle());
}

TEST(ConversionPage, ModeSwitchAndEditsApplyFromTheNextCharacter) {
    ConversionFixture f;
    f.page->setStepSize(2);
    f.page->TntMemo9->setPlainText(QStringLiteral("中国中国"));
    QObject::connect(f.page->TntProgressBar1, &QProgressBar::valueChanged, f.page.get(), [&f](int value) {
        if (value == 3)
            f.page->radio_pyzh2->setChecked(true);
    });
    f.page->button_pyzh1Click();
    EXPECT_EQ(f.page->TntMemo10->toPlainText(), QStringLiteral("zhōng guó 中zhōng 国guó "));

    f.page->radio_pyzh1->setChecked(true);
    QObject::disconnect(f.page->TntProgressBar1, nullptr, f.page.get(), nullptr);
    QObject::connect(f.page->TntProgressBar1, &QProgressBar::valueChanged, f.page.get(), [&f](int value) {
        if (value == 1)
            QTimer::singleShot(0, f.page.get(),
                               [&f] { f.page->TntMemo9->setPlainText(QStringLiteral("你好")); });
    });
    f.page->TntMemo9->setPlainText(QStringLiteral("中国中国"));
    f.page->button_pyzh1Click();
    // The edit is seen at the next round; the number of steps stays four.
    EXPECT_EQ(f.page->TntMemo10->toPlainText(), QStringLiteral("zhōng guó "));
}

TEST(ConversionPage, OpenAndSaveThroughLineLists) {
    ConversionFixture f;
    const QString in = f.dir.write(QStringLiteral("in.txt"), QByteArray("\xEF\xBB\xBF你好\r\n中国\r\n"));
    f.dialogs.openPaths = {in, f.dir.path() + QStringLiteral("missing.txt")};
    f.page->button_pyzh3Click();
    EXPECT_EQ(f.page->TntMemo9->toPlainText(), QStringLiteral("你好\n中国"));
    f.page->button_pyzh3Click();
    EXPECT_EQ(f.dialogs.texts(), QStringList{QStringLiteral("Can not open ") + f.dir.path() +
                                             QStringLiteral("missing.txt file!")});
    EXPECT_EQ(f.page->TntMemo9->toPlainText(), QStringLiteral("你好\n中国"));
    // A text without a mark that is not UTF-8 is read as GB18030 (here GBK).
    f.page->TntMemo9->clear();
    f.dialogs.openPaths = {
        f.dir.write(QStringLiteral("gbk.txt"), QByteArray("\xC4\xE3\xBA\xC3\r\n\xD6\xD0\xB9\xFA"))};
    f.page->button_pyzh3Click();
    EXPECT_EQ(f.page->TntMemo9->toPlainText(), QStringLiteral("你好\n中国"));
    EXPECT_EQ(f.dialogs.texts().size(), 1);

    f.page->button_pyzh1Click();
    const QString out = f.dir.path() + QStringLiteral("out");
    const QString bad = f.dir.path() + QStringLiteral("no/such/folder/out.txt");
    f.dialogs.savePaths = {out, bad};
    f.page->button_pyzh4Click();
    EXPECT_EQ(ReadLineList(out), QStringList({QStringLiteral("nǐ hǎo "), QStringLiteral("zhōng guó ")}));
    EXPECT_EQ(f.dir.read(QStringLiteral("out")),
              EncodeLineList({QStringLiteral("nǐ hǎo "), QStringLiteral("zhōng guó ")}));
    f.page->button_pyzh4Click();
    EXPECT_EQ(f.dialogs.texts().last(), QStringLiteral("Can not save ") + bad + QStringLiteral(" file!"));

    f.page->button_pyzh2Click();
    EXPECT_TRUE(f.page->TntMemo9->toPlainText().isEmpty());
    EXPECT_TRUE(f.page->TntMemo10->toPlainText().isEmpty());
}

TEST(ConversionPage, OutputFonts) {
    ConversionFixture f;
    f.page->TntRadioButton2Click();
    EXPECT_EQ(f.page->TntMemo10->font().pointSize(), 12);
    EXPECT_EQ(f.page->TntMemo10->font().families(), Fonts::families(QStringLiteral("Ms Song")));
    f.page->TntRadioButton1Click();
    EXPECT_EQ(f.page->TntMemo10->font().pointSize(), 14);
    EXPECT_EQ(f.page->TntMemo10->font().families(), Fonts::families(QStringLiteral("Times New Roman")));
}

namespace {
// The page with word readings: the dictionary arrives when the test hands it over, as from a worker.
struct WordsFixture : PinyinPageFixture {
    std::unique_ptr<ConversionPage> page;
    std::optional<OfflineDictionary> dictionary;
    std::function<void(const OfflineDictionary*)> pending;
    int asked = 0;
    WordsFixture() {
        state.texts.py = QStringLiteral(" 长cháng 大dà 还hái 书shū 一yī 个ɡè 不bù 是shì 中zhōng 国ɡuó \r\n");
        OfflineDictionary::Source grow;
        grow.traditional = grow.simplified = QStringLiteral("长大");
        grow.pinyin = QStringLiteral("zhang3 da4");
        grow.definitions = {QStringLiteral("to grow up")};
        grow.weight = 5000;
        dictionary = OfflineDictionary::fromBytes(OfflineDictionary::build({grow}, QStringLiteral("test")));
        context.offlineDictionaryLater = [this](QObject*,
                                                std::function<void(const OfflineDictionary*)> done) {
            ++asked;
            pending = std::move(done);
        };
        page = std::make_unique<ConversionPage>(context, nullptr);
        page->ensureBuilt();
    }
    void deliver() {
        if (pending)
            std::exchange(pending, nullptr)(&*dictionary);
    }
};
} // namespace

TEST(ConversionPage, WordReadingsAreOffAtStartAndOffMeansTheCharacterRuleByteForByte) {
    WordsFixture f;
    EXPECT_FALSE(f.page->chk_pyzh_words->isChecked());
    EXPECT_FALSE(f.page->chk_pyzh_tones->isEnabled());
    const QString text = QStringLiteral("长大了, 还书!\n一个不是 ABC 123 中国");
    const PinyinConverter reference(f.state.texts.py);
    for (QRadioButton* mode : {f.page->radio_pyzh1, f.page->radio_pyzh2}) {
        mode->setChecked(true);
        const auto m = mode == f.page->radio_pyzh1 ? PinyinConverter::Mode::PinyinOnly
                                                   : PinyinConverter::Mode::CharactersWithPinyin;
        QString expected = reference.convertAll(QString(text).replace(u'\n', QStringLiteral("\r\n")), m);
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        f.page->TntMemo9->setPlainText(text);
        f.page->button_pyzh1Click();
        EXPECT_EQ(f.page->TntMemo10->toPlainText(), expected);
        // On and off again: the same bytes, and the dictionary was never asked for while off.
        EXPECT_EQ(f.asked, 0);
    }
    f.page->chk_pyzh_words->click();
    EXPECT_EQ(f.asked, 1);
    EXPECT_TRUE(f.page->chk_pyzh_tones->isEnabled());
    f.deliver();
    f.page->chk_pyzh_words->click();
    f.page->button_pyzh1Click();
    EXPECT_EQ(f.page->TntMemo10->toPlainText(),
              QStringLiteral("长cháng 大dà 了, 还hái 书shū !\n一yī 个gè 不bù "
                             "是shì  ABC 123 中zhōng 国guó "));
}

TEST(ConversionPage, WordReadingsWaitForTheDictionaryWithTheWindowResponsive) {
    WordsFixture f;
    f.page->chk_pyzh_words->click();
    f.page->chk_pyzh_tones->click();
    f.page->TntMemo9->setPlainText(QStringLiteral("长大\n还书, 一个不是"));
    bool sawWaiting = false;
    QTimer::singleShot(0, f.page.get(), [&] {
        sawWaiting = f.page->converting() && !f.page->wordsReady();
        f.deliver();
    });
    f.page->button_pyzh1Click();
    EXPECT_TRUE(sawWaiting);
    EXPECT_EQ(f.page->TntMemo10->toPlainText(), QStringLiteral("zhǎng dà \nhuán shū , yí gè bú shì "));
    EXPECT_EQ(f.asked, 1);

    // Cancel while the dictionary is still on its way.
    WordsFixture g;
    g.page->chk_pyzh_words->click();
    g.page->TntMemo9->setPlainText(QStringLiteral("长大"));
    QTimer::singleShot(0, g.page.get(), [&g] { g.page->button_pyzh5->click(); });
    g.page->button_pyzh1Click();
    EXPECT_EQ(g.page->TntMemo10->toPlainText(), QString());
    EXPECT_FALSE(g.page->converting());
}
