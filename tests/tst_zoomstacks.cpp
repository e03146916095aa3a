// The zoom bar's icon stacks: an entry's and a stack's geometry, placing the stack, the pick
// (which must find the entry without moving the pointer off the stack), the keyboard while a
// stack is open, the entries as accessible buttons, theming and creation by name.

#include "testsupport/NavBarFixture.h"

#include "controls/basics/ThemedForm.h"
#include "controls/zoombar/StackContainer.h"
#include "platform/ClassRegistry.h"
#include "platform/HitArea_p.h"
#include "platform/HostWindow.h"
#include "platform/PictureWidget.h"
#include "theme/ThemesManager.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace corvane;
using corvane::test::NavBarFixture;

namespace {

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
        picture = themes.themes().writeRaw(corvane::test::png(QSize(32, 32), Qt::darkGreen), QStringLiteral("Entry.png"));
    }

    // Entries "E1", "E2", ... with the given captions.
    void add(const QStringList &captions)
    {
        for (const QString &c : captions)
            stack->addEntry(QStringLiteral("E%1").arg(stack->entries().size() + 1), c, picture);
    }

    // Opens the stack above the point (right, bottom) of the form with the focus on the line edit
    // before, as a click on the icon leaves it.
    bool open(int right = 300, int bottom = 250)
    {
        form->activateWindow();
        edit->setFocus();
        if (!QTest::qWaitFor([&] { return edit->hasFocus(); }))
            return false;
        stack->RePosition(right, bottom);
        return stack->isVisible();
    }

    // The centre of entry i (from 0) in the hit area's coordinates.
    QPoint entryCentre(int i) const
    {
        const StackButton *e = stack->entries().at(i);
        return e->geometry().center();
    }

    NavBarFixture themes;
    ThemedForm *form = nullptr;
    QLineEdit *edit = nullptr;
    StackContainer *stack = nullptr;
    QString picture;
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
    void createdByName();
};

void TestZoomStacks::entryGeometry_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("short") << QStringLiteral("Mail");
    QTest::newRow("long") << QStringLiteral("Calendar and appointments");
    QTest::newRow("empty") << QString();
    QTest::newRow("wide letters") << QStringLiteral("WWWMMM");
}

void TestZoomStacks::entryGeometry()
{
    QFETCH(QString, caption);
    StackFixture f;
    StackButton *e = f.stack->addEntry(QStringLiteral("Entry"), caption, f.picture);
    QVERIFY(e);
    const int c = boldWidth(e->lblCaption(), caption);
    QVERIFY(e->lblCaption()->font().bold()); // drawn as it is measured
    QCOMPARE(e->objectName(), QStringLiteral("Entry"));
    QCOMPARE(e->Caption(), caption);
    QCOMPARE(e->Picture(), f.picture);
    QCOMPARE(e->lblCaption()->width(), c);
    QCOMPARE(e->imgBackground()->width(), c + 10);
    const int p = e->imgPicture()->width();
    QCOMPARE(p, StackButton::PictureSize);
    QCOMPARE(e->width(), (c + 10) + 5 + p);
    QCOMPARE(e->imgPicture()->x(), e->width() - 2 - p);
    QCOMPARE(e->imgPicture()->x(), c + 13);
    // 36 rows: the 32-row picture fits whole, with room to spare above and below.
    QCOMPARE(e->height(), 36);
    QVERIFY(QRect(QPoint(), e->size()).contains(e->imgPicture()->geometry()));
    QVERIFY(QRect(QPoint(), e->size()).contains(e->imgBackground()->geometry()));
    QVERIFY(e->isVisibleTo(f.stack));
}

void TestZoomStacks::stackGeometry_data()
{
    QTest::addColumn<int>("initialWidth");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("one") << 0 << QStringList{QStringLiteral("Mail")};
    QTest::newRow("widening") << 0 << QStringList{QStringLiteral("A"), QStringLiteral("Bbbbbbbbbb"), QStringLiteral("Cccccccccccccccccccc")};
    QTest::newRow("narrowing") << 0 << QStringList{QStringLiteral("Cccccccccccccccccccc"), QStringLiteral("Bbbbbbbbbb"), QStringLiteral("A")};
    QTest::newRow("wider at creation") << 400 << QStringList{QStringLiteral("Mail"), QStringLiteral("Contacts")};
}

void TestZoomStacks::stackGeometry()
{
    QFETCH(int, initialWidth);
    QFETCH(QStringList, captions);
    StackFixture f;
    f.stack->resize(initialWidth, 0);
    int widest = initialWidth;
    for (const QString &c : captions) {
        const int before = f.stack->width();
        f.add({c});
        QVERIFY(f.stack->width() >= before); // never shrinks
        widest = qMax(widest, f.stack->entries().constLast()->width());
        // Every earlier entry follows the new right edge at once.
        for (StackButton *e : f.stack->entries())
            QCOMPARE(e->geometry().right(), f.stack->width() - 1);
    }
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
    QCOMPARE(f.stack->shpMouseHandler()->geometry(), f.stack->rect());
    QVERIFY(!f.stack->isVisible()); // until it is opened
}

void TestZoomStacks::rePosition_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<QPoint>("topLeft");
    // Three entries of "Mail", "Contacts" and "Calendar": the widest sets the width w.
    QTest::newRow("open space") << 300 << 250 << QPoint(300, 250 - 108);
    QTest::newRow("three above the bar's top") << 420 << 203 << QPoint(420, 200 - 105);
    QTest::newRow("near the top edge") << 300 << 60 << QPoint(300, 0);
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
    if (topLeft.x() == right)
        topLeft.rx() -= w; // the right edge at right
    f.stack->RePosition(right, bottom);
    QCOMPARE(f.stack->pos(), topLeft);
    QVERIFY(f.stack->isVisible());
    QVERIFY(f.form->rect().contains(f.stack->geometry()));
    // The hit area in front of every entry, covering the whole stack.
    QCOMPARE(f.stack->shpMouseHandler()->geometry(), f.stack->rect());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.stack->childAt(f.entryCentre(i)), f.stack->shpMouseHandler());
    QCOMPARE(f.form->childAt(f.stack->geometry().center()), f.stack->shpMouseHandler());
}

void TestZoomStacks::pick_data()
{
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
    at = e->mapTo(f.stack, at);

    QSignalSpy clicked(f.stack, &StackContainer::buttonClicked);
    QTest::mouseClick(f.stack->shpMouseHandler(), Qt::LeftButton, {}, at);
    QVERIFY(!f.stack->isVisible());
    QCOMPARE(clicked.size(), picked.isEmpty() ? 0 : 1);
    if (!picked.isEmpty())
        QCOMPARE(clicked.at(0).at(0).toString(), picked);
    // The look-up let the point through for a moment only.
    QVERIFY(!f.stack->shpMouseHandler()->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(f.stack->childAt(at), f.stack->shpMouseHandler());
}

void TestZoomStacks::hidingTheStackIsNotThePointerLeaving()
{
    // Under a window system, hiding a widget under the pointer tells it at once that the pointer
    // left: played here by the first entry's hiding (entries hide with their stack).
    StackFixture f;
    f.add({QStringLiteral("Mail"), QStringLiteral("Contacts")});
    QVERIFY(f.open());
    HitArea *hit = f.stack->shpMouseHandler();
    struct LeaveOnHide : QObject {
        HitArea *hit;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Hide) {
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(hit, &leave);
            }
            return false;
        }
    } player;
    player.hit = hit;
    f.stack->entries().at(0)->installEventFilter(&player);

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
    QSignalSpy left(f.stack->shpMouseHandler(), &HitArea::left);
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
    const int up = Qt::Key_Up, down = Qt::Key_Down, enter = Qt::Key_Return, esc = Qt::Key_Escape;
    QTest::newRow("enter picks the entry nearest the icon") << QList<int>{enter} << "E3" << false;
    QTest::newRow("up moves away from the icon") << QList<int>{up, enter} << "E2" << false;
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
    QCOMPARE(clicked.size(), 1);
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
        const QString expected = NavBarFixture::picture("ZoomNavBar.StackButton.Picture");
        QVERIFY(!expected.isEmpty());
        for (StackButton *e : f.stack->entries())
            QCOMPARE(e->imgBackground()->Picture(), expected);
    }
    // A new entry takes the current theme as it is made.
    StackButton *e = f.stack->addEntry(QStringLiteral("E3"), QStringLiteral("Calendar"), f.picture);
    QCOMPARE(e->imgBackground()->Picture(), NavBarFixture::picture("ZoomNavBar.StackButton.Picture"));
}

void TestZoomStacks::createdByName()
{
    for (const char *name : {"StackContainer", "StackButton"}) {
        std::unique_ptr<QObject> o(ClassRegistry::construct(QString::fromLatin1(name), nullptr, QStringLiteral("made")));
        QVERIFY2(o, name);
        QCOMPARE(o->metaObject()->className(), (QByteArray("corvane::") + name).constData());
        QCOMPARE(o->objectName(), QStringLiteral("made"));
    }
}

QTEST_MAIN(TestZoomStacks)
#include "tst_zoomstacks.moc"
