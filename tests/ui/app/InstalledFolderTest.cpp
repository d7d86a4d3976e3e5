// The whole window in a program folder the learner cannot write to: settings start from the installed
// file and every change lands in the learner's own folder.
#include "app/TForm1.h"
#include "characters/CharacterPage.h"
#include "course_data/AppFolder.h"
#include "settings/IniFile.h"
#include "support/ProgramFolder.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {

struct Fixture : test::ProgramFolder {
    test::TempFolder home;
    std::unique_ptr<TForm1> form;

    explicit Fixture(const QByteArray& installedIni) {
        test::writeFirstMouthPicture(dir);
        dir.write(u"option.ini"_qs, installedIni);
        AppFolder::setUserFoldersForTesting(
            AppFolder::UserFolders{home.path() + u"config/zaruvi/"_qs, home.path() + u"share/zaruvi/"_qs});
        form = std::make_unique<TForm1>(services());
    }
    ~Fixture() {
        form.reset();
        AppFolder::setUserFoldersForTesting(std::nullopt);
    }
    QString learnerSetting(const QString& section, const QString& key) const {
        return IniFile(home.path() + u"config/zaruvi/option.ini"_qs).read(section, key, u"(none)"_qs);
    }
};

} // namespace

TEST(InstalledFolder, SettingsStartFromTheInstalledFileAndChangesGoToTheLearnersFolder) {
    const QByteArray installed = "[language]\r\nlanguage=2\r\n[Version]\r\nVersion=5.0\r\n";
    Fixture f(installed);
    // Start-up read the installed settings.
    EXPECT_EQ(f.form->ComboBox1->currentIndex(), 1);
    EXPECT_EQ(f.form->lbl_ver->text().contains(u"5.0"_qs), true) << f.form->lbl_ver->text().toStdString();
    EXPECT_FALSE(f.home.exists(u"config/zaruvi/option.ini"_qs)); // reading writes nothing

    f.form->ComboBox1->setCurrentIndex(0);
    Q_EMIT f.form->ComboBox1->activated(0);
    EXPECT_EQ(f.learnerSetting(u"language"_qs, u"language"_qs), u"3"_qs);
    EXPECT_EQ(f.learnerSetting(u"Version"_qs, u"Version"_qs), u"5.0"_qs);

    // The character bookmark lands beside it.
    f.form->selectPage(u"dzxx"_qs);
    f.form->dzxx->button_dzxx1Click();
    EXPECT_NE(f.learnerSetting(u"dzxx"_qs, u"wz"_qs), u"(none)"_qs);

    EXPECT_EQ(f.dir.read(u"option.ini"_qs), installed);
    EXPECT_FALSE(f.home.exists(u"share/zaruvi/option.ini"_qs));
}
