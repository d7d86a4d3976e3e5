#pragma once

#include "kit/Page.h"
#include "kit/StringGrid.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>

namespace zaruvi {

// The page `pd` of the main window: the syllables of every head, each with a character and its sound.
class SyllableTablePage : public Page {
    Q_OBJECT
public:
    SyllableTablePage(const PageContext& context, QWidget* parent);

    StringGrid* StringGrid1 = nullptr;
    QListWidget* TntListBox2 = nullptr;
    QLabel* TntLabel20 = nullptr;
    QLabel* lbl_pddz = nullptr;
    QFrame* TntShape2 = nullptr;

    void StringGrid1Click();
    void TntListBox2Click();

private:
    void list(const QString& head);
};

} // namespace zaruvi
