#include "lessons/DialogueFolders.h"

#include <QDir>

#include <algorithm>

namespace zaruvi {

const QStringList& DialogueFolders::categories() {
    static const QStringList list = {
        u"Greetings Introduction"_qs,
        u"Looking for Places"_qs,
        u"Olympic Games"_qs,
        u"Dining Food"_qs,
        u"Shopping"_qs,
        u"Thanks Apologies"_qs,
        u"Transportation"_qs,
        u"Emergencies"_qs,
    };
    return list;
}

QStringList DialogueFolders::list(const AppFolder& folder, const QString& category) {
    const QString path = folder.dataPath(QStringLiteral("dialog/") + category);
    // Without QDir::Hidden, folders whose names begin with a dot stay out.
    const QStringList names = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    return inListOrder(names);
}

QStringList DialogueFolders::inListOrder(QStringList names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

QStringList DialogueFolders::inCodeUnitOrder(QStringList names) {
    // Neighbours are swapped only while the first compares greater, so equal names keep their order.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a < b; });
    return names;
}

QString DialogueFolders::key(const QString& category, const QString& dialogue) {
    return category + u'\\' + dialogue;
}

DialogueFolders::DialogueFolders(const AppFolder& folder, const QString& category, const QString& dialogue)
    : m_folder(folder)
    , m_category(category)
    , m_dialogue(dialogue) {}

QString DialogueFolders::file(const QString& name) const {
    return m_folder.dataPath(QStringLiteral("dialog/") + m_category + u'/' + m_dialogue + u'/' + name);
}

QString DialogueFolders::text() const {
    return file(QStringLiteral("dialog.txt"));
}

QString DialogueFolders::newWords() const {
    return file(QStringLiteral("newword.txt"));
}

QString DialogueFolders::sentenceRecording(int sentence) const {
    return file(QString::number(sentence) + QStringLiteral(".mp3"));
}

QString DialogueFolders::wordRecording(int number) const {
    return file(QStringLiteral("sc") + QString::number(number) + QStringLiteral(".mp3"));
}

} // namespace zaruvi
