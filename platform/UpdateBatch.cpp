#include "UpdateBatch_p.h"

#include <vector>

namespace corvane {

int UpdateBatch::s_depth = 0;

namespace {
struct BatchState
{
    // Compared by address only; a root deleted during the batch is never dereferenced.
    std::vector<const QWidget *> roots;
    QList<QPointer<QWidget>> targets;
};

BatchState &state()
{
    static BatchState s;
    return s;
}

bool isRoot(const BatchState &s, const QWidget *w)
{
    for (const QWidget *r : s.roots)
        if (r == w)
            return true;
    return false;
}
} // namespace

UpdateBatch::UpdateBatch(const QList<QWidget *> &roots)
{
    BatchState &s = state();
    for (QWidget *r : roots)
        if (r && !isRoot(s, r))
            s.roots.push_back(r);
    ++s_depth;
}

UpdateBatch::~UpdateBatch()
{
    if (--s_depth > 0)
        return;
    BatchState &s = state();
    const QList<QPointer<QWidget>> targets = std::move(s.targets);
    s.targets.clear();
    s.roots.clear();
    for (const QPointer<QWidget> &t : targets)
        if (t)
            t->update();
}

void UpdateBatch::defer(QWidget *widget)
{
    // Qt's own update() does nothing for these either: showing or re-enabling repaints them.
    if (!widget->isVisible() || !widget->updatesEnabled())
        return;
    BatchState &s = state();
    QWidget *target = widget;
    while (!isRoot(s, target) && !target->isWindow() && target->parentWidget())
        target = target->parentWidget();
    for (const QPointer<QWidget> &t : std::as_const(s.targets))
        if (t == target)
            return;
    s.targets.append(target);
}

} // namespace corvane
