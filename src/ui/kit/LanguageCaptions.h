#pragma once

#include "settings/LanguageFile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

namespace zaruvi {

class Dialogs;

// Whether a window's menu items take captions from a language file (the main window's do).
enum class MenuItems { Skip, Apply };

// Marks a control whose text the program or the course sets (a character, a counter, a status line,
// a maker's mark): the language files never name it, and the completeness check leaves it out.
void markWithoutCaption(QObject* control);
bool isWithoutCaption(const QObject* control);
template <typename T> T* withoutCaption(T* control) {
    markWithoutCaption(control);
    return control;
}

// The controls of `window` a language file can caption, in component order: named push buttons,
// labels (images are labels too, but never take text), check boxes, radio buttons, group boxes and,
// with MenuItems::Apply, named actions. Controls inside another window (a dialog or a popup the window
// owns) belong to that window and are left out.
QList<QObject*> captionControls(QWidget* window, MenuItems menuItems);
QString captionOf(const QObject* control);
void setCaption(QObject* control, const QString& caption);

// Copies the file's captions onto the window's caption controls; a control the file does not name keeps
// its text.
void applyCaptions(QWidget* window, const LanguageFile& file, MenuItems menuItems);

// Reads language/<name>.ini beside the program and applies it. When the file cannot be read nothing
// changes and `error` holds the platform's message for a file that cannot be opened.
struct LanguageResult {
    bool applied = false;
    QString error;
};
LanguageResult applyLanguageFile(QWidget* window, const QString& name, MenuItems menuItems = MenuItems::Skip);

// "Cannot open file "<path>". <reason>." — the text an unhandled file-open failure shows.
QString FileOpenErrorText(const QString& path, const QString& reason);
// "Unable to write to <path>. <reason>" — the same for a settings file that cannot be written.
QString FileWriteErrorText(const QString& path, const QString& reason);
// Shows a failed result's message with the error icon; does nothing for an applied one.
void reportLanguageError(Dialogs* dialogs, QWidget* parent, const LanguageResult& result);

} // namespace zaruvi
