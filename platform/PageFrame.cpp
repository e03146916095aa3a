#include "PageFrame.h"

#include "Anchoring_p.h"
#include "Initialisation.h"

#include <QChildEvent>
#include <QPointer>
#include <QResizeEvent>

#include <utility>

namespace corvane {

struct PageFrame::Private {
    PageFactory factory;
    std::function<void(QWidget *page)> prepare;
    QList<QWidget *> pages;
    int active = 0;
    int removing = 0;
    int notifiedCount = 0; // the values the last signals carried
    int notifiedActive = 0;
};

PageFrame::PageFrame(QWidget *parent) : Container(parent), d(std::make_unique<Private>())
{
    setBorderWidth(0);
    setTransparent(true);
}

PageFrame::~PageFrame() = default;

void PageFrame::setPageFactory(PageFactory factory) { d->factory = std::move(factory); }
int PageFrame::PageCount() const { return int(d->pages.size()); }
int PageFrame::ActivePage() const { return d->active; }
const QList<QWidget *> &PageFrame::pages() const { return d->pages; }

int PageFrame::numberOf(const QWidget *page) const
{
    const int i = int(d->pages.indexOf(const_cast<QWidget *>(page)));
    return i >= 0 ? i + 1 : (d->removing ? d->removing : 0);
}

void PageFrame::setPageCount(int count)
{
    count = qMax(0, count);
    // A page's initialisation and release run the owner's code, which may delete the frame.
    const QPointer<PageFrame> self(this);
    while (d->pages.size() < count) {
        const int number = d->pages.size() + 1;
        QWidget *page = d->factory ? d->factory(this) : new Container(this);
        if (page->parentWidget() != this)
            page->setParent(this);
        if (page->objectName().isEmpty())
            page->setObjectName(QStringLiteral("Page%1").arg(number));
        page->setGeometry(rect());
        page->setVisible(number == d->active);
        d->pages.append(page);
        if (d->prepare)
            std::exchange(d->prepare, {})(page);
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
                d->pages.removeOne(page);
                delete guard.data();
                break;
            }
        }
        pageCreated(page, number);
    }
    while (d->pages.size() > count) {
        QWidget *page = d->pages.last();
        const int number = d->pages.size();
        pageAboutToBeDestroyed(page, number);
        d->pages.removeLast();
        if (d->active == number)
            d->active = 0;
        // The page still knows its number while it is released.
        d->removing = number;
        release(page);
        if (!self)
            return;
        d->removing = 0;
    }
    notifyChanges();
}

void PageFrame::notifyChanges()
{
    // A receiver may change the frame again, or delete it: each value is sent once, as it stands.
    const QPointer<PageFrame> self(this);
    if (d->pages.size() != d->notifiedCount) {
        d->notifiedCount = int(d->pages.size());
        Q_EMIT pageCountChanged(d->notifiedCount);
    }
    if (self && d->active != d->notifiedActive) {
        d->notifiedActive = d->active;
        Q_EMIT activePageChanged(d->notifiedActive);
    }
}

void PageFrame::setActivePage(int page)
{
    if (page < 0 || page > d->pages.size())
        return;
    d->active = page;
    for (int i = 0; i < d->pages.size(); ++i)
        d->pages[i]->setVisible(i + 1 == page);
    const QPointer<PageFrame> self(this);
    notifyChanges();
    if (self && page >= 1 && page == d->active && page <= d->pages.size())
        pageActivated(d->pages[page - 1], page);
}

QWidget *PageFrame::page(int n) const
{
    return n >= 1 && n <= d->pages.size() ? d->pages[n - 1] : nullptr;
}

void PageFrame::resizeEvent(QResizeEvent *event)
{
    // By index: a page's resize handler may change the page count.
    for (int i = 0; i < d->pages.size(); ++i)
        setGeometryNow(d->pages[i], rect());
    Container::resizeEvent(event);
}

void PageFrame::appendPage(const std::function<void(QWidget *page)> &prepare)
{
    d->prepare = prepare;
    setPageCount(PageCount() + 1);
    d->prepare = {};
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
    while (i < d->pages.size() && static_cast<QObject *>(d->pages[i]) != event->child())
        ++i;
    if (i == d->pages.size())
        return;
    const int number = i + 1;
    d->pages.removeAt(i);
    if (d->active == number)
        d->active = 0;
    else if (d->active > number)
        --d->active;
    const QPointer<PageFrame> self(this);
    notifyChanges();
    if (self)
        pageRemoved(number);
}

} // namespace corvane
