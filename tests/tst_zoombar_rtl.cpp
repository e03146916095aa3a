// The zoom bar right to left, set on the bar or on the application: the row, its twins and its
// background the mirror image of the same content left to right (x' = W - x - w), the pointer at
// the mirrored place making the same icon active and clicking it, the balloon tip's stem at the
// mirrored point, a change of direction at run time laying the row out at once, Left and Right
// along the reading direction, and stacks opening at the icon's left edge with their entries
// mirrored.

#include "testsupport/Keys.h"
#include "testsupport/NavBarFixture.h"

#include "controls/basics/ThemedForm.h"
#include "controls/zoombar/StackContainer.h"
#include "controls/zoombar/ZoomBarParts_p.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "platform/BalloonTip_p.h"
#include "platform/HostWindow.h"
#include "platform/PictureWidget.h"
#include "platform/Pointer_p.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace corvane;
using corvane::test::NavBarFixture;

namespace {

const QStringList kIconNames{"Mail", "Calendar", "Contacts", "Notes", "Tasks", "Files"};

QString iconFile(int k) { return QStringLiteral(CORVANE_TEST_ICONS "/%1.png").arg(kIconNames.at((k - 1) % 6)); }

// Where the direction is set.
enum class Where { Bar, Application };

// The application's direction for the length of a test, given back afterwards.
struct ApplicationDirection {
    explicit ApplicationDirection(Qt::LayoutDirection d) { QApplication::setLayoutDirection(d); }
    ~ApplicationDirection() { QApplication::setLayoutDirection(Qt::LeftToRight); }
};

// A shown form with a zoom bar of the given width in its middle, so that the form's mirror image
// is the bar's too.
class Bar
{
public:
    Bar(int width, Qt::LayoutDirection direction, Where where) : app(where == Where::Application ? direction : Qt::LeftToRight)
    {
        form = new ThemedForm;
        form->resize(width + 40, 320);
        bar = new ThemedZoomNavBar(form);
        if (where == Where::Bar)
            bar->setLayoutDirection(direction);
        bar->setGeometry(20, 150, width, bar->height());
        HostWindow::instance()->show();
        form->Show();
        bar->move((form->width() - width) / 2, bar->y()); // the form has the width it takes
        QCursor::setPos(HostWindow::instance()->mapToGlobal(QPoint(790, 590))); // the real pointer off the bar
    }

    // "IISI": icons "Icon<k>" with description "Tip <k>" and separators, in that order.
    bool fill(const QString &kinds)
    {
        int k = 0;
        for (const QChar c : kinds) {
            ++k;
            const bool ok = c == QLatin1Char('S') ? bar->AddButton(QStringLiteral("Separator"), {}, {})
                                                 : bar->AddButton(QStringLiteral("Icon%1").arg(k),
                                                                  QStringLiteral("Tip %1").arg(k), iconFile(k));
            if (!ok)
                return false;
        }
        return true;
    }
    ZoomImage *icon(int k) const { return qobject_cast<ZoomImage *>(bar->item(k)); }

    // The real pointer (the offscreen platform moves it with QCursor::setPos) at a point of the row.
    void pointerTo(QPoint inRow) const
    {
        QCursor::setPos(bar->cntZoom()->mapToGlobal(inRow));
        QCoreApplication::processEvents();
    }

    NavBarFixture themes; // before the form: the fixture's teardown takes the windows along
    ApplicationDirection app;
    ThemedForm *form = nullptr;
    ZoomNavBar *bar = nullptr;
};

// The geometry of everything the bar lays out: each item and twin, the background, the rows.
struct Layout {
    QList<QRect> items, twins;
    QRect background, zoom, reflected;
    int width = 0;

    static Layout of(const ZoomNavBar *bar)
    {
        Layout l;
        for (int k = 1; k <= bar->itemCount(); ++k) {
            l.items.append(bar->item(k)->geometry());
            l.twins.append(bar->twin(k)->geometry());
        }
        l.background = bar->imgBackground()->geometry();
        l.zoom = bar->cntZoom()->geometry();
        l.reflected = bar->cntReflected()->geometry();
        l.width = bar->width();
        return l;
    }
    // Left and right exchanged: the rows and the background span the bar, whose width is W.
    Layout mirrored() const
    {
        const auto m = [w = width](QRect r) { return QRect(w - r.x() - r.width(), r.y(), r.width(), r.height()); };
        Layout l = *this;
        for (QRect &r : l.items)
            r = m(r);
        for (QRect &r : l.twins)
            r = m(r);
        l.background = m(background);
        l.zoom = m(zoom);
        l.reflected = m(reflected);
        return l;
    }
    bool operator==(const Layout &o) const
    {
        return items == o.items && twins == o.twins && background == o.background && zoom == o.zoom
            && reflected == o.reflected && width == o.width;
    }
};

char *toString(const Layout &l)
{
    QString s;
    for (const QRect &r : l.items)
        s += QStringLiteral("%1+%2 ").arg(r.x()).arg(r.width());
    s += QStringLiteral("| background %1+%2").arg(l.background.x()).arg(l.background.width());
    return qstrdup(qPrintable(s));
}

} // namespace

Q_DECLARE_METATYPE(Where)

class TestZoomBarRtl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mirrored_data();
    void mirrored();
    void directionChangedAtRunTime_data();
    void directionChangedAtRunTime();
    void keys_data();
    void keys();
    void stacksOpenMirrored_data();
    void stacksOpenMirrored();
};

void TestZoomBarRtl::mirrored_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<int>("active");
    QTest::addColumn<bool>("magnify");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<Where>("where");
    // The pointer stands 7 pixels before the middle of the resting icon: off its centre, so that
    // its mirrored place is another point of the row.
    QTest::newRow("at rest") << 600 << "IIIII" << 0 << true << false << Where::Bar;
    QTest::newRow("icon 3 magnified") << 600 << "IIIII" << 3 << true << false << Where::Bar;
    QTest::newRow("icon 3, the application right to left") << 600 << "IIIII" << 3 << true << false << Where::Application;
    QTest::newRow("the first icon") << 600 << "IIIII" << 1 << true << false << Where::Bar;
    QTest::newRow("the last icon") << 600 << "IIII" << 4 << true << false << Where::Application;
    QTest::newRow("a separator beside icon 2") << 600 << "IISI" << 2 << true << false << Where::Bar;
    QTest::newRow("icon 1 before a separator") << 600 << "ISIIS" << 1 << true << false << Where::Bar;
    QTest::newRow("an odd width") << 601 << "IIIII" << 2 << true << false << Where::Bar;
    QTest::newRow("wider than the bar") << 200 << "IIIII" << 1 << true << false << Where::Bar;
    QTest::newRow("magnification off") << 600 << "IIIII" << 4 << false << false << Where::Bar;
    QTest::newRow("stretched background") << 600 << "IIIII" << 2 << true << true << Where::Application;
}

void TestZoomBarRtl::mirrored()
{
    QFETCH(int, width);
    QFETCH(QString, kinds);
    QFETCH(int, active);
    QFETCH(bool, magnify);
    QFETCH(bool, stretch);
    QFETCH(Where, where);

    struct Seen {
        Layout layout;
        int active = 0;
        QStringList clicked;
        int tipLeft = 0, tipRight = 0; // the stem's tip from the bar's left edge, the window's from it
    };
    QPoint pointer; // left to right, in the row
    const auto run = [&](Qt::LayoutDirection direction) {
        Seen seen;
        Bar b(width, direction, where);
        if (!b.fill(kinds))
            return seen;
        b.bar->setMagnify(magnify);
        b.bar->setStretch(stretch);
        QSignalSpy clicked(b.bar, &ZoomNavBar::buttonClicked);
        if (active) {
            if (direction == Qt::LeftToRight)
                pointer = b.icon(active)->geometry().center() - QPoint(7, 0);
            const QPoint at = direction == Qt::LeftToRight ? pointer : QPoint(width - 1 - pointer.x(), pointer.y());
            b.pointerTo(at);
            seen.active = b.bar->ActiveButtonNumber();
            BalloonTip *tip = ZoomBarParts::balloonTip(b.bar);
            if (QTest::qWaitFor([tip] { return tip->tipWindow() != nullptr; })) {
                const int origin = b.bar->mapToGlobal(QPoint(0, 0)).x();
                const QRect window = tip->tipWindow()->geometry();
                seen.tipLeft = tip->stemTip().x() - origin;
                seen.tipRight = direction == Qt::LeftToRight ? tip->stemTip().x() - window.left()
                                                             : window.right() - tip->stemTip().x();
            }
            seen.layout = Layout::of(b.bar);
            // What stands at that point of the row takes the click there.
            if (QWidget *under = b.bar->cntZoom()->childAt(at))
                QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(b.bar->cntZoom(), at));
            for (const QList<QVariant> &c : clicked)
                seen.clicked.append(c.at(0).toString());
        } else {
            seen.layout = Layout::of(b.bar);
        }
        return seen;
    };
    const Seen ltr = run(Qt::LeftToRight);
    QCOMPARE(ltr.layout.items.size(), kinds.size());
    const Seen rtl = run(Qt::RightToLeft);
    QCOMPARE(rtl.layout, ltr.layout.mirrored());
    QCOMPARE(ltr.active, active);
    QCOMPARE(rtl.active, active);
    QCOMPARE(rtl.clicked, ltr.clicked);
    if (active) {
        QCOMPARE(ltr.clicked, QStringList{QStringLiteral("Icon%1").arg(active)});
        // The stem's tip at the mirrored point of the bar, the window mirrored around it.
        QVERIFY(ltr.tipLeft > 0);
        QCOMPARE(rtl.tipLeft, width - 1 - ltr.tipLeft);
        QCOMPARE(rtl.tipRight, ltr.tipRight);
    }
}

void TestZoomBarRtl::directionChangedAtRunTime_data()
{
    QTest::addColumn<Where>("where");
    QTest::addColumn<int>("active");
    QTest::newRow("on the bar, at rest") << Where::Bar << 0;
    QTest::newRow("on the bar, icon 2 magnified") << Where::Bar << 2;
    QTest::newRow("on the application, icon 4 magnified") << Where::Application << 4;
}

void TestZoomBarRtl::directionChangedAtRunTime()
{
    QFETCH(Where, where);
    QFETCH(int, active);
    Bar b(600, Qt::LeftToRight, where);
    QVERIFY(b.fill("IISII"));
    if (active)
        Pointer::enter(b.icon(active));
    const Layout ltr = Layout::of(b.bar);
    const auto turn = [&](Qt::LayoutDirection d) {
        if (where == Where::Bar)
            b.bar->setLayoutDirection(d);
        else
            QApplication::setLayoutDirection(d);
    };
    const ApplicationDirection restore(Qt::LeftToRight);
    turn(Qt::RightToLeft);
    // At once, before the event loop runs: the same icon magnified, the row mirrored.
    QCOMPARE(b.bar->ActiveButtonNumber(), active);
    QCOMPARE(Layout::of(b.bar), ltr.mirrored());
    turn(Qt::LeftToRight);
    QCOMPARE(Layout::of(b.bar), ltr);
}

void TestZoomBarRtl::keys_data()
{
    // "IISII" right to left: icon 1 at the right end; Left goes on to icon 2, past the separator.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("active");
    QTest::newRow("Left goes on") << "Left" << 2;
    QTest::newRow("Left over the separator") << "Left Left" << 4;
    QTest::newRow("Right goes back") << "End Right" << 4;
    QTest::newRow("Right at the first icon stays") << "Right" << 1;
    QTest::newRow("keypad Left") << "Num+Left" << 2;
    QTest::newRow("keypad Right") << "End Num+Right" << 4;
    QTest::newRow("held Left stops at the last icon") << "Left*6" << 5;
    QTest::newRow("Home and End keep to the order") << "End Home" << 1;
}

void TestZoomBarRtl::keys()
{
    QFETCH(QString, keys);
    QFETCH(int, active);
    Bar b(600, Qt::RightToLeft, Where::Bar);
    QVERIFY(b.fill("IISII"));
    QWidget *window = b.bar->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    b.bar->clearFocus();
    b.bar->setFocus(Qt::TabFocusReason);
    QVERIFY(b.bar->hasFocus());
    QCOMPARE(b.bar->ActiveButtonNumber(), 1);
    corvane::test::pressKeys(b.bar, keys);
    QCOMPARE(b.bar->ActiveButtonNumber(), active);
}

void TestZoomBarRtl::stacksOpenMirrored_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<Where>("where");
    QTest::newRow("icon 3") << 3 << QStringList{"Inbox", "Sent items", "Archive"} << Where::Application;
    QTest::newRow("icon 3, the bar alone right to left") << 3 << QStringList{"Inbox", "Sent items"} << Where::Bar;
    // Wider than the room before icon 1: the stack keeps to the form's starting edge.
    QTest::newRow("icon 1, kept on the form")
        << 1 << QStringList{"Short", QStringLiteral("A caption long enough to reach past the form's edge").repeated(2)}
        << Where::Application;
}

void TestZoomBarRtl::stacksOpenMirrored()
{
    QFETCH(int, icon);
    QFETCH(QStringList, captions);
    QFETCH(Where, where);
    struct Seen {
        QRect stack;
        int formWidth = 0;
        QList<QRect> entries, parts; // parts: background, caption, picture of each entry
        QString picked;
        bool pictureFindsEntry = false;
    };
    const auto run = [&](Qt::LayoutDirection direction) {
        Seen seen;
        Bar b(600, direction, where);
        if (!b.fill("IIIII"))
            return seen;
        for (int i = 0; i < captions.size(); ++i)
            b.bar->AddStackButton(QStringLiteral("Icon%1").arg(icon), QStringLiteral("E%1").arg(i + 1), captions.at(i),
                                  iconFile(i + 1));
        QSignalSpy picked(b.bar, &ZoomNavBar::stackButtonClicked);
        Pointer::enter(b.icon(icon));
        b.bar->clickIcon(b.icon(icon));
        StackContainer *stack = b.icon(icon)->Stack();
        if (!stack || !stack->isVisible())
            return seen;
        seen.stack = stack->geometry();
        seen.formWidth = b.form->width();
        for (StackButton *e : stack->entries()) {
            seen.entries.append(e->geometry());
            seen.parts << e->imgBackground()->geometry() << e->lblCaption()->geometry() << e->imgPicture()->geometry();
        }
        // The first entry's picture end: the same entry wherever it stands.
        StackButton *first = stack->entries().at(0);
        const QPoint onPicture = first->mapTo(stack, first->imgPicture()->geometry().center());
        seen.pictureFindsEntry = stack->entryAt(onPicture) == first;
        corvane::test::pressKeys(stack, QStringLiteral("Home Return"));
        if (!picked.isEmpty())
            seen.picked = picked.at(0).at(0).toString();
        return seen;
    };
    const Seen ltr = run(Qt::LeftToRight);
    QVERIFY(!ltr.stack.isEmpty());
    const Seen rtl = run(Qt::RightToLeft);
    const auto in = [](int w, QRect r) { return QRect(w - r.x() - r.width(), r.y(), r.width(), r.height()); };
    QCOMPARE(rtl.stack, in(ltr.formWidth, ltr.stack));
    QCOMPARE(rtl.entries.size(), ltr.entries.size());
    for (int i = 0; i < ltr.entries.size(); ++i) {
        QCOMPARE(rtl.entries.at(i), in(ltr.stack.width(), ltr.entries.at(i)));
        for (int p = 3 * i; p < 3 * i + 3; ++p)
            QCOMPARE(rtl.parts.at(p), in(ltr.entries.at(i).width(), ltr.parts.at(p)));
    }
    QVERIFY(ltr.pictureFindsEntry);
    QVERIFY(rtl.pictureFindsEntry);
    QCOMPARE(ltr.picked, QStringLiteral("E1"));
    QCOMPARE(rtl.picked, ltr.picked);
}

QTEST_MAIN(TestZoomBarRtl)
#include "tst_zoombar_rtl.moc"
