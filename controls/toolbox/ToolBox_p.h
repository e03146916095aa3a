#pragma once
// The toolbox's inner parts: the focus holder of a title (its keys) and the accessibility of the
// titles.

#include "platform/HitArea_p.h"

class QAccessibleInterface;

namespace corvane::toolbox {

class Title;

// The invisible focus holder of a title: it draws the focus rectangle over the title and turns
// the title's keys into the toolbox's actions.
class TitleFocusHolder : public FocusHolder
{
    Q_OBJECT
public:
    explicit TitleFocusHolder(Title *title);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    Title *m_title;
};

// Accessibility (ToolBoxAccessible.cpp): each title is a button named by its caption, expandable,
// expanded while its page is open; pressing it is a click.
QAccessibleInterface *toolBoxAccessibleFactory(const QString &className, QObject *object);
// Installs the factory once per process.
void installToolBoxAccessibility();
// Tells assistive technology that a title's state, name or focus changed.
void notifyTitleExpanded(Title *title);
void notifyTitleName(Title *title);
void notifyTitleFocus(Title *title);

} // namespace corvane::toolbox
