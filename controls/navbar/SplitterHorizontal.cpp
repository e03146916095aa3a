/*
 * Keeps two stacked widgets meeting a movable bar. A left-button drag goes through dragTo(), which
 * limits and rounds the position, to setTop(), which moves the bar; handleMove() then fits both
 * neighbours to it and notifies. Moves from elsewhere reach the same handling through moveEvent(),
 * and m_settingTop keeps a move made by setTop() from being handled twice. Neighbours are stored
 * as references and looked up at each use, so both must resolve before Init() runs.
 */
#include "SplitterHorizontal_p.h"

#include "Mirroring_p.h"

#include "platform/Anchoring_p.h"
#include "platform/ClassRegistry.h"
#include "platform/Logging_p.h"
#include "platform/MessageBox_p.h"
#include "platform/PictureWidget.h"
#include "theme/ThemeKeyIds_p.h"

#include <QMouseEvent>
#include <QPointer>

namespace corvane {


// The background is made before the gripper, and later siblings stack higher in Qt, so the gripper
// shows on top.
SplitterHorizontal::SplitterHorizontal(QWidget *parent)
    : Container(parent),
      m_background(new PictureWidget(this, PictureWidget::Fill)),
      m_gripper(new PictureWidget(this, PictureWidget::Clip))
{
    setClosedContainer(true);
    setBorderWidth(0);
    setCursor(Qt::SizeVerCursor);
    setFocusPolicy(Qt::NoFocus);
    m_background->setObjectName(QStringLiteral("imgBackground"));
    m_gripper->setObjectName(QStringLiteral("imgGripper"));
    // Pointer input over the images falls through to the splitter.
    m_background->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_gripper->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_background->setCursor(Qt::SizeVerCursor);
    m_gripper->setCursor(Qt::SizeVerCursor);
    resize(200, 7);
}

SplitterHorizontal::~SplitterHorizontal()
{
    // A null object pointer still counts as a known kind in resolved(), so a later read finds no
    // neighbour and logs no warning.
    m_above = QVariant::fromValue<QObject *>(nullptr);
    m_below = QVariant::fromValue<QObject *>(nullptr);
}

QObject *SplitterHorizontal::GetReference(const QVariant &reference) const
{
    if (reference.typeId() == QMetaType::QString) {
        const QString name = reference.toString().trimmed();
        QObject *parent = this->parent();
        if (!parent || name.isEmpty())
            return nullptr;
        if (name.compare(QLatin1String("parent"), Qt::CaseInsensitive) == 0)
            return parent;
        QString child = name;
        // "parent.Panel1" looks up "Panel1". A child that is itself named "parent" is reached only
        // as "parent.parent", since the bare word gives the parent.
        if (child.startsWith(QLatin1String("parent."), Qt::CaseInsensitive))
            child = child.mid(7);
        return childByName(parent, child);
    }
    if (reference.canConvert<QObject *>())
        return reference.value<QObject *>();
    return nullptr;
}

static QVariant resolved(const SplitterHorizontal *s, const QVariant &stored)
{
    const bool known = stored.typeId() == QMetaType::QString || stored.canConvert<QObject *>();
    if (!known) {
        qCWarning(lcControls, "splitter %s: a neighbour reference holds a %s, not an object or a name",
                  qPrintable(s->objectName()), stored.typeName() ? stored.typeName() : "nothing");
        return {};
    }
    return QVariant::fromValue(s->GetReference(stored));
}

QVariant SplitterHorizontal::ObjectAbove() const { return resolved(this, m_above); }
QVariant SplitterHorizontal::ObjectBelow() const { return resolved(this, m_below); }

bool SplitterHorizontal::Init()
{
    if (!above() || !below()) {
        MessageBox::error(parentWidget(), tr("You must specify Object Above and ObjectBelow properties correctly."),
                          tr("Error"));
        return false;
    }
    InitThemedControl();
    return true;
}

void SplitterHorizontal::ChangeTheme()
{
    m_background->setPicture(themePicture(kSplitterBackgroundPicture));
    m_gripper->setPicture(themePicture(kSplitterGripperPicture));
    resizeEvent(nullptr); // the gripper's size comes from its picture
}

// The event is never read: ChangeTheme() and changeEvent() pass null to lay the pictures out
// again.
void SplitterHorizontal::resizeEvent(QResizeEvent *)
{
    m_background->setGeometry(rect());
    QSize grip = m_gripper->pictureSize();
    if (grip.isEmpty())
        grip = QSize(36, 5);
    // At 200 by 7 with the 36 by 5 fallback, the centred left is (200 - 36) / 2 = 82 and the top
    // (7 - 5) / 2 = 1.
    const int x = Mirroring::visualX(Mirroring::rightToLeft(this), width(), (width() - grip.width()) / 2, grip.width());
    m_gripper->setGeometry(x, (height() - grip.height()) / 2, grip.width(), grip.height());
}

void SplitterHorizontal::changeEvent(QEvent *event)
{
    Container::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        resizeEvent(nullptr);
}

void SplitterHorizontal::setTop(int top)
{
    // Code moves the splitter with its anchoring suspended; the new place becomes the reference.
    const int anchoring = Anchoring::edges(this);
    Anchoring::suspend(this);
    const int oldTop = y();
    // The move is handled here rather than inside the toolkit's move: SplitterMoved's receivers
    // may delete the splitter's container, and then nothing may touch the splitter any more.
    m_settingTop = true;
    moveNow(this, x(), top);
    m_settingTop = false;
    if (y() != oldTop) {
        // The notification may delete this splitter, so its anchoring is restored only if it
        // survived.
        const QPointer<SplitterHorizontal> self(this);
        handleMove();
        if (!self)
            return;
    }
    Anchoring::set(this, anchoring);
}

void SplitterHorizontal::moveEvent(QMoveEvent *event)
{
    Container::moveEvent(event);
    // Sideways moves leave the neighbours alone.
    if (!m_settingTop && event->pos().y() != event->oldPos().y())
        handleMove();
}

void SplitterHorizontal::handleMove()
{
    // Neighbours may not exist yet, or any more, while the container is built or torn down.
    QPointer<QWidget> a = above();
    QPointer<QWidget> b = below();
    if (!a || !b)
        return;
    const int top = y();
    const int h = height();
    Anchoring::suspend(a);
    setGeometryNow(a, a->x(), a->y(), a->width(), qMax(0, top - a->y()));
    Anchoring::set(a, AnchorTop | AnchorLeft | AnchorRight);
    // Resizing the upper neighbour can run code that deletes the lower one.
    if (!b)
        return;
    // Read before the lower neighbour changes, because its bottom edge must stay put while its top
    // follows the splitter.
    const int oldBottom = b->y() + b->height();
    Anchoring::suspend(b);
    setGeometryNow(b, b->x(), top + h, b->width(), qMax(0, oldBottom - top - h));
    Anchoring::set(b, AnchorLeft | AnchorBottom | AnchorRight);
    SplitterMoved();
}

void SplitterHorizontal::dragTo(int y)
{
    QWidget *a = above();
    QWidget *b = below();
    if (!a || !b)
        return;
    const int s = m_steps;
    const int h = height();
    // Rounding below pushes the splitter down by up to s - 1 pixels, so the limit starts one step
    // higher; free movement needs no such allowance.
    const int low = a->y() + m_aboveMinSize - (s == 1 ? 0 : s);
    const int high = b->y() + b->height() - m_belowMinSize - h;
    // The lower neighbour's limit is applied last and wins when the two conflict.
    const int raw = qMin(high, qMax(y, low));
    const int d = qMax(0, b->y() + b->height() - raw - h);
    // Makes the lower neighbour's height a whole number of steps. With its bottom at 300, a
    // 7-pixel splitter, step 32 and raw 150, d is 143 and r is 15: the top becomes 165 and the
    // height 128.
    const int r = d % s;
    setTop(raw + r);
}

// An unaccepted press would pass on to the parent widget.
void SplitterHorizontal::mousePressEvent(QMouseEvent *event) { event->accept(); }

void SplitterHorizontal::mouseMoveEvent(QMouseEvent *event)
{
    // An exact match: holding a second button as well stops the drag.
    if (event->buttons() != Qt::LeftButton)
        return;
    // Nothing may follow this call, as the move's receivers may have deleted the splitter.
    dragTo(mapToParent(event->position().toPoint()).y());
}

} // namespace corvane
