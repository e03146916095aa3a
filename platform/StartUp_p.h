#pragma once
// Controls that an application may put on screen without initialising them (a form built by
// setupUi or QUiLoader, a control in a layout) start up on their first show, through initialise().

#include <QWidget>

namespace corvane {

// From the control's constructor: it starts up on its first show.
void markStartsUpOnShow(QWidget *control);
// From the control's showEvent: initialises its tree unless that has happened already. A control
// inside another one marked so leaves it to that one, whose show follows its children's, so the
// whole tree starts up in the order initialise() keeps.
void startUpOnShow(QWidget *control);

} // namespace corvane
