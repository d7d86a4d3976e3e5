#pragma once

#include "kit/Page.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zaruvi {

// The page `kyyd` of the main window: idiom stories, classical poems, jokes and tongue twisters.
class ReadingPage : public Page {
    Q_OBJECT
public:
    ReadingPage(const PageContext& context, QWidget* parent);

    // Redraws the tab buttons.
    void enter() override;

    void button_kwyd1Click(); // idioms
    void button_kwyd2Click(); // poems
    void button_kwyd3Click(); // jokes
    void button_kwyd4Click(); // tongue twisters
    void TntListBox3Click();
    void TntListBox6Click();
    void TntListBox5Click();

    QPushButton* button_kwyd1 = nullptr;
    QPushButton* button_kwyd2 = nullptr;
    QPushButton* button_kwyd3 = nullptr;
    QPushButton* button_kwyd4 = nullptr;
    QListWidget* TntListBox3 = nullptr; // idiom titles
    QListWidget* TntListBox6 = nullptr; // poem titles
    QListWidget* TntListBox5 = nullptr; // joke titles
    QPlainTextEdit* kwyd = nullptr;
    QPlainTextEdit* mem_rkl = nullptr;

protected:
    void build() override;

private:
    void pressTab(QPushButton* tab);
    void showList(QListWidget* list);
    // Loads a line-list file into a pane; false when it cannot be read.
    bool loadLines(QPlainTextEdit* pane, const QString& relative, QString* error = nullptr);

    QPushButton* m_pressed = nullptr;
    QString m_poems; // the poem file as last read by the poem tab
};

} // namespace zaruvi
