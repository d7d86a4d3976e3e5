// The four language files against the windows they caption: every caption control has an entry in each
// file, no file names a control that no window has (or one whose text the program sets), each entry is
// the first place its key occurs, and every caption fits its control at the designed sizes.
#include "app/TForm1.h"
#include "kit/LanguageCaptions.h"
#include "kit/Page.h"
#include "settings/LanguageFile.h"
#include "settings/TAutoUpdate.h"
#include "settings/Toption.h"
#include "support/ProgramFolder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <map>

using namespace zaruvi;

namespace {

const QStringList kLanguages{u"English"_qs, u"Simplified Chinese"_qs, u"Traditional Chinese"_qs,
                             u"Japanese"_qs};

struct Window {
    QString name;
    QWidget* widget;
    MenuItems menuItems;
};

// The main window, the Options dialog and the update dialog, built in a program folder with no settings.
struct Windows : test::ProgramFolder {
    std::unique_ptr<TForm1> form;
    std::unique_ptr<Toption> options;
    std::unique_ptr<TAutoUpdate> update;

    explicit Windows(const QString& languageCode = QString()) {
        test::writeFirstMouthPicture(dir); // the initials page reports a missing one at start-up
        if (!languageCode.isEmpty())
            dir.write(u"option.ini"_qs, "[language]\r\nlanguage=" + languageCode.toLatin1() + "\r\n");
        form = std::make_unique<TForm1>(services());
        // Every page with all its controls, as after a walk through the menu.
        for (int i = 0; i < form->Notebook1->count(); ++i)
            static_cast<Page*>(form->Notebook1->widget(i))->ensureBuilt();
        options = std::make_unique<Toption>(OptionsHost{&system, &dialogs}, form.get());
        PageContext context;
        context.system = &system;
        context.dialogs = &dialogs;
        update = std::make_unique<TAutoUpdate>(context, form.get());
    }
    QList<Window> all() const {
        return {{u"TForm1"_qs, form.get(), MenuItems::Apply},
                {u"Toption"_qs, options.get(), MenuItems::Skip},
                {u"TAutoUpdate"_qs, update.get(), MenuItems::Skip}};
    }
};

struct Entry {
    QString name;
    QString caption;
    qsizetype offset; // where the line starts
};

// The entry lines of a file: a name at the start of a line, then the key.
QList<Entry> entriesOf(const LanguageFile& file) {
    static const QRegularExpression line(u"^([A-Za-z0-9_]+)\\.Caption =([^\\r\\n]*)"_qs,
                                         QRegularExpression::MultilineOption);
    QList<Entry> out;
    for (auto it = line.globalMatch(file.text()); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.append({m.captured(1), m.captured(2), m.capturedStart()});
    }
    return out;
}

LanguageFile installed(const QString& language) {
    QFile f(test::ProgramFolder::installedLanguageFolder() + language + u".ini"_qs);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    return LanguageFile::fromBytes(f.readAll());
}

// What a caption needs beside its text (indicator, frame, padding), and whether it fits with a little room
// to spare for other fonts. Empty when it fits.
QString clipped(QObject* control) {
    constexpr double kSpare = 1.06;
    auto* w = qobject_cast<QWidget*>(control);
    if (!w)
        return {}; // menu items are never shown
    const QFontMetrics fm = w->fontMetrics();
    const QString text = captionOf(control);
    int needed = 0, available = w->width();
    int neededHeight = fm.height(), availableHeight = w->height();
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->wordWrap()) {
            neededHeight = label->heightForWidth(label->width());
            needed = 0;
        } else {
            needed = label->sizeHint().width();
        }
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        needed = w->sizeHint().width();
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        if (button->isFlat())
            option.features |= QStyleOptionButton::Flat;
        available = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
        needed = fm.horizontalAdvance(QString(text).remove(u'&')) + 8;
        if (!button->icon().isNull())
            needed += button->iconSize().width() + 4;
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        needed = fm.horizontalAdvance(group->title()) + 16;
    }
    if (needed * kSpare <= available && neededHeight <= availableHeight)
        return {};
    return QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
        .arg(control->objectName(), text)
        .arg(qRound(needed * kSpare))
        .arg(neededHeight)
        .arg(available)
        .arg(availableHeight);
}

} // namespace

TEST(LanguageFiles, EveryCaptionControlHasAnEntryInEveryFileAndNoOtherIsNamed) {
    Windows windows(u"7"_qs); // no language applied: the designed captions, to quote what is missing
    // Every control a file may name, by name: which window holds it and whether it takes a caption.
    std::map<QString, QStringList> captioned, programText;
    std::map<QString, QString> designed;
    for (const Window& w : windows.all())
        for (QObject* control : captionControls(w.widget, w.menuItems)) {
            (isWithoutCaption(control) ? programText : captioned)[control->objectName()].append(w.name);
            designed.emplace(control->objectName(), captionOf(control));
        }

    QStringList problems;
    for (const QString& language : kLanguages) {
        const LanguageFile file = installed(language);
        const QString where = language + u".ini: "_qs;
        QSet<QString> named;
        const QList<Entry> entries = entriesOf(file);
        EXPECT_FALSE(entries.isEmpty()) << language.toStdString();
        for (const Entry& e : entries) {
            if (named.contains(e.name))
                problems << where + u"names "_qs + e.name + u" twice; only the first counts"_qs;
            named.insert(e.name);
            if (!captioned.count(e.name))
                problems << where + u"names "_qs + e.name + u", which no window has as a caption control"_qs;
            if (file.text().indexOf(LanguageFile::key(e.name)) != e.offset)
                problems << where + u"an earlier line also answers "_qs + e.name + u"; move its entry up"_qs;
            if (e.caption.trimmed().isEmpty())
                problems << where + e.name + u" has an empty caption"_qs;
        }
        for (const auto& [name, holders] : captioned)
            if (!file.caption(name))
                problems << where + u"lacks "_qs + holders.join(u'/') + u": "_qs + name + u".Caption ="_qs +
                                designed[name];
        for (const auto& [name, holders] : programText)
            if (file.caption(name) && !captioned.count(name))
                problems << where + u"gives a caption to "_qs + holders.join(u'/') + u" "_qs + name +
                                u", whose text the program sets"_qs;
    }
    EXPECT_TRUE(problems.isEmpty())
        << problems.join(u'\n').toStdString()
        << "\nGive a lacking control its line in all four files, translated (the designed caption is quoted),"
           "\nor mark it with withoutCaption() where the program itself sets its text.";
}

TEST(LanguageFiles, EachFileIsUtf8WithItsMarkAndCrLfBreaks) {
    for (const QString& language : kLanguages) {
        QFile f(test::ProgramFolder::installedLanguageFolder() + language + u".ini"_qs);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << language.toStdString();
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << language.toStdString();
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << language.toStdString();
        EXPECT_TRUE(bytes.endsWith("\r\n")) << language.toStdString();
    }
}

TEST(LanguageFiles, EveryCaptionFitsItsControlInEveryLanguage) {
    const QString codes[] = {u"3"_qs, u"2"_qs, u"4"_qs, u"1"_qs};
    QStringList problems;
    for (int i = 0; i < 4; ++i) {
        Windows windows(codes[i]);
        EXPECT_TRUE(windows.dialogs.shown.isEmpty()) << windows.dialogs.texts().join(u'\n').toStdString();
        for (const Window& w : windows.all())
            for (QObject* control : captionControls(w.widget, w.menuItems)) {
                if (isWithoutCaption(control))
                    continue;
                const QString problem = clipped(control);
                if (!problem.isEmpty())
                    problems << kLanguages[i] + u", "_qs + w.name + u": "_qs + problem;
            }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}
