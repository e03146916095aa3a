#include "Anchoring.h"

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
        static AnchorEngine *engine = new AnchorEngine;
        return engine;
    }

    void set(QWidget *child, int edges)
    {
        QWidget *parent = child->parentWidget();
        if (edges == AnchorNone || !parent) {
            m_anchors.remove(child);
            return;
        }
        // A size the container took while hidden must reach the other children before this
        // child's reference is taken against it.
        flushPendingResize(parent);
        if (!m_anchors.contains(child))
            connect(child, &QObject::destroyed, this, [this, child] { m_anchors.remove(child); });
        m_anchors.insert(child, {edges, child->geometry(), parent->size()});
        if (!m_watched.contains(parent)) {
            m_watched.insert(parent);
            parent->installEventFilter(this);
            connect(parent, &QObject::destroyed, this, [this, parent] { m_watched.remove(parent); });
        }
    }

    int edges(const QWidget *child) const
    {
        const auto it = m_anchors.constFind(const_cast<QWidget *>(child));
        return it == m_anchors.constEnd() ? AnchorNone : it->edges;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched->isWidgetType())
            apply(static_cast<QWidget *>(watched));
        return false;
    }

private:
    void apply(QWidget *parent)
    {
        const QSize size = parent->size();
        // Child order: a handler run by one child's move may re-anchor a later sibling.
        const QObjectList children = parent->children();
        for (QObject *o : children) {
            if (!o->isWidgetType())
                continue;
            QPointer<QWidget> child(static_cast<QWidget *>(o));
            const auto it = m_anchors.constFind(child.data());
            if (it == m_anchors.constEnd())
                continue;
            const Anchor a = *it;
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
            if (child && child->geometry() != QRect(x, y, w, h))
                setGeometryNow(child, QRect(x, y, w, h));
        }
    }

    QHash<QWidget *, Anchor> m_anchors;
    QSet<QWidget *> m_watched;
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
    w->setGeometry(rect);
    if (w->isVisible())
        return; // Qt has delivered the events already
    if (old.topLeft() != rect.topLeft()) {
        w->setAttribute(Qt::WA_PendingMoveEvent, false);
        QMoveEvent e(rect.topLeft(), old.topLeft());
        QCoreApplication::sendEvent(w, &e);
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
