// The names the desktop knows the program's windows by do not depend on the name it was started by:
// the window class (X11 takes it from the application name when the first window is made) stays the one
// the menu entry's StartupWMClass names.
#include "app/ProgramEntry.h"

#include <QApplication>
#include <QIcon>

#include <gtest/gtest.h>

TEST(DesktopIdentity, IsSetWhateverTheExecutableIsCalled) {
    const QString name = QCoreApplication::applicationName();
    const QString desktopFile = QGuiApplication::desktopFileName();
    QCoreApplication::setApplicationName(u"renamed-copy"_qs);

    zaruvi::SetDesktopIdentity();
    EXPECT_EQ(QCoreApplication::applicationName(), u"Zaruvi"_qs);
    EXPECT_EQ(QGuiApplication::desktopFileName(), u"org.zaruvi.Zaruvi"_qs);
    EXPECT_FALSE(QApplication::windowIcon().isNull());

    QCoreApplication::setApplicationName(name);
    QGuiApplication::setDesktopFileName(desktopFile);
}
