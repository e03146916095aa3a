#include "ReaderWidgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace readerwidgets {

namespace {

bool byKeyboard(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// A link label as assistive technology sees it: a link named by its caption, whose press action
// follows it (on the next turn: the reader waits for the answer, and a link may open a modal
// chooser).
class LinkAccessible : public QAccessibleWidget
{
public:
    explicit LinkAccessible(LinkLabel *label) : QAccessibleWidget(label, QAccessible::Link) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<LinkLabel *>(widget())->caption();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString &action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        QTimer::singleShot(0, widget(), [label = QPointer<LinkLabel>(static_cast<LinkLabel *>(widget()))] {
            if (label)
                label->follow();
        });
    }
};

QAccessibleInterface *linkFactory(const QString &className, QObject *object)
{
    // LinkLabel has no meta-object of its own: it is asked for as a QLabel.
    if (className == QLatin1String("QLabel"))
        if (auto *label = dynamic_cast<LinkLabel *>(object))
            return new LinkAccessible(label);
    return nullptr;
}

} // namespace

TextField::TextField(QWidget *parent) : QLineEdit(parent)
{
    // Qt tells the caret the first time it is placed; without the selection on the way in, that
    // would be as the focus leaves, and Orca, still on the field, would read it again.
    setCursorPosition(0);
}

TextField::TextField(const QString &text, QWidget *parent) : QLineEdit(text, parent) { setCursorPosition(0); }

void TextField::focusInEvent(QFocusEvent *event)
{
    if (!byKeyboard(event->reason())) {
        QLineEdit::focusInEvent(event);
        return;
    }
    QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&plain);
    QTimer::singleShot(0, this, [this] {
        if (hasFocus() && !text().isEmpty() && !hasSelectedText())
            selectAll();
    });
}

LinkLabel::LinkLabel(const QString &caption, QWidget *parent) : QLabel(parent), m_caption(caption)
{
    // Qt keeps a factory once, however often it is installed; it must be there before the first
    // interface of a link is asked for.
    QAccessible::installFactory(linkFactory);
    setIndent(2); // room for the focus frame before the text
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The text is set once this is a LinkLabel: Qt makes the label's accessible interface as the
    // text is set, and keeps it.
    setText(QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped()));
}

void LinkLabel::follow() { Q_EMIT linkActivated(QStringLiteral("#")); }

bool LinkLabel::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            follow();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus() || !m_byKeyboard)
        return;
    // A dotted frame in the link's colour round the text, whatever the style draws: the label
    // alone would show the keyboard's place by nothing at all.
    QPainter p(this);
    const int text = fontMetrics().horizontalAdvance(m_caption);
    p.setPen(QPen(palette().color(QPalette::Link), 1, Qt::DotLine));
    p.drawRect(QRectF(0.5, 0.5, qMin(width(), text + 2 * indent()) - 1, height() - 1));
}

void LinkLabel::focusInEvent(QFocusEvent *event)
{
    m_byKeyboard = byKeyboard(event->reason());
    QLabel::focusInEvent(event);
    update();
}

void LinkLabel::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    update();
}

} // namespace readerwidgets
