#include "ZoomNavBar.h"
#include "ZoomNavBar_p.h"

#include "platform/BalloonTip_p.h"
#include "platform/ClassRegistry.h"
#include "platform/Colour.h"
#include "platform/Frame_p.h"
#include "platform/HitArea_p.h"
#include "platform/Logging_p.h"
#include "platform/PictureCache_p.h"
#include "platform/Pointer_p.h"
#include "platform/RunTimeChildren_p.h"
#include "platform/SavedState_p.h"
#include "platform/SearchPath_p.h"
#include "platform/StartUp_p.h"
#include "theme/ThemesManager.h"

#include <QCursor>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace corvane {

namespace {
constexpr QLatin1String kNone("None");
constexpr SavedState::Frame kStateFrame{0x43565A42, 1}; // "CVZB"
// A name that exists nowhere: a twin shows it while its file is deleted.
constexpr QLatin1String kFakePicture("ZoomNavBarFake.bmp");

bool isSeparator(const QWidget *w) { return qobject_cast<const SeparatorImage *>(w) != nullptr; }

// The picture as an absolute path: relative names against the current folder, then along the
// search path. Empty when there is no such file.
QString absolutePicture(const QString &picture)
{
    if (picture.isEmpty())
        return {};
    if (QFileInfo(picture).isAbsolute())
        return QFileInfo::exists(picture) ? QDir::cleanPath(picture) : QString();
    return SearchPath::resolve(picture);
}

QString tempFolder()
{
    QString folder = ThemesManager::ensure()->TempFolder();
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

using ItemList = QList<QPointer<QWidget>>;

// One run-time child of a row, made by class name, hidden, resting on its place.
template <class T>
T *makeItem(const char *className, QWidget *row, const QString &name, int top, const std::function<void(T *)> &setUp)
{
    QObject *o = ClassRegistry::construct(QString::fromLatin1(className), row, name);
    T *w = qobject_cast<T *>(o);
    if (!w) {
        delete o;
        return nullptr;
    }
    w->hide();
    w->setGeometry(0, top, ZoomNavBar::RestSize, ZoomNavBar::RestSize);
    if (setUp)
        setUp(w);
    return w;
}

// Joins the row's list before it initialises and shows: showing asks for its accessible
// interface, which is made once and must find it an item of the bar.
bool joinRow(QWidget *w, ItemList &list)
{
    const qsizetype at = list.size();
    list.append(w);
    const QPointer<QWidget> guard(w);
    if (initialise(w) && guard)
        return true;
    list.removeAt(at);
    delete guard.data();
    return false;
}

// An item in the icon row and its twin in the reflected row, both or neither.
template <class Item, class Twin>
bool addItems(QWidget *zoom, QWidget *reflected, ItemList &items, ItemList &twins, const char *itemClass,
              const char *twinClass, const QString &name, const std::function<void(Item *)> &setUpItem,
              const std::function<void(Twin *)> &setUpTwin)
{
    Item *item = makeItem<Item>(itemClass, zoom, name, ZoomNavBar::RowHeight - ZoomNavBar::RestSize, setUpItem);
    if (!item || !joinRow(item, items))
        return false;
    Twin *twin = makeItem<Twin>(twinClass, reflected, name, 0, setUpTwin);
    if (!twin || !joinRow(twin, twins)) {
        delete items.takeLast().data();
        return false;
    }
    items.constLast()->show();
    twins.constLast()->show();
    return true;
}
// The row re-arranges under a resting pointer, and the window system says nothing until the
// pointer moves again: left resting on another icon than the active one (a separator that moved
// away from under it, say), the bar would stay as it was, cursor included, until then. A move at
// the pointer's own place, from the event loop (not inside the enter or leave that changed the
// row), lets Qt's dispatch deliver the leave and enter the new layout calls for, and keeps its own
// record of the widget under the pointer right, so the next real move brings no second enter.
void followRestingPointer(ZoomNavBar *bar)
{
    QMetaObject::invokeMethod(
        bar,
        [bar] {
            if (QGuiApplication::mouseButtons() != Qt::NoButton)
                return; // a press or a drag goes on: the window system decides
            const QPoint global = QCursor::pos();
            const auto *under = qobject_cast<ZoomImage *>(Pointer::widgetAt(global));
            if (!under || under->bar() != bar || under->ImageID() == bar->ActiveButtonNumber())
                return;
            QWindow *handle = bar->window()->windowHandle();
            if (!handle)
                return;
            const QPointF local = handle->mapFromGlobal(global);
            QMouseEvent move(QEvent::MouseMove, local, local, QPointF(global), Qt::NoButton, Qt::NoButton,
                             QGuiApplication::keyboardModifiers());
            QCoreApplication::sendEvent(handle, &move);
        },
        Qt::QueuedConnection);
}
} // namespace

struct ZoomNavBar::Private {
    ZoomBackground *background = nullptr;
    HitArea *hitArea = nullptr;
    BalloonTip *tip = nullptr;
    ZoomRow *zoom = nullptr;
    ZoomRow *reflected = nullptr;
    // Item k is items[k - 1] and its twin twins[k - 1]: the rows' children in order.
    QList<QPointer<QWidget>> items;
    QList<QPointer<QWidget>> twins;
    QString activeName = kNone;
    int activeNumber = 0;
    bool stretch = false;
    bool magnify = true;
    bool arranging = false;      // inside ReArrangeButtons
    bool arrangeAgain = false;   // asked for again from inside it
    bool keyboardActive = false; // the keys, not the pointer, made the icon active
    std::unique_ptr<ZoomBarAccess> access; // made last, gone first
};

QPixmap drawnPicture(ZoomPictureSlots &drawn, const QString &picture, const QSize &size, qreal ratio)
{
    // The same text as before is usually the very same string: no comparison of its characters.
    if (drawn.ratio != ratio || (drawn.picture.constData() != picture.constData() && drawn.picture != picture)) {
        drawn = ZoomPictureSlots();
        drawn.picture = picture;
        drawn.ratio = ratio;
    }
    for (int i = 0; i < 3; ++i) {
        if (drawn.sizes[i] == size)
            return drawn.pixmaps[i];
        if (drawn.sizes[i].isEmpty()) {
            drawn.sizes[i] = size;
            return drawn.pixmaps[i] = PictureCache::scaled(picture, size, ratio);
        }
    }
    return PictureCache::scaled(picture, size, ratio); // a fourth size: the cache's
}

// ---- ZoomRow, ZoomBackground ----------------------------------------------------------------

ZoomRow::ZoomRow(ZoomNavBar *bar, const QString &name) : Container(bar), m_bar(bar)
{
    setObjectName(name);
    setBorderWidth(0);
    setTransparent(true);
    setMouseTracking(true); // moves over its icons come up here too; only its empty space counts
}

void ZoomRow::pointerEnter()
{
    if (HitArea *hit = m_bar->shpMouseHandler())
        Pointer::enter(hit);
}

void ZoomRow::enterEvent(QEnterEvent *) { Pointer::enter(this); }

void ZoomRow::mouseMoveEvent(QMouseEvent *event)
{
    // Coming back from an icon to the row's empty space delivers no enter to the row (the pointer
    // only left a child), and the hit area behind gets nothing at all.
    if (m_bar->ActiveButtonNumber() != 0 && !childAt(event->position().toPoint()))
        Pointer::enter(this);
    Container::mouseMoveEvent(event);
}

ZoomBackground::ZoomBackground(QWidget *parent) : PictureWidget(parent, PictureWidget::Fill)
{
    setObjectName(QStringLiteral("imgBackground"));
}

void ZoomBackground::setBorderColor(int colour)
{
    m_borderColor = colour;
    update();
}

void ZoomBackground::paintEvent(QPaintEvent *event)
{
    PictureWidget::paintEvent(event);
    if (m_borderColor < 0 || Picture().isEmpty())
        return;
    QPainter p(this);
    paintFrame(p, rect(), toQColor(m_borderColor));
}

// ---- ZoomImage ------------------------------------------------------------------------------

ZoomImage::ZoomImage(QWidget *parent)
    : PictureWidget(parent, PictureWidget::Fill), m_drawn(std::make_unique<ZoomPictureSlots>())
{
    setCursor(Qt::PointingHandCursor);
}

ZoomImage::~ZoomImage() = default; // the stack is the form's; the guarded reference just goes

void ZoomImage::setDescription(const QString &text)
{
    if (text == m_description)
        return;
    m_description = text;
    Q_EMIT descriptionChanged(text);
}

void ZoomImage::setImageID(int id)
{
    if (id == m_imageID)
        return;
    m_imageID = id;
    Q_EMIT imageIDChanged(id);
}

void ZoomImage::setStack(StackContainer *stack)
{
    if (stack == m_stack)
        return;
    m_stack = stack;
    Q_EMIT stackChanged(stack);
}

void ReflectedImage::setDeleteReflectedImage(bool on)
{
    if (on == m_delete)
        return;
    m_delete = on;
    Q_EMIT deleteReflectedImageChanged(on);
}

ZoomNavBar *ZoomImage::bar() const
{
    const QWidget *row = parentWidget();
    return row ? qobject_cast<ZoomNavBar *>(row->parentWidget()) : nullptr;
}

void ZoomImage::pointerEnter()
{
    if (ZoomNavBar *b = bar())
        b->iconEntered(this, false);
}

void ZoomImage::leaveHandling()
{
    if (ZoomNavBar *b = bar())
        b->iconLeft(this);
}

void ZoomImage::enterEvent(QEnterEvent *) { Pointer::enter(this); }
void ZoomImage::leaveEvent(QEvent *) { Pointer::leave(this); }

void ZoomImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftDown = true;
}

void ZoomImage::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_leftDown && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_leftDown = false;
    if (click)
        if (ZoomNavBar *b = bar())
            b->clickIcon(this);
}

void ZoomImage::paintEvent(QPaintEvent *)
{
    // Hover is the hot path: each size is scaled once per picture and pixel ratio, then only drawn.
    const QPixmap pm = drawnPicture(*m_drawn, Picture(), size(), devicePixelRatioF());
    if (pm.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, pm);
}

// ---- SeparatorImage -------------------------------------------------------------------------

SeparatorImage::SeparatorImage(QWidget *parent) : PictureWidget(parent, PictureWidget::Clip) {}

bool SeparatorImage::Init()
{
    move(x(), 0);
    InitThemedControl();
    show();
    return true;
}

void SeparatorImage::ChangeTheme()
{
    const bool reflected =
        parentWidget() && parentWidget()->objectName().compare(QLatin1String("cntReflected"), Qt::CaseInsensitive) == 0;
    setPicture(themePicture(reflected ? "ZoomNavBar.ReflectedSeparator.Picture" : "ZoomNavBar.Separator.Picture"));
}

void SeparatorImage::paintEvent(QPaintEvent *)
{
    // The art is narrower than the square (8 x 40 in 48): drawn at its own size, centred across,
    // standing on the base line in the icon row and hanging from it in the reflected row.
    const QPixmap pm = PictureCache::pixmap(Picture(), devicePixelRatioF());
    if (pm.isNull())
        return;
    const QSize natural = (QSizeF(pm.size()) / pm.devicePixelRatio()).toSize();
    const bool reflected =
        parentWidget() && parentWidget()->objectName().compare(QLatin1String("cntReflected"), Qt::CaseInsensitive) == 0;
    const int x = (width() - natural.width()) / 2;
    const int y = reflected ? 0 : height() - natural.height();
    QPainter p(this);
    p.drawPixmap(QRect(QPoint(x, y), natural), pm);
}

// ---- ReflectedImage -------------------------------------------------------------------------

ReflectedImage::ReflectedImage(QWidget *parent)
    : PictureWidget(parent, PictureWidget::Fill), m_drawn(std::make_unique<ZoomPictureSlots>())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ReflectedImage::~ReflectedImage()
{
    if (!m_delete || m_share.isEmpty())
        return;
    const QString path = m_share;
    if (!reflections::releaseTwin(path))
        return; // others still show it
    setPicture(kFakePicture);
    PictureCache::remove(path);
    reflections::deleteFile(path);
}

void ReflectedImage::paintEvent(QPaintEvent *)
{
    const QPixmap pm = drawnPicture(*m_drawn, Picture(), size(), devicePixelRatioF());
    if (pm.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, pm);
}

// ---- ZoomNavBar -----------------------------------------------------------------------------

ZoomNavBar::ZoomNavBar(QWidget *parent) : Container(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("ZoomNavBar"));
    markStartsUpOnShow(this);
    setBorderWidth(0);
    setTransparent(true);
    const int w = 600, h = RowHeight + ReflectedHeight;
    resize(w, h);
    setMinimumHeight(h);

    d->background = new ZoomBackground(this);
    d->background->setGeometry(0, RowHeight - RestSize, w, RestSize);
    d->hitArea = new HitArea(this);
    d->hitArea->setObjectName(QStringLiteral("shpMouseHandler"));
    d->hitArea->setGeometry(0, 0, w, h);
    connect(d->hitArea, &HitArea::entered, this, &ZoomNavBar::barEntered);
    d->tip = new BalloonTip(this);
    d->zoom = new ZoomRow(this, QStringLiteral("cntZoom"));
    d->zoom->setGeometry(0, 0, w, RowHeight);
    d->reflected = new ZoomRow(this, QStringLiteral("cntReflected"));
    d->reflected->setGeometry(0, RowHeight, w, ReflectedHeight);

    d->access = std::make_unique<ZoomBarAccess>(this);
}

ZoomNavBar::~ZoomNavBar()
{
    d->access.reset(); // it reads the children
    // The twins go while the bar's data is still there.
    const QObjectList kids = children();
    const QList<QPointer<QObject>> guarded(kids.cbegin(), kids.cend());
    for (const QPointer<QObject> &child : guarded)
        delete child.data();
}

QString ZoomNavBar::ActiveButtonName() const { return d->activeName; }
int ZoomNavBar::ActiveButtonNumber() const { return d->activeNumber; }
bool ZoomNavBar::Stretch() const { return d->stretch; }

void ZoomNavBar::setStretch(bool on)
{
    const bool changed = on != d->stretch;
    d->stretch = on;
    if (on)
        d->background->setGeometry(0, d->background->y(), width(), d->background->height());
    const QPointer<ZoomNavBar> self(this);
    ReArrangeButtons();
    if (self && changed)
        Q_EMIT stretchChanged(on);
}

bool ZoomNavBar::Magnify() const { return d->magnify; }

void ZoomNavBar::setMagnify(bool on)
{
    const bool changed = on != d->magnify;
    d->magnify = on;
    const QPointer<ZoomNavBar> self(this);
    ReArrangeButtons();
    if (self && changed)
        Q_EMIT magnifyChanged(on);
}

void ZoomNavBar::notifyActive(const QString &oldName, int oldNumber)
{
    const QPointer<ZoomNavBar> self(this);
    if (d->activeNumber != oldNumber)
        Q_EMIT activeButtonNumberChanged(d->activeNumber);
    if (self && d->activeName != oldName)
        Q_EMIT activeButtonNameChanged(d->activeName);
}

int ZoomNavBar::itemCount() const { return int(d->items.size()); }
QWidget *ZoomNavBar::item(int k) const { return k >= 1 && k <= itemCount() ? d->items.at(k - 1).data() : nullptr; }
QWidget *ZoomNavBar::twin(int k) const { return k >= 1 && k <= d->twins.size() ? d->twins.at(k - 1).data() : nullptr; }

ZoomImage *ZoomNavBar::icon(const QString &name) const
{
    for (const QPointer<QWidget> &w : d->items)
        if (auto *icon = qobject_cast<ZoomImage *>(w.data()); icon && icon->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return icon;
    return nullptr;
}

PictureWidget *ZoomNavBar::imgBackground() const { return d->background; }
HitArea *ZoomNavBar::shpMouseHandler() const { return d->hitArea; }
BalloonTip *ZoomNavBar::balloonTip() const { return d->tip; }
Container *ZoomNavBar::cntZoom() const { return d->zoom; }
Container *ZoomNavBar::cntReflected() const { return d->reflected; }

bool ZoomNavBar::Init()
{
    if (QWidget *window = holdingWindow(this))
        window->setAttribute(Qt::WA_AlwaysShowToolTips);
    InitThemedControl();
    return true;
}

void ZoomNavBar::ChangeTheme()
{
    d->background->setBorderColor(themeColour("Container.BorderColor"));
    d->background->setPicture(themePicture("ZoomNavBar.Bar.Picture"));
    // Separators and stack entries theme themselves: the theme walk reaches each of them.
}

bool ZoomNavBar::AddButton(const QString &name, const QString &description, const QString &picture,
                           const QString &reflectedPicture)
{
    const int k = itemCount() + 1;
    if (name.compare(QLatin1String("Separator"), Qt::CaseInsensitive) == 0) {
        const QString itemName = name + QString::number(k);
        if (!addItems<SeparatorImage, SeparatorImage>(d->zoom, d->reflected, d->items, d->twins, "SeparatorImage",
                                                      "SeparatorImage", itemName, {}, {})) {
            qCWarning(lcControls) << "the zoom bar could not create the separator" << itemName;
            return false;
        }
    } else {
        const QString source = absolutePicture(picture);
        if (source.isEmpty() || !QImageReader(source).canRead()) {
            qCWarning(lcControls).noquote() << "the zoom bar cannot add the icon" << name << "- its picture"
                                            << picture << "cannot be read";
            return false;
        }
        const reflections::Choice choice = reflections::choose(source, reflectedPicture, tempFolder());
        if (choice.write) {
            QString error;
            if (!reflections::write(source, choice.path, true, &error)) {
                qCWarning(lcControls).noquote() << "the zoom bar cannot add the icon" << name
                                                << "- its reflection" << choice.path << "cannot be written:" << error;
                return false;
            }
        }
        const bool counted = choice.write || choice.share;
        const bool added = addItems<ZoomImage, ReflectedImage>(
            d->zoom, d->reflected, d->items, d->twins, "ZoomImage", "ReflectedImage", name,
            [&](ZoomImage *icon) {
                icon->setDescription(description);
                icon->setImageID(k);
                icon->setPicture(source);
            },
            [&](ReflectedImage *twin) {
                twin->setDeleteReflectedImage(counted);
                if (counted) {
                    reflections::addTwin(choice.path); // the twin's teardown counts it out again
                    twin->m_share = choice.path;
                }
                twin->setPicture(choice.path);
            });
        if (!added) {
            if (choice.write && reflections::twins(choice.path) == 0)
                reflections::deleteFile(choice.path);
            qCWarning(lcControls) << "the zoom bar could not create the icon" << name;
            return false;
        }
    }
    if (inToolbarWindow(this))
        fitWidthToToolbar();
    ReArrangeButtons();
    return true;
}

void ZoomNavBar::fitWidthToToolbar()
{
    // Every item at rest, the growth of the active icon and of its two neighbours, and the
    // background's margin at either end.
    const int w = RestSize * itemCount() + (ActiveSize - RestSize) + 2 * (NeighbourSize - RestSize) + 2 * Margin;
    setFixedWidth(w);
    resize(w, height());
}

void ZoomNavBar::ReArrangeButtons()
{
    // Hiding a stack under the pointer delivers its leave at once, which runs the leave handling
    // of its icon inside this layout; a layout asked for from in here runs after this one.
    if (d->arranging) {
        d->arrangeAgain = true;
        return;
    }
    d->arranging = true;
    const QPointer<ZoomNavBar> self(this);
    do {
        d->arrangeAgain = false;
        for (const QPointer<QWidget> &w : std::as_const(d->items))
            if (auto *icon = qobject_cast<ZoomImage *>(w.data()); icon && icon->Stack() && !icon->Stack()->isHidden()) {
                icon->Stack()->hide();
                if (!self)
                    return;
            }

        const int n = int(qMin(d->items.size(), d->twins.size()));
        const int a = d->magnify && d->activeNumber <= n ? d->activeNumber : 0;
        const auto itemAt = [this](int k) { return d->items.at(k - 1).data(); };
        int growth = 0;
        if (a > 0) {
            growth = ActiveSize - RestSize;
            if (a > 1 && itemAt(a - 1) && !isSeparator(itemAt(a - 1)))
                growth += NeighbourSize - RestSize;
            if (a < n && itemAt(a + 1) && !isSeparator(itemAt(a + 1)))
                growth += NeighbourSize - RestSize;
        }
        int x = qMax(0, (d->zoom->width() - RestSize * n - growth) / 2);
        int firstLeft = 0, lastRight = 0;
        for (int k = 1; k <= n; ++k) {
            QWidget *w = itemAt(k);
            QWidget *t = d->twins.at(k - 1).data();
            if (!w || !t)
                continue;
            const auto *icon = qobject_cast<ZoomImage *>(w);
            const int id = icon ? icon->ImageID() : 0;
            int size = RestSize;
            if (a > 0 && icon && id == a)
                size = ActiveSize;
            else if (a > 0 && icon && (id == a - 1 || id == a + 1))
                size = NeighbourSize;
            w->setGeometry(x, RowHeight - size, size, size);
            t->setGeometry(x, 0, size, size);
            if (k == 1)
                firstLeft = x;
            x += size;
            lastRight = x;
        }
        if (!d->stretch && n > 0) {
            const int left = firstLeft - Margin;
            d->background->setGeometry(left, d->background->y(), lastRight - left + Margin, d->background->height());
        }
    } while (d->arrangeAgain);
    d->arranging = false;
    if (d->access)
        d->access->layoutChanged();
}

void ZoomNavBar::resizeEvent(QResizeEvent *event)
{
    Container::resizeEvent(event);
    const int w = width();
    d->hitArea->setGeometry(0, 0, w, height());
    d->zoom->setGeometry(0, 0, w, RowHeight);
    d->reflected->setGeometry(0, RowHeight, w, ReflectedHeight);
    if (d->stretch)
        d->background->setGeometry(0, d->background->y(), w, d->background->height());
    ReArrangeButtons();
}

void ZoomNavBar::iconEntered(ZoomImage *icon, bool fromKeyboard)
{
    const QPointer<ZoomImage> guard(icon);
    const QPointer<ZoomNavBar> self(this);
    const QString oldName = d->activeName;
    const int oldNumber = d->activeNumber;
    d->activeName = icon->objectName();
    d->activeNumber = icon->ImageID();
    d->keyboardActive = fromKeyboard;
    ReArrangeButtons();
    if (self)
        notifyActive(oldName, oldNumber);
    if (!self || !guard)
        return;
    if (!fromKeyboard && d->access)
        d->access->iconActivated(icon->ImageID());
    // The order is the tip's: it is taken down first, then shaped, then shown after its delay.
    BalloonTip *tip = d->tip;
    tip->setVisible(false);
    tip->setFadeIn(true);
    tip->setFadeOut(true);
    tip->setVerticalOffsetFactor(1);
    tip->setAlignment(BalloonTip::TopCentre);
    tip->setPosition(BalloonTip::TopCentre);
    // The keys make an icon active wherever the pointer is: the tip marks the icon itself.
    tip->setPositionStyle(fromKeyboard ? BalloonTip::AtAnchor : BalloonTip::ControlUnderPointer);
    tip->setAnchor(icon);
    tip->setHideDelay(10000);
    tip->setCapsLockStyle(0);
    tip->setText(icon->Description());
    tip->setVisible(true);
}

void ZoomNavBar::iconLeft(ZoomImage *icon)
{
    // A leave that comes after another icon's enter (platforms deliver them in either order, and
    // a stack hidden under the pointer sends its leave late) is not this icon's to act on.
    const bool current = d->activeNumber == icon->ImageID();
    if (current && d->tip->Visible())
        d->tip->setVisible(false);
    StackContainer *stack = icon->Stack();
    if (stack && !stack->isHidden())
        return; // the pointer went into the stack: the icon stays active while it is open
    const QPointer<ZoomNavBar> self(this);
    if (stack) {
        stack->release(this, icon);
        if (!self)
            return;
    }
    // From a stack that the layout itself hides: the cause of the layout decides the state.
    if (d->arranging || !current)
        return;
    // The parent redraws where the bar lies, not all of itself: nothing of the bar's reaches
    // further (a stack that closes is a widget of its own, and Qt repaints beneath it).
    if (QWidget *p = parentWidget())
        p->update(geometry());
    const bool byKeys = d->keyboardActive;
    const QString oldName = d->activeName;
    const int oldNumber = d->activeNumber;
    d->activeName = kNone;
    d->activeNumber = 0;
    d->keyboardActive = false;
    ReArrangeButtons();
    if (!self)
        return;
    notifyActive(oldName, oldNumber);
    if (!self)
        return;
    if (!byKeys)
        followRestingPointer(this);
}

void ZoomNavBar::barEntered()
{
    if (d->activeNumber == 0)
        return;
    const QString oldName = d->activeName;
    const int oldNumber = d->activeNumber;
    d->activeName = kNone;
    d->activeNumber = 0;
    d->keyboardActive = false;
    const QPointer<ZoomNavBar> self(this);
    ReArrangeButtons();
    if (!self)
        return;
    notifyActive(oldName, oldNumber);
    if (!self)
        return;
    followRestingPointer(this);
}

void ZoomNavBar::clickIcon(ZoomImage *icon)
{
    if (!icon || icon->bar() != this)
        return;
    if (StackContainer *stack = icon->Stack()) {
        // The stack opens above the icon, where the icon's tip stands, which would cover its
        // entries until the tip's hide delay ran out.
        d->tip->setVisible(false);
        stack->open(this, icon);
        return;
    }
    ButtonClicked(icon->objectName());
}

void ZoomNavBar::AddStackButton(const QString &iconName, const QString &entryName, const QString &caption,
                                const QString &picture)
{
    if (inToolbarWindow(this))
        return;
    ZoomImage *owner = icon(iconName);
    if (!owner)
        return;
    if (StackContainer *stack = StackContainer::forIcon(this, owner))
        stack->addEntry(entryName, caption, picture);
}

bool ZoomNavBar::CreateReflectedImage(const QString &source, const QString &target)
{
    QString error;
    if (reflections::write(source, target, false, &error))
        return true;
    qCWarning(lcControls).noquote() << "the reflection of" << source << "cannot be written to" << target << "-" << error;
    return false;
}

QByteArray ZoomNavBar::saveState() const
{
    return SavedState::write(kStateFrame,
                             [this](QDataStream &out) { out << quint8(d->magnify) << quint8(d->stretch); });
}

bool ZoomNavBar::restoreState(const QByteArray &state)
{
    quint8 magnify = 2, stretch = 2;
    if (!SavedState::read(state, kStateFrame, "zoom bar",
                          [&](QDataStream &in) { in >> magnify >> stretch; }))
        return false;
    if (magnify > 1 || stretch > 1) {
        qCWarning(lcControls) << "zoom bar state not restored: damaged";
        return false;
    }
    const bool stretchChanges = (stretch != 0) != d->stretch;
    d->stretch = stretch != 0;
    const QPointer<ZoomNavBar> self(this);
    setMagnify(magnify != 0); // lays the bar out again
    if (self && stretchChanges)
        Q_EMIT stretchChanged(d->stretch);
    return true;
}

void ZoomNavBar::showEvent(QShowEvent *event)
{
    Container::showEvent(event);
    startUpOnShow(this);
}

void ZoomNavBar::focusInEvent(QFocusEvent *event)
{
    Container::focusInEvent(event);
    if (d->access)
        d->access->focusEntered();
}

void ZoomNavBar::focusOutEvent(QFocusEvent *event)
{
    Container::focusOutEvent(event);
    // The keys' magnification goes with the focus; the pointer's stays with the pointer.
    if (d->keyboardActive && event->reason() != Qt::PopupFocusReason && d->activeNumber != 0) {
        if (ZoomImage *active = qobject_cast<ZoomImage *>(item(d->activeNumber)))
            iconLeft(active);
    }
}

} // namespace corvane
