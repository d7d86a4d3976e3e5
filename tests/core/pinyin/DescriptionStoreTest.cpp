#include "pinyin/DescriptionStore.h"

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {
const QString kStore = QStringLiteral("|c\r\n\r\nC zh\r\nC en\r\n[从此cóng_cǐ,层次céng_cì]\r\n\r\n"
                                      "|ch\r\n\r\nCH zh\r\nCH en\r\n[常常cháng_cháng]\r\n\r\n"
                                      "|iang\r\n\r\nIANG zh\r\nIANG en\r\n[想象xiǎng_xiàng]\r\n\r\n"
                                      "|y\r\n\r\nY zh\r\nY en\r\n\r\n|");
}

TEST(DescriptionStore, FirstOccurrenceDecidesTheBlock) {
    const DescriptionStore store(kStore);
    struct Case {
        const char* key;
        const char* text;
        int examples;
        const char* firstWord;
    } cases[] = {
        {"c", "c\r\n\r\nC zh\r\nC en\r\n", 2, "从此"},
        {"ch", "ch\r\n\r\nCH zh\r\nCH en\r\n", 1, "常常"},
        {"ian", "iang\r\n\r\nIANG zh\r\nIANG en\r\n", 1, "想象"},
        {"y", "y\r\n\r\nY zh\r\nY en\r\n\r\n", 0, ""},
        {"zz", "", 0, ""},
    };
    for (const Case& c : cases) {
        const Description d = store.lookup(QString::fromUtf8(c.key));
        EXPECT_EQ(d.text, QString::fromUtf8(c.text)) << c.key;
        ASSERT_EQ(d.examples.size(), c.examples) << c.key;
        if (c.examples > 0) {
            EXPECT_EQ(d.examples[0].word, QString::fromUtf8(c.firstWord));
        }
    }
    EXPECT_EQ(store.lookup(QStringLiteral("c")).examples[1].pinyin, QStringLiteral("céng cì"));
}

TEST(DescriptionStore, SplitsListsAsWritten) {
    struct Case {
        const char* list;
        QStringList expected;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}}, {"a b", {"a", "b"}},         {" a , b ", {"a", "b"}},
        {"a,", {"a", ""}},          {"\"a b\",c", {"a b", "c"}}, {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescriptionStore::splitList(QString::fromUtf8(c.list)), c.expected) << c.list;
}
