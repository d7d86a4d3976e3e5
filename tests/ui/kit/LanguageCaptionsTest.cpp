#include "kit/LanguageCaptions.h"
#include "dialogs/Dialogs.h"
#include "kit/Controls.h"
#include "kit/ImageControl.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {

// A small window with one control of every kind, each designed with the text "designed".
struct Window {
    QWidget window;
    QLabel* label = named(new QLabel(u"designed"_qs, &window), u"Label1"_qs);
    QLabel* tntLabel = named(new QLabel(u"designed"_qs, &window), u"TntLabel1"_qs);
    QLabel* unnamed = new QLabel(u"designed"_qs, &window);
    ImageControl* image = new ImageControl(&window, u"Image1"_qs);
    QGroupBox* group = named(new QGroupBox(u"designed"_qs, &window), u"group1"_qs);
    QRadioButton* radio = named(new QRadioButton(u"designed"_qs, group), u"radio1"_qs);
    QCheckBox* check = named(new QCheckBox(u"designed"_qs, group), u"check1"_qs);
    QPushButton* button = named(new QPushButton(u"designed"_qs, &window), u"button1"_qs);
    QLineEdit* edit = named(new QLineEdit(u"designed"_qs, &window), u"edit1"_qs);
    QComboBox* combo = named(new QComboBox(&window), u"combo1"_qs);
    QAction* item = named(new QAction(u"designed"_qs, &window), u"menu1"_qs);
    QDialog* dialog = new QDialog(&window);
    QLabel* dialogLabel = named(new QLabel(u"designed"_qs, dialog), u"label2"_qs);

    Window() {
        window.setObjectName(u"form"_qs);
        window.setWindowTitle(u"designed"_qs);
        combo->addItem(u"designed"_qs);
    }
};

QString entries(const QStringList& names, const QString& caption) {
    QString out;
    for (const QString& n : names)
        out += n + u".Caption ="_qs + caption + u"\r\n"_qs;
    return out;
}

} // namespace

TEST(LanguageCaptions, OnlyNamedCaptionControlsOfTheWindowItself) {
    Window w;
    const QStringList all{u"form"_qs,   u"Label1"_qs, u"TntLabel1"_qs, u"Image1"_qs,
                          u"group1"_qs, u"radio1"_qs, u"check1"_qs,    u"button1"_qs,
                          u"edit1"_qs,  u"combo1"_qs, u"menu1"_qs,     u"label2"_qs};
    const LanguageFile file(entries(all, u"new"_qs));

    applyCaptions(&w.window, file, MenuItems::Skip);
    EXPECT_EQ(w.label->text(), u"new"_qs);
    EXPECT_EQ(w.tntLabel->text(), u"new"_qs);
    EXPECT_EQ(w.unnamed->text(), u"designed"_qs);
    EXPECT_EQ(w.image->text(), QString()); // an image is a label, but takes no text
    EXPECT_EQ(w.group->title(), u"new"_qs);
    EXPECT_EQ(w.radio->text(), u"new"_qs);
    EXPECT_EQ(w.check->text(), u"new"_qs);
    EXPECT_EQ(w.button->text(), u"new"_qs);
    EXPECT_EQ(w.edit->text(), u"designed"_qs);
    EXPECT_EQ(w.combo->itemText(0), u"designed"_qs);
    EXPECT_EQ(w.window.windowTitle(), u"designed"_qs);
    EXPECT_EQ(w.item->text(), u"designed"_qs);        // menu items only where the window asks
    EXPECT_EQ(w.dialogLabel->text(), u"designed"_qs); // the dialog's own controls are its own

    applyCaptions(&w.window, file, MenuItems::Apply);
    EXPECT_EQ(w.item->text(), u"new"_qs);
}

TEST(LanguageCaptions, ComponentOrderAndTheFirstOccurrence) {
    Window w;
    QStringList names;
    for (QObject* o : captionControls(&w.window, MenuItems::Apply))
        names << o->objectName();
    EXPECT_EQ(names, (QStringList{u"Label1"_qs, u"TntLabel1"_qs, u"group1"_qs, u"radio1"_qs, u"check1"_qs,
                                  u"button1"_qs, u"menu1"_qs}));

    // The entry for TntLabel1 comes first, so it answers Label1 too.
    applyCaptions(&w.window, LanguageFile(u"TntLabel1.Caption =A\r\nLabel1.Caption =B\r\n"_qs),
                  MenuItems::Skip);
    EXPECT_EQ(w.label->text(), u"A"_qs);
    EXPECT_EQ(w.tntLabel->text(), u"A"_qs);
    applyCaptions(&w.window, LanguageFile(u"Label1.Caption =B\r\nTntLabel1.Caption =A\r\n"_qs),
                  MenuItems::Skip);
    EXPECT_EQ(w.label->text(), u"B"_qs);
    EXPECT_EQ(w.tntLabel->text(), u"A"_qs);
}

TEST(LanguageCaptions, ImageEntryWithoutBreakSetsNothingButEmptiesALabel) {
    Window w;
    applyCaptions(&w.window, LanguageFile(u"Image1.Caption =x"_qs), MenuItems::Skip);
    EXPECT_EQ(w.image->text(), QString());
    EXPECT_EQ(w.label->text(), u"designed"_qs);
    applyCaptions(&w.window, LanguageFile(u"Label1.Caption =x"_qs), MenuItems::Skip);
    EXPECT_EQ(w.label->text(), QString());
}

TEST(LanguageCaptions, AMissingFileChangesNothingAndGivesTheOpenError) {
    test::TempFolder dir;
    AppFolder::setCurrentForTesting(dir.path());
    Window w;
    const LanguageResult result = applyLanguageFile(&w.window, u"english"_qs);
    EXPECT_FALSE(result.applied);
    EXPECT_EQ(result.error, u"Cannot open file \""_qs + dir.path() +
                                u"language/english.ini\". No such file or directory."_qs);
    EXPECT_EQ(w.label->text(), u"designed"_qs);

    dir.write(u"language/English.ini"_qs, "Label1.Caption =Name\r\n");
    EXPECT_TRUE(applyLanguageFile(&w.window, u"english"_qs).applied);
    EXPECT_EQ(w.label->text(), u"Name"_qs);

    FakeDialogs dialogs;
    reportLanguageError(&dialogs, &w.window, {true, QString()});
    EXPECT_TRUE(dialogs.shown.isEmpty());
    reportLanguageError(&dialogs, &w.window, result);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
    EXPECT_EQ(dialogs.shown[0].text, result.error);
    AppFolder::setCurrentForTesting(QString());
}
