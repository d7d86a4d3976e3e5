#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace zaruvi {

// Message boxes and file dialogs, behind one seam so tests can answer them and read what was shown.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Buttons { Ok, YesNo, OkCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~Dialogs() = default;

    // An empty caption means the application's title.
    virtual Answer message(QWidget* parent, Icon icon, const QString& caption, const QString& text,
                           Buttons buttons = Buttons::Ok) = 0;
    // Return the chosen path, or an empty string when cancelled.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& filter,
                             const QString& folder = {}) = 0;
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& filter,
                             const QString& suggested = {}) = 0;
};

class QtDialogs final : public Dialogs {
public:
    // While the program stops, no dialog waits for an answer: from now on each is answered at once as if
    // dismissed (No, Cancel or OK; a file dialog with no file).
    void dismissFromNowOn() { m_dismissed = true; }

    Answer message(QWidget* parent, Icon icon, const QString& caption, const QString& text,
                   Buttons buttons) override;
    QString openFile(QWidget* parent, const QString& title, const QString& filter,
                     const QString& folder) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& filter,
                     const QString& suggested) override;

private:
    bool m_dismissed = false;
};

// Records every dialog and answers from queues.
class FakeDialogs final : public Dialogs {
public:
    struct Shown {
        Icon icon;
        QString caption;
        QString text;
        Buttons buttons;
    };
    QList<Shown> shown;
    QList<Answer> answers;    // for message(); when empty: Ok, or Yes for Yes/No questions
    QList<QString> openPaths; // for openFile(); when empty: cancelled
    QList<QString> savePaths; // for saveFile(); when empty: cancelled
    QStringList fileDialogs;  // titles of the file dialogs asked for

    Answer message(QWidget*, Icon icon, const QString& caption, const QString& text,
                   Buttons buttons) override {
        shown.append({icon, caption, text, buttons});
        if (!answers.isEmpty())
            return answers.takeFirst();
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    QString openFile(QWidget*, const QString& title, const QString&, const QString&) override {
        fileDialogs.append(title);
        return openPaths.isEmpty() ? QString() : openPaths.takeFirst();
    }
    QString saveFile(QWidget*, const QString& title, const QString&, const QString&) override {
        fileDialogs.append(title);
        return savePaths.isEmpty() ? QString() : savePaths.takeFirst();
    }
    QStringList texts() const {
        QStringList out;
        for (const Shown& s : shown)
            out.append(s.text);
        return out;
    }
};

} // namespace zaruvi
