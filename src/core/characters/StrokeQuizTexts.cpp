#include "characters/StrokeQuizTexts.h"

namespace zaruvi {

namespace {

struct Row {
    const char16_t* english;
    const char16_t* japanese;
    const char16_t* simplified;
    const char16_t* traditional;
};

// In the order of StrokeQuizText.
const Row kRows[] = {
    {u"Stroke %1 of %2", u"%2 画中 %1 画目", u"第 %1 笔，共 %2 笔", u"第 %1 筆，共 %2 筆"},
    {u" — try again", u"　もう一度", u"　再试一次", u"　再試一次"},
    {u" — follow the hint", u"　ヒントのとおりに", u"　请照提示写", u"　請照提示寫"},
    {u"Done!", u"完成！", u"完成！", u"完成！"},
    {u"Right first time: %1 of %2 strokes, hints: %3", u"一回で正解：%2 画中 %1 画、ヒント %3 回",
     u"一次写对 %1 / %2 笔，提示 %3 次", u"一次寫對 %1 / %2 筆，提示 %3 次"},
    {u"No stroke data.", u"筆順データがありません。", u"没有笔顺数据。", u"沒有筆順資料。"},
    {u"“%1” has no stroke data.", u"「%1」の筆順データがありません。", u"“%1”没有笔顺数据。",
     u"「%1」沒有筆順資料。"},
};

} // namespace

QString StrokeQuizMessage(const QString& languageCode, StrokeQuizText text) {
    const Row& row = kRows[int(text)];
    const int code = languageCode.trimmed().toInt();
    const char16_t* chosen = code == 1   ? row.japanese
                             : code == 3 ? row.english
                             : code == 4 ? row.traditional
                                         : row.simplified;
    return QString::fromUtf16(chosen);
}

} // namespace zaruvi
