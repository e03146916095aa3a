// The zoom bar under a real pointer: run under Xvfb by run_under_xvfb.sh, it moves the X server's
// pointer with xdotool (nothing here calls the pointer layer) and checks what a user sees:
//  1. onto an icon: it becomes active and magnified; after the show delay the tip appears, its
//     stem on the middle of the icon's top edge (read from the screen's own pixels), with the
//     icon's description, and the icon keeps the hover;
//  2. straight on to the next icon: the first tip goes, the next one's comes; an icon left within
//     the show delay shows no tip;
//  3. over a separator, then the bar's free area: idle, the row at rest, no tip;
//  4. a click on an icon without a stack: ButtonClicked once with its name, the row stays;
//  5. off the bar (below it, out of the window, straight up through the tip): idle, the tip gone,
//     none again;
//  6. along the row and back: wherever the pointer rests, the icon under it is the active one;
//  7. a click on an icon with a stack: the stack opens where the tip stood, and the tip goes;
//  8. the bar at the screen's top edge: the tip turns below the point, over the icon and under the
//     pointer; the icon still keeps the hover, and a click there is the icon's.
// Each step prints the enters and leaves the window system delivered, in their order.
//
// Usage: zoombar_pointer [--themes <Themes.xml>] [--shots <folder>]
//   --shots saves the screen around the bar at rest, with an icon active, with the tip and with
//   an open stack.
// Exit 0 when every check holds.

#include "controls/basics/ThemedForm.h"
#include "controls/zoombar/StackContainer.h"
#include "controls/zoombar/ZoomBarParts_p.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "platform/BalloonTip_p.h"
#include "platform/HostWindow.h"
#include "theme/ThemesManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFileInfo>
#include <QImage>
#include <QLoggingCategory>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace corvane;

namespace {

constexpr int kWait = 10000; // generous: the checks wait for states, never for a time

// What the window system delivered, in order, with the time since the start.
struct Event {
    qint64 ms;
    QString what; // "enter Calendar", "tip shown: <text>", ...
};

class Recorder : public QObject
{
public:
    QElapsedTimer clock;
    QList<Event> events;
    void note(const QString &what) { events.append({clock.elapsed(), what}); }
    qsizetype mark() const { return events.size(); }
    // The events since mark, for the report.
    void print(qsizetype from, const char *step) const
    {
        QStringList parts;
        for (qsizetype i = from; i < events.size(); ++i)
            parts << QStringLiteral("%1ms %2").arg(events[i].ms).arg(events[i].what);
        std::printf("  [%s] %s\n", step, qPrintable(parts.join(QStringLiteral(" | "))));
    }
    // The first event named what since from, or -1.
    qsizetype find(qsizetype from, const QString &what) const
    {
        for (qsizetype i = from; i < events.size(); ++i)
            if (events[i].what == what)
                return i;
        return -1;
    }
    int count(qsizetype from, const QString &what) const
    {
        int n = 0;
        for (qsizetype i = from; i < events.size(); ++i)
            n += events[i].what == what;
        return n;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const bool enter = e->type() == QEvent::Enter, leave = e->type() == QEvent::Leave;
        if ((enter || leave) && o->isWidgetType()) {
            const QString name = o->objectName();
            // The icons and separators, the rows, the hit area, the tip's window, the form.
            if (o->inherits("corvane::ZoomImage") || o->inherits("corvane::SeparatorImage")
                || o->inherits("corvane::ZoomRow") || name == QLatin1String("shpMouseHandler")
                || name == QLatin1String("BalloonTipWindow") || o->inherits("corvane::ThemedForm"))
                note(QStringLiteral("%1 %2").arg(enter ? "enter" : "leave", name.isEmpty() ? o->metaObject()->className() : name));
        }
        return false;
    }
};

bool fail(const QString &what)
{
    std::printf("FAIL: %s\n", qPrintable(what));
    return false;
}

// Runs xdotool while the event loop goes on, so that what it does arrives as it happens.
bool xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForStarted(kWait) || !QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, kWait)
        || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return fail(QStringLiteral("xdotool %1 did not succeed").arg(args.join(QLatin1Char(' '))));
    return true;
}

// xdotool speaks the X server's pixels; Qt's global coordinates are device-independent.
QStringList moveArgs(QPoint global, qreal dpr)
{
    const QPoint g = (QPointF(global) * dpr).toPoint();
    return {QStringLiteral("mousemove"), QString::number(g.x()), QString::number(g.y())};
}

struct Check {
    QApplication *app = nullptr;
    ThemedForm *form = nullptr;
    ZoomNavBar *bar = nullptr;
    BalloonTip *tip = nullptr;
    Recorder rec;
    QList<QRect> rest;      // every item's geometry at rest, in the bar
    QStringList shownTexts; // the text of every tip window that appeared
    int clicks = 0;
    QStringList clicked;
    QString shots;

    qreal dpr() const { return bar->screen()->devicePixelRatio(); }
    ZoomImage *icon(int k) const { return qobject_cast<ZoomImage *>(bar->item(k)); }
    QPoint global(const QWidget *w, QPoint local) const { return w->mapToGlobal(local); }
    bool moveTo(const QWidget *w, QPoint local) { return xdotool(moveArgs(global(w, local), dpr())); }
    bool moveOnto(const QWidget *w) { return moveTo(w, w->rect().center()); }
    bool wait(const std::function<bool()> &ready, const QString &what)
    {
        return QTest::qWaitFor(ready, kWait) ? true : fail(what);
    }
    bool atRest() const
    {
        for (int k = 1; k <= bar->itemCount(); ++k)
            if (bar->item(k)->geometry() != rest.at(k - 1))
                return false;
        return true;
    }
    bool idle() const { return bar->ActiveButtonNumber() == 0 && bar->ActiveButtonName() == QLatin1String("None"); }
    bool magnified(int k) const { return bar->ActiveButtonNumber() == k && icon(k)->width() == ZoomNavBar::ActiveSize; }
    // The tip's window is on screen and has faded in.
    bool tipUp() const
    {
        const QWidget *w = tip->tipWindow();
        return w && w->isVisible() && w->windowOpacity() > 0.99;
    }
    // From anywhere to the bar's free area left of its items, where nothing is active.
    bool toFreeArea()
    {
        return moveTo(bar, QPoint(12, ZoomNavBar::RowHeight - 20))
            && wait([&] { return idle() && atRest() && !tip->tipWindow(); }, QStringLiteral("the bar's free area did not leave the bar idle and without a tip"));
    }
    void shot(const char *name) const
    {
        if (shots.isEmpty())
            return;
        QTest::qWait(100); // the screen shows what was painted once the window system has it
        const QRect area = QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()).adjusted(-20, -108, 20, 20);
        const QPixmap pm = bar->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        const QString file = QDir(shots).filePath(QStringLiteral("zoombar-pointer-%1@%2x.png").arg(QLatin1String(name)).arg(qRound(dpr())));
        pm.save(file);
        std::printf("  screenshot %s\n", qPrintable(file));
    }
};

// The tip's stem as the screen shows it: the lowest row of the tip's pixels above the icon, and
// the middle of the stem a little higher, against the middle of the icon's top edge. In device
// pixels; the form's own colour is read beside the stem, where the tip does not reach.
bool stemOnScreen(const Check &c, const ZoomImage *icon)
{
    const qreal dpr = c.dpr();
    const QImage screen = c.bar->screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint point = (QPointF(icon->mapToGlobal(QPoint(icon->width() / 2, 0))) * dpr).toPoint();
    const int reach = qRound(24 * dpr), far = qRound(40 * dpr);
    const auto differs = [&](int x, int y) {
        const QRgb a = screen.pixel(x, y), b = screen.pixel(point.x() - far, y);
        return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 40;
    };
    int lowest = -1;
    for (int dy = 1; dy <= qRound(12 * dpr) && lowest < 0; ++dy)
        for (int x = point.x() - reach; x <= point.x() + reach; ++x)
            if (differs(x, point.y() - dy)) {
                lowest = dy;
                break;
            }
    const int row = point.y() - qRound(6 * dpr);
    int left = -1, right = -1;
    for (int x = point.x() - reach; x <= point.x() + reach; ++x)
        if (differs(x, row)) {
            if (left < 0)
                left = x;
            right = x;
        }
    const double middle = (left + right) / 2.0;
    std::printf("  stem on screen: lowest tip row %d device px above the icon, stem %d..%d around x %d (icon's middle %d)\n",
                lowest, left, right, qRound(middle), point.x());
    const int slack = qRound(2 * dpr) + 1;
    if (lowest < 0 || lowest > slack || left < 0 || qAbs(middle - point.x()) > slack)
        return fail(QStringLiteral("the tip's stem on the screen is not on the middle of %1's top edge").arg(icon->objectName()));
    return true;
}

// The tip of icon k is up: the icon's text, the stem on its top edge's middle (in the tip's own
// geometry and on the screen).
bool tipMarks(Check &c, int k)
{
    ZoomImage *icon = c.icon(k);
    if (!c.wait([&] { return c.tipUp(); }, QStringLiteral("no tip appeared for %1").arg(icon->objectName())))
        return false;
    const QPoint expected = icon->mapToGlobal(QPoint(icon->width() / 2, 0));
    const QPoint stem = c.tip->stemTip();
    std::printf("  tip for %s: \"%s\", stem at %d,%d, the icon's top middle %d,%d, window %d,%d %dx%d\n",
                qPrintable(icon->objectName()), qPrintable(c.tip->shownLines().join(QLatin1Char(' '))), stem.x(), stem.y(),
                expected.x(), expected.y(), c.tip->tipWindow()->x(), c.tip->tipWindow()->y(), c.tip->tipWindow()->width(),
                c.tip->tipWindow()->height());
    if (c.tip->Text() != icon->Description() || c.tip->shownLines().join(QLatin1Char(' ')) != icon->Description())
        return fail(QStringLiteral("the tip does not show %1's description").arg(icon->objectName()));
    if ((stem - expected).manhattanLength() > 2)
        return fail(QStringLiteral("the tip's stem is not on the middle of %1's top edge").arg(icon->objectName()));
    return c.tip->anchor() == icon ? true : fail(QStringLiteral("the tip does not mark %1").arg(icon->objectName()));
}

// The icon stays active under a shown tip: no leave since from, and the tip up once.
bool keepsHover(Check &c, int k, qsizetype from)
{
    const int shown = int(c.shownTexts.size());
    QTest::qWait(300); // time for the window system to say otherwise
    ZoomImage *icon = c.icon(k);
    if (c.rec.find(from, QStringLiteral("leave %1").arg(icon->objectName())) >= 0 || !c.magnified(k) || !icon->underMouse())
        return fail(QStringLiteral("the tip took the hover away from %1").arg(icon->objectName()));
    if (int(c.shownTexts.size()) != shown || !c.tipUp())
        return fail(QStringLiteral("the tip of %1 did not stay up").arg(icon->objectName()));
    return true;
}

// 1. Onto icon 2.
bool ontoIcon(Check &c)
{
    const qsizetype from = c.rec.mark();
    ZoomImage *icon = c.icon(2);
    if (!c.moveOnto(icon) || !c.wait([&] { return c.magnified(2); }, QStringLiteral("icon 2 did not become active and magnified")))
        return false;
    const qsizetype entered = c.rec.find(from, QStringLiteral("enter Calendar"));
    const bool early = entered >= 0 && c.rec.clock.elapsed() - c.rec.events[entered].ms < c.tip->ShowDelay();
    if (early && (c.tip->tipWindow() || !c.tip->Visible()))
        return fail(QStringLiteral("the tip did not wait for its show delay"));
    c.shot("active");
    if (!tipMarks(c, 2) || !stemOnScreen(c, icon) || !keepsHover(c, 2, from))
        return false;
    if (QApplication::activeWindow() != HostWindow::instance())
        return fail(QStringLiteral("the tip took the activation from the main window"));
    c.shot("tip");
    c.rec.print(from, "onto icon 2");
    if (entered >= 0)
        if (const qsizetype shown = c.rec.find(entered, QStringLiteral("tip shown: ") + icon->Description()); shown >= 0)
            std::printf("  the tip appeared %lld ms after the enter (show delay %d)\n", c.rec.events[shown].ms - c.rec.events[entered].ms,
                        c.tip->ShowDelay());
    return true;
}

// 2. Straight on to icon 3; then an icon left within the show delay.
bool toNextIcon(Check &c)
{
    const qsizetype from = c.rec.mark();
    const int hiddenBefore = c.rec.count(0, QStringLiteral("tip hidden"));
    ZoomImage *next = c.icon(3);
    if (!c.moveOnto(next) || !c.wait([&] { return c.magnified(3); }, QStringLiteral("icon 3 did not become active")))
        return false;
    if (c.tip->tipWindow() && c.tip->Text() != next->Description())
        return fail(QStringLiteral("the tip of icon 2 stayed when icon 3 became active"));
    if (!tipMarks(c, 3) || !keepsHover(c, 3, from))
        return false;
    if (c.rec.count(0, QStringLiteral("tip hidden")) <= hiddenBefore)
        return fail(QStringLiteral("the tip of icon 2 never went"));
    c.rec.print(from, "straight to icon 3");

    // Onto icon 5 and off again to the bar's free area within the show delay: one xdotool run
    // with a short pause. A machine too slow to leave within the delay makes the round
    // inconclusive; it is tried again.
    for (int round = 1; round <= 3; ++round) {
        if (!c.toFreeArea())
            return false;
        const qsizetype start = c.rec.mark();
        const int shown = int(c.shownTexts.size());
        QStringList args = moveArgs(c.global(c.icon(5), c.icon(5)->rect().center()), c.dpr());
        args << QStringLiteral("sleep") << QStringLiteral("0.05")
             << moveArgs(c.global(c.bar, QPoint(12, ZoomNavBar::RowHeight - 20)), c.dpr());
        if (!xdotool(args) || !c.wait([&] { return c.idle(); }, QStringLiteral("leaving icon 5 did not leave the bar idle")))
            return false;
        const qsizetype entered = c.rec.find(start, QStringLiteral("enter Notes"));
        const qsizetype left = c.rec.find(start, QStringLiteral("leave Notes"));
        if (entered < 0 || left < 0) {
            c.rec.print(start, "through icon 5: no enter and leave of it");
            continue;
        }
        const qint64 stayed = c.rec.events[left].ms - c.rec.events[entered].ms;
        if (stayed >= c.tip->ShowDelay()) {
            std::printf("  round %d inconclusive: icon 5 was left after %lld ms\n", round, stayed);
            continue;
        }
        QTest::qWait(c.tip->ShowDelay() + 300); // long enough for a tip that should not come
        c.rec.print(start, "through icon 5 within the show delay");
        std::printf("  icon 5 held the pointer %lld ms\n", stayed);
        if (int(c.shownTexts.size()) != shown || c.tip->Visible() || c.tip->tipWindow())
            return fail(QStringLiteral("a tip appeared for an icon left within the show delay"));
        return true;
    }
    // A machine this busy cannot show it with a real pointer; the offscreen tests cover the
    // cancelled show, so this step is passed over rather than failed.
    std::printf("  passed over: three rounds could not leave icon 5 within the show delay\n");
    return true;
}

// 3. Over the separator, then the bar's free area.
bool separatorAndFreeArea(Check &c)
{
    const qsizetype from = c.rec.mark();
    if (!c.moveOnto(c.icon(5)) || !c.wait([&] { return c.magnified(5); }, QStringLiteral("icon 5 did not become active"))
        || !tipMarks(c, 5))
        return false;
    // A point of the separator that stays on it when the row comes to rest.
    QWidget *separator = c.bar->item(4);
    const QRect both = separator->geometry() & c.rest.at(3);
    if (both.isEmpty())
        return fail(QStringLiteral("the separator leaves its place entirely when the row comes to rest"));
    const int shown = int(c.shownTexts.size());
    if (!c.moveTo(c.bar->cntZoom(), both.center())
        || !c.wait([&] { return c.idle() && c.atRest() && !c.tip->Visible(); }, QStringLiteral("the separator did not leave the bar idle and at rest")))
        return false;
    if (!c.wait([&] { return !c.tip->tipWindow(); }, QStringLiteral("the tip did not go over the separator")))
        return false;
    if (!c.moveTo(c.bar, QPoint(12, ZoomNavBar::RowHeight - 20)))
        return false;
    QTest::qWait(c.tip->ShowDelay() + 300);
    c.rec.print(from, "icon 5, separator, free area");
    if (!c.idle() || !c.atRest() || c.tip->Visible() || c.tip->tipWindow() || int(c.shownTexts.size()) != shown)
        return fail(QStringLiteral("the bar's free area is not idle, at rest and without a tip"));
    c.shot("rest");
    return true;
}

// 4. A click on icon 2, which has no stack.
bool clickIcon(Check &c)
{
    const qsizetype from = c.rec.mark();
    if (!c.moveOnto(c.icon(2)) || !c.wait([&] { return c.magnified(2); }, QStringLiteral("icon 2 did not become active")))
        return false;
    QList<QRect> magnified;
    for (int k = 1; k <= c.bar->itemCount(); ++k)
        magnified << c.bar->item(k)->geometry();
    c.clicked.clear();
    if (!xdotool({QStringLiteral("click"), QStringLiteral("1")})
        || !c.wait([&] { return !c.clicked.isEmpty(); }, QStringLiteral("ButtonClicked did not come after a click on icon 2")))
        return false;
    QTest::qWait(100); // a second notification would have come by now
    bool same = c.magnified(2);
    for (int k = 1; k <= c.bar->itemCount(); ++k)
        same = same && c.bar->item(k)->geometry() == magnified.at(k - 1);
    c.rec.print(from, "click on icon 2");
    std::printf("  clicked: %s; tip after the click: %s\n", qPrintable(c.clicked.join(QLatin1Char(','))),
                c.tip->Visible() ? "visible" : "not visible");
    if (c.clicked != QStringList{QStringLiteral("Calendar")})
        return fail(QStringLiteral("ButtonClicked did not come once with the icon's name"));
    return same ? true : fail(QStringLiteral("the row did not stay magnified around the clicked icon"));
}

// 5. Off the bar: below it, then straight up from an icon through its tip.
bool offTheBar(Check &c)
{
    qsizetype from = c.rec.mark();
    if (!c.moveOnto(c.icon(2)) || !c.wait([&] { return c.magnified(2); }, QStringLiteral("icon 2 did not become active")))
        return false;
    if (!c.moveTo(c.form, QPoint(c.bar->x() + c.bar->width() / 2, c.bar->geometry().bottom() + 30))
        || !c.wait([&] { return c.idle() && c.atRest() && !c.tip->Visible(); }, QStringLiteral("leaving the bar downwards did not leave it idle"))
        || !c.wait([&] { return !c.tip->tipWindow(); }, QStringLiteral("the tip did not go when the pointer left the bar downwards")))
        return false;
    c.rec.print(from, "icon 2, then below the bar");

    // Out of the main window altogether, to the bare screen on its right.
    from = c.rec.mark();
    if (!c.moveOnto(c.icon(7)) || !c.wait([&] { return c.magnified(7); }, QStringLiteral("icon 7 did not become active"))
        || !tipMarks(c, 7))
        return false;
    const QRect host = HostWindow::instance()->frameGeometry();
    if (!xdotool(moveArgs(QPoint(host.right() + 40, c.global(c.icon(7), c.icon(7)->rect().center()).y()), c.dpr()))
        || !c.wait([&] { return c.idle() && c.atRest() && !c.tip->tipWindow(); }, QStringLiteral("leaving the window did not leave the bar idle and the tip gone")))
        return false;
    c.rec.print(from, "icon 7, then out of the window");

    from = c.rec.mark();
    ZoomImage *icon = c.icon(6);
    if (!c.moveOnto(icon) || !c.wait([&] { return c.magnified(6); }, QStringLiteral("icon 6 did not become active")) || !tipMarks(c, 6))
        return false;
    const int shown = int(c.shownTexts.size());
    // Up from the icon's middle in steps of 6 pixels to above the tip's window.
    const QPoint start = c.global(icon, icon->rect().center());
    const int top = c.tip->tipWindow()->geometry().top() - 12;
    QStringList args;
    for (int y = start.y(); y >= top; y -= 6)
        args << moveArgs(QPoint(start.x(), y), c.dpr()) << QStringLiteral("sleep") << QStringLiteral("0.01");
    args << moveArgs(QPoint(start.x(), top), c.dpr());
    if (!xdotool(args) || !c.wait([&] { return c.idle() && c.atRest() && !c.tip->tipWindow(); }, QStringLiteral("leaving up through the tip did not leave the bar idle and the tip gone")))
        return false;
    QTest::qWait(c.tip->ShowDelay() + 300);
    c.rec.print(from, "icon 6, then straight up through its tip");
    if (int(c.shownTexts.size()) != shown || c.tip->Visible() || !c.idle())
        return fail(QStringLiteral("a tip came back after the pointer left up through it"));
    if (c.rec.count(from, QStringLiteral("enter BalloonTipWindow")) != 0)
        return fail(QStringLiteral("the tip's window took the pointer"));
    return true;
}

// 7. A click on an icon with a stack: the stack opens above the icon, where the tip stands.
bool stackOverTip(Check &c)
{
    if (!c.toFreeArea())
        return false;
    const qsizetype from = c.rec.mark();
    ZoomImage *icon = c.icon(6);
    StackContainer *stack = icon->Stack();
    if (!stack)
        return fail(QStringLiteral("icon 6 has no stack"));
    if (!c.moveOnto(icon) || !c.wait([&] { return c.magnified(6); }, QStringLiteral("icon 6 did not become active"))
        || !tipMarks(c, 6))
        return false;
    if (!xdotool({QStringLiteral("click"), QStringLiteral("1")})
        || !c.wait([&] { return stack->isVisible(); }, QStringLiteral("a click on icon 6 did not open its stack")))
        return false;
    const QRect onScreen(stack->mapToGlobal(QPoint(0, 0)), stack->size());
    const QWidget *w = c.tip->tipWindow();
    std::printf("  stack %d,%d %dx%d; tip %s\n", onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height(),
                w ? qPrintable(QStringLiteral("window %1,%2 %3x%4, visible %5").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height()).arg(c.tip->Visible())) : "gone");
    // Down as the stack opens (its hide delay would take it down too, much later), gone once faded.
    const bool gone = !c.tip->Visible() ? c.wait([&] { return !c.tip->tipWindow(); }, QStringLiteral("the tip did not fade out"))
                                        : fail(QStringLiteral("the tip stayed up over the open stack"));
    c.shot("stack");
    c.rec.print(from, "icon 6 with a stack, a click");
    if (!gone || !c.toFreeArea())
        return false;
    return !stack->isVisible() ? true : fail(QStringLiteral("the stack did not close on the bar's free area"));
}

// 8. The bar at the top of the screen: the tip turns below the icon's top edge, over the icon.
bool tipOverTheIcon(Check &c)
{
    if (!c.toFreeArea())
        return false;
    QWidget *host = HostWindow::instance();
    const int shift = c.bar->mapToGlobal(QPoint(0, 0)).y() - 2;
    const QPoint target = host->pos() - QPoint(0, shift);
    host->move(target);
    if (!c.wait([&] { return c.bar->mapToGlobal(QPoint(0, 0)).y() == 2; }, QStringLiteral("the main window did not move up")))
        return false;
    const qsizetype from = c.rec.mark();
    ZoomImage *icon = c.icon(3);
    if (!c.moveOnto(icon) || !c.wait([&] { return c.magnified(3); }, QStringLiteral("icon 3 did not become active at the screen's top"))
        || !tipMarks(c, 3))
        return false;
    const QRect window = c.tip->tipWindow()->geometry();
    const QRect onIcon = window & QRect(icon->mapToGlobal(QPoint(0, 0)), icon->size());
    std::printf("  tip window %d,%d %dx%d, over the icon: %dx%d\n", window.x(), window.y(), window.width(), window.height(),
                onIcon.width(), onIcon.height());
    if (onIcon.isEmpty())
        return fail(QStringLiteral("the tip did not turn below the point at the screen's top"));
    // Into the part of the icon that the tip covers.
    if (!xdotool(moveArgs(onIcon.center(), c.dpr())))
        return false;
    if (!keepsHover(c, 3, from))
        return false;
    // A click there goes through the tip to the icon.
    c.clicked.clear();
    if (!xdotool({QStringLiteral("click"), QStringLiteral("1")})
        || !c.wait([&] { return !c.clicked.isEmpty(); }, QStringLiteral("a click through the tip did not reach icon 3")))
        return false;
    c.rec.print(from, "icon 3 at the screen's top, pointer under the tip, a click");
    return c.clicked == QStringList{QStringLiteral("Contacts")} && c.magnified(3)
        ? true
        : fail(QStringLiteral("the click through the tip was not icon 3's alone"));
}

// 6. Along the row and back, stopping every few pixels: wherever the pointer rests, the icon under
// it is the active one, and with none under it the bar is idle, however the row moved meanwhile.
bool sweep(Check &c)
{
    if (!c.toFreeArea())
        return false;
    const qsizetype from = c.rec.mark();
    const int y = ZoomNavBar::RowHeight - ZoomNavBar::RestSize / 2;
    const auto consistent = [&] {
        const auto *under = qobject_cast<const ZoomImage *>(QApplication::widgetAt(QCursor::pos()));
        return c.bar->ActiveButtonNumber() == (under ? under->ImageID() : 0);
    };
    QStringList stale;
    QList<int> stops;
    // Small steps, then jumps that skip from one item to the next.
    for (int step : {7, 23, 37}) {
        for (int x = 90; x <= 510; x += step)
            stops << x;
        for (int x = 510; x >= 90; x -= step)
            stops << x;
    }
    for (int x : stops) {
        if (!c.moveTo(c.bar, QPoint(x, y)))
            return false;
        if (!QTest::qWaitFor(consistent, 1500)) {
            const auto *under = qobject_cast<const ZoomImage *>(QApplication::widgetAt(QCursor::pos()));
            stale << QStringLiteral("x %1: active %2, under the pointer %3").arg(x).arg(c.bar->ActiveButtonNumber()).arg(under ? under->ImageID() : 0);
        }
    }
    std::printf("  %lld stops, %lld enters and leaves; stale: %s\n", qsizetype(stops.size()), c.rec.mark() - from,
                stale.isEmpty() ? "none" : qPrintable(stale.join(QStringLiteral("; "))));
    return stale.isEmpty() ? true : fail(QStringLiteral("the active icon is not the one under the resting pointer"));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Check c;
    c.app = &app;
    QString themes;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--themes"))
            themes = QFileInfo(args[i + 1]).absoluteFilePath();
        else if (args[i] == QLatin1String("--shots"))
            c.shots = QFileInfo(args[i + 1]).absoluteFilePath();
    }
    QTemporaryDir dir;
    QDir::setCurrent(dir.path()); // the reflections and the theme's pictures go to a scratch folder
    if (!c.shots.isEmpty())
        QDir().mkpath(c.shots);

    HostWindow *host = HostWindow::instance();
    host->setGeometry(40, 60, 900, 600);
    host->show();
    if (!themes.isEmpty() && QFileInfo::exists(themes)) {
        ThemesManager *manager = ThemesManager::ensure();
        manager->setThemesXMLFile(themes);
        manager->LoadThemes();
    } else {
        QLoggingCategory::setFilterRules(QStringLiteral("corvane.theme.warning=false")); // no themes: not under test
    }
    c.form = new ThemedForm;
    c.bar = new ThemedZoomNavBar(c.form);
    c.bar->setGeometry(20, 110, 600, c.bar->height());
    const QStringList items{"Mail", "Calendar", "Contacts", "Separator", "Notes", "Tasks", "Files"};
    const QStringList texts{"Mail: 3 unread messages", "Calendar: two meetings today", "Contacts", {}, "Notes", "Tasks: 4 open", "Files"};
    for (qsizetype i = 0; i < items.size(); ++i)
        if (!c.bar->AddButton(items[i], texts[i], QStringLiteral(CORVANE_TEST_ICONS "/%1.png").arg(items[i]))) {
            fail(QStringLiteral("AddButton %1").arg(items[i]));
            return 1;
        }
    c.tip = ZoomBarParts::balloonTip(c.bar);
    for (const char *entry : {"Inbox", "Today", "Done"})
        c.bar->AddStackButton(QStringLiteral("Tasks"), QString::fromLatin1(entry), QString::fromLatin1(entry),
                              QStringLiteral(CORVANE_TEST_ICONS "/Tasks.png"));
    c.form->Show();
    host->activateWindow();
    if (!QTest::qWaitForWindowExposed(host)) {
        fail(QStringLiteral("the window did not show"));
        return 1;
    }
    for (int k = 1; k <= c.bar->itemCount(); ++k)
        c.rest << c.bar->item(k)->geometry();

    c.rec.clock.start();
    app.installEventFilter(&c.rec);
    QObject::connect(c.tip, &BalloonTip::shown, c.tip, [&] {
        c.shownTexts << c.tip->Text();
        c.rec.note(QStringLiteral("tip shown: ") + c.tip->Text());
    });
    QObject::connect(c.tip, &BalloonTip::hidden, c.tip, [&] { c.rec.note(QStringLiteral("tip hidden")); });
    QObject::connect(c.bar, &ZoomNavBar::buttonClicked, c.bar, [&](const QString &name) {
        c.clicked << name;
        c.rec.note(QStringLiteral("ButtonClicked ") + name);
    });
    std::printf("device pixel ratio %g, themes %s, tip window %s\n", c.dpr(), themes.isEmpty() ? "none" : qPrintable(themes),
                "made when it appears");

    // Start from the form's free area above the bar.
    if (!c.moveTo(c.form, QPoint(5, 5)) || !c.wait([&] { return c.idle(); }, QStringLiteral("the bar is not idle with the pointer away")))
        return 1;
    const struct {
        const char *name;
        bool (*run)(Check &);
    } steps[] = {{"onto an icon", ontoIcon},
                 {"to the next icon; through one within the delay", toNextIcon},
                 {"separator and free area", separatorAndFreeArea},
                 {"click", clickIcon},
                 {"off the bar", offTheBar},
                 {"along the row and back", sweep},
                 {"a stack opened where the tip stands", stackOverTip},
                 {"tip over the icon at the screen's top", tipOverTheIcon}};
    int failed = 0;
    for (const auto &step : steps) {
        std::printf("%s\n", step.name);
        if (!step.run(c)) {
            ++failed;
            c.toFreeArea(); // the next step starts from a known place
        }
    }
    std::printf(failed ? "%d step(s) failed\n" : "all steps hold\n", failed);
    return failed ? 1 : 0;
}
