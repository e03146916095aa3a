/*
 * Ties a foreign widget to a page through a small holder object that is a direct child of the page
 * and dies with it. The holder filters the events of host and content: it refits the content when
 * the host resizes, describes the page again when the content changes, and lets go when the
 * content moves elsewhere. The frame functions build on set(), of() and take() to reorder or
 * remove pages by moving contents between them.
 */
#include "PageContent_p.h"

#include "Anchoring_p.h"
#include "Logging_p.h"
#include "PageFrame.h"

#include <QEvent>

namespace corvane {

namespace {
PageContent *holderOf(const QWidget *page)
{
    // Direct children only, so that a page nested inside the content does not answer for the outer
    // page.
    return page ? page->findChild<PageContent *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
} // namespace

PageContent::PageContent(QWidget *page, QWidget *host, QWidget *content, Describe describe)
    : QObject(page), m_host(host), m_content(content), m_describe(std::move(describe))
{
    setObjectName(QStringLiteral("_corvane_page_content"));
    // If the content came from another page, that page's holder sees the parent change and lets go
    // of it.
    if (content->parentWidget() != host)
        content->setParent(host);
    // A widget given another parent is hidden by the toolkit; the page decides what shows.
    content->show();
    fit();
    host->installEventFilter(this);
    content->installEventFilter(this);
    connect(content, &QObject::objectNameChanged, this, [this] {
        if (m_describe && m_content)
            m_describe(m_content);
    });
    if (m_describe)
        m_describe(content);
}

void PageContent::set(QWidget *page, QWidget *host, QWidget *content, Describe describe)
{
    if (!page || !host || !content)
        return;
    if (PageContent *old = holderOf(page)) {
        // The same content again only swaps the description. A holder whose content has left holds
        // null, so it does not match and is replaced.
        if (old->m_content == content) {
            old->m_describe = std::move(describe);
            if (old->m_describe)
                old->m_describe(content);
            return;
        }
        // The replaced content keeps its parent here; take() is the call that also detaches it.
        if (old->m_content)
            old->m_content->removeEventFilter(old);
        delete old;
    }
    new PageContent(page, host, content, std::move(describe));
}

QWidget *PageContent::of(const QWidget *page)
{
    const PageContent *holder = holderOf(page);
    return holder ? holder->m_content.data() : nullptr;
}

QWidget *PageContent::take(QWidget *page)
{
    PageContent *holder = holderOf(page);
    if (!holder)
        return nullptr;
    const QPointer<QWidget> content = holder->m_content;
    if (content)
        content->removeEventFilter(holder);
    // Deleting the holder also ends its objectNameChanged connection, so later renames no longer
    // describe this page.
    delete holder;
    if (content)
        content->setParent(nullptr);
    return content;
}

QString PageContent::captionOf(const QWidget *content)
{
    if (!content)
        return {};
    return content->windowTitle().isEmpty() ? content->objectName() : content->windowTitle();
}

void PageContent::fit()
{
    // The rectangle is in the host's coordinates, so it fits only a content whose parent is still
    // the host.
    if (m_host && m_content && m_content->parentWidget() == m_host)
        setGeometryNow(m_content, m_host->rect());
}

bool PageContent::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize) {
        fit();
    } else if (watched == m_content && m_content) {
        switch (event->type()) {
        // The event arrives after the change, so parentWidget() is already the new parent.
        case QEvent::ParentChange:
            // Given to another page or owner: it is no longer this page's content.
            if (m_content->parentWidget() != m_host) {
                m_content->removeEventFilter(this);
                m_content = nullptr;
            }
            break;
        // A description that itself changes the title or a dynamic property can be called again
        // from here, inside its own call.
        case QEvent::WindowTitleChange:
        case QEvent::DynamicPropertyChange:
            if (m_describe)
                m_describe(m_content);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool PageContent::moveLastTo(PageFrame *frame, int index, const Put &put, const QObject *owner, const char *kind)
{
    const QPointer<const QObject> alive(owner);
    const int last = frame->PageCount();
    index = qBound(0, index, last - 1);
    // Checked before anything moves, so a refusal leaves the order as it was.
    for (int n = index + 1; n < last; ++n) {
        if (!of(frame->page(n))) {
            qCWarning(lcControls) << kind << n << "has no content to move: the new page stays at the end";
            return false;
        }
    }
    // The contents move one page down, from the end: the last page's ends in page index + 1.
    for (int n = last; n > index + 1; --n) {
        // Both pages are emptied before either is filled. With contents A B C X and index 1, the
        // first round gives A B X C and the second A X B C.
        QWidget *above = take(frame->page(n - 1));
        QWidget *here = take(frame->page(n));
        put(frame->page(n), above);
        put(frame->page(n - 1), here);
        if (!alive)
            return false;
    }
    return true;
}

QWidget *PageContent::takeFrom(PageFrame *frame, int index)
{
    QWidget *page = frame->page(index + 1);
    if (!page)
        return nullptr;
    // The content is taken out first, or deleting the page would delete it as well. The frame
    // drops the page from its list when it sees the child go.
    if (QWidget *content = take(page)) {
        delete page;
        return content;
    }
    page->setParent(nullptr);
    return page;
}

QWidget *PageContent::widgetOf(const PageFrame *frame, int index)
{
    QWidget *page = frame->page(index + 1);
    // of() accepts null, so an index outside the frame gives nullptr.
    QWidget *content = of(page);
    return content ? content : page;
}

} // namespace corvane
