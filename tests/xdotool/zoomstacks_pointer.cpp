// The stack pick under a real pointer: run under Xvfb by run_under_xvfb.sh, it moves the pointer
// with xdotool onto an icon, opens its stack with a click, moves into the stack and clicks an
// entry, and checks that the bar reported it through StackButtonClicked with the icon still
// active; then that leaving an open stack closes it, ends the hover and releases the stack, and
// that a form closed with its stack open under the pointer takes the stack along. The offscreen platform cannot show this: there a widget hidden under the pointer hears
// nothing, under a window system it hears at once that the pointer left.
//
// It then measures what the design's own pick would do (the hit area hides itself to find what
// lies under the pointer) and prints it. Exit 0 when the real pick works.

#include "controls/basics/ThemedForm.h"
#include "controls/zoombar/StackContainer.h"
#include "controls/zoombar/ZoomBarParts_p.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "platform/HitArea_p.h"
#include "platform/HostWindow.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLoggingCategory>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace corvane;

namespace {

bool xdotool(const QStringList &args)
{
    if (QProcess::execute(QStringLiteral("xdotool"), args) == 0)
        return true;
    std::printf("xdotool %s failed\n", qPrintable(args.join(QLatin1Char(' '))));
    return false;
}

bool moveTo(const QWidget *w, QPoint local)
{
    // xdotool speaks the X server's pixels; Qt's global coordinates are device-independent.
    const QPoint g = w->mapToGlobal(local) * w->screen()->devicePixelRatio();
    return xdotool({QStringLiteral("mousemove"), QString::number(g.x()), QString::number(g.y())});
}

bool click() { return xdotool({QStringLiteral("click"), QStringLiteral("1")}); }

QString picture(const QString &folder, const QString &name, const QColor &colour, int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, size - 4, size - 4), size / 6.0, size / 6.0);
    p.end();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    img.save(path);
    return path;
}

// Counts the leave events that reach a widget.
struct LeaveCounter : QObject {
    int leaves = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Leave)
            ++leaves;
        return false;
    }
};

// Says what went wrong; false, for the checks that return it.
bool fail(const char *what)
{
    std::printf("FAIL: %s\n", what);
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.theme.warning=false")); // no themes here: not under test
    QTemporaryDir dir;
    QDir::setCurrent(dir.path()); // the reflections go to a scratch folder

    HostWindow::instance()->show();
    auto *form = new ThemedForm;
    form->resize(700, 460);
    auto *bar = new ThemedZoomNavBar(form);
    bar->setGeometry(20, 300, 600, 150);
    const QList<QColor> colours{Qt::darkBlue, Qt::darkGreen, Qt::darkRed, Qt::darkCyan, Qt::darkMagenta};
    for (int k = 1; k <= 5; ++k)
        bar->AddButton(QStringLiteral("I%1").arg(k), QStringLiteral("Icon %1").arg(k),
                       picture(dir.path(), QStringLiteral("Icon%1").arg(k), colours[k - 1], 96));
    const QString entryPicture = picture(dir.path(), QStringLiteral("Entry"), Qt::darkYellow, 32);
    bar->AddStackButton(QStringLiteral("I2"), QStringLiteral("A1"), QStringLiteral("Mail"), entryPicture);
    bar->AddStackButton(QStringLiteral("I2"), QStringLiteral("A2"), QStringLiteral("Contacts"), entryPicture);
    bar->AddStackButton(QStringLiteral("I2"), QStringLiteral("A3"), QStringLiteral("Calendar"), entryPicture);
    form->Show();
    HostWindow::instance()->activateWindow();
    if (!QTest::qWaitForWindowExposed(form->window())) {
        fail("the window did not show");
        return 1;
    }

    ZoomImage *icon = bar->icon(QStringLiteral("I2"));
    StackContainer *stack = icon ? icon->Stack() : nullptr;
    if (!stack) {
        fail("icon I2 has no stack");
        return 1;
    }

    QStringList picked;
    QString activeDuringPick;
    QObject::connect(bar, &ZoomNavBar::stackButtonClicked, bar, [&](const QString &name) {
        picked.append(name);
        activeDuringPick = bar->ActiveButtonName();
    });

    const auto openStack = [&]() -> bool {
        // From the free area above the bar onto the icon, then a click.
        if (!moveTo(form, QPoint(5, 5)) || !QTest::qWaitFor([&] { return bar->ActiveButtonNumber() == 0 || !stack->isVisible(); }, 3000))
            return fail("the pointer did not get clear of the bar");
        if (!moveTo(icon, icon->rect().center()) || !QTest::qWaitFor([&] { return bar->ActiveButtonNumber() == 2; }, 3000))
            return fail("the pointer on icon I2 did not make it active");
        if (!click() || !QTest::qWaitFor([&] { return stack->isVisible(); }, 3000))
            return fail("a click on icon I2 did not open its stack");
        // Into the stack, onto the second entry.
        StackButton *entry = stack->entries().at(1);
        if (!moveTo(entry, entry->lblCaption()->geometry().center())
            || !QTest::qWaitFor([&] { return stack->shpMouseHandler()->underMouse(); }, 3000))
            return fail("the pointer did not reach the stack");
        QTest::qWait(50); // let the window system's crossing events settle
        return stack->isVisible() && bar->ActiveButtonNumber() == 2 ? true : fail("the stack closed on the way in");
    };

    // 1. The pick as the library makes it.
    if (!openStack())
        return 1; // openStack said why
    std::printf("device pixel ratio %g; stack open at %d,%d %dx%d, pointer over entry A2\n", stack->devicePixelRatioF(),
                stack->x(), stack->y(), stack->width(), stack->height());
    if (!click() || !QTest::qWaitFor([&] { return !picked.isEmpty(); }, 3000)) {
        fail("StackButtonClicked did not come after a click on entry A2");
        return 1;
    }
    QTest::qWait(50);
    std::printf("picked: %s, active icon during the notification: %s, stack visible after: %s\n",
                qPrintable(picked.join(QLatin1Char(','))), qPrintable(activeDuringPick), stack->isVisible() ? "yes" : "no");
    if (picked != QStringList{QStringLiteral("A2")} || activeDuringPick != QLatin1String("I2") || stack->isVisible()) {
        fail("the pick reported the wrong entry or state");
        return 1;
    }

    // 2. Leaving the open stack for the form's free area: closed, idle and released.
    if (!openStack())
        return 1;
    if (!moveTo(form, QPoint(form->width() - 10, 10))
        || !QTest::qWaitFor([&] { return !stack->isVisible() && bar->ActiveButtonNumber() == 0; }, 3000)) {
        fail("leaving the stack did not close it and end the hover");
        return 1;
    }
    std::printf("left the stack for the form: stack visible %s, active icon %d, registrations %d and %d\n",
                stack->isVisible() ? "yes" : "no", bar->ActiveButtonNumber(), stack->pickReceivers(), stack->leaveReceivers());
    if (stack->pickReceivers() != 0 || stack->leaveReceivers() != 0) {
        fail("the stack is still joined to its icon and bar");
        return 1;
    }

    // 2b. Jumping from the icon straight past its open stack, as a fast pointer does: the stack
    // never hears the pointer, and closes all the same; later clicks find it closed.
    const auto jumpAway = [&](const char *what, QWidget *to, QPoint at) -> bool {
        if (!moveTo(form, QPoint(5, 5)) || !QTest::qWaitFor([&] { return bar->ActiveButtonNumber() == 0; }, 3000))
            return fail("the pointer did not get clear of the bar");
        if (!moveTo(icon, icon->rect().center()) || !QTest::qWaitFor([&] { return bar->ActiveButtonNumber() == 2; }, 3000)
            || !click() || !QTest::qWaitFor([&] { return stack->isVisible(); }, 3000))
            return fail("the stack did not open");
        QTest::qWait(50);
        if (!moveTo(to, at))
            return false;
        const bool closed = QTest::qWaitFor([&] { return !stack->isVisible() && bar->ActiveButtonNumber() == 0; }, 2000);
        std::printf("jumped from the icon to %s: stack visible %s, active icon %d\n", what,
                    stack->isVisible() ? "yes" : "no", bar->ActiveButtonNumber());
        if (!closed)
            return fail("a pointer that jumped past the open stack left it open");
        if (!click() || (QTest::qWait(100), stack->isVisible()) || stack->pickReceivers() != 0)
            return fail("the stack came back or stayed joined after a later click");
        return true;
    };
    auto *neighbour = new QLabel(QStringLiteral("another control"), form);
    neighbour->setGeometry(form->width() - 160, 20, 140, 40);
    neighbour->show();
    if (!jumpAway("the form's free area", form, QPoint(form->width() - 10, form->height() / 2))
        || !jumpAway("another control", neighbour, neighbour->rect().center()))
        return 1;

    // 3. The measurement: what hiding the hit area under the pointer does (the design's own way
    // of finding the control beneath it).
    picked.clear();
    if (!openStack())
        return 1; // openStack said why
    LeaveCounter counter;
    stack->shpMouseHandler()->installEventFilter(&counter);
    int leftSignals = 0;
    const QMetaObject::Connection c = QObject::connect(ZoomBarParts::shpMouseHandler(stack), &HitArea::left, stack, [&] { ++leftSignals; });
    const int pickBefore = stack->pickReceivers();
    stack->shpMouseHandler()->hide();
    std::printf("hiding the hit area under the pointer: %d leave event(s) during hide(), %d left signal(s); "
                "stack visible after: %s; active icon: %d; registrations of the pick %d -> %d\n",
                counter.leaves, leftSignals, stack->isVisible() ? "yes" : "no", bar->ActiveButtonNumber(), pickBefore,
                stack->pickReceivers());
    std::printf("so a pick made that way %s\n",
                stack->pickReceivers() == 0 ? "could not have reached StackButtonClicked" : "would still reach StackButtonClicked");
    QObject::disconnect(c);
    stack->shpMouseHandler()->show();

    // 4. The form closed while its stack is open under the pointer: the hit area's last leave
    // must not reach a stack or an icon that is going.
    if (!openStack())
        return 1;
    const QPointer<StackContainer> guard(stack);
    delete form->parentWidget(); // the form's sub-window, with the form
    app.processEvents();
    std::printf("form closed with its stack open under the pointer: stack %s\n", guard ? "still there" : "gone with it");
    return guard ? 1 : 0;
}
