#pragma once
// Helpers for the theme chooser and the sample form: driving a modal dialog from inside its own
// loop, and a control that counts how often the theme walk reaches it.

#include "platform/Container.h"
#include "theme/ThemedControl.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>

class QListWidget;

namespace corvane::test {

// Runs act on the first modal dialog once it is open; call it right before the code that opens the
// dialog with exec(). A dialog that act leaves open is rejected, so a failing test cannot hang,
// and so is one that opens only after a long wait (act does not run then).
class ModalDriver
{
public:
    using Action = std::function<void(QDialog *dialog)>;
    explicit ModalDriver(Action act);
    ~ModalDriver();
    ModalDriver(const ModalDriver &) = delete;
    ModalDriver &operator=(const ModalDriver &) = delete;

    bool ran() const { return m_ran; }

private:
    void poll();
    void stop();

    Action m_act;
    bool m_ran = false;
    int m_polls = 0;
    QPointer<QObject> m_timer;
};

// Counts the ChangeTheme calls that reach it.
class RethemeCounter : public Container, public ThemedControl
{
    Q_OBJECT
public:
    explicit RethemeCounter(QWidget *parent = nullptr) : Container(parent) {}
    void ChangeTheme() override { ++changes; }
    int changes = 0;
};

// A form holding one counter, opened in the main window.
RethemeCounter *openCountingForm();

// A user's click (or double-click) on a row of a list.
void clickRow(QListWidget *list, int row, bool twice = false);

} // namespace corvane::test
