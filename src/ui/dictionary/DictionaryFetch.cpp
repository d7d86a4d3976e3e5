#include "dictionary/DictionaryFetch.h"

#include "app/Addresses.h"
#include "net/HttpClient.h"

#include <QStringDecoder>

namespace zaruvi {

QString dictionarySite(DictionaryService service) {
    const Addresses& a = Addresses::current();
    return service == DictionaryService::Dreye ? a.dreyeSite : a.googleSite;
}

HttpGet* fetchDictionaryPage(HttpClient& http, const DictionaryRequest& request, QObject* context,
                             std::function<void(std::optional<QString> page)> done) {
    HttpRequest r(
        lookupUrl(request.service, request.direction, request.word, dictionarySite(request.service)));
    r.userAgent = "Mozilla/3.0 (compatible; Indy Library)";
    r.accept = "text/html, */*";
    r.timeoutMs = request.timeoutMs;
    r.maxBytes = 4 * 1024 * 1024; // a dictionary page is a few dozen kilobytes
    const bool gbk = readsAsGbk(request.service, request.direction);
    HttpGet* get = http.get(r);
    QObject::connect(get, &HttpGet::finished, context,
                     [done = std::move(done), gbk](const HttpResult& result) {
                         if (!result.ok()) {
                             done(std::nullopt);
                             return;
                         }
                         if (gbk) {
                             QStringDecoder decoder("GBK");
                             if (decoder.isValid()) {
                                 done(decoder.decode(result.body));
                                 return;
                             }
                         }
                         done(result.text());
                     });
    return get;
}

} // namespace zaruvi
