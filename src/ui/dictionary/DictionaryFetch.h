#pragma once

#include "dictionary/OnlineDictionary.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace zaruvi {

class HttpClient;
class HttpGet;

// One page of an online dictionary service, fetched without blocking the window.
struct DictionaryRequest {
    DictionaryService service = DictionaryService::Dreye;
    LookupDirection direction = LookupDirection::ChineseEnglish;
    QString word;
    int timeoutMs = 15000;
};

// Starts the request on the service's host (from the addresses unit). `done` runs once on the interface
// thread, in `context`, with the page's text, or nullopt for any failure (no network, refused, an error
// status, no complete answer in time, aborted). The returned request may be aborted.
HttpGet* fetchDictionaryPage(HttpClient& http, const DictionaryRequest& request, QObject* context,
                             std::function<void(std::optional<QString> page)> done);

// The host of a service, as the addresses unit gives it.
QString dictionarySite(DictionaryService service);

} // namespace zaruvi
