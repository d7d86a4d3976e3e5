#pragma once

#include <QListWidget>
#include <QTableWidget>

#include <functional>

namespace zaruvi {

// A list or grid acts on the item the learner chooses, whether by clicking it (the current one too) or by
// moving to it with the keyboard (arrow keys, Home, End, Page Up, Page Down): `action` runs once either
// way. A mouse press that moves the current item runs it at the click, once. Setting the current item in
// code runs it as well, as a keyboard move does; block the control's signals to set it quietly.
void onChoice(QListWidget* list, QObject* receiver, const std::function<void()>& action);
void onChoice(QTableWidget* grid, QObject* receiver, const std::function<void()>& action);

} // namespace zaruvi
