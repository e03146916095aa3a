#pragma once
// The error message box. Tests install a handler in place of the modal box.

#include <QString>
#include <functional>

class QWidget;

namespace corvane::MessageBox {

using Handler = std::function<void(QWidget *parent, const QString &text, const QString &title)>;

// A stop icon and an OK button.
void error(QWidget *parent, const QString &text, const QString &title);
void setHandler(Handler handler); // an empty handler restores the real box

} // namespace corvane::MessageBox
