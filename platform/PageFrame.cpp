#include "PageFrame.h"

#include "Anchoring_p.h"
#include "Initialisation.h"

#include <QChildEvent>
#include <QPointer>
#include <QResizeEvent>

#include <utility>

namespace corvane {

PageFrame::PageFrame(QWidget *parent) : Container(parent)
{
    setBorderWidth(0);
    setTransparent(true);
}

void PageFrame::setPageCount(int count)
{
    count = qMax(0, count);
    // A page's initialisation and release run the owner's code, which may delete the frame.
    const QPointer<PageFrame> self(this);
    while (m_pages.size() < count) {
        const int number = m_pages.size() + 1;
        QWidget *page = m_factory ? m_factory(this) : new Container(this);
        if (page->parentWidget() != this)
            page->setParent(this);
        if (page->objectName().isEmpty())
            page->setObjectName(QStringLiteral("Page%1").arg(number));
        page->setGeometry(rect());
        page->setVisible(number == m_active);
        m_pages.append(page);
        if (m_prepare)
            std::exchange(m_prepare, {})(page);
        // Pages declared before the frame is initialised belong to its creation and are
        // initialised with it; later pages are initialised at once.
        if (isInitialised(this)) {
            QPointer<QWidget> guard(page);
            const bool initialised = initialise(page);
            if (!self)
                return;
            if (!guard)
                break; // deleted while it was initialised: it has left the frame already
            if (!initialised) {
                m_pages.removeOne(page);
                delete guard.data();
                break;
            }
        }
        pageCreated(page, number);
    }
    while (m_pages.size() > count) {
        QWidget *page = m_pages.last();
        const int number = m_pages.size();
        pageAboutToBeDestroyed(page, number);
        m_pages.removeLast();
        if (m_active == number)
            m_active = 0;
        // The page still knows its number while it is released.
        m_removing = number;
        release(page);
        if (!self)
            return;
        m_removing = 0;
    }
    notifyChanges();
}

void PageFrame::notifyChanges()
{
    // A receiver may change the frame again, or delete it: each value is sent once, as it stands.
    const QPointer<PageFrame> self(this);
    if (m_pages.size() != m_notifiedCount) {
        m_notifiedCount = int(m_pages.size());
        Q_EMIT pageCountChanged(m_notifiedCount);
    }
    if (self && m_active != m_notifiedActive) {
        m_notifiedActive = m_active;
        Q_EMIT activePageChanged(m_notifiedActive);
    }
}

void PageFrame::setActivePage(int page)
{
    if (page < 0 || page > m_pages.size())
        return;
    m_active = page;
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setVisible(i + 1 == page);
    const QPointer<PageFrame> self(this);
    notifyChanges();
    if (self && page >= 1 && page == m_active && page <= m_pages.size())
        pageActivated(m_pages[page - 1], page);
}

QWidget *PageFrame::page(int n) const
{
    return n >= 1 && n <= m_pages.size() ? m_pages[n - 1] : nullptr;
}

void PageFrame::resizeEvent(QResizeEvent *event)
{
    // By index: a page's resize handler may change the page count.
    for (int i = 0; i < m_pages.size(); ++i)
        setGeometryNow(m_pages[i], rect());
    Container::resizeEvent(event);
}

void PageFrame::appendPage(const std::function<void(QWidget *page)> &prepare)
{
    m_prepare = prepare;
    setPageCount(PageCount() + 1);
    m_prepare = {};
}

void PageFrame::pageCreated(QWidget *, int) {}
void PageFrame::pageAboutToBeDestroyed(QWidget *, int) {}
void PageFrame::pageActivated(QWidget *, int) {}
void PageFrame::pageRemoved(int) {}

void PageFrame::childEvent(QChildEvent *event)
{
    Container::childEvent(event);
    if (event->type() != QEvent::ChildRemoved)
        return;
    // A page deleted directly arrives here as a bare QObject: compare addresses only.
    int i = 0;
    while (i < m_pages.size() && static_cast<QObject *>(m_pages[i]) != event->child())
        ++i;
    if (i == m_pages.size())
        return;
    const int number = i + 1;
    m_pages.removeAt(i);
    if (m_active == number)
        m_active = 0;
    else if (m_active > number)
        --m_active;
    const QPointer<PageFrame> self(this);
    notifyChanges();
    if (self)
        pageRemoved(number);
}

} // namespace corvane
