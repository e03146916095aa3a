// The navigation bar's saved state: what saveState writes comes back through restoreState, by
// caption before number, and a state that is damaged or does not fit the bar is refused without
// changing anything.

#include "testsupport/NavBarFixture.h"
#include "controls/navbar/NavBarParts_p.h"

#include "controls/basics/TitleBars.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/navbar/PaneButtons_p.h"
#include "controls/navbar/ShrinkMode_p.h"
#include "controls/navbar/SplitterHorizontal_p.h"

#include <QDataStream>
#include <QSignalSpy>
#include <QTest>

using namespace corvane;
using corvane::test::NavBarFixture;

namespace {

// Streamed in QDataStream's default big-endian order, this gives the bytes 43 56 4e 42 that open
// the literal in stateAsWrittenSoFar, so the two have to agree.
constexpr quint32 kMagic = 0x43564E42;

// The defaults form a state that a bar of three panes accepts: pane 2 by number and by caption,
// one large button, shrunk. The refusal rows change single fields of it or cut it at fixed byte
// offsets, so a default caption of another length would move those cuts.
struct Fields {
    quint32 magic = kMagic;
    quint32 version = 1;
    qint32 number = 2;
    QString caption = QStringLiteral("Pane 2");
    qint32 showed = 1;
    quint8 shrunk = 1;
};

// A state written field by field, as saveState writes it.
QByteArray blob(const Fields &f)
{
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    // Pins the encoding of the caption whatever Qt the test is built with: a four-byte length,
    // then UTF-16. With the defaults that makes 4 + 4 + 4 + (4 + 12) + 4 + 1 = 33 bytes, and the
    // caption's length stands at bytes 12 to 15.
    out.setVersion(QDataStream::Qt_6_0);
    out << f.magic << f.version << f.number << f.caption << f.showed << f.shrunk;
    return state;
}

// Steps one row at a time until the count is n. The bar must be able to show n rows: if ShowMore
// stopped raising the count below n, the second loop would never end.
void setShowed(CorvaneNavBar *bar, int n)
{
    while (bar->ShowedButtons() > n)
        bar->ShowLess();
    while (bar->ShowedButtons() < n)
        bar->ShowMore();
}

// Everything restoreState may change, as the bar shows it.
struct Look {
    // The order counts, because of() fills the members by position. A new member has to go into
    // of() and operator== as well, or a change of it would pass unnoticed.
    int selected, showed, splitterTop, panelHeight, width, activePage;
    bool shrunk, panesVisible;
    QString title, vertical;
    QList<bool> smallShown;

    static Look of(CorvaneNavBar *bar)
    {
        Look l{bar->SelectedButton(), bar->ShowedButtons(), NavBarParts::splitter(bar)->Top(), NavBarParts::panel(bar)->height(),
               bar->width(), bar->panes()->ActivePage(), bar->isShrunk(), bar->panes()->isVisibleTo(bar),
               bar->title()->Caption(), NavBarParts::panelVertical(bar)->Caption(), {}};
        // Panes count from 1, the list from 0. isVisibleTo tells whether the button would show if
        // the bar did, so the result does not depend on the window being on screen.
        for (int n = 1; n <= bar->paneCount(); ++n)
            l.smallShown.append(NavBarParts::overflowPanel(bar)->button(n)->isVisibleTo(bar));
        return l;
    }
    bool operator==(const Look &o) const
    {
        return selected == o.selected && showed == o.showed && splitterTop == o.splitterTop
            && panelHeight == o.panelHeight && width == o.width && activePage == o.activePage && shrunk == o.shrunk
            && panesVisible == o.panesVisible && title == o.title && vertical == o.vertical
            && smallShown == o.smallShown;
    }
};

} // namespace

// roundTrip feeds one bar's saveState to a second bar, whereas the caption and refusal tests build
// their states with blob(), which can put any value into a field. Look::of gives the picture of
// the whole bar that roundTrip and the refusal test compare before and after.
class tst_NavBarState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void paneByCaptionThenNumber_data();
    void paneByCaptionThenNumber();
    void refusedStateChangesNothing_data();
    void refusedStateChangesNothing();
    void barWithoutPanes();
    void stateAsWrittenSoFar();
};

void tst_NavBarState::roundTrip_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("showed");
    QTest::addColumn<bool>("shrunk");
    // The target starts at pane 1 with five buttons, so the rows cover a restore that changes
    // both, one that keeps the selection (pane 1) and one that keeps the count (five).
    QTest::newRow("pane 2, one button") << 2 << 1 << false;
    QTest::newRow("pane 4, no button, shrunk") << 4 << 0 << true;
    QTest::newRow("pane 1, three buttons, shrunk") << 1 << 3 << true;
    QTest::newRow("pane 3, five buttons") << 3 << 5 << false;
}

void tst_NavBarState::roundTrip()
{
    QFETCH(int, selected);
    QFETCH(int, showed);
    QFETCH(bool, shrunk);
    NavBarFixture from;
    CorvaneNavBar *a = from.open(6);
    setShowed(a, showed);
    a->setSelectedButton(selected);
    if (shrunk)
        a->ChangeViewMode();
    const Look saved = Look::of(a);
    const QByteArray state = a->saveState();
    QVERIFY(!state.isEmpty());

    // Into a bar as it starts (pane 1, five buttons, full width).
    NavBarFixture to;
    CorvaneNavBar *b = to.open(6);
    // The spies are made after open(), so they count only what restoreState sends and not the
    // signals of the bar's start.
    QSignalSpy clicked(b, &CorvaneNavBar::buttonClicked);
    QSignalSpy mode(b, &CorvaneNavBar::viewModeChanged);
    QVERIFY(b->restoreState(state));
    QVERIFY(Look::of(b) == saved);
    // With no button shown the panel must shrink to height 0, and the next check keeps it directly
    // under the splitter in that case too.
    QCOMPARE(b->panel()->height(), showed * CorvaneNavBar::RowHeight);
    QCOMPARE(NavBarParts::panel(b)->y(), NavBarParts::splitter(b)->Top() + NavBarParts::splitter(b)->height());
    // The application hears of the restored selection, and of the mode when it changed.
    QCOMPARE(clicked.size(), 1);
    // This holds for pane 1 as well, which b had selected already: a restore announces the
    // selection even when it stays the same.
    QCOMPARE(clicked.first().at(0).toInt(), selected);
    QCOMPARE(mode.size(), shrunk ? 1 : 0);
    // The same state again changes nothing more, and the bar's own state reads the same.
    QVERIFY(b->restoreState(state));
    QVERIFY(Look::of(b) == saved);
    QCOMPARE(b->saveState(), state);
    // A restored shrink expands like any other.
    if (shrunk) {
        b->ChangeViewMode();
        // The state has no field for a width, so a bar that was shrunk by a restore must know its
        // expanded width by itself.
        QCOMPARE(b->width(), 220);
    }
}

void tst_NavBarState::paneByCaptionThenNumber_data()
{
    QTest::addColumn<QStringList>("captions"); // of the bar restored into
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("expected");
    const QStringList moved{QStringLiteral("Mail"), QStringLiteral("Notes"), QStringLiteral("Tasks")};
    // Pane 1 is now Mail, but the caption Tasks is found at 3, and the caption wins over the
    // number.
    QTest::newRow("caption moved to another number") << moved << 1 << QStringLiteral("Tasks") << 3;
    QTest::newRow("caption gone, number kept") << moved << 2 << QStringLiteral("Calendar") << 2;
    QTest::newRow("number gone, caption found") << moved << 7 << QStringLiteral("Notes") << 2;
    const QStringList twice{QStringLiteral("Mail"), QStringLiteral("Mail"), QStringLiteral("Tasks")};
    QTest::newRow("same caption twice: the saved number decides") << twice << 2 << QStringLiteral("Mail") << 2;
    // The saved number 3 points at Tasks, which does not bear the caption, so it cannot choose
    // between the two Mail panes and the lower one is taken.
    QTest::newRow("same caption twice: the first otherwise") << twice << 3 << QStringLiteral("Mail") << 1;
}

void tst_NavBarState::paneByCaptionThenNumber()
{
    QFETCH(QStringList, captions);
    QFETCH(int, number);
    QFETCH(QString, caption);
    QFETCH(int, expected);
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(int(captions.size()));
    for (int n = 1; n <= captions.size(); ++n)
        bar->UpdatePane(n, captions[n - 1], QString(), QString());
    Fields fields;
    fields.number = number;
    fields.caption = caption;
    // The default state would shrink the bar; here only the choice of the pane is of interest.
    fields.shrunk = 0;
    QVERIFY(bar->restoreState(blob(fields)));
    QCOMPARE(bar->SelectedButton(), expected);
    QCOMPARE(bar->title()->Caption(), captions[expected - 1]);
    QCOMPARE(bar->ShowedButtons(), 1);
}

void tst_NavBarState::refusedStateChangesNothing_data()
{
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<int>("barHeight"); // 0: as it comes
    QTest::addColumn<int>("maxShowed");
    const QByteArray good = blob(Fields{});
    // Changes one field of an otherwise good state, so that each of these rows has a single reason
    // to be refused.
    const auto with = [](const std::function<void(Fields &)> &change) {
        Fields f;
        change(f);
        return blob(f);
    };
    QTest::newRow("empty") << QByteArray() << 0 << 5;
    QTest::newRow("magic only") << good.left(4) << 0 << 5;
    // 16 bytes end just after the caption's length: it promises 12 bytes and none follow.
    QTest::newRow("cut in the caption") << good.left(16) << 0 << 5;
    QTest::newRow("last byte missing") << good.chopped(1) << 0 << 5;
    // All the fields read well here; only the byte left over gives the state away.
    QTest::newRow("trailing garbage") << good + QByteArray("x") << 0 << 5;
    QTest::newRow("another magic") << with([](Fields &f) { f.magic = 0x43564E43; }) << 0 << 5;
    QTest::newRow("another version") << with([](Fields &f) { f.version = 2; }) << 0 << 5;
    QTest::newRow("version 0") << with([](Fields &f) { f.version = 0; }) << 0 << 5;
    QTest::newRow("pane out of range, no caption match") << with([](Fields &f) {
        f.number = 4;
        f.caption = QStringLiteral("Pane 4");
    }) << 0 << 5;
    // The caption still says Pane 2, which the bar has. A match by caption does not rescue a
    // negative number, nor the 0 in the next row, though a number that is too high is forgiven in
    // paneByCaptionThenNumber.
    QTest::newRow("pane negative") << with([](Fields &f) { f.number = -1; }) << 0 << 5;
    QTest::newRow("pane 0 with a caption") << with([](Fields &f) { f.number = 0; }) << 0 << 5;
    QTest::newRow("more buttons than panes") << with([](Fields &f) { f.showed = 4; }) << 0 << 5;
    // Three buttons would suit the three panes; only the limit of 2 set on the bar rules them out.
    QTest::newRow("more buttons than MaxShowedButtons") << with([](Fields &f) { f.showed = 3; }) << 0 << 2;
    QTest::newRow("negative count") << with([](Fields &f) { f.showed = -1; }) << 0 << 5;
    QTest::newRow("shrink mode neither true nor false") << with([](Fields &f) { f.shrunk = 2; }) << 0 << 5;
    // A caption whose length runs past the end.
    QByteArray longCaption = good;
    // Byte 13 is the second of the length's four, so 0x0000000C becomes 0x0001000C: 65,536 + 12.
    longCaption[13] = char(0x01); // 65,548 bytes
    QTest::newRow("caption longer than the state") << longCaption << 0 << 5;
    // A bar so low that three rows do not fit under its pane area.
    QTest::newRow("no room for the buttons") << with([](Fields &f) { f.showed = 3; }) << 150 << 5;
}

void tst_NavBarState::refusedStateChangesNothing()
{
    QFETCH(QByteArray, state);
    QFETCH(int, barHeight);
    QFETCH(int, maxShowed);
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(3);
    bar->setMaxShowedButtons(maxShowed);
    // No large button, pane 3 and the expanded mode all differ from the default state (one button,
    // pane 2, shrunk), so a state applied even in part would show in Look.
    setShowed(bar, 0);
    bar->setSelectedButton(3);
    if (barHeight)
        bar->resize(bar->width(), barHeight);
    const Look before = Look::of(bar);
    QSignalSpy before_(bar, &CorvaneNavBar::beforeChangeSelectedButton);
    QSignalSpy mode(bar, &CorvaneNavBar::viewModeChanged);
    // Has to come before the call. QTest also fails the test if the message never arrives, so
    // every refusal must warn.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("saved state is not used")));
    QVERIFY(!bar->restoreState(state));
    QVERIFY(Look::of(bar) == before);
    QCOMPARE(before_.size(), 0);
    QCOMPARE(mode.size(), 0);
}

// A state in the bytes the bar has always written: pane 2 "Pane 2", one button shown, shrunk.
void tst_NavBarState::stateAsWrittenSoFar()
{
    // A literal and not blob(), so that a change of format made in saveState and in blob() alike
    // still fails here. Reading and writing are both held to these bytes.
    const QByteArray state = QByteArray::fromHex("43564e4200000001000000020000000c00500061006e0065002000320000000101");
    NavBarFixture f;
    CorvaneNavBar *bar = f.open(3);
    QVERIFY(bar->restoreState(state));
    QCOMPARE(bar->SelectedButton(), 2);
    QCOMPARE(bar->ShowedButtons(), 1);
    QVERIFY(bar->isShrunk());
    QCOMPARE(bar->saveState(), state);
}

void tst_NavBarState::barWithoutPanes()
{
    // Nothing selected is a state too; a bar not yet initialised takes none.
    NavBarFixture f;
    CorvaneNavBar *empty = f.open(0);
    // Used three times below: on the bar it came from, on a bar with panes, and as the expected
    // result once those panes are gone.
    const QByteArray state = empty->saveState();
    QVERIFY(empty->restoreState(state));
    QCOMPARE(empty->SelectedButton(), 0);

    NavBarFixture g;
    CorvaneNavBar *bar = g.open(3);
    bar->setSelectedButton(2);
    QVERIFY(bar->restoreState(state)); // the selection stays, the buttons go
    QCOMPARE(bar->SelectedButton(), 2);
    QCOMPARE(bar->ShowedButtons(), 0);

    // With its panes gone, a bar keeps the last number but saves none.
    bar->panes()->setPageCount(0);
    QCOMPARE(bar->saveState(), state);

    // Neither shown nor initialised. It gets three panes so that the default state would fit it,
    // which leaves the missing initialisation as the reason for the refusal.
    ThemedCorvaneNavBar fresh;
    fresh.panes()->setPageCount(3);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not initialised")));
    QVERIFY(!fresh.restoreState(blob(Fields{})));
    QCOMPARE(fresh.SelectedButton(), 0);
}

QTEST_MAIN(tst_NavBarState)
#include "tst_navbar_state.moc"
