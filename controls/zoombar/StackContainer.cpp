#include "StackContainer.h"

#include "controls/zoombar/StackButtonLook_p.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "platform/Colour.h"
#include "platform/ControlItems_p.h"
#include "platform/HitArea_p.h"
#include "platform/Logging_p.h"
#include "platform/PictureCache_p.h"
#include "platform/PictureWidget.h"
#include "platform/RunTimeChildren_p.h"
#include "theme/ThemeKeyIds_p.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <optional>

namespace corvane {

namespace {

using StackButtonLook::State;
// The caption stands this far inside the entry's background at either end.
constexpr int kCaptionMargin = 5;
// Between the background and the picture, and after the picture.
constexpr int kPictureGap = 5;
constexpr int kPictureEnd = 2;

// The stack's hit area, which can tell who listens to its leave.
class StackHitArea : public HitArea
{
public:
    using HitArea::HitArea;
    int leaveReceivers() const { return receivers(SIGNAL(left())); }
};

// The entry's background: the picture's rounded ends keep their shape whatever the caption's
// width, and only the middle stretches. Stretched as a whole, a short caption's entry would
// squeeze the ends into slivers and a long one's would flatten them, so entries of one stack
// would have corners of different shapes.
// On hover and pressed a tint covers the picture's visible parts (StackButtonLook::tinted).
class EntryBackground : public PictureWidget
{
public:
    explicit EntryBackground(QWidget *parent) : PictureWidget(parent, PictureWidget::Fill) {}

    void setTint(const QColor &tint, State state)
    {
        if (tint == m_tint && state == m_state)
            return;
        m_tint = tint;
        m_state = state;
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const qreal dpr = devicePixelRatioF();
        const QPixmap pm = PictureCache::pixmap(Picture(), dpr);
        if (pm.isNull() || height() <= 0)
            return;
        // Each end takes half the picture's height, scaled as the height is.
        const qreal sourceEnd = qMin(pm.height() / 2.0, pm.width() / 2.0);
        const qreal end = sourceEnd * height() / pm.height();
        if (width() < 2 * end && !m_tint.isValid()) {
            PictureWidget::paintEvent(event);
            return;
        }
        const qreal h = height(), w = width(), sw = pm.width(), sh = pm.height();
        const auto draw = [&](QPainter &p) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            if (width() < 2 * end) {
                p.drawPixmap(QRectF(0, 0, w, h), pm, QRectF(0, 0, sw, sh));
                return;
            }
            p.drawPixmap(QRectF(0, 0, end, h), pm, QRectF(0, 0, sourceEnd, sh));
            p.drawPixmap(QRectF(end, 0, w - 2 * end, h), pm, QRectF(sourceEnd, 0, sw - 2 * sourceEnd, sh));
            p.drawPixmap(QRectF(w - end, 0, end, h), pm, QRectF(sw - sourceEnd, 0, sourceEnd, sh));
        };
        if (!m_tint.isValid()) {
            QPainter p(this);
            draw(p);
            return;
        }
        // Tinted: drawn at the screen's density on a layer of its own, so the tint covers the
        // picture only.
        QImage layer((size() * dpr), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(dpr);
        layer.fill(Qt::transparent);
        {
            QPainter p(&layer);
            draw(p);
        }
        layer = StackButtonLook::tinted(layer, m_tint, m_state);
        layer.setDevicePixelRatio(dpr);
        QPainter(this).drawImage(QPointF(0, 0), layer);
    }

private:
    QColor m_tint;
    State m_state = StackButtonLook::Rest;
};

// A point of w in the coordinates of another widget, which need not be one of its parents.
QPoint mapInto(const QWidget *target, const QWidget *w, const QPoint &p)
{
    return target->isAncestorOf(w) ? w->mapTo(target, p) : target->mapFromGlobal(w->mapToGlobal(p));
}

// Right to left, an entry and its stack are the mirror image of the left-to-right ones: the
// picture at the entry's left end, the entries' left edges on the stack's, the stack opening at
// its icon's left edge. Each part is placed by its left-to-right place, mirrored in its room.
int inReadingOrder(const QWidget *w, int left, int width, int room)
{
    return w->isRightToLeft() ? room - left - width : left;
}

// The entry's parts for its direction: background and caption at the start, the picture at the end.
void arrangeEntry(StackButton *entry)
{
    const int w = entry->width();
    const auto setLeft = [&](QWidget *part, int ltrLeft) {
        part->move(inReadingOrder(entry, ltrLeft, part->width(), w), part->y());
    };
    setLeft(entry->imgBackground(), 0);
    setLeft(entry->lblCaption(), kCaptionMargin);
    setLeft(entry->imgPicture(), w - kPictureEnd - StackButton::PictureSize);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// StackButton

struct StackButton::Private {
    EntryBackground *background;
    QLabel *caption;
    PictureWidget *picture;
    StackButtonLook::Look look = StackButtonLook::activeLook();
    State state = StackButtonLook::Rest;

    // Shows the entry's look in a state: the caption's colour and the background's tint.
    void show(State s)
    {
        state = s;
        background->setTint(look.tint[s], s);
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, look.caption[s]);
        caption->setPalette(palette);
    }
};

StackButton::StackButton(const QString &caption, const QString &picture, int top, QWidget *parent)
    : Container(parent), d(std::make_unique<Private>(Private{new EntryBackground(this), new QLabel(caption, this),
                                                              new PictureWidget(this, PictureWidget::Fill)}))
{
    setBorderWidth(0);
    setTransparent(true);
    d->background->setObjectName(QStringLiteral("imgBackground"));
    d->caption->setObjectName(QStringLiteral("lblCaption"));
    d->picture->setObjectName(QStringLiteral("imgPicture"));

    // The caption is drawn in bold, so it is measured in bold: the label is exactly as wide as
    // its text, and the entry's width follows from it.
    QFont bold = d->caption->font();
    bold.setBold(true);
    d->caption->setFont(bold);
    d->show(StackButtonLook::Rest);
    d->caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    d->caption->setTextFormat(Qt::PlainText); // a caption is text as written, never markup
    const int c = QFontMetrics(bold).horizontalAdvance(caption);

    // The background and the picture keep the art's 32 rows, centred in the 36 of the entry, so
    // neighbouring entries stand apart as the 36-pixel step means them to.
    const int artTop = (Height - PictureSize) / 2;
    const int backgroundWidth = c + 2 * kCaptionMargin;
    d->background->setGeometry(0, artTop, backgroundWidth, PictureSize);
    d->caption->setGeometry(kCaptionMargin, 0, c, Height);
    const int width = backgroundWidth + kPictureGap + PictureSize;
    setGeometry(0, top, width, Height);
    d->picture->setPicture(picture);
    d->picture->setGeometry(width - kPictureEnd - PictureSize, artTop, PictureSize, PictureSize);
    arrangeEntry(this);
}

StackButton::StackButton(QWidget *parent) : StackButton(QString(), QString(), 0, parent) {}

StackButton::~StackButton() = default;

bool StackButton::Init()
{
    InitThemedControl();
    return true;
}

PictureWidget *StackButton::imgBackground() const { return d->background; }
QLabel *StackButton::lblCaption() const { return d->caption; }
PictureWidget *StackButton::imgPicture() const { return d->picture; }

QString StackButton::Caption() const { return d->caption->text(); }
QString StackButton::Picture() const { return d->picture->Picture(); }

void StackButton::ChangeTheme()
{
    d->background->setPicture(themePicture(kZoomNavBarStackButtonPicture));
    d->look = StackButtonLook::activeLook();
    d->show(d->state);
}

// ---------------------------------------------------------------------------------------------
// StackContainer

// The stack's entries as the keyboard and assistive technology see them: one button per entry,
// top to bottom.
struct StackContainer::Private : ControlItems
{
    explicit Private(StackContainer *stack) : q(stack) {}

    int itemCount() const override { return int(q->entries().size()); }
    ControlItem item(int index) const override
    {
        ControlItem item;
        const QList<StackButton *> all = q->entries();
        if (index < 0 || index >= all.size())
            return item;
        StackButton *entry = all.at(index);
        item.role = QAccessible::Button;
        item.name = entry->Caption();
        item.widget = entry;
        item.rect = entry->isVisibleTo(q) ? entry->geometry() : QRect();
        item.inRing = true;
        item.actions = QStringList{QAccessibleActionInterface::pressAction()};
        // The marked entry shows its hover look while the rectangle shows.
        item.focusColour = fromQColor(entry->d->look.caption[StackButtonLook::Hover]);
        return item;
    }
    void itemAction(int index, const QString &action) override
    {
        const QList<StackButton *> all = q->entries();
        if (action == QAccessibleActionInterface::pressAction() && index >= 0 && index < all.size())
            q->pick(all.at(index));
    }
    bool itemKey(int, const QKeyEvent *event, bool dryRun) override
    {
        if (event->key() != Qt::Key_Escape || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (!dryRun)
            q->hide();
        return true;
    }
    void itemMarked(int) override
    {
        // A key moved the mark: the marked entry takes the hover look from the pointer's.
        if (focus && focus->keyboardInUse())
            keyboardHot = true;
        updateLooks();
    }
    QAccessible::Role controlRole() const override { return QAccessible::Grouping; }

    // Every entry's look: hover on the entry under the pointer, or on the marked one once a key
    // moved the mark (until the pointer moves again); pressed while the left button, pressed on
    // an entry, is down with the pointer on that entry.
    void updateLooks()
    {
        const QList<StackButton *> all = q->entries();
        StackButton *hot = pointerEntry.data();
        if (keyboardHot)
            hot = focus && focus->marked() >= 0 && focus->marked() < all.size() ? all.at(focus->marked()) : nullptr;
        for (StackButton *e : all) {
            State s = StackButtonLook::Rest;
            if (e == hot)
                s = !keyboardHot && e == pressedEntry ? StackButtonLook::Pressed : StackButtonLook::Hover;
            if (s != e->d->state)
                e->d->show(s);
        }
    }
    // The pointer is at pos of the hit area (nullopt: it is off the stack).
    void pointerAt(std::optional<QPoint> pos)
    {
        pointerEntry = pos ? q->entryAt(hitArea->mapTo(q, *pos)) : nullptr;
        keyboardHot = false;
        updateLooks();
    }
    // Fits the stack to its entries and places them, and their parts, for its direction.
    void arrange();
    QString controlName() const override { return q->accessibleName().isEmpty() ? q->objectName() : q->accessibleName(); }

    StackContainer *q;
    std::unique_ptr<ItemFocus> focus;
    // Where the last button went up on the hit area, in the stack's coordinates.
    QPoint releasePos;
    // While the stack hides itself, the hit area's leave is not the pointer's.
    bool hiding = false;
    // The widget that had the focus before the stack took it.
    QPointer<QWidget> previousFocus;
    // The bar the stack is open over, and whether the pointer opened it.
    QPointer<ZoomNavBar> bar;
    bool byPointer = false;
    // Watching the application's pointer for the way out of the stack (see eventFilter).
    bool watching = false;
    // The entries in the order of addition, each once it is whole (assistive technology may ask
    // about the stack's children while an entry is still being made).
    QList<QPointer<StackButton>> entries;
    // In front of the entries, across the whole stack.
    StackHitArea *hitArea = nullptr;
    // The entry under the pointer; the one the left button went down on, while it is down.
    QPointer<StackButton> pointerEntry;
    QPointer<StackButton> pressedEntry;
    // The marked entry shows the hover look rather than the pointer's.
    bool keyboardHot = false;
};

StackContainer::StackContainer(QWidget *parent)
    : Container(parent), d(std::make_unique<Private>(this))
{
    d->hitArea = new StackHitArea(this);
    setBorderWidth(0);
    setTransparent(true);
    d->hitArea->setObjectName(QStringLiteral("shpMouseHandler"));
    // As wide as its widest entry: the stack starts with no size at all.
    resize(0, 0);
    Container::setVisible(false);
    // The stack's own handling runs before anything registered later on the same signals.
    connect(d->hitArea, &HitArea::clicked, this, &StackContainer::hitAreaClicked);
    connect(d->hitArea, &HitArea::left, this, &StackContainer::hitAreaLeft);
    d->hitArea->installEventFilter(this);
    d->focus = std::make_unique<ItemFocus>(this, d.get());
    // Never a Tab stop of the form: the stack takes the keyboard while it is open.
    setFocusPolicy(Qt::NoFocus);
}

StackContainer::~StackContainer()
{
    // The children go after this body, with d: a hit area deleted under the pointer hears that
    // the pointer left, and nothing may come back into the stack or reach its icon then.
    d->hitArea->removeEventFilter(this);
    if (d->watching)
        qApp->removeEventFilter(this);
    d->hitArea->blockSignals(true);
    // The keyboard's watcher goes before the entries it reads.
    d->focus.reset();
}

StackContainer *StackContainer::forIcon(ZoomNavBar *bar, ZoomImage *icon)
{
    if (!bar || !icon)
        return nullptr;
    // Through the icon only: a second bar on the form may have an icon of the same name, whose
    // stack has the same name too.
    if (StackContainer *stack = icon->Stack())
        return stack;
    if (inToolbarWindow(bar))
        return nullptr;
    QWidget *form = holdingWindow(bar);
    if (!form || form == bar) {
        qCWarning(lcControls) << "the zoom bar" << bar->objectName() << "is on no form: icon" << icon->objectName()
                              << "gets no stack";
        return nullptr;
    }
    // The newest child of the form, so in front of the bar; hidden until it is opened.
    auto *stack = createRunTimeChild<StackContainer>("StackContainer", form, QStringLiteral("Stack_") + icon->objectName());
    if (stack) {
        stack->setAccessibleName(icon->Description().isEmpty() ? icon->objectName() : icon->Description());
        icon->setStack(stack);
    }
    return stack;
}

QList<StackButton *> StackContainer::entries() const
{
    QList<StackButton *> all;
    for (const QPointer<StackButton> &e : d->entries)
        if (e && e->parentWidget() == this)
            all.append(e.data());
    return all;
}

StackButton *StackContainer::addEntry(const QString &name, const QString &caption, const QString &picture)
{
    const QList<StackButton *> before = entries();
    auto *entry = new StackButton(caption, picture, int(before.size()) * StackButton::Height, this);
    entry->setObjectName(name);
    const QPointer<StackButton> guard(entry);
    if (!initialise(entry) || !guard)
        return nullptr;
    d->entries.append(entry);
    entry->show();

    d->arrange();
    d->focus->itemsChanged();
    return entry;
}

void StackContainer::Private::arrange()
{
    // Never narrower than before; every entry's right edge on the stack's (its left edge right
    // to left).
    const QList<StackButton *> all = q->entries();
    int width = q->width();
    for (const StackButton *e : all)
        width = qMax(width, e->width());
    int height = 0;
    for (StackButton *e : all) {
        e->move(inReadingOrder(q, width - e->width(), e->width(), width), e->y());
        arrangeEntry(e);
        height += e->height();
    }
    q->resize(width, height);
    // A hidden widget hears of its new size only when shown: the hit area follows at once.
    hitArea->setGeometry(q->rect());
    hitArea->raise();
}

void StackContainer::resizeEvent(QResizeEvent *event)
{
    Container::resizeEvent(event);
    d->hitArea->setGeometry(rect());
}

void StackContainer::RePosition(int right, int bottom)
{
    QPoint topLeft(right - width(), bottom - height());
    // A stack above an icon near the form's top or starting edge (the left, the right one right
    // to left) stays on the form, reachable.
    if (const QWidget *form = parentWidget())
        topLeft = QPoint(isRightToLeft() ? qMin(form->width() - width(), topLeft.x()) : qMax(0, topLeft.x()),
                         qMax(0, topLeft.y()));
    move(topLeft);
    d->hitArea->setGeometry(rect());
    d->hitArea->raise();
    raise();
    show();

    // The keyboard comes along, as to a menu, and goes back when the stack closes.
    QWidget *had = QApplication::focusWidget();
    if (had != this && !isAncestorOf(had))
        d->previousFocus = had;
    const QList<StackButton *> all = entries();
    if (!all.isEmpty() && !hasFocus()) {
        // The entry nearest the icon: the stack stands above it.
        d->focus->setMarked(int(all.size()) - 1);
        setFocus(Qt::PopupFocusReason);
    }
}

void StackContainer::open(ZoomNavBar *bar, ZoomImage *icon)
{
    if (!bar || !icon)
        return;
    // A key that opened the stack shows where the keyboard is in it at once.
    const ItemFocus *barKeys = ItemFocus::of(bar);
    const bool byKeyboard = barKeys && barKeys->keyboardInUse();
    // Pointer-to-member slots: Qt refuses a unique connection to a functor, and calls nothing.
    connect(this, &StackContainer::buttonClicked, bar, &ZoomNavBar::StackButtonClicked, Qt::UniqueConnection);
    connect(d->hitArea, &HitArea::left, icon, &ZoomImage::leaveHandling, Qt::UniqueConnection);
    d->bar = bar;
    d->byPointer = !byKeyboard;
    // The icon's right edge and the bar's top, where the form sees them: the bar may sit in a
    // container of the form rather than on the form itself. Right to left, the stack opens at the
    // icon's left edge, its entries mirrored: it reads as its bar does, whatever its form's direction.
    QWidget *form = parentWidget();
    if (!form)
        return; // made by forIcon, a stack always has its form
    if (layoutDirection() != bar->layoutDirection())
        setLayoutDirection(bar->layoutDirection());
    d->arrange();
    const int right = isRightToLeft() ? mapInto(form, icon, QPoint(0, 0)).x() + width()
                                      : mapInto(form, icon, QPoint(icon->width(), 0)).x();
    const int bottom = mapInto(form, bar, QPoint(0, 0)).y() + 3;
    RePosition(right, bottom);
    if (byKeyboard && hasFocus()) {
        d->focus->setKeyboardInUse();
        d->keyboardHot = true;
        d->updateLooks();
    }
}

void StackContainer::release(ZoomNavBar *bar, ZoomImage *icon)
{
    // A null receiver would disconnect everyone.
    if (bar)
        disconnect(this, &StackContainer::buttonClicked, bar, &ZoomNavBar::StackButtonClicked);
    if (icon)
        disconnect(d->hitArea, &HitArea::left, icon, &ZoomImage::leaveHandling);
}

void StackContainer::setVisible(bool visible)
{
    // While open, the stack watches where the pointer goes: a pointer that jumps from the icon
    // past the stack never enters it, so the stack would never hear it leave.
    if (visible != d->watching) {
        d->watching = visible;
        if (visible)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }
    if (visible || isHidden()) {
        Container::setVisible(visible);
        return;
    }
    if (hasFocus() || isAncestorOf(QApplication::focusWidget())) {
        QWidget *back = d->previousFocus.data();
        if (back && back->isVisible() && back->isEnabled())
            back->setFocus(Qt::PopupFocusReason);
        else
            clearFocus();
    }
    d->previousFocus.clear();
    // Opened again, the stack starts at rest.
    d->pointerEntry.clear();
    d->pressedEntry.clear();
    d->keyboardHot = false;
    d->updateLooks();
    // Qt tells a widget under the pointer that the pointer left it when it is hidden, at once.
    // That leave is not the pointer's: taken for one, it would release the stack from its icon
    // and bar in the middle of a pick.
    const bool wasHiding = d->hiding;
    d->hiding = true;
    Container::setVisible(false);
    d->hiding = wasHiding;
}

bool StackContainer::eventFilter(QObject *watched, QEvent *event)
{
    // A pointer that jumps from the icon past the stack never enters it, so the stack would never
    // hear it leave: the pointer entering another control of the window, or leaving the bar for
    // anywhere but the stack, closes it as if it had left the stack; so does a press anywhere
    // but on the stack or its bar.
    const QEvent::Type type = event->type();
    if (watched != d->hitArea && d->watching && watched->isWidgetType() && !isHidden()
        && (type == QEvent::MouseButtonPress || type == QEvent::Enter || type == QEvent::Leave)) {
        auto *w = static_cast<QWidget *>(watched);
        const bool ours = w == this || isAncestorOf(w) || (d->bar && (w == d->bar || d->bar->isAncestorOf(w)));
        const bool press = type == QEvent::MouseButtonPress;
        const bool away = d->byPointer
            && ((type == QEvent::Enter && !ours && w->window() == window()) || (type == QEvent::Leave && w == d->bar));
        if ((press && !ours) || away) {
            // After the crossing that is under way: the enters that follow a leave mark the
            // widgets the pointer went into.
            QMetaObject::invokeMethod(this, [self = QPointer<StackContainer>(this), press] {
                if (self && !self->isHidden() && (press || !self->d->hitArea->underMouse()))
                    Q_EMIT self->d->hitArea->left(); // closes the stack, then the icon's leave
            }, Qt::QueuedConnection);
        }
        return false;
    }
    if (watched == d->hitArea) {
        if (event->type() == QEvent::Leave && d->hiding)
            return true;
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint pos = mouse->position().toPoint();
            if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
                d->pressedEntry = entryAt(d->hitArea->mapTo(this, pos));
            else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
                d->pressedEntry.clear();
            if (type == QEvent::MouseButtonRelease)
                d->releasePos = d->hitArea->mapTo(this, pos);
            d->pointerAt(pos);
            break;
        }
        case QEvent::Leave:
            d->pressedEntry.clear();
            d->pointerAt(std::nullopt);
            break;
        default:
            break;
        }
    }
    return Container::eventFilter(watched, event);
}

StackButton *StackContainer::entryAt(const QPoint &pos) const
{
    // The hit area lets the point through for the look-up only: hiding it instead would move the
    // pointer off it, and the leave would close the stack before anything is picked.
    const bool transparent = d->hitArea->testAttribute(Qt::WA_TransparentForMouseEvents);
    d->hitArea->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    QWidget *under = childAt(pos);
    d->hitArea->setAttribute(Qt::WA_TransparentForMouseEvents, transparent);
    for (QWidget *w = under; w && w != this; w = w->parentWidget())
        if (auto *entry = qobject_cast<StackButton *>(w); entry && entries().contains(entry))
            return entry;
    return nullptr;
}

void StackContainer::hitAreaClicked() { pick(entryAt(d->releasePos)); }

void StackContainer::pick(StackButton *entry)
{
    const QString name = entry ? entry->objectName() : QString();
    hide();
    if (entry)
        ButtonClicked(name);
}

void StackContainer::hitAreaLeft() { hide(); }

QWidget *StackContainer::shpMouseHandler() const { return d->hitArea; }

int StackContainer::pickReceivers() const { return receivers(SIGNAL(buttonClicked(QString))); }

int StackContainer::leaveReceivers() const
{
    return d->hitArea->leaveReceivers() - 1; // less the stack's own
}

void StackContainer::ButtonClicked(const QString &name) { Q_EMIT buttonClicked(name); }

} // namespace corvane
