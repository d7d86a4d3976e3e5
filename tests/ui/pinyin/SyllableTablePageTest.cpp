#include "pinyin/SyllableTablePage.h"
#include "PinyinPageFixture.h"

#include "app/PinyinInventory.h"

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::PinyinPageFixture;

namespace {
struct TableFixture : PinyinPageFixture {
    std::unique_ptr<SyllableTablePage> page;
    TableFixture() {
        page = std::make_unique<SyllableTablePage>(context, nullptr);
        page->StringGrid1->fill(PinyinInventory::syllableTable());
    }
    QStringList listed() const {
        QStringList out;
        for (int i = 0; i < page->TntListBox2->count(); ++i)
            out.append(page->TntListBox2->item(i)->text());
        return out;
    }
    void head(int column, int row) { page->StringGrid1->setCurrentCell(row, column); }
    void syllable(const QString& s) {
        page->TntListBox2->setCurrentRow(static_cast<int>(listed().indexOf(s)));
    }
};
} // namespace

TEST(SyllableTablePage, StartsOnTheBGroup) {
    TableFixture f;
    EXPECT_EQ(f.listed().first(), QStringLiteral("ba"));
    EXPECT_EQ(f.listed().last(), QStringLiteral("bu"));
    EXPECT_EQ(f.page->TntListBox2->currentRow(), -1);
    EXPECT_EQ(f.page->TntLabel20->text(), QStringLiteral("ba"));
    EXPECT_EQ(f.page->lbl_pddz->text(), QStringLiteral("巴"));
}

TEST(SyllableTablePage, HeadsListTheirGroups) {
    TableFixture f;
    f.head(1, 7);
    EXPECT_EQ(f.listed(), QStringList{QStringLiteral("o")});
    f.head(1, 8);
    EXPECT_EQ(f.listed(), (QStringList{QStringLiteral("e"), QStringLiteral("en"), QStringLiteral("eng"),
                                       QStringLiteral("er")}));
    f.head(0, 10);
    EXPECT_EQ(f.listed().first(), QStringLiteral("ha"));
    EXPECT_EQ(f.listed().last(), QStringLiteral("huo"));
    EXPECT_TRUE(f.played.isEmpty());
}

TEST(SyllableTablePage, SyllablesShowTheirCharacterAndPlay) {
    TableFixture f;
    const struct {
        int column, row;
        const char* syllable;
        const char* character;
        const char* file;
    } cases[] = {{1, 8, "er", "儿", "er2"}, {0, 7, "lüe", "略", "lue4"}, {0, 7, "lü", "旅", "lv3"},
                 {0, 6, "nü", "女", "nv3"}, {0, 0, "bu", "不", "bu4"},   {0, 2, "me", "么", "me0"},
                 {0, 4, "de", "德", "de2"}};
    for (const auto& c : cases) {
        f.head(c.column, c.row);
        f.syllable(QString::fromUtf8(c.syllable));
        EXPECT_EQ(f.page->TntLabel20->text(), QString::fromUtf8(c.syllable));
        EXPECT_EQ(f.page->lbl_pddz->text(), QString::fromUtf8(c.character));
        EXPECT_EQ(f.played.last(), QStringLiteral("data/mp3/%1.mp3").arg(QString::fromLatin1(c.file)));
        // The recording's pinyin follows it, for the recording panel's tones.
        EXPECT_EQ(f.lastCalls(2),
                  (QStringList{u"play "_qs + f.played.last(), u"pinyin "_qs + QString::fromLatin1(c.file)}));
    }
    // A new head leaves the labels on the old syllable.
    f.head(0, 9);
    EXPECT_EQ(f.page->TntLabel20->text(), QStringLiteral("de"));
    EXPECT_EQ(f.page->lbl_pddz->text(), QStringLiteral("德"));
}
