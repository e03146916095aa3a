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
