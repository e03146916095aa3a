#pragma once
// Keys as a user types them, written as text: "Down Ctrl+Shift+Up Return" clicks each key in
// turn; "Num+" marks a key of the numeric keypad (Qt::KeypadModifier, as Qt sends the keypad's
// arrows, Home, End and Enter); "Return*3" holds the key down for three presses in all, the
// first one and two auto-repeated ones (each after an auto-repeated release, as X11 sends them).
// With a null widget each event goes to the widget that has the focus at that moment.

#include <QString>
#include <Qt>

class QWidget;

namespace corvane::test {

void pressKeys(QWidget *widget, const QString &keys);
// A key held down for the given number of presses in all.
void holdKey(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers, int presses);

} // namespace corvane::test
