// zaruvi-dict [--file PATH] WORD…
//
// Looks each word up in the offline dictionary (data/dict/cedict.dat beside the program, or PATH) and
// prints what the dictionary page's offline panel shows for it: for Chinese text the longest words from
// its start, for English the entries that hold the words, best first. Exit status 1 when the dictionary
// cannot be read, 2 for a usage error.

#include "course_data/AppFolder.h"
#include "dictionary/OfflineDictionary.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString path = zaruvi::AppFolder::current().dataPath(QStringLiteral("dict/cedict.dat"));
    if (args.size() >= 2 && args.front() == QLatin1String("--file")) {
        path = args[1];
        args = args.mid(2);
    }
    if (args.isEmpty() || args.front().startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "usage: zaruvi-dict [--file PATH] WORD...\n");
        return 2;
    }
    QString error;
    const std::optional<zaruvi::OfflineDictionary> dictionary = zaruvi::OfflineDictionary::load(path, &error);
    if (!dictionary) {
        std::fprintf(stderr, "zaruvi-dict: %s: %s\n", qPrintable(path), qPrintable(error));
        return 1;
    }
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.size() > 1)
            std::printf("%s== %s ==\n", i > 0 ? "\n" : "", args[i].toUtf8().constData());
        const zaruvi::OfflineResult result = zaruvi::lookupOffline(*dictionary, args[i]);
        const QString text = result.isEmpty() ? QStringLiteral("(no entry)\n") : offlineText(*dictionary, result);
        std::fputs(text.toUtf8().constData(), stdout);
    }
    std::printf("\n%s\n", dictionary->about().toUtf8().constData());
    return 0;
}
