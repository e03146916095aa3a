#pragma once
// A page frame without tabs: pages of one class lying on top of each other, only the active one
// visible. Its page count creates pages at the end and destroys the last ones. Pages are numbered
// from 1 (page(), ActivePage); 0 means none.

#include "corvane_export.h"
#include "Container.h"

#include <functional>
#include <memory>

namespace corvane {

/// A page frame without tabs: pages of one class lying on top of each other, only the active one
/// visible. Its page count creates pages at the end and destroys the last ones. Pages are numbered
/// from 1 (page(), ActivePage); 0 means none.
class CORVANE_EXPORT PageFrame : public Container
{
    Q_OBJECT
    /// The number of pages; raising it creates pages at the end, lowering it destroys the last ones.
    Q_PROPERTY(int PageCount READ PageCount WRITE setPageCount NOTIFY pageCountChanged)
    /// The visible page, 1..PageCount; 0 while none is active.
    Q_PROPERTY(int ActivePage READ ActivePage WRITE setActivePage NOTIFY activePageChanged)

public:
    /// Makes one new page for the frame.
    using PageFactory = std::function<QWidget *(PageFrame *frame)>;

    /// Makes a frame without pages.
    explicit PageFrame(QWidget *parent = nullptr);
    /// Destroys the frame and its pages.
    ~PageFrame() override;

    /// How pages are made; by default plain containers.
    void setPageFactory(PageFactory factory);

    /// Returns the PageCount property.
    int PageCount() const;
    /// Sets the PageCount property.
    virtual void setPageCount(int count);
    /// 1..PageCount; 0 while no page is active.
    int ActivePage() const;
    /// Sets the ActivePage property.
    void setActivePage(int page);

    /// The page numbered n (from 1); nullptr outside 1..PageCount.
    QWidget *page(int n) const; // 1-based; nullptr outside 1..PageCount
    /// The pages in order (page number n at index n - 1).
    const QList<QWidget *> &pages() const;
    /// The number of a page: its position, or while it is being destroyed the position it had.
    int numberOf(const QWidget *page) const;

Q_SIGNALS:
    /// Sent once the pages are in place, also when a page leaves by being deleted.
    void pageCountChanged(int count);
    /// Sent once the new page shows, before pageActivated; also when the active page leaves (0)
    /// or moves up one place because a page before it left.
    void activePageChanged(int page);

protected:
    /// Keeps every page covering the whole frame.
    void resizeEvent(QResizeEvent *event) override;
    /// Called after a page has been created (and initialised, once the frame itself is).
    virtual void pageCreated(QWidget *page, int number);
    /// Called right before the last page is destroyed.
    virtual void pageAboutToBeDestroyed(QWidget *page, int number);
    /// Called at every assignment of ActivePage that opens a page (page >= 1), after it is shown;
    /// assigning the open page again calls it again.
    virtual void pageActivated(QWidget *page, int number);
    /// Called after page number has left the frame in another way than through PageCount (deleted
    /// or given another parent); the pages after it have moved up one place.
    virtual void pageRemoved(int number);
    /// Notices a page that leaves the frame by deletion or reparenting (see pageRemoved()).
    void childEvent(QChildEvent *event) override;
    /// Adds one page at the end through setPageCount, handing the new page to prepare before it is
    /// initialised (a page that is given its content from outside takes it here).
    void appendPage(const std::function<void(QWidget *page)> &prepare);

private:
    void notifyChanges();

    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

} // namespace corvane
