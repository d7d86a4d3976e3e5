#include "app/HintTexts.h"

namespace zaruvi {

namespace {

// The language code as a whole number, or 0 when it is not one (so it keeps the line like "0").
int codeOf(const QString& yy) {
    bool ok = false;
    const int code = yy.trimmed().toInt(&ok);
    return ok ? code : 0;
}

std::optional<QString> choose(const QString& yy, const QString& english, const QString& japanese,
                              const QString& simplified, const QString& traditional) {
    switch (codeOf(yy)) {
    case 1:
        return japanese.isEmpty() ? english : japanese;
    case 2:
        return simplified;
    case 3:
        return english;
    case 4:
        return traditional;
    default:
        return std::nullopt;
    }
}

} // namespace

const QStringList& HintTexts::hint_ch() {
    static const QStringList list{
        u"欢迎您使用Zaruvi软件"_qs,
        u"进行系统设置"_qs,
        u"在线升级"_qs,
        QString(),
        u"登录Zaruvi服务网站"_qs,
        u"发送Email给服务人员"_qs,
        u"关于软件窗口"_qs,
        u"学习声母的发音方法"_qs,
        u"学习韵母的发音方法"_qs,
        u"学习声母和韵母的拼读方法"_qs,
        QString(),
        u"学习3500个常用字"_qs,
        u"掌握汉字的书写方法"_qs,
        u"掌握HSK中3000余条词汇"_qs,
        u"进行朗读练习"_qs,
        u"将汉字转换成拼音"_qs,
        u"读古诗和中国成语故事"_qs,
        u"查看帮助"_qs,
        u"通过看图来认识汉字"_qs,
        u"将中文翻译成英语"_qs,
    };
    return list;
}

const QStringList& HintTexts::hint_eng() {
    static const QStringList list{
        u"歡迎您使用Zaruvi軟體"_qs,
        u"進行系統設置"_qs,
        u"線上升級"_qs,
        QString(),
        u"登錄Zaruvi服務網站"_qs,
        u"發送Email給服務人員"_qs,
        u"關於軟體視窗"_qs,
        u"學習聲母的發音方法"_qs,
        u"學習韻母的發音方法"_qs,
        u"學習聲母和韻母的拼讀方法"_qs,
        QString(),
        u"學習3500個常用字"_qs,
        u"掌握漢字的書寫方法"_qs,
        u"掌握HSK中3000餘條辭彙"_qs,
        u"進行朗讀練習"_qs,
        u"將漢字轉換成拼音"_qs,
        u"讀古詩和中國成語故事"_qs,
        u"查看幫助"_qs,
        u"通過看圖來認識漢字"_qs,
        u"將中文翻譯成英語"_qs,
    };
    return list;
}

std::optional<QString> HintTexts::hint(const QString& yy, int index, const QString& englishHint,
                                       const QString& japaneseHint) {
    return choose(yy, englishHint, japaneseHint, hint_ch().value(index), hint_eng().value(index));
}

std::optional<QString> HintTexts::welcome(const QString& yy) {
    const QString ch = hint_ch().value(kWelcomeIndex);
    return choose(yy, u"Welcome to use Zaruvi"_qs, ch, ch, hint_eng().value(kWelcomeIndex));
}

std::optional<QString> HintTexts::accountHint(const QString& yy) {
    return choose(yy, u"Create your free account"_qs, {}, u"注册免费账户"_qs, u"註冊免費帳戶"_qs);
}

std::optional<QString> HintTexts::onlineHint(const QString& yy) {
    return choose(yy, u"Learn online on the Zaruvi web site"_qs, {}, u"在Zaruvi网站在线学习"_qs,
                  u"在Zaruvi網站線上學習"_qs);
}

} // namespace zaruvi
