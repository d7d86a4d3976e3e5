#pragma once

#include "app/Addresses.h"
#include "dictionary/OfflineDictionary.h"
#include "kit/PageContext.h"
#include "net/HttpClient.h"
#include "settings/OptionFile.h"
#include "support/LocalHttpServer.h"
#include "support/ProgramFolder.h"

#include <QStringEncoder>
#include <QTcpServer>

namespace zaruvi::test {

// A program folder whose dictionary services are a local server, with a page context that has the
// window's HTTP client, a small offline dictionary and recorded speech.
struct DictionaryFixture : ProgramFolder {
    LocalHttpServer server;
    HttpClient http;
    MainState state;
    std::optional<OfflineDictionary> offline;
    QStringList spoken;
    PageContext context;

    DictionaryFixture() {
        pointServicesAt(server.origin());
        offline = OfflineDictionary::fromBytes(OfflineDictionary::build(
            {
                {u"中"_qs, u"中"_qs, u"zhong1"_qs, {u"within"_qs, u"among"_qs, u"middle"_qs}, 9000},
                {u"中國"_qs, u"中国"_qs, u"Zhong1 guo2"_qs, {u"China"_qs}, 8000},
                {u"中國人"_qs, u"中国人"_qs, u"Zhong1 guo2 ren2"_qs, {u"Chinese person"_qs}, 3000},
                {u"國"_qs, u"国"_qs, u"guo2"_qs, {u"country"_qs, u"nation"_qs}, 5000},
                {u"好"_qs, u"好"_qs, u"hao3"_qs, {u"good"_qs, u"well"_qs}, 9900},
                {u"蘋果"_qs, u"苹果"_qs, u"ping2 guo3"_qs, {u"apple"_qs}, 2000},
            },
            u"CC-CEDICT sample"_qs));
        // The py text in its shape: a space, the character, its pinyin; g written as script g.
        state.texts.py = QStringLiteral(" 中zhōng 国\u0261uó 好hǎo 人rén\r\n");
        context.state = &state;
        context.system = &system;
        context.dialogs = &dialogs;
        context.http = &http;
        context.offlineDictionary = [this]() -> const OfflineDictionary* {
            return offline ? &*offline : nullptr;
        };
        context.speakPinyin = [this](const QString& pinyin) { spoken << pinyin; };
    }
    ~DictionaryFixture() { Addresses::setForTesting(Addresses()); }

    static void pointServicesAt(const QString& origin) {
        Addresses a;
        a.dreyeSite = origin;
        a.googleSite = origin;
        Addresses::setForTesting(a);
    }
    // An address on which nothing listens.
    static QString refusingOrigin() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1").arg(port);
    }
    void setOptions(const QByteArray& select, const QByteArray& autosearch = "0") {
        dir.write(u"option.ini"_qs, "[dict]\r\nselect=" + select + "\r\nautosearch=" + autosearch + "\r\n");
    }
    static QByteArray gbk(const QString& text) {
        QStringEncoder encoder("GBK");
        return encoder.encode(text);
    }
};

// Pages shaped as the services' pages were, with the markers the cutting rules look for.
inline QString dreyeChinesePage(const QString& pinyin, const QString& body) {
    return u"<html><body><span class=\"yinbiao\">"_qs + pinyin + u"</span><div class=\"pinyin\">"_qs + body +
           u"<br /></div><!-- ad --></body></html>"_qs;
}
inline QString dreyeEnglishPage(const QString& body) {
    return u"<html><div class=\"t_red\">"_qs + body + u"<br /></div><!-- end -->"_qs;
}
inline QString googlePage(const QString& pinyin, const QString& heading, const QStringList& pieces) {
    return u"<div style=\"color:'#fff'>\""_qs + pinyin + u"</span><h3>Dictionary</h3><ol><li>"_qs + heading +
           u"<ol><li>"_qs + pieces.join(u"</li><li>"_qs) + u"</li></ol></li></ol></div>"_qs;
}

} // namespace zaruvi::test
