/*
 * Creates and removes children at run time, and climbs the parent chain to find the window holding
 * a control.
 */
#include "RunTimeChildren_p.h"

#include <QDockWidget>
#include <QMdiSubWindow>

namespace corvane {

QWidget *createRunTimeChild(const QString &className, QWidget *parent, const QString &name,
                            const std::function<void(QWidget *)> &setUp)
{
    return createRunTimeChild<QWidget>(className.toLatin1().constData(), parent, name, setUp);
}

void removeChildLater(QWidget *child)
{
    if (!child)
        return;
    child->hide();
    child->setParent(nullptr);
    child->deleteLater();
}

QWidget *holdingWindow(const QWidget *control)
{
    QWidget *w = const_cast<QWidget *>(control);
    if (!w)
        return nullptr;
    // parentWidget() also crosses window borders, so a dialog with a parent does not end the
    // climb.
    while (QWidget *p = w->parentWidget()) {
        if (qobject_cast<QDockWidget *>(p))
            return p;
        // The sub-window is only the frame; its direct child is the answer.
        if (qobject_cast<QMdiSubWindow *>(p))
            return w;
        w = p;
    }
    return w;
}

bool inToolbarWindow(const QWidget *w) { return qobject_cast<QDockWidget *>(holdingWindow(w)) != nullptr; }

} // namespace corvane
