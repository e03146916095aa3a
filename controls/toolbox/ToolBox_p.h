#pragma once
// The toolbox's inner parts: the focus holder of a title (its keys) and the accessibility of the
// titles.

#include "platform/HitArea_p.h"
#include "platform/PictureWidget.h"

#include <QPixmap>

class QAccessibleInterface;

namespace corvane::toolbox {

class Title;

// The invisible focus holder of a title: it draws the focus rectangle over the title and turns
// the title's keys into the toolbox's actions.
class TitleFocusHolder : public FocusHolder
{
    Q_OBJECT
public:
    explicit TitleFocusHolder(Title *title);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    Title *m_title;
};

// A title's background: the theme's picture stretched over the row. Every title of a toolbox has
// the same art at the same size, so the stretched picture is drawn once (per picture, size and pixel
// ratio, shared by the titles through PictureCache::stretched) and a paint copies it: stretching it
// at every paint was a third of a toolbox's repaint. The copy is drawn as a stretched paint draws it,
// so the pixels are the same. A stretch other than Fill, and a pixel ratio that is not whole, paint
// as any picture widget does.
class TitleBackground : public PictureWidget
{
public:
    explicit TitleBackground(QWidget *parent) : PictureWidget(parent, PictureWidget::Fill) {}
    // Whether the picture last drawn covers every pixel of the widget: it has no alpha channel and
    // the pixel ratio is whole (at 1.25 the edges' device pixels are shared with the row's border).
    bool coversItself() const;
    // Marks the title row opaque while it is in the toolbox's view and it and its border cover
    // every pixel of it, and not otherwise.
    void followCover();

protected:
    void paintEvent(QPaintEvent *event) override;
    // Hidden, it covers nothing (and draws nothing that would tell).
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    const QPixmap &stretched();
    QPixmap m_source;    // the picture, as the cache hands it out (held, it counts as shown)
    QPixmap m_stretched; // shared with the other titles
    QSize m_size;
    qreal m_ratio = 0;
};

// Accessibility (ToolBoxAccessible.cpp): each title is a button named by its caption, expandable,
// expanded while its page is open; pressing it is a click.
QAccessibleInterface *toolBoxAccessibleFactory(const QString &className, QObject *object);
// Installs the factory once per process.
void installToolBoxAccessibility();
// Tells assistive technology that a title's state, name or focus changed.
void notifyTitleExpanded(Title *title);
void notifyTitleName(Title *title);
void notifyTitleFocus(Title *title);

} // namespace corvane::toolbox
