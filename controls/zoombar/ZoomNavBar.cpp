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
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemesManager.h"

#include <QCursor>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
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

// The folder of the default reflection files: the theme manager's, which is the user's own. Empty
// when it has none; the shared system folder is never used (others could plant or read names there).
QString tempFolder() { return ThemesManager::ensure()->TempFolder(); }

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
    // The one hover index, as a tab bar keeps its hovered tab: the active icon's ImageID, 0 for none.
    int hovered = 0;
    bool stretch = false;
    bool magnify = true;
    bool arranging = false;      // inside ReArrangeButtons
    bool keyboardActive = false; // the keys, not the pointer, made the icon active
    bool toldNoFolder = false;   // warned that the reflections are kept in memory
    std::unique_ptr<ZoomBarAccess> access; // made last, gone first

    void hideOpenStacks();
    void layOut();

    void setHovered(int id, bool byKeys)
    {
        hovered = id;
        keyboardActive = byKeys;
    }
    ZoomImage *hoveredIcon() const
    {
        if (hovered == 0)
            return nullptr;
        // Item k is the icon whose ImageID is k, unless a caller numbered its icons otherwise.
        if (auto *icon = hovered <= items.size() ? qobject_cast<ZoomImage *>(items.at(hovered - 1).data()) : nullptr;
            icon && icon->ImageID() == hovered)
            return icon;
        for (const QPointer<QWidget> &w : items)
            if (auto *icon = qobject_cast<ZoomImage *>(w.data()); icon && icon->ImageID() == hovered)
                return icon;
        return nullptr;
    }
};

// Every stack goes before the row moves; each is guarded, as the handling of one stack's hiding
// may delete the form that holds the others.
void ZoomNavBar::Private::hideOpenStacks()
{
    QList<QPointer<StackContainer>> open;
    for (const QPointer<QWidget> &w : std::as_const(items))
        if (auto *icon = qobject_cast<ZoomImage *>(w.data()); icon && icon->Stack() && !icon->Stack()->isHidden())
            open.append(icon->Stack());
    for (const QPointer<StackContainer> &stack : std::as_const(open))
        if (stack)
            stack->hide();
}

// Sizes and places the items and their twins for the hover index, and fits the background.
void ZoomNavBar::Private::layOut()
{
    const int n = int(qMin(items.size(), twins.size()));
    const int a = magnify && hovered <= n ? hovered : 0;
    const auto itemAt = [this](int k) { return items.at(k - 1).data(); };
    int growth = 0;
    if (a > 0) {
        growth = ActiveSize - RestSize;
        if (a > 1 && itemAt(a - 1) && !isSeparator(itemAt(a - 1)))
            growth += NeighbourSize - RestSize;
        if (a < n && itemAt(a + 1) && !isSeparator(itemAt(a + 1)))
            growth += NeighbourSize - RestSize;
    }
    int x = qMax(0, (zoom->width() - RestSize * n - growth) / 2);
    int firstLeft = 0, lastRight = 0;
    // Right to left, the row is the mirror image of the left-to-right one: item 1 at the right,
    // every place x' = W - x - w in the row (and the background in the bar, which the rows span).
    const bool mirrored = zoom->isRightToLeft();
    const auto place = [mirrored](int left, int width, int room) { return mirrored ? room - left - width : left; };
    for (int k = 1; k <= n; ++k) {
        QWidget *w = itemAt(k);
        QWidget *t = twins.at(k - 1).data();
        if (!w || !t)
            continue;
        const auto *icon = qobject_cast<ZoomImage *>(w);
        const int id = icon ? icon->ImageID() : 0;
        int size = RestSize;
        if (a > 0 && icon && id == a)
            size = ActiveSize;
        else if (a > 0 && icon && (id == a - 1 || id == a + 1))
            size = NeighbourSize;
        w->setGeometry(place(x, size, zoom->width()), RowHeight - size, size, size);
        t->setGeometry(place(x, size, reflected->width()), 0, size, size);
        if (k == 1)
            firstLeft = x;
        x += size;
        lastRight = x;
    }
    if (!stretch && n > 0) {
        const int left = firstLeft - Margin, width = lastRight - left + Margin;
        background->setGeometry(place(left, width, background->parentWidget()->width()), background->y(), width,
                                background->height());
    }
}

QPixmap drawnPicture(ZoomPictureSlots &drawn, const QString &picture, const QSize &size, qreal ratio)
{
    // The same text as before is usually the very same string: no comparison of its characters.
    if (drawn.ratio != ratio || (drawn.picture.constData() != picture.constData() && drawn.picture != picture)) {
        QPixmap held = std::move(drawn.held);
        drawn = ZoomPictureSlots();
        drawn.held = std::move(held);
        drawn.picture = picture;
        drawn.ratio = ratio;
    }
    const auto draw = [&] {
        if (drawn.held.isNull())
            return PictureCache::scaled(picture, size, ratio);
        if (size.isEmpty())
            return QPixmap();
        QPixmap pm = drawn.held.scaled((QSizeF(size) * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        pm.setDevicePixelRatio(ratio);
        return pm;
    };
    for (int i = 0; i < 3; ++i) {
        if (drawn.sizes[i] == size)
            return drawn.pixmaps[i];
        if (drawn.sizes[i].isEmpty()) {
            drawn.sizes[i] = size;
            return drawn.pixmaps[i] = draw();
        }
    }
    return draw(); // a fourth size: drawn again
}

// ---- ZoomRow, ZoomBackground ----------------------------------------------------------------

ZoomRow::ZoomRow(ZoomNavBar *bar, const QString &name) : Container(bar), m_bar(bar)
{
    setObjectName(name);
    setBorderWidth(0);
    setTransparent(true);
    setMouseTracking(true); // moves over its icons come up here too; only its empty space counts
}

// The row's empty space is the bar's: the pointer there rests the bar, as on the hit area behind.
void ZoomRow::pointerEnter() { m_bar->barEntered(); }

void ZoomRow::enterEvent(QEnterEvent *) { pointerEnter(); }

void ZoomRow::mouseMoveEvent(QMouseEvent *event)
{
    // Coming back from an icon to the row's empty space delivers no enter to the row (the pointer
    // only left a child), and the hit area behind gets nothing at all.
    if (m_bar->ActiveButtonNumber() != 0 && !childAt(event->position().toPoint()))
        pointerEnter();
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

struct ZoomImage::Private {
    QPointer<ZoomNavBar> bar; // the bar that added it: its enter and leave go there
    int imageID = 0;
    QPointer<StackContainer> stack;
    QString description;
    bool leftDown = false;
    ZoomPictureSlots drawn;
};

ZoomImage::ZoomImage(QWidget *parent) : PictureWidget(parent, PictureWidget::Fill), d(std::make_unique<Private>())
{
    setCursor(Qt::PointingHandCursor);
}

ZoomImage::~ZoomImage() = default; // the stack is the form's; the guarded reference just goes

int ZoomImage::ImageID() const { return d->imageID; }
StackContainer *ZoomImage::Stack() const { return d->stack; }
QString ZoomImage::Description() const { return d->description; }

void ZoomImage::setDescription(const QString &text)
{
    if (text == d->description)
        return;
    d->description = text;
    Q_EMIT descriptionChanged(text);
}

void ZoomImage::setImageID(int id)
{
    if (id == d->imageID)
        return;
    d->imageID = id;
    Q_EMIT imageIDChanged(id);
}

void ZoomImage::setStack(StackContainer *stack)
{
    if (stack == d->stack)
        return;
    d->stack = stack;
    Q_EMIT stackChanged(stack);
}


ZoomNavBar *ZoomImage::bar() const
{
    const QWidget *row = parentWidget();
    return row ? qobject_cast<ZoomNavBar *>(row->parentWidget()) : nullptr;
}

// Enter and leave go straight to the bar that added the icon.
void ZoomImage::pointerEnter()
{
    if (d->bar)
        d->bar->iconEntered(this, false);
}

void ZoomImage::leaveHandling()
{
    if (d->bar)
        d->bar->iconLeft(this);
}

void ZoomImage::enterEvent(QEnterEvent *) { pointerEnter(); }
void ZoomImage::leaveEvent(QEvent *) { leaveHandling(); }

void ZoomImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        d->leftDown = true;
}

void ZoomImage::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = d->leftDown && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    d->leftDown = false;
    if (click)
        if (ZoomNavBar *b = bar())
            b->clickIcon(this);
}

void ZoomImage::paintEvent(QPaintEvent *)
{
    // Hover is the hot path: each size is scaled once per picture and pixel ratio, then only drawn.
    const QPixmap pm = drawnPicture(d->drawn, Picture(), size(), devicePixelRatioF());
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
    setPicture(themePicture(reflected ? kZoomNavBarReflectedSeparatorPicture : kZoomNavBarSeparatorPicture));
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
    p.setRenderHint(QPainter::SmoothPixmapTransform); // the @2x art at a fractional ratio
    p.drawPixmap(QRect(QPoint(x, y), natural), pm);
}

// ---- ReflectedImage -------------------------------------------------------------------------

struct ReflectedImage::Private {
    bool deleteFile = false;
    QString share; // the written file this twin counts in, if any
    ZoomPictureSlots drawn;
};

ReflectedImage::ReflectedImage(QWidget *parent)
    : PictureWidget(parent, PictureWidget::Fill), d(std::make_unique<Private>())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ReflectedImage::~ReflectedImage()
{
    if (!d->deleteFile || d->share.isEmpty())
        return;
    const QString path = d->share;
    if (!reflections::releaseTwin(path))
        return; // others still show it
    setPicture(kFakePicture);
    PictureCache::remove(path);
    reflections::deleteFile(path);
}

bool ReflectedImage::DeleteReflectedImage() const { return d->deleteFile; }

void ReflectedImage::setDeleteReflectedImage(bool on)
{
    if (on == d->deleteFile)
        return;
    d->deleteFile = on;
    Q_EMIT deleteReflectedImageChanged(on);
}

void ReflectedImage::paintEvent(QPaintEvent *)
{
    const QPixmap pm = drawnPicture(d->drawn, Picture(), size(), devicePixelRatioF());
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

QString ZoomNavBar::ActiveButtonName() const
{
    const ZoomImage *icon = d->hoveredIcon();
    return icon ? icon->objectName() : kNone;
}
int ZoomNavBar::ActiveButtonNumber() const { return d->hovered; }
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
    const int number = ActiveButtonNumber();
    const QString name = ActiveButtonName();
    if (number != oldNumber)
        Q_EMIT activeButtonNumberChanged(number);
    if (self && name != oldName)
        Q_EMIT activeButtonNameChanged(name);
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
QWidget *ZoomNavBar::shpMouseHandler() const { return d->hitArea; }
QObject *ZoomNavBar::balloonTip() const { return d->tip; }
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
    d->background->setBorderColor(themeColour(kContainerBorderColor));
    d->background->setPicture(themePicture(kZoomNavBarBarPicture));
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
        QString why;
        const QImage image = source.isEmpty() ? QImage() : reflections::readPicture(source, &why);
        if (image.isNull()) {
            qCWarning(lcControls).noquote() << "the zoom bar cannot add the icon" << name << "- its picture"
                                            << picture << "cannot be read" << (why.isEmpty() ? QString() : "- " + why);
            return false;
        }
        const QString folder = reflectedPicture.isEmpty() ? tempFolder() : QString();
        // Without a folder of the user's own the reflection is made in memory: the reflected row
        // still shows it, and nothing lands in a folder others share.
        QPixmap held;
        if (reflectedPicture.isEmpty() && folder.isEmpty()) {
            if (!d->toldNoFolder) {
                d->toldNoFolder = true;
                qCWarning(lcControls) << "the zoom bar has no temporary folder of its own: its reflections are kept in memory";
            }
            const QImage large = reflections::largePicture(source);
            held = QPixmap::fromImage(reflections::reflect(large.isNull() ? image : large));
        }
        const reflections::Choice choice =
            held.isNull() ? reflections::choose(source, reflectedPicture, folder) : reflections::Choice();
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
                icon->d->bar = this;
                icon->setDescription(description);
                icon->setImageID(k);
                icon->setPicture(source);
            },
            [&](ReflectedImage *twin) {
                twin->setDeleteReflectedImage(counted);
                if (counted) {
                    reflections::addTwin(choice.path); // the twin's teardown counts it out again
                    twin->d->share = choice.path;
                }
                twin->d->drawn.held = held;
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
    // Hiding an open stack under the pointer delivers Qt's leave and enter at once, whose handling
    // asks for a layout from in here: the layout asked for is this one, which starts once the
    // stacks are hidden and so lays out the state as that handling left it.
    if (d->arranging)
        return;
    const QPointer<ZoomNavBar> self(this);
    d->arranging = true;
    d->hideOpenStacks();
    if (!self)
        return; // deleted by a handler of the hiding
    d->layOut();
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
    const QString oldName = ActiveButtonName();
    const int oldNumber = ActiveButtonNumber();
    d->setHovered(icon->ImageID(), fromKeyboard);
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
    const bool current = d->hovered == icon->ImageID();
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
    const QString oldName = ActiveButtonName();
    const int oldNumber = ActiveButtonNumber();
    d->setHovered(0, false);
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
    if (d->hovered == 0)
        return;
    const QString oldName = ActiveButtonName();
    const int oldNumber = ActiveButtonNumber();
    d->setHovered(0, false);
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

void ZoomNavBar::changeEvent(QEvent *event)
{
    Container::changeEvent(event);
    // The rows hear of the new direction with the bar (they inherit it): the row mirrors at once,
    // and an open stack, which stands on the side of the reading direction, closes with it.
    if (event->type() == QEvent::LayoutDirectionChange)
        ReArrangeButtons();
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
    if (d->keyboardActive && event->reason() != Qt::PopupFocusReason && d->hovered != 0) {
        if (ZoomImage *active = d->hoveredIcon())
            iconLeft(active);
    }
}

} // namespace corvane
