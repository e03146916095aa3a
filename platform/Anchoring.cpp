#include "Anchoring_p.h"

#include "LibraryState_p.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QResizeEvent>
#include <QMoveEvent>
#include <QWidget>

namespace corvane {

namespace {

struct Anchor {
    int edges = AnchorNone;
    QRect reference;
    QSize parentSize;
};

// One filter serves every container: it watches the resize of parents that have anchored children.
class AnchorEngine : public QObject
{
public:
    static AnchorEngine *instance()
    {
        QObject *&engine = libraryState().anchoring;
        if (!engine)
            engine = new AnchorEngine;
        return static_cast<AnchorEngine *>(engine);
    }

    void set(QWidget *child, int edges)
    {
        QWidget *parent = child->parentWidget();
        // A size the container took while hidden must reach the other children before this
        // child's reference is taken against it.
        flushPendingResize(parent);
        // A child suspended or anchored anew while its container's resize is still being applied
        // (a handler of an earlier sibling's move does that: the splitter re-anchors the pane area)
        // first takes the place its old anchoring gives it at the new size; otherwise it would keep
        // the old size and take it as its reference against the new one.
        if (parent) {
            const auto it = m_anchors.constFind(child);
            if (it != m_anchors.constEnd() && it->parentSize != parent->size()) {
                const QRect caughtUp = place(*it, parent->size());
                if (child->geometry() != caughtUp) {
                    const QPointer<QWidget> alive(child); // its handlers may delete or move it
                    setGeometryNow(child, caughtUp);
                    if (!alive || child->parentWidget() != parent)
                        return;
                }
            }
        }
        if (edges == AnchorNone || !parent) {
            m_anchors.remove(child);
            return;
        }
        // Code suspends and sets anchorings on every move: one connection per object, made when
        // it is first anchored or watched and kept while it lives, so none pile up.
        connect(child, &QObject::destroyed, this, &AnchorEngine::forget, Qt::UniqueConnection);
        m_anchors.insert(child, {edges, child->geometry(), parent->size()});
        if (!m_watched.contains(parent)) {
            m_watched.insert(parent);
            parent->installEventFilter(this);
            connect(parent, &QObject::destroyed, this, &AnchorEngine::forget, Qt::UniqueConnection);
        }
    }

    int edges(const QWidget *child) const
    {
        const auto it = m_anchors.constFind(child);
        return it == m_anchors.constEnd() ? AnchorNone : it->edges;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Resize || !watched->isWidgetType())
            return false;
        // A handler run by a child's move may delete the container; its resize then goes no further.
        const QPointer<QObject> alive(watched);
        apply(static_cast<QWidget *>(watched));
        return !alive;
    }

private:
    // The object is going: as an anchored child and as a watched container.
    void forget(QObject *o)
    {
        m_anchors.remove(o);
        m_watched.remove(o);
    }

    void apply(QWidget *parent)
    {
        const QSize size = parent->size();
        // Child order: a handler run by one child's move may re-anchor a later sibling, and may
        // also delete it or move it to another container, so the snapshot is guarded.
        QList<QPointer<QWidget>> children;
        for (QObject *o : parent->children())
            if (o->isWidgetType())
                children.append(static_cast<QWidget *>(o));
        const QPointer<QWidget> parentAlive(parent);
        for (const QPointer<QWidget> &child : std::as_const(children)) {
            if (!parentAlive)
                return;
            if (!child || child->parentWidget() != parent)
                continue;
            const auto it = m_anchors.constFind(child.data());
            if (it == m_anchors.constEnd())
                continue;
            const QRect r = place(*it, size);
            if (child->geometry() != r)
                setGeometryNow(child, r);
        }
    }

    // Where an anchoring puts its child in a container of the given size.
    static QRect place(const Anchor &a, QSize size)
    {
        const QRect r = a.reference;
        int x = r.x(), y = r.y(), w = r.width(), h = r.height();
        const int right = a.parentSize.width() - (r.x() + r.width());
        const int bottom = a.parentSize.height() - (r.y() + r.height());
        if ((a.edges & AnchorLeft) && (a.edges & AnchorRight))
            w = qMax(0, size.width() - x - right);
        else if (a.edges & AnchorRight)
            x = size.width() - right - w;
        if ((a.edges & AnchorTop) && (a.edges & AnchorBottom))
            h = qMax(0, size.height() - y - bottom);
        else if (a.edges & AnchorBottom)
            y = size.height() - bottom - h;
        return {x, y, w, h};
    }

    QHash<const QObject *, Anchor> m_anchors;
    QSet<const QObject *> m_watched;
};

} // namespace

void Anchoring::set(QWidget *child, int edges)
{
    if (child)
        AnchorEngine::instance()->set(child, edges);
}

int Anchoring::edges(const QWidget *child)
{
    return child ? AnchorEngine::instance()->edges(child) : AnchorNone;
}

void setGeometryNow(QWidget *w, const QRect &rect)
{
    if (!w)
        return;
    const QRect old = w->geometry();
    if (old == rect)
        return;
    // The handlers of the move and resize events may delete the widget.
    const QPointer<QWidget> alive(w);
    w->setGeometry(rect);
    if (!alive || w->isVisible())
        return; // gone, or Qt has delivered the events already
    if (old.topLeft() != rect.topLeft()) {
        w->setAttribute(Qt::WA_PendingMoveEvent, false);
        QMoveEvent e(rect.topLeft(), old.topLeft());
        QCoreApplication::sendEvent(w, &e);
        if (!alive)
            return;
    }
    if (old.size() != rect.size()) {
        w->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent e(rect.size(), old.size());
        QCoreApplication::sendEvent(w, &e);
    }
}

void flushPendingResize(QWidget *w)
{
    if (!w || !w->testAttribute(Qt::WA_PendingResizeEvent))
        return;
    w->setAttribute(Qt::WA_PendingResizeEvent, false);
    QResizeEvent e(w->size(), QSize());
    QCoreApplication::sendEvent(w, &e);
}

void moveNow(QWidget *w, int x, int y)
{
    if (w)
        setGeometryNow(w, QRect(QPoint(x, y), w->size()));
}

void resizeNow(QWidget *w, int width, int height)
{
    if (w)
        setGeometryNow(w, QRect(w->pos(), QSize(width, height)));
}

} // namespace corvane
