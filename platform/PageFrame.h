#pragma once
// A page frame without tabs: pages of one class lying on top of each other, only the active one
// visible. Its page count creates pages at the end and destroys the last ones. Pages are numbered
// from 1 (page(), ActivePage); 0 means none.

#include "corvane_export.h"
#include "Container.h"

#include <functional>

namespace corvane {

class CORVANE_EXPORT PageFrame : public Container
{
    Q_OBJECT
    Q_PROPERTY(int PageCount READ PageCount WRITE setPageCount NOTIFY pageCountChanged)
    Q_PROPERTY(int ActivePage READ ActivePage WRITE setActivePage NOTIFY activePageChanged)

public:
    using PageFactory = std::function<QWidget *(PageFrame *frame)>;

    explicit PageFrame(QWidget *parent = nullptr);

    // How pages are made; by default plain containers.
    void setPageFactory(PageFactory factory) { m_factory = std::move(factory); }

    int PageCount() const { return m_pages.size(); }
    virtual void setPageCount(int count);
    // 1..PageCount; 0 while no page is active.
    int ActivePage() const { return m_active; }
    void setActivePage(int page);

    QWidget *page(int n) const; // 1-based; nullptr outside 1..PageCount
    const QList<QWidget *> &pages() const { return m_pages; }
    // The number of a page: its position, or while it is being destroyed the position it had.
    int numberOf(const QWidget *page) const
    {
        const int i = int(m_pages.indexOf(const_cast<QWidget *>(page)));
        return i >= 0 ? i + 1 : (m_removing ? m_removing : 0);
    }

Q_SIGNALS:
    // Sent once the pages are in place, also when a page leaves by being deleted.
    void pageCountChanged(int count);
    // Sent once the new page shows, before pageActivated; also when the active page leaves (0)
    // or moves up one place because a page before it left.
    void activePageChanged(int page);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Called after a page has been created (and initialised, once the frame itself is).
    virtual void pageCreated(QWidget *page, int number);
    // Called right before the last page is destroyed.
    virtual void pageAboutToBeDestroyed(QWidget *page, int number);
    // Called at every assignment of ActivePage that opens a page (page >= 1), after it is shown;
    // assigning the open page again calls it again.
    virtual void pageActivated(QWidget *page, int number);
    // Called after page number has left the frame in another way than through PageCount (deleted
    // or given another parent); the pages after it have moved up one place.
    virtual void pageRemoved(int number);
    void childEvent(QChildEvent *event) override;
    // Adds one page at the end through setPageCount, handing the new page to prepare before it is
    // initialised (a page that is given its content from outside takes it here).
    void appendPage(const std::function<void(QWidget *page)> &prepare);

private:
    PageFactory m_factory;
    std::function<void(QWidget *page)> m_prepare;
    QList<QWidget *> m_pages;
    int m_active = 0;
    int m_removing = 0;
    int m_notifiedCount = 0;  // the values the last signals carried
    int m_notifiedActive = 0;
    void notifyChanges();
};

} // namespace corvane
