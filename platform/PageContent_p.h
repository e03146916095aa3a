#pragma once
// Pages handed over as widgets. A .ui file's loader and Qt Designer give a container its pages as
// plain widgets of their own making and keep talking about those widgets afterwards (Designer
// saves, selects and removes them). The controls keep their own page objects (a pane, a group),
// so such a widget becomes the content of a page object made for it: it fills the page's content
// area, and its window title (and its dynamic properties, for pictures) describe the page.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace corvane {

class PageFrame;

class PageContent : public QObject
{
    Q_OBJECT
public:
    // Called when the content arrives and whenever its window title, object name or dynamic
    // properties change.
    using Describe = std::function<void(QWidget *content)>;

    // Puts content into host (the page itself or its content area) so that it fills it, as the
    // content of page; a previous content of the page is let go of (not deleted).
    static void set(QWidget *page, QWidget *host, QWidget *content, Describe describe);
    // The content of page; nullptr when it has none (a page made by the control itself, or one
    // whose content has been given another parent since).
    static QWidget *of(const QWidget *page);
    // Forgets the content of page and takes it out of the page (it gets no parent).
    static QWidget *take(QWidget *page);
    // The caption a content gives its page: its window title, else its object name (Designer
    // names a page it inserts, uic names every page), else nothing.
    static QString captionOf(const QWidget *content);

    // What the page-holding controls share about a frame of such pages (index counts from 0):
    // Puts content into one of the frame's pages, as the control describes its pages.
    using Put = std::function<void(QWidget *page, QWidget *content)>;
    // Moves the content of the frame's last page to page index + 1, the contents from there on one
    // page down. Pages made by the control itself have no content to move: then nothing moves and
    // the warning names that page (kind: "pane", "toolbox page"), and the result is false; false
    // too when owner went during a move (a notification of a described page may delete it).
    static bool moveLastTo(PageFrame *frame, int index, const Put &put, const QObject *owner, const char *kind);
    // Takes page index out of the frame: its content, the page deleted (it leaves as a removed one
    // does), or the page itself when it has none. nullptr when there is no such page.
    static QWidget *takeFrom(PageFrame *frame, int index);
    // The content of page index, or the page itself when it has none.
    static QWidget *widgetOf(const PageFrame *frame, int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PageContent(QWidget *page, QWidget *host, QWidget *content, Describe describe);
    void fit();

    QPointer<QWidget> m_host;
    QPointer<QWidget> m_content;
    Describe m_describe;
};

} // namespace corvane
