// The zoom bar's icon stacks: an entry's and a stack's geometry, placing the stack, the pick
// (which must find the entry without moving the pointer off the stack), the keyboard while a
// stack is open, the entries as accessible buttons, theming and creation by name; then on a bar:
// the hover states with a stack, the joining of stack, icon and bar without duplicates, the
// place above the icon wherever the bar sits, and stacks of equally named icons of two bars.
// The pick under a real pointer is checked by tests/xdotool.

#include "testsupport/ZoomBarFixture.h"

#include "controls/basics/ThemedForm.h"
#include "controls/zoombar/StackButtonLook_p.h"
#include "controls/zoombar/StackContainer.h"
#include "controls/zoombar/ThemedZoomNavBarTbr.h"
#include "controls/zoombar/ZoomBarParts_p.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "platform/ControlItems_p.h"
#include "platform/ClassRegistry.h"
#include "platform/Colour.h"
#include "platform/HitArea_p.h"
#include "platform/HostWindow.h"
#include "platform/PictureWidget.h"
#include "theme/ThemesManager.h"
#include "themestool/ThemesTool.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace corvane;
using corvane::test::iconFile;
using corvane::test::LeaveOnHide;
using corvane::test::ThemeFixture;
using corvane::test::ZoomBarFixture;

namespace {

// Measures on a copy of the widget's font, so the widget keeps its own. The result is the
// caption's advance in pixels, the c from which entryGeometry derives the other widths; an empty
// text gives 0.
int boldWidth(const QWidget *w, const QString &text)
{
    QFont f = w->font();
    f.setBold(true);
    return QFontMetrics(f).horizontalAdvance(text);
}

// A shown form of 500 x 400 over the six complete test themes, with a line edit that has the
// focus, and one stack on it.
class StackFixture
{
public:
    StackFixture()
    {
        form = new ThemedForm;
        form->resize(500, 400);
        edit = new QLineEdit(form);
        edit->setGeometry(10, 360, 100, 24);
        stack = new StackContainer(form);
        stack->setObjectName(QStringLiteral("Stack_Mail"));
        HostWindow::instance()->show();
        form->Show();
        picture = themes.writeRaw(corvane::test::png(QSize(32, 32), Qt::darkGreen), QStringLiteral("Entry.png"));
    }

    // Entries "E1", "E2", ... with the given captions.
    void add(const QStringList &captions)
    {
        // The number is taken from the entries already there, so names run on over several calls:
        // stackGeometry adds one caption per call and still gets E1, E2, E3.
        for (const QString &c : captions)
            stack->addEntry(QStringLiteral("E%1").arg(stack->entries().size() + 1), c, picture);
    }

    // Opens the stack above the point (right, bottom) of the form with the focus on the line edit
    // before, as a click on the icon leaves it.
    bool open(int right = 300, int bottom = 250)
    {
        // A widget gets the keyboard focus only in an active window, and activation may arrive
        // later through the event loop, hence the wait below. The line edit must really have the
        // focus before the stack takes it, or the tests that expect it back there would prove
        // nothing. False means the focus never came within the wait's time limit.
        form->activateWindow();
        edit->setFocus();
        if (!QTest::qWaitFor([&] { return edit->hasFocus(); }))
            return false;
        // RePosition() both places the stack and shows it; there is no separate call to open it.
        stack->RePosition(right, bottom);
        return stack->isVisible();
    }

    // Replaces the themes with these (or with the themes file at path) and shows theme number.
    void loadThemes(const QList<corvane::test::ThemeSpec> &specs, int number = 1, const QString &path = {})
    {
        const QString file = themes.path(QStringLiteral("Themes.xml"));
        if (path.isEmpty()) {
            themes.writeThemes(specs);
        } else {
            QFile::remove(file);
            QVERIFY(QFile::copy(path, file));
        }
        ThemesManager *manager = ThemesManager::ensure();
        manager->LoadThemes();
        manager->setThemeNumber(number);
        manager->ChangeTheme();
    }

    // The pointer onto a point of the hit area. Qt sends no move to where the pointer already is
    // (the place an earlier test left it): it comes from a pixel beside.
    void pointTo(const QPoint &pos) const
    {
        QTest::mouseMove(stack->shpMouseHandler(), pos + QPoint(1, 0));
        QTest::mouseMove(stack->shpMouseHandler(), pos);
    }

    // Entry i as it looks now: its background alone, and its caption's colour.
    QImage background(int i) const { return stack->entries().at(i)->imgBackground()->grab().toImage(); }
    QColor caption(int i) const { return stack->entries().at(i)->lblCaption()->palette().color(QPalette::WindowText); }

    // The centre of entry i (from 0) in the hit area's coordinates.
    QPoint entryCentre(int i) const
    {
        // An entry's geometry is in the stack's coordinates. They serve for the hit area as well,
        // since that covers the stack's whole rectangle from its origin. at(i) needs i to be below
        // the number of entries.
        const StackButton *e = stack->entries().at(i);
        return e->geometry().center();
    }

    ThemeFixture themes{ThemeFixture::WithCompleteThemes};
    ThemedForm *form = nullptr;
    QLineEdit *edit = nullptr;
    StackContainer *stack = nullptr;
    QString picture;
};

// A shown form of 700 x 460 with a bar 600 wide of five icons I1..I5; I2 has a stack of three
// entries A1..A3 ("Mail", "Contacts", "Calendar"), I4 one of B1. The bar sits at barPos, on the
// form or, with a holder, in a container at holderPos.
class StackBarFixture : public ZoomBarFixture
{
public:
    explicit StackBarFixture(QPoint barPos = QPoint(20, 300), std::optional<QPoint> holderPos = std::nullopt)
        : ZoomBarFixture(QSize(700, 460), QRect(barPos, QSize(600, 150)),
                         holderPos ? std::optional<QRect>(QRect(*holderPos, QSize(660, 400))) : std::nullopt)
    {
        const char *pictures[] = {"Mail", "Contacts", "Calendar", "Photos", "Music"};
        for (int k = 1; k <= 5; ++k)
            bar->AddButton(QStringLiteral("I%1").arg(k), QStringLiteral("Icon %1").arg(k), iconFile(pictures[k - 1]));
        bar->AddStackButton(QStringLiteral("I2"), QStringLiteral("A1"), QStringLiteral("Mail"), iconFile("Mail"));
        bar->AddStackButton(QStringLiteral("I2"), QStringLiteral("A2"), QStringLiteral("Contacts"), iconFile("Contacts"));
        bar->AddStackButton(QStringLiteral("I2"), QStringLiteral("A3"), QStringLiteral("Calendar"), iconFile("Calendar"));
        bar->AddStackButton(QStringLiteral("I4"), QStringLiteral("B1"), QStringLiteral("Notes"), iconFile("Notes"));
        show();
        QObject::connect(bar, &ZoomNavBar::buttonClicked, bar, [this](const QString &n) { clicked.append(n); });
        QObject::connect(bar, &ZoomNavBar::stackButtonClicked, bar, [this](const QString &n) {
            stackClicked.append(n);
            activeDuringPick = bar->ActiveButtonName();
        });
    }

    // Icon "I<k>".
    ZoomImage *icon(int k) const { return bar->icon(QStringLiteral("I%1").arg(k)); }
    // Gives null for an icon without entries. The default is I2, the icon whose stack most rows of
    // states() look at.
    StackContainer *stack(int k = 2) const { return icon(k)->Stack(); }
    // The bar's top and the icon's right edge as the form sees them.
    QPoint inForm(const QWidget *w, QPoint p) const { return w->mapTo(form, p); }

    // One step of the pointer or the program.
    void step(const QString &s)
    {
        // "enter I2" splits into "enter" and "I2", and the digits after the first letter give k =
        // 2. A word that stands alone, such as "leavestack", leaves k at 0 and its branch does not
        // use it. A new kind of step needs its own branch below, for an unknown word does nothing.
        const QStringList parts = s.split(QLatin1Char(' '));
        const QString what = parts[0];
        const int k = parts.size() > 1 ? parts[1].mid(1).toInt() : 0;
        if (what == QLatin1String("enter")) {
            Pointer::enter(icon(k));
        } else if (what == QLatin1String("leave")) {
            Pointer::leave(icon(k));
        } else if (what == QLatin1String("click")) {
            QTest::mouseClick(icon(k), Qt::LeftButton);
        } else if (what == QLatin1String("pick")) {
            // parts[1] is an entry name: A1..A3 or B1
            StackContainer *st = stack(parts[1].startsWith(QLatin1Char('B')) ? 4 : 2);
            // The click goes to the hit area at the entry's centre, not to the entry, because the
            // hit area lies in front and is what a real pointer would meet. The stack then has to
            // find the entry itself.
            for (StackButton *e : st->entries())
                if (e->objectName() == parts[1])
                    QTest::mouseClick(st->shpMouseHandler(), Qt::LeftButton, {}, e->geometry().center());
        } else if (what == QLatin1String("miss")) {
            // Rows are 36 high, so y = 18 is the middle of the first one. Its entry "Mail" is
            // narrower than "Contacts" and sits against the right edge, which leaves x = 1 free of
            // any entry.
            QTest::mouseClick(stack()->shpMouseHandler(), Qt::LeftButton, {}, QPoint(1, 18));
        } else if (what == QLatin1String("leavestack")) {
            Pointer::leave(stack()->shpMouseHandler());
        } else if (what == QLatin1String("enterbar")) {
            Pointer::enter(bar->shpMouseHandler());
        } else if (what == QLatin1String("resize")) {
            // The 10 pixels themselves do not matter; a changed size makes the bar lay out its
            // icons again.
            bar->resize(bar->width() + 10, bar->height());
        } else if (what == QLatin1String("add")) {
            // Extends the row from five icons to six, which is another cause for a new layout
            // while a stack may be open.
            bar->AddButton(QStringLiteral("I6"), QStringLiteral("Icon 6"), iconFile("Trash"));
        }
    }

    QStringList clicked;
    QStringList stackClicked;
    QString activeDuringPick;
};

} // namespace

class TestZoomStacks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entryGeometry_data();
    void entryGeometry();
    void stackGeometry_data();
    void stackGeometry();
    void rePosition_data();
    void rePosition();

    void pick_data();
    void pick();
    void hidingTheStackIsNotThePointerLeaving();
    void pointerLeavingTheStackClosesIt();

    void keys_data();
    void keys();
    void entriesAreAccessibleButtons();
    void entriesFollowTheTheme();
    void looksInTheShippedThemes_data();
    void looksInTheShippedThemes();
    void looksWithoutAndWithTheMembers_data();
    void looksWithoutAndWithTheMembers();
    void keyboardMarkShowsTheHoverLook();
    void entryEndsKeepTheirShape();
    void createdByName();

    void states_data();
    void states();
    void pickSurvivesTheLeaveOfHiding_data();
    void pickSurvivesTheLeaveOfHiding();
    void opensAboveItsIcon_data();
    void opensAboveItsIcon();
    void stacksOfEquallyNamedIcons();
    void noStacksInAToolbarWindow();
    void entriesNeedAnIconOfTheRow_data();
    void entriesNeedAnIconOfTheRow();
    void stackOutlivesItsBar();
    void formGoesWithAStackOpen();
    void keysFromTheBar();
};

void TestZoomStacks::entryGeometry_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("short") << QStringLiteral("Mail");
    QTest::newRow("long") << QStringLiteral("Calendar and appointments");
    QTest::newRow("empty") << QString();
    QTest::newRow("wide letters") << QStringLiteral("WWWMMM");
    QTest::newRow("markup is text") << QStringLiteral("<b>Mail</b> &amp; <img src=x>");
}

void TestZoomStacks::entryGeometry()
{
    QFETCH(QString, caption);
    StackFixture f;
    StackButton *e = f.stack->addEntry(QStringLiteral("Entry"), caption, f.picture);
    QVERIFY(e);
    const int c = boldWidth(e->lblCaption(), caption);
    QVERIFY(e->lblCaption()->font().bold()); // drawn as it is measured
    // A label left to detect the format itself would take "<b>Mail</b>" for rich text. It would
    // then draw fewer characters than were measured, and an entry's name could load pictures.
    QCOMPARE(e->lblCaption()->textFormat(), Qt::PlainText);
    QCOMPARE(e->objectName(), QStringLiteral("Entry"));
    QCOMPARE(e->Caption(), caption);
    QCOMPARE(e->Picture(), f.picture);
    QCOMPARE(e->lblCaption()->width(), c);
    QCOMPARE(e->imgBackground()->width(), c + 10);
    const int p = e->imgPicture()->width();
    QCOMPARE(p, StackButton::PictureSize);
    // The 5 is the gap before the picture plus the margin after it. The picture starts at c + 13,
    // which is 3 more than the background's width, and 2 pixels remain to its right. An empty
    // caption has c = 0: the background is 10 wide, the picture starts at 13 and the entry is 15
    // wide plus the picture.
    QCOMPARE(e->width(), (c + 10) + 5 + p);
    QCOMPARE(e->imgPicture()->x(), e->width() - 2 - p);
    QCOMPARE(e->imgPicture()->x(), c + 13);
    // 36 rows: the 32-row picture fits whole, with room to spare above and below.
    QCOMPARE(e->height(), 36);
    QVERIFY(QRect(QPoint(), e->size()).contains(e->imgPicture()->geometry()));
    QVERIFY(QRect(QPoint(), e->size()).contains(e->imgBackground()->geometry()));
    // The stack is still closed, so isVisible() would be false here. This asks instead whether the
    // entry will show once its stack does.
    QVERIFY(e->isVisibleTo(f.stack));
}

void TestZoomStacks::stackGeometry_data()
{
    QTest::addColumn<int>("initialWidth");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("one") << 0 << QStringList{QStringLiteral("Mail")};
    QTest::newRow("widening") << 0 << QStringList{QStringLiteral("A"), QStringLiteral("Bbbbbbbbbb"), QStringLiteral("Cccccccccccccccccccc")};
    QTest::newRow("narrowing") << 0 << QStringList{QStringLiteral("Cccccccccccccccccccc"), QStringLiteral("Bbbbbbbbbb"), QStringLiteral("A")};
    // The 400 pixels set beforehand exceed both entries, so the width has to stay at 400 and the
    // entries have to line up with that edge.
    QTest::newRow("wider at creation") << 400 << QStringList{QStringLiteral("Mail"), QStringLiteral("Contacts")};
}

void TestZoomStacks::stackGeometry()
{
    QFETCH(int, initialWidth);
    QFETCH(QStringList, captions);
    StackFixture f;
    // Must come before the first entry: the width that a stack has by then is the least it will
    // ever have.
    f.stack->resize(initialWidth, 0);
    int widest = initialWidth;
    for (const QString &c : captions) {
        // One caption is added at a time so that the width and the alignment are checked after
        // each, not just at the end. In the "narrowing" row the second and third entries are
        // smaller than the first and must leave the width alone.
        const int before = f.stack->width();
        f.add({c});
        QVERIFY(f.stack->width() >= before); // never shrinks
        widest = qMax(widest, f.stack->entries().constLast()->width());
        // Every earlier entry follows the new right edge at once.
        for (StackButton *e : f.stack->entries())
            QCOMPARE(e->geometry().right(), f.stack->width() - 1);
    }
    // The final layout: entries lie below each other in the order they were added, 36 apart and
    // right-aligned. Three of them have y = 0, 36 and 72 and make the stack 108 high.
    const QList<StackButton *> entries = f.stack->entries();
    QCOMPARE(entries.size(), captions.size());
    for (int i = 0; i < entries.size(); ++i) {
        QCOMPARE(entries[i]->y(), 36 * i);
        QCOMPARE(entries[i]->x(), f.stack->width() - entries[i]->width());
    }
    QCOMPARE(f.stack->width(), widest);
    // As tall as its entries, and the last one whole inside it.
    QCOMPARE(f.stack->height(), 36 * int(captions.size()));
    QVERIFY(f.stack->rect().contains(entries.constLast()->geometry()));
    // The hit area has to grow with each entry that is added. Left at an earlier size, it would
    // not cover the later entries and clicks on them would miss it.
    QCOMPARE(f.stack->shpMouseHandler()->geometry(), f.stack->rect());
    QVERIFY(!f.stack->isVisible()); // until it is opened
}

void TestZoomStacks::rePosition_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    // The width w depends on the font and is unknown here. An x equal to the row's right value
    // therefore stands for right - w, which the test works out; any other x is taken as it is.
    QTest::addColumn<QPoint>("topLeft");
    // Three entries of "Mail", "Contacts" and "Calendar": the widest sets the width w.
    QTest::newRow("open space") << 300 << 250 << QPoint(300, 250 - 108);
    // The place a bar with its top at 200 asks for: the bottom lies at 200 + 3 = 203, and 108 rows
    // higher the top lies at 95.
    QTest::newRow("three above the bar's top") << 420 << 203 << QPoint(420, 200 - 105);
    // 60 - 108 would put the top at -48, outside the form, so it is held at 0 and the stack
    // reaches further down than it was asked to.
    QTest::newRow("near the top edge") << 300 << 60 << QPoint(300, 0);
    // The stack is wider than 20 pixels, so 20 - w is negative and the left edge is held at 0.
    QTest::newRow("near the left edge") << 20 << 250 << QPoint(0, 250 - 108);
}

void TestZoomStacks::rePosition()
{
    QFETCH(int, right);
    QFETCH(int, bottom);
    QFETCH(QPoint, topLeft);
    StackFixture f;
    f.add({QStringLiteral("Mail"), QStringLiteral("Contacts"), QStringLiteral("Calendar")});
    const int w = f.stack->width();
    // Only a row that keeps its right edge is shifted. In "near the left edge" x is 0 and right is
    // 20, so the 0 stays.
    if (topLeft.x() == right)
        topLeft.rx() -= w; // the right edge at right
    f.stack->RePosition(right, bottom);
    QCOMPARE(f.stack->pos(), topLeft);
    QVERIFY(f.stack->isVisible());
    QVERIFY(f.form->rect().contains(f.stack->geometry()));
    // The hit area in front of every entry, covering the whole stack.
    QCOMPARE(f.stack->shpMouseHandler()->geometry(), f.stack->rect());
    // childAt() returns the frontmost child at a point. An entry showing up here would mean that
    // it takes the pointer's events in place of the hit area.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.stack->childAt(f.entryCentre(i)), f.stack->shpMouseHandler());
    // Seen from the form the answer must be the same, which also shows that no other child of the
    // form covers the stack.
    QCOMPARE(f.form->childAt(f.stack->geometry().center()), f.stack->shpMouseHandler());
}

void TestZoomStacks::pick_data()
{
    // A part of an entry and the entry's index from 0, whereas the names count from 1: "caption 1"
    // lies on E2. An empty second column means that nothing is picked.
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("picked");
    QTest::newRow("caption of the second") << "caption 1" << "E2";
    QTest::newRow("background of the first") << "background 0" << "E1";
    QTest::newRow("picture of the third") << "picture 2" << "E3";
    QTest::newRow("between background and picture") << "gap 0" << "E1";
    QTest::newRow("left of a narrower entry") << "left 0" << "";
}

void TestZoomStacks::pick()
{
    QFETCH(QString, where);
    QFETCH(QString, picked);
    StackFixture f;
    // The middle caption is the widest by far, so the first entry has free space to its left
    // inside the stack, which the "left 0" row needs.
    f.add({QStringLiteral("Mail"), QStringLiteral("Contacts and addresses"), QStringLiteral("Calendar")});
    QVERIFY(f.open());
    const QStringList parts = where.split(QLatin1Char(' '));
    StackButton *e = f.stack->entries().at(parts[1].toInt());
    QPoint at;
    if (parts[0] == QLatin1String("caption"))
        at = e->lblCaption()->geometry().center();
    else if (parts[0] == QLatin1String("background"))
        at = QPoint(2, e->imgBackground()->geometry().center().y());
    else if (parts[0] == QLatin1String("picture"))
        at = e->imgPicture()->geometry().center();
    else if (parts[0] == QLatin1String("gap"))
        at = QPoint(e->imgBackground()->geometry().right() + 2, 18);
    else
        at = QPoint(-3, 18);
    // Up to here the point counts from the entry's own corner. Mapping it adds the entry's place
    // in the stack, so -3 for entry 0 becomes a point 3 pixels left of it but still inside the
    // stack, at y = 18.
    at = e->mapTo(f.stack, at);

    QSignalSpy clicked(f.stack, &StackContainer::buttonClicked);
    QTest::mouseClick(f.stack->shpMouseHandler(), Qt::LeftButton, {}, at);
    QVERIFY(!f.stack->isVisible());
    // A click beside the entries closes the stack as well, but without a signal.
    QCOMPARE(clicked.size(), picked.isEmpty() ? 0 : 1);
    if (!picked.isEmpty())
        QCOMPARE(clicked.at(0).at(0).toString(), picked);
    // The look-up let the point through for a moment only.
    QVERIFY(!f.stack->shpMouseHandler()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // childAt() passes over widgets that are transparent for the mouse, so this fails if the
    // attribute were left set. It works on the closed stack too, since the hit area is hidden only
    // through its parent.
    QCOMPARE(f.stack->childAt(at), f.stack->shpMouseHandler());
}

void TestZoomStacks::hidingTheStackIsNotThePointerLeaving()
{
    // Under a window system, hiding a widget under the pointer tells it at once that the pointer
    // left: played here by the first entry's hiding (entries hide with their stack).
    StackFixture f;
    f.add({QStringLiteral("Mail"), QStringLiteral("Contacts")});
    QVERIFY(f.open());
    HitArea *hit = ZoomBarParts::shpMouseHandler(f.stack);
    LeaveOnHide player(f.stack->entries().at(0), hit);

    QSignalSpy left(hit, &HitArea::left);
    QSignalSpy clicked(f.stack, &StackContainer::buttonClicked);
    QTest::mouseClick(hit, Qt::LeftButton, {}, f.entryCentre(1));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("E2"));
    QCOMPARE(left.size(), 0);
    QVERIFY(!f.stack->isVisible());

    // Closed by a re-layout of the bar, the same.
    f.stack->RePosition(300, 250);
    f.stack->hide();
    QCOMPARE(left.size(), 0);
}

void TestZoomStacks::pointerLeavingTheStackClosesIt()
{
    StackFixture f;
    f.add({QStringLiteral("Mail")});
    QVERIFY(f.open());
    QSignalSpy left(ZoomBarParts::shpMouseHandler(f.stack), &HitArea::left);
    Pointer::leave(f.stack->shpMouseHandler());
    QCOMPARE(left.size(), 1);
    QVERIFY(!f.stack->isVisible());
    QVERIFY(f.edit->hasFocus()); // back where it was
}

void TestZoomStacks::keys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("picked"); // empty: nothing
    QTest::addColumn<bool>("open");
    // Held as int because the column is a QList<int>; the test turns each back into a Qt::Key.
    const int up = Qt::Key_Up, down = Qt::Key_Down, enter = Qt::Key_Return, esc = Qt::Key_Escape;
    // The mark starts on the last entry, the lowest one and so the closest to the icon beneath.
    // With three entries that is E3.
    QTest::newRow("enter picks the entry nearest the icon") << QList<int>{enter} << "E3" << false;
    QTest::newRow("up moves away from the icon") << QList<int>{up, enter} << "E2" << false;
    // From E3 the first two presses reach E1 and the other two change nothing; the mark does not
    // wrap round to E3. Key_Enter is the key of the number pad, which has to pick like Return.
    QTest::newRow("up stops at the top") << QList<int>{up, up, up, up, Qt::Key_Enter} << "E1" << false;
    QTest::newRow("down comes back") << QList<int>{up, up, down, enter} << "E2" << false;
    QTest::newRow("space picks too") << QList<int>{up, int(Qt::Key_Space)} << "E2" << false;
    QTest::newRow("escape closes") << QList<int>{up, esc} << "" << false;
    QTest::newRow("moving alone keeps it open") << QList<int>{up, down} << "" << true;
}

void TestZoomStacks::keys()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, picked);
    QFETCH(bool, open);
    StackFixture f;
    f.add({QStringLiteral("Mail"), QStringLiteral("Contacts"), QStringLiteral("Calendar")});
    QVERIFY(f.open());
    QVERIFY(f.stack->hasFocus());
    QSignalSpy clicked(f.stack, &StackContainer::buttonClicked);
    // The focus widget is asked for again before every key, as a real keyboard would have it.
    // While the stack is open that is the stack.
    for (int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(clicked.size(), picked.isEmpty() ? 0 : 1);
    if (!picked.isEmpty())
        QCOMPARE(clicked.at(0).at(0).toString(), picked);
    QCOMPARE(f.stack->isVisible(), open);
    // The keyboard goes back to where it came from once the stack closes.
    QCOMPARE(f.edit->hasFocus(), !open);
}

void TestZoomStacks::entriesAreAccessibleButtons()
{
    StackFixture f;
    f.add({QStringLiteral("Mail"), QStringLiteral("Contacts")});
    QVERIFY(f.open());
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(f.stack);
    QVERIFY(iface);
    QCOMPARE(iface->childCount(), 2);
    const QStringList names{QStringLiteral("Mail"), QStringLiteral("Contacts")};
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface *child = iface->child(i);
        QVERIFY(child);
        QCOMPARE(child->role(), QAccessible::Button);
        QCOMPARE(child->text(QAccessible::Name), names[i]);
        QCOMPARE(child->object(), f.stack->entries().at(i));
        QCOMPARE(child->parent()->object(), f.stack);
        QCOMPARE(child->rect().size(), f.stack->entries().at(i)->size());
    }
    QCOMPARE(iface->child(1)->state().focused, true); // the marked entry, nearest the icon
    QSignalSpy clicked(f.stack, &StackContainer::buttonClicked);
    iface->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.size(), 0); // answered at once, acts on the next turn
    QTRY_COMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("E1"));
    QVERIFY(!f.stack->isVisible());
}

void TestZoomStacks::entriesFollowTheTheme()
{
    StackFixture f;
    f.add({QStringLiteral("Mail"), QStringLiteral("Contacts")});
    for (int theme : {2, 5}) {
        ThemesManager::ensure()->setActiveTheme(theme);
        ThemesManager::ensure()->ChangeTheme();
        const QString expected = ThemeFixture::picture("ZoomNavBar.StackButton.Picture");
        QVERIFY(!expected.isEmpty());
        for (StackButton *e : f.stack->entries())
            QCOMPARE(e->imgBackground()->Picture(), expected);
    }
    // A new entry takes the current theme as it is made.
    StackButton *e = f.stack->addEntry(QStringLiteral("E3"), QStringLiteral("Calendar"), f.picture);
    QCOMPARE(e->imgBackground()->Picture(), ThemeFixture::picture("ZoomNavBar.StackButton.Picture"));
}

void TestZoomStacks::looksInTheShippedThemes_data()
{
    QTest::addColumn<int>("theme");
    const char *names[] = {"Lagoon", "Moss", "Pewter", "Nightfall", "Corvane", "Heather"};
    for (int t = 1; t <= 6; ++t)
        QTest::newRow(names[t - 1]) << t;
}

// In every shipped theme an entry at rest, under the pointer and pressed: each caption readable on
// its look (4.5:1 on the mean colour, as the themes tool measures captions), and each look told
// apart from the one before it (as the tool measures the states of a button family).
void TestZoomStacks::looksInTheShippedThemes()
{
    QFETCH(int, theme);
    StackFixture f;
    f.add({QStringLiteral("Mail"), QStringLiteral("Contacts")});
    f.loadThemes({}, theme, QStringLiteral(CORVANE_SHIPPED_THEMES));
    QCOMPARE(ThemesManager::ensure()->ActiveTheme(), theme);
    QVERIFY(f.open());
    QWidget *hit = f.stack->shpMouseHandler();
    QImage look[3];
    QColor caption[3];
    const QImage otherAtRest = f.background(0);
    look[0] = f.background(1);
    caption[0] = f.caption(1);
    f.pointTo(f.entryCentre(1));
    look[1] = f.background(1);
    caption[1] = f.caption(1);
    QTest::mousePress(hit, Qt::LeftButton, {}, f.entryCentre(1));
    look[2] = f.background(1);
    caption[2] = f.caption(1);
    QCOMPARE(f.background(0), otherAtRest); // the other entry stays at rest throughout
    QTest::mouseRelease(hit, Qt::LeftButton, {}, f.entryCentre(1));
    QVERIFY(!f.stack->isVisible()); // picked

    const char *states[] = {"rest", "hover", "pressed"};
    for (int s = 0; s < 3; ++s) {
        const QColor back = themestool::meanColour(look[s]);
        const double ratio = themestool::contrastRatio(caption[s], back);
        QVERIFY2(ratio >= themestool::kMinimumContrast,
                 qPrintable(QStringLiteral("%1: %2 on %3, %4:1").arg(states[s], caption[s].name(), back.name()).arg(ratio)));
    }
    const QColor backdrop = themestool::meanColour(f.form->grab().toImage());
    for (const auto &[a, b] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{0, 2}}) {
        const double d = themestool::salientDeltaE(look[a], look[b], backdrop);
        QVERIFY2(d >= themestool::kMinimumStateDifference, qPrintable(QStringLiteral("%1/%2: \u0394E %3").arg(states[a], states[b]).arg(d)));
    }
}

void TestZoomStacks::looksWithoutAndWithTheMembers_data()
{
    QTest::addColumn<QList<corvane::test::MemberSpec>>("members");
    QTest::newRow("a themes file from before the members") << QList<corvane::test::MemberSpec>{};
    // Blue * 65536 + green * 256 + red, as the themes file stores colours.
    QTest::newRow("the members given")
        << QList<corvane::test::MemberSpec>{{"ZOOMNAVBAR_STACKBUTTON_FONTCOLOR", 0x203040},
                                            {"ZOOMNAVBAR_STACKBUTTON_HOVER_FONTCOLOR", 0x402000},
                                            {"ZOOMNAVBAR_STACKBUTTON_HOVER_BACKCOLOR", 0x00A0FF},
                                            {"ZOOMNAVBAR_STACKBUTTON_PRESSED_BACKCOLOR", 0x0040A0}};
}

// A themes file without the entries' members keeps working: the looks are worked out, readable and
// apart, and nothing is reported, by the library nor by the themes tool's check. Given members are
// used as given.
void TestZoomStacks::looksWithoutAndWithTheMembers()
{
    QFETCH(QList<corvane::test::MemberSpec>, members);
    StackFixture f;
    f.add({QStringLiteral("Mail")});
    QList<corvane::test::ThemeSpec> specs = corvane::test::ThemeFixture::completeThemes();
    // The one-colour test pictures: the entry's a pale grey, as an entry's art is (under a theme
    // name of its own, so its picture files are not the ones extracted before).
    specs[0].name = QStringLiteral("Stacks");
    for (corvane::test::MemberSpec &m : specs[0].members)
        if (m.name == QLatin1String("ZOOMNAVBAR_STACKBUTTON"))
            m.value = corvane::test::png(QSize(32, 32), QColor(0xE0, 0xE4, 0xEA));
    specs[0].members += members;
    corvane::test::LogCapture log;
    f.loadThemes(specs);
    QVERIFY(f.open());
    QWidget *hit = f.stack->shpMouseHandler();
    const QImage rest = f.background(0);
    const QColor restCaption = f.caption(0);
    f.pointTo(f.entryCentre(0));
    const QImage hover = f.background(0);
    const QColor hoverCaption = f.caption(0);
    QTest::mousePress(hit, Qt::LeftButton, {}, f.entryCentre(0));
    const QImage pressed = f.background(0);
    QTest::mouseRelease(hit, Qt::LeftButton, {}, f.entryCentre(0));
    for (const corvane::test::LogCapture::Entry &e : log.entries())
        QVERIFY2(!e.category.startsWith(QLatin1String("corvane")), qPrintable(e.category + ": " + e.text));

    const QColor restMean = themestool::meanColour(rest), hoverMean = themestool::meanColour(hover),
                 pressedMean = themestool::meanColour(pressed);
    if (members.isEmpty()) {
        QCOMPARE(restCaption, QColor(Qt::black));
        QVERIFY(themestool::contrastRatio(hoverCaption, hoverMean) >= themestool::kMinimumContrast);
        QVERIFY(StackButtonLook::deltaE(restMean, hoverMean) >= StackButtonLook::kStateDifference - 1);
        QVERIFY(StackButtonLook::deltaE(hoverMean, pressedMean) >= StackButtonLook::kStateDifference - 1);
    } else {
        QCOMPARE(restCaption, corvane::toQColor(0x203040));
        QCOMPARE(hoverCaption, corvane::toQColor(0x402000));
        // The tints over the picture, at their strengths (a level or two off for rounding).
        const QColor picture(0xE0, 0xE4, 0xEA);
        for (const auto &[mean, tint, state] : {std::tuple{hoverMean, 0x00A0FF, StackButtonLook::Hover},
                                                std::tuple{pressedMean, 0x0040A0, StackButtonLook::Pressed}}) {
            const QColor expected = StackButtonLook::tintedMean(picture, corvane::toQColor(tint), state);
            QVERIFY2(StackButtonLook::deltaE(mean, expected) < 2, qPrintable(mean.name() + " " + expected.name()));
        }
    }

    // The themes tool's check of the same file: no word about the entries' members.
    themestool::ThemeSet set;
    QString error;
    QVERIFY2(themestool::parseThemesXml(corvane::test::ThemeFixture::themesXml(specs), &set, &error), qPrintable(error));
    const themestool::CheckResult r = themestool::check(set);
    QCOMPARE(r.warnings.filter(QStringLiteral("STACKBUTTON_")), QStringList());
    QCOMPARE(r.errors.filter(QStringLiteral("STACKBUTTON_")), QStringList());
}

// The keyboard's mark shows the hover look once a key moved it (not when the pointer opened the
// stack), and takes it from the pointer's entry; the pointer moving takes it back.
void TestZoomStacks::keyboardMarkShowsTheHoverLook()
{
    StackFixture f;
    f.add({QStringLiteral("Mail"), QStringLiteral("A longer one"), QStringLiteral("Calendar")});
    QVERIFY(f.open());
    QImage rest[3], hover[3];
    for (int i = 0; i < 3; ++i)
        rest[i] = f.background(i);
    QCOMPARE(f.stack->entries().size(), 3);
    for (int i = 0; i < 3; ++i) {
        f.pointTo(f.entryCentre(i));
        hover[i] = f.background(i);
        QVERIFY(hover[i] != rest[i]);
    }
    // Left of the short first entry: on the stack, on no entry.
    f.pointTo(QPoint(2, f.entryCentre(0).y()));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.background(i), rest[i]);

    // The mark starts on the entry nearest the icon; Up moves it to the middle one.
    const QList<std::pair<int, int>> steps{{Qt::Key_Up, 1}, {Qt::Key_Up, 0}, {Qt::Key_Down, 1}, {Qt::Key_End, 2}};
    for (const auto &[key, marked] : steps) {
        QTest::keyClick(f.stack, Qt::Key(key));
        for (int i = 0; i < 3; ++i)
            QVERIFY2(f.background(i) == (i == marked ? hover[i] : rest[i]), qPrintable(QStringLiteral("entry %1").arg(i)));
    }
    f.pointTo(f.entryCentre(0));
    QCOMPARE(f.background(0), hover[0]);
    QCOMPARE(f.background(2), rest[2]);
}

// Entries of one stack have different widths; their backgrounds' rounded ends must look alike,
// not squeezed for a short caption and flattened for a long one.
void TestZoomStacks::entryEndsKeepTheirShape()
{
    StackFixture f;
    // A background that changes colour all along its width, as rounded ends do.
    QImage art(64, 32, QImage::Format_ARGB32);
    for (int x = 0; x < art.width(); ++x)
        for (int y = 0; y < art.height(); ++y)
            art.setPixel(x, y, qRgb(x * 4, y * 8, 255 - x * 4));
    QByteArray png;
    QBuffer buffer(&png);
    art.save(&buffer, "PNG");
    const QString background = f.themes.writeRaw(png, QStringLiteral("EntryBackground.png"));
    StackButton *shortOne = f.stack->addEntry(QStringLiteral("E1"), QStringLiteral("Mail"), f.picture);
    StackButton *longOne = f.stack->addEntry(QStringLiteral("E2"), QStringLiteral("A much longer caption"), f.picture);
    for (StackButton *e : {shortOne, longOne})
        e->imgBackground()->setPicture(background);
    const QImage a = shortOne->imgBackground()->grab().toImage();
    const QImage b = longOne->imgBackground()->grab().toImage();
    QCOMPARE(a.height(), b.height());
    QVERIFY(b.width() > 3 * a.width());
    const int end = a.height() / 2;
    QVERIFY(a.width() >= 2 * end);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < end; ++x) {
            QCOMPARE(a.pixel(x, y), b.pixel(x, y));                                        // left end
            QCOMPARE(a.pixel(a.width() - 1 - x, y), b.pixel(b.width() - 1 - x, y));         // right end
        }
}

void TestZoomStacks::createdByName()
{
    for (const char *name : {"StackContainer", "StackButton"}) {
        // Made without a parent, so the test owns the object and the pointer deletes it at the end
        // of each round.
        std::unique_ptr<QObject> o(ClassRegistry::construct(QString::fromLatin1(name), nullptr, QStringLiteral("made")));
        QVERIFY2(o, name);
        QCOMPARE(o->metaObject()->className(), (QByteArray("corvane::") + name).constData());
        QCOMPARE(o->objectName(), QStringLiteral("made"));
    }
}

void TestZoomStacks::states_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("active");        // ActiveButtonNumber after the steps
    QTest::addColumn<bool>("open");         // I2's stack shown
    // Counts the connections at I2's stack. 1 means that the bar listens to it, 0 that it has let
    // go; 2 would report a single pick twice.
    QTest::addColumn<int>("joined");        // receivers of I2's stack's picks and of its leave
    QTest::addColumn<QStringList>("clicked");      // ButtonClicked
    QTest::addColumn<QStringList>("stackClicked"); // StackButtonClicked
    const QStringList none;
    QTest::newRow("enter: hovering") << QStringList{"enter I2"} << 2 << false << 0 << none << none;
    QTest::newRow("hovering, leave: idle") << QStringList{"enter I2", "leave I2"} << 0 << false << 0 << none << none;
    QTest::newRow("click without a stack") << QStringList{"enter I3", "click I3"} << 3 << false << 0 << QStringList{"I3"} << none;
    QTest::newRow("click with a stack: open") << QStringList{"enter I2", "click I2"} << 2 << true << 1 << none << none;
    // On its way to the stack the pointer has to leave the icon, so that leave must neither close
    // the stack nor make the bar idle.
    QTest::newRow("open, leave the icon: still open") << QStringList{"enter I2", "click I2", "leave I2"} << 2 << true << 1 << none << none;
    QTest::newRow("open, clicked again and again: joined once")
        << QStringList{"enter I2", "click I2", "click I2", "click I2"} << 2 << true << 1 << none << none;
    QTest::newRow("pick: hovering, the icon still active")
        << QStringList{"enter I2", "click I2", "leave I2", "pick A2"} << 2 << false << 1 << none << QStringList{"A2"};
    QTest::newRow("pick after repeated opens: one notification")
        << QStringList{"enter I2", "click I2", "click I2", "click I2", "leave I2", "pick A1"} << 2 << false << 1 << none
        << QStringList{"A1"};
    // The stack closes as after a pick, and the icon stays active and the stack joined; only the
    // notification is missing.
    QTest::newRow("click where no entry lies") << QStringList{"enter I2", "click I2", "leave I2", "miss"} << 2 << false << 1
                                               << none << none;
    QTest::newRow("leave the stack: idle, released")
        << QStringList{"enter I2", "click I2", "leave I2", "leavestack"} << 0 << false << 0 << none << none;
    // Entering the free area closes the stack and makes the bar idle but keeps the connection. The
    // next row shows where it ends: at the icon's next leave.
    QTest::newRow("the bar's free area: idle, still joined")
        << QStringList{"enter I2", "click I2", "leave I2", "enterbar"} << 0 << false << 1 << none << none;
    QTest::newRow("released by the icon's next leave")
        << QStringList{"enter I2", "click I2", "leave I2", "enterbar", "enter I2", "leave I2"} << 0 << false << 0 << none << none;
    // I4 becomes the active icon and I2's stack closes, but entering alone does not open I4's
    // stack. I2's stack stays joined.
    QTest::newRow("another icon: hovering there") << QStringList{"enter I2", "click I2", "enter I4"} << 4 << false << 1 << none << none;
    QTest::newRow("the bar resized: hovering") << QStringList{"enter I2", "click I2", "leave I2", "resize"} << 2 << false << 1 << none << none;
    QTest::newRow("an icon added: hovering") << QStringList{"enter I2", "click I2", "leave I2", "add"} << 2 << false << 1 << none << none;
    QTest::newRow("after a pick, leaving the icon releases")
        << QStringList{"enter I2", "click I2", "pick A3", "leave I2"} << 0 << false << 0 << none << QStringList{"A3"};
    // The joined column looks at I2's stack, which was never opened here, so it is 0 although I4's
    // stack is connected.
    QTest::newRow("the other stack's pick") << QStringList{"enter I4", "click I4", "leave I4", "pick B1"} << 4 << false << 0
                                            << none << QStringList{"B1"};
}

void TestZoomStacks::states()
{
    QFETCH(QStringList, steps);
    QFETCH(int, active);
    QFETCH(bool, open);
    QFETCH(int, joined);
    QFETCH(QStringList, clicked);
    QFETCH(QStringList, stackClicked);
    StackBarFixture f;
    for (const QString &s : steps)
        f.step(s);
    QCOMPARE(f.bar->ActiveButtonNumber(), active);
    QCOMPARE(f.bar->ActiveButtonName(), active ? QStringLiteral("I%1").arg(active) : QStringLiteral("None"));
    QCOMPARE(f.stack()->isVisible(), open);
    QCOMPARE(f.stack()->pickReceivers(), joined);
    QCOMPARE(f.stack()->leaveReceivers(), joined);
    QCOMPARE(f.clicked, clicked);
    QCOMPARE(f.stackClicked, stackClicked);
    if (!stackClicked.isEmpty()) // the icon whose stack was open is still the active one
        QCOMPARE(f.activeDuringPick, stackClicked[0].startsWith(QLatin1Char('B')) ? QStringLiteral("I4") : QStringLiteral("I2"));
    if (active)
        QCOMPARE(f.icon(active)->width(), ZoomNavBar::ActiveSize);
}

void TestZoomStacks::pickSurvivesTheLeaveOfHiding_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("joined");
    QTest::addColumn<QStringList>("stackClicked");
    // The same outcome as the plain pick in states(): active 2 and joined 1. If the leave during
    // the hide were taken for a real one, the bar would end idle and released, with 0 and 0 as in
    // "leave the stack".
    QTest::newRow("pick") << QStringList{"enter I2", "click I2", "leave I2", "pick A2"} << 2 << 1 << QStringList{"A2"};
    QTest::newRow("re-layout for another cause") << QStringList{"enter I2", "click I2", "leave I2", "resize"} << 2 << 1 << QStringList();
}

void TestZoomStacks::pickSurvivesTheLeaveOfHiding()
{
    QFETCH(QStringList, steps);
    QFETCH(int, active);
    QFETCH(int, joined);
    QFETCH(QStringList, stackClicked);
    StackBarFixture f;
    LeaveOnHide player(f.stack()->entries().at(0), f.stack()->shpMouseHandler());
    for (const QString &s : steps)
        f.step(s);
    QCOMPARE(f.stackClicked, stackClicked);
    QCOMPARE(f.bar->ActiveButtonNumber(), active);
    QCOMPARE(f.stack()->pickReceivers(), joined);
    QVERIFY(!f.stack()->isVisible());
}

void TestZoomStacks::opensAboveItsIcon_data()
{
    QTest::addColumn<QPoint>("barPos");
    QTest::addColumn<bool>("inHolder");
    QTest::addColumn<bool>("clamped"); // the form's top edge holds the stack
    // The bar's top is at 300, so the stack's lower edge is at 303 and its top at 303 - 108 = 195.
    QTest::newRow("bar on the form") << QPoint(20, 300) << false << false;
    // The holder lies at y = 120, so the bar's top is at 120 + 180 = 300 in the form, the same
    // height as in the first row. Positions taken from the holder instead of the form would be 120
    // off.
    QTest::newRow("bar in a container of the form") << QPoint(10, 180) << true << false;
    // 40 - 105 = -65 lies above the form, so the stack is held at 0 and covers the bar down to row
    // 107.
    QTest::newRow("bar near the form's top") << QPoint(20, 40) << false << true;
}

void TestZoomStacks::opensAboveItsIcon()
{
    QFETCH(QPoint, barPos);
    QFETCH(bool, inHolder);
    QFETCH(bool, clamped);
    StackBarFixture f(barPos, inHolder ? std::optional<QPoint>(QPoint(40, 120)) : std::nullopt);
    f.step(QStringLiteral("enter I2"));
    f.step(QStringLiteral("click I2"));
    StackContainer *stack = f.stack();
    QVERIFY(stack->isVisible());
    QCOMPARE(stack->parentWidget(), f.form);
    QCOMPARE(stack->objectName(), QStringLiteral("Stack_I2"));
    ZoomImage *icon = f.icon(2);
    QCOMPARE(icon->width(), 96);
    const int barTop = f.inForm(f.bar, QPoint(0, 0)).y();
    // Right edge on the magnified icon's right edge, bottom 3 pixels into the bar.
    QCOMPARE(stack->geometry().right() + 1, f.inForm(icon, QPoint(icon->width(), 0)).x());
    QCOMPARE(stack->height(), 108);
    if (clamped) {
        QCOMPARE(stack->y(), 0);
    } else {
        QCOMPARE(stack->geometry().bottom() + 1, barTop + 3);
        QCOMPARE(stack->y(), barTop - 105);
    }
    QVERIFY(f.form->rect().contains(stack->geometry()));
    // In front of the bar: the form finds the stack where both lie.
    const QPoint overlap(stack->geometry().center().x(), stack->geometry().bottom());
    QCOMPARE(f.form->childAt(overlap), stack->shpMouseHandler());
}

void TestZoomStacks::stacksOfEquallyNamedIcons()
{
    StackBarFixture f;
    auto *second = new ThemedZoomNavBar(f.form);
    second->setGeometry(20, 140, 600, 150);
    second->AddButton(QStringLiteral("I1"), QStringLiteral("Other 1"), iconFile("Files"));
    second->AddButton(QStringLiteral("I2"), QStringLiteral("Other 2"), iconFile("Search"));
    second->AddStackButton(QStringLiteral("I2"), QStringLiteral("Z1"), QStringLiteral("Zip"), iconFile("Files"));
    second->show();
    StackContainer *mine = f.stack();
    StackContainer *theirs = second->icon(QStringLiteral("I2"))->Stack();
    QVERIFY(theirs);
    QVERIFY(theirs != mine);
    QCOMPARE(theirs->objectName(), mine->objectName()); // both "Stack_I2"
    QCOMPARE(theirs->entries().size(), 1);
    QCOMPARE(mine->entries().size(), 3);
    // More entries for either go where their icon says.
    second->AddStackButton(QStringLiteral("I2"), QStringLiteral("Z2"), QStringLiteral("Unzip"), iconFile("Files"));
    QCOMPARE(theirs->entries().size(), 2);
    QCOMPARE(mine->entries().size(), 3);

    QStringList secondPicks;
    connect(second, &ZoomNavBar::stackButtonClicked, second, [&](const QString &n) { secondPicks.append(n); });
    Pointer::enter(second->icon(QStringLiteral("I2")));
    QTest::mouseClick(second->icon(QStringLiteral("I2")), Qt::LeftButton);
    QVERIFY(theirs->isVisible());
    QVERIFY(!mine->isVisible());
    QCOMPARE(theirs->geometry().bottom() + 1, second->y() + 3);
    QTest::mouseClick(theirs->shpMouseHandler(), Qt::LeftButton, {}, theirs->entries().at(1)->geometry().center());
    QCOMPARE(secondPicks, QStringList{QStringLiteral("Z2")});
    QVERIFY(f.stackClicked.isEmpty());
}

void TestZoomStacks::noStacksInAToolbarWindow()
{
    ThemeFixture themes(ThemeFixture::WithCompleteThemes);
    HostWindow::instance()->show();
    auto *host = new ThemedZoomNavBarTbr;
    ZoomNavBar *bar = host->control();
    bar->AddButton(QStringLiteral("I1"), QStringLiteral("Icon 1"), iconFile("Mail"));
    bar->AddStackButton(QStringLiteral("I1"), QStringLiteral("A1"), QStringLiteral("Mail"), iconFile("Mail"));
    host->Show();
    QVERIFY(!bar->icon(QStringLiteral("I1"))->Stack());
    QVERIFY(!StackContainer::forIcon(bar, bar->icon(QStringLiteral("I1"))));
    QSignalSpy clicked(bar, &ZoomNavBar::buttonClicked);
    QTest::mouseClick(bar->icon(QStringLiteral("I1")), Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    delete host;
}

void TestZoomStacks::entriesNeedAnIconOfTheRow_data()
{
    QTest::addColumn<QString>("owner");
    // True asks for the entry while I7 does not exist yet. The request must be forgotten, not kept
    // and fulfilled once I7 is added.
    QTest::addColumn<bool>("beforeItsItem"); // asked for before the separator and I7 are added
    QTest::newRow("an icon added later") << "I7" << true;
    QTest::newRow("a separator") << "Separator6" << false;
    QTest::newRow("no such item") << "Nothing" << false;
}

void TestZoomStacks::entriesNeedAnIconOfTheRow()
{
    QFETCH(QString, owner);
    QFETCH(bool, beforeItsItem);
    StackBarFixture f;
    const int before = int(f.form->findChildren<StackContainer *>().size());
    if (beforeItsItem)
        f.bar->AddStackButton(owner, QStringLiteral("X1"), QStringLiteral("Lost"), iconFile("Files"));
    f.bar->AddButton(QStringLiteral("Separator"), QString(), QString());
    f.bar->AddButton(QStringLiteral("I7"), QStringLiteral("Icon 7"), iconFile("Files"));
    QCOMPARE(f.bar->item(6)->objectName(), QStringLiteral("Separator6"));
    if (!beforeItsItem)
        f.bar->AddStackButton(owner, QStringLiteral("X1"), QStringLiteral("Lost"), iconFile("Files"));
    QVERIFY(!f.icon(7)->Stack());
    QCOMPARE(int(f.form->findChildren<StackContainer *>().size()), before);
    // And a click on the later icon is an ordinary click.
    Pointer::enter(f.icon(7));
    QTest::mouseClick(f.icon(7), Qt::LeftButton);
    QCOMPARE(f.clicked, QStringList{QStringLiteral("I7")});
}

void TestZoomStacks::stackOutlivesItsBar()
{
    StackBarFixture f;
    f.step(QStringLiteral("enter I2"));
    f.step(QStringLiteral("click I2"));
    QPointer<StackContainer> stack = f.stack();
    delete f.bar;
    QVERIFY(stack);
    QCOMPARE(stack->parentWidget(), f.form);
    QCOMPARE(stack->pickReceivers(), 0);
    QCOMPARE(stack->leaveReceivers(), 0);
    QSignalSpy clicked(stack.data(), &StackContainer::buttonClicked);
    stack->RePosition(300, 200);
    QTest::mouseClick(stack->shpMouseHandler(), Qt::LeftButton, {}, stack->entries().at(0)->geometry().center());
    QCOMPARE(clicked.size(), 1);
    // And goes with its form, open or not.
    stack->RePosition(300, 200);
    delete f.form->parentWidget(); // the form's sub-window
    QVERIFY(!stack);
}

void TestZoomStacks::formGoesWithAStackOpen()
{
    StackBarFixture f;
    f.step(QStringLiteral("enter I2"));
    f.step(QStringLiteral("click I2"));
    f.step(QStringLiteral("leave I2"));
    QPointer<StackContainer> stack = f.stack();
    QVERIFY(stack->isVisible());
    delete f.form->parentWidget();
    QVERIFY(!stack);
}

void TestZoomStacks::keysFromTheBar()
{
    StackBarFixture f;
    f.form->activateWindow();
    f.bar->setFocus(Qt::TabFocusReason);
    QVERIFY(QTest::qWaitFor([&] { return f.bar->hasFocus(); }));
    for (int i = 0; i < 5 && f.bar->ActiveButtonNumber() != 2; ++i)
        QTest::keyClick(f.bar, f.bar->ActiveButtonNumber() < 2 ? Qt::Key_Right : Qt::Key_Left);
    QCOMPARE(f.bar->ActiveButtonNumber(), 2);
    QTest::keyClick(f.bar, Qt::Key_Return);
    StackContainer *stack = f.stack();
    QVERIFY(stack->isVisible());
    QVERIFY(stack->hasFocus());
    QVERIFY(ItemFocus::of(stack)->frameShown()); // a key opened it: the mark shows at once
    QCOMPARE(ItemFocus::of(stack)->marked(), 2);
    QTest::keyClick(stack, Qt::Key_Up);
    QTest::keyClick(stack, Qt::Key_Return);
    QCOMPARE(f.stackClicked, QStringList{QStringLiteral("A2")});
    QVERIFY(f.bar->hasFocus()); // back to the bar
    QCOMPARE(f.bar->ActiveButtonNumber(), 2);
    // Escape closes without a pick, the focus back on the bar again.
    QTest::keyClick(f.bar, Qt::Key_Return);
    QVERIFY(stack->hasFocus());
    QTest::keyClick(stack, Qt::Key_Escape);
    QVERIFY(!stack->isVisible());
    QVERIFY(f.bar->hasFocus());
    QCOMPARE(f.stackClicked.size(), 1);
}

// Supplies main() with the application object that widgets need. The moc file below is included
// because the test class is declared in this source file and not in a header.
QTEST_MAIN(TestZoomStacks)
#include "tst_zoomstacks.moc"
