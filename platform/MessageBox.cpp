/*
 * Passes an error to the installed handler, or blocks in a modal box when there is none.
 */
#include "MessageBox_p.h"

#include "LibraryState_p.h"

#include <QMessageBox>

namespace corvane::MessageBox {

namespace {
Handler &handler() { return libraryState().messageHandler; }
} // namespace

void error(QWidget *parent, const QString &text, const QString &title)
{
    if (handler()) {
        handler()(parent, text, title);
        return;
    }
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}

// The handler lives in the library state, so LibraryState::reset() removes it too.
void setHandler(Handler h) { handler() = std::move(h); }

} // namespace corvane::MessageBox
