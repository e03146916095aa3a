// The palette of ordinary widgets in a theme: what it is worked out from, what a theme gives, the
// contrast of every text role in the shipped themes, the application's palette following the
// theme (and given back when turned off or when the manager goes), and the widgets and control
// parts that then wear the theme.

#include "testsupport/ThemeFixture.h"
#include "controls/explorerbar/ExplorerBar.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/toolbox/ToolBox.h"
#include "platform/Colour.h"
#include "platform/Initialisation.h"
#include "theme/ThemePalette_p.h"
#include "theme/ThemesManager.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace corvane;
using namespace corvane::test;

// Lets lists of members travel as a test data column, as workedOut_data() needs. The macro has to
// stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(corvane::test::MemberSpec)

namespace {

// Averages the colour first and takes the luminance of that mean, which gives one number from 0
// for black to 1 for white.
double meanLuminance(const QImage &image)
{
    return ThemePalette::relativeLuminance(ThemePalette::meanColour(image));
}

// Themes store a colour as a whole number, so a hex text is turned into a QColor and then into
// that number by the library's own conversion.
int bgr(const char *hex) { return fromQColor(QColor(QString::fromLatin1(hex))); }

// A light theme as an old file has it: no palette member.
QList<MemberSpec> lightTheme()
{
    // The form's picture has one colour throughout, so its mean is exactly #E8ECF2, the window
    // colour that workedOut_data() expects when no palette member is given. The hover colour
    // #FFEBB2 and the caption #2A62A6 come back there in the same way as highlight and link.
    return {{"FORM_BACKGROUND", png(QSize(8, 8), QColor("#E8ECF2"))},
            {"PANELVERTICAL_NOTFOCUSED_BACKCOLOR", bgr("#D8E1EC")},
            {"PANELVERTICAL_FOCUSED_BACKCOLOR", bgr("#FFEBB2")},
            {"PANELVERTICAL_FONTCOLOR", bgr("#223A5E")},
            {"EXPLORERBAR_NORMALGROUPHIGHLIGHT_FORECOLOR", bgr("#2A62A6")}};
}

// Gives the Qt role and, through group, the colour group in which to look it up. A disabled role
// shares its Qt role with the active one and differs by group only: DisabledText is Text in the
// Disabled group.
QPalette::ColorRole qtRole(ThemePalette::Role role, QPalette::ColorGroup *group)
{
    using R = ThemePalette::Role;
    *group = QPalette::Active;
    switch (role) {
    case R::Window: return QPalette::Window;
    case R::WindowText: return QPalette::WindowText;
    case R::Base: return QPalette::Base;
    case R::AlternateBase: return QPalette::AlternateBase;
    case R::Text: return QPalette::Text;
    case R::Button: return QPalette::Button;
    case R::ButtonText: return QPalette::ButtonText;
    case R::Highlight: return QPalette::Highlight;
    case R::HighlightedText: return QPalette::HighlightedText;
    case R::ToolTipBase: return QPalette::ToolTipBase;
    case R::ToolTipText: return QPalette::ToolTipText;
    case R::Link: return QPalette::Link;
    case R::PlaceholderText: return QPalette::PlaceholderText;
    case R::DisabledWindowText: *group = QPalette::Disabled; return QPalette::WindowText;
    case R::DisabledText: *group = QPalette::Disabled; return QPalette::Text;
    case R::DisabledButtonText: *group = QPalette::Disabled; return QPalette::ButtonText;
    // RoleCount is the end mark and not a role, so it falls through to NoRole. The switch has no
    // default label, which lets a compiler point out a role that was added without a case.
    case R::RoleCount: break;
    }
    return QPalette::NoRole;
}

// Reads the palette from QApplication and not from ThemePalette, so the tests see the colours that
// ordinary widgets are given.
QColor applied(ThemePalette::Role role)
{
    QPalette::ColorGroup group;
    // A statement of its own, because qtRole() fills in group: inside the call of color() the
    // order in which the arguments are worked out would not be fixed.
    const QPalette::ColorRole r = qtRole(role, &group);
    return QApplication::palette().color(group, r);
}

// A window of the application's own holding a themed control, which makes the theme walk and the
// palette reach it, and the ordinary widgets a form has.
struct ThemedWindow {
    // The widgets below are created without a parent. Adding them to the layout makes them
    // children of this window, which deletes them with itself.
    QWidget window;
    CorvaneNavBar *bar = new ThemedCorvaneNavBar;
    QTableView *table = new QTableView;
    QLineEdit *edit = new QLineEdit;
    QScrollBar *scroll = new QScrollBar(Qt::Vertical);
    QLabel *link = new QLabel(QStringLiteral("<a href=\"#\">A link to follow</a>"));
    QStandardItemModel model{6, 2};
    ThemedWindow()
    {
        auto *layout = new QHBoxLayout(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{bar, table, edit, scroll, link})
            layout->addWidget(w);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 2; ++c)
                model.setItem(r, c, new QStandardItem(QStringLiteral("Cell %1.%2").arg(r).arg(c)));
        table->setModel(&model);
        // Makes the table paint every other row in AlternateBase, so that this role has a part in
        // the luminance measured.
        table->setAlternatingRowColors(true);
        scroll->setRange(0, 10);
        bar->panes()->setPageCount(1);
        initialise(bar);
        window.resize(900, 300);
        window.show();
    }
};

} // namespace

// init() notes the application's palette, a test changes themes, and cleanup() checks that the
// noted palette is back. A test that sets a palette of its own therefore has to undo that before
// it ends.
class TestThemePalette : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void shippedContrast_data();
    void shippedContrast();
    void shippedRoles_data();
    void shippedRoles();
    void workedOut_data();
    void workedOut();
    void widgetsWearTheTheme_data();
    void widgetsWearTheTheme();
    void offGivesThePaletteBack_data();
    void offGivesThePaletteBack();
    void controlPartsFollowTheTheme();
    void meanColourOfEachFormat_data();
    void meanColourOfEachFormat();
    void everyWidgetHasThePaletteAtOnce_data();
    void everyWidgetHasThePaletteAtOnce();

private:
    void loadShipped();
    std::unique_ptr<ThemeFixture> m_fixture;
    // The application's palette as it was before a manager of this test could replace it.
    QPalette m_found;
};

void TestThemePalette::init()
{
    // Has to be read before the test asks for a manager, since a manager puts the theme's colours
    // into the application's palette.
    m_found = QApplication::palette();
    m_fixture = std::make_unique<ThemeFixture>();
}

void TestThemePalette::cleanup()
{
    // The fixture goes first, because the manager it holds gives the palette back only as it is
    // destroyed; the comparison would fail while it still lives.
    m_fixture.reset();
    // Every manager gives the palette back as it goes.
    QCOMPARE(QApplication::palette(), m_found);
}

void TestThemePalette::loadShipped()
{
    // The copy has to be in place before manager() is first called, as the next line expects the
    // themes to be loaded already. QFile::copy() does not overwrite, so this works once per
    // fixture.
    QVERIFY(QFile::copy(QStringLiteral(CORVANE_SHIPPED_THEMES), m_fixture->path("Themes.xml")));
    QVERIFY(m_fixture->manager()->HasThemes());
}

void TestThemePalette::meanColourOfEachFormat_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QColor>("mean");
    // Makes an image of two pixels side by side, few enough for the expected mean to be worked out
    // by hand.
    auto pair = [](QImage::Format format, QRgb left, QRgb right) {
        QImage image(2, 1, format);
        // A grey image has one byte per pixel, so the low byte of each value is written; the other
        // formats used here take a whole 32-bit value.
        if (format == QImage::Format_Grayscale8) {
            image.scanLine(0)[0] = uchar(left);
            image.scanLine(0)[1] = uchar(right);
        } else {
            // Writes the pixels straight into memory. QImage's own setters would adapt the value
            // to the format, and the stray top byte of the first row would not survive.
            reinterpret_cast<QRgb *>(image.scanLine(0))[0] = left;
            reinterpret_cast<QRgb *>(image.scanLine(0))[1] = right;
        }
        return image;
    };
    // RGB32 pixels are opaque whatever their top byte holds.
    QTest::newRow("rgb32, stray top byte") << pair(QImage::Format_RGB32, 0x00102030, 0xff305070) << QColor(32, 56, 80);
    // Black has opacity 255 and white 64, so each channel is 255 * 64 / (255 + 64), about 51.2,
    // and gives 51. A plain average would give 127 or 128.
    QTest::newRow("argb32, weighted by opacity") << pair(QImage::Format_ARGB32, 0xff000000, 0x40ffffff)
                                                 << QColor(51, 51, 51);
    // The same two pixels as in the row above: white at opacity 64 is stored as 0x40404040 when
    // premultiplied. The sum 64 is therefore scaled by 255 / 319, which gives 51 again, without
    // applying the opacity twice.
    QTest::newRow("premultiplied") << pair(QImage::Format_ARGB32_Premultiplied, 0xff000000, 0x40404040)
                                   << QColor(51, 51, 51);
    QTest::newRow("grey") << pair(QImage::Format_Grayscale8, 0, 200) << QColor(100, 100, 100);
    // With a total opacity of 0 there is nothing to divide by, so the mean is an invalid colour
    // whatever the colour bytes hold.
    QTest::newRow("fully transparent") << pair(QImage::Format_ARGB32, 0x00ffffff, 0x00102030) << QColor();
}

void TestThemePalette::meanColourOfEachFormat()
{
    QFETCH(QImage, image);
    QFETCH(QColor, mean);
    QCOMPARE(ThemePalette::meanColour(image), mean);
}

void TestThemePalette::shippedContrast_data()
{
    // Theme and roles are carried as plain int; the test casts the roles back to
    // ThemePalette::Role.
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("background");
    // The names only label the rows. They stand in the order of the theme numbers, which count
    // from 1, hence names[t - 1]: theme 4 is Nightfall and theme 5 Corvane.
    const char *names[] = {"Lagoon", "Moss", "Pewter", "Nightfall", "Corvane", "Heather"};
    for (int t = 1; t <= 6; ++t)
        for (const ThemePalette::TextPair &pair : ThemePalette::textPairs())
            QTest::addRow("%s: %s on %s", names[t - 1], qPrintable(ThemePalette::keyName(pair.text)),
                          qPrintable(ThemePalette::keyName(pair.background)))
                << t << int(pair.text) << int(pair.background);
}

// Every text role stands at least 4.5:1 on its background in the application's palette.
void TestThemePalette::shippedContrast()
{
    QFETCH(int, theme);
    QFETCH(int, text);
    QFETCH(int, background);
    loadShipped();
    m_fixture->manager()->setThemeNumber(theme);
    const QColor fore = applied(ThemePalette::Role(text)), back = applied(ThemePalette::Role(background));
    const double ratio = ThemePalette::contrastRatio(fore, back);
    // On failure the message gives both colours and the ratio reached, which is what is needed to
    // correct a theme.
    QVERIFY2(ratio >= ThemePalette::kMinimumContrast,
             qPrintable(QStringLiteral("%1 on %2: %3:1").arg(fore.name(), back.name()).arg(ratio)));
}

void TestThemePalette::shippedRoles_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("expected");
    using R = ThemePalette::Role;
    // Nightfall is dark throughout; Corvane, the default, light with its slate text.
    QTest::newRow("Nightfall window") << 4 << int(R::Window) << QColor("#2f3135");
    QTest::newRow("Nightfall window text") << 4 << int(R::WindowText) << QColor("#fbfbfb");
    QTest::newRow("Nightfall base") << 4 << int(R::Base) << QColor("#1f2022");
    QTest::newRow("Nightfall highlight (the strip's hover)") << 4 << int(R::Highlight) << QColor("#4e6a94");
    QTest::newRow("Nightfall link (the hovered header's caption)") << 4 << int(R::Link) << QColor("#ffd88a");
    QTest::newRow("Corvane window") << 5 << int(R::Window) << QColor("#e8ecf3");
    QTest::newRow("Corvane text") << 5 << int(R::Text) << QColor("#090f18");
    QTest::newRow("Corvane highlight") << 5 << int(R::Highlight) << QColor("#ffebb2");
    QTest::newRow("Corvane link") << 5 << int(R::Link) << QColor("#2a62a6");
}

void TestThemePalette::shippedRoles()
{
    QFETCH(int, theme);
    QFETCH(int, role);
    QFETCH(QColor, expected);
    loadShipped();
    m_fixture->manager()->setThemeNumber(theme);
    // Compared by name, "#rrggbb", so that only red, green and blue count and a failure shows
    // readable colours.
    QCOMPARE(applied(ThemePalette::Role(role)).name(), expected.name());
}

void TestThemePalette::workedOut_data()
{
    QTest::addColumn<QList<MemberSpec>>("extra");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("expected"); // invalid: only the contrast counts
    using R = ThemePalette::Role;
    // An empty list of extra members means that the light theme is used just as lightTheme() gives
    // it.
    QTest::newRow("old file: the window is the form's colour") << QList<MemberSpec>() << int(R::Window) << QColor("#E8ECF2");
    QTest::newRow("old file: the highlight is the strip's hover") << QList<MemberSpec>() << int(R::Highlight) << QColor("#FFEBB2");
    QTest::newRow("old file: the link is the hovered header's caption") << QList<MemberSpec>() << int(R::Link) << QColor("#2A62A6");
    QTest::newRow("a given member is used as given")
        << QList<MemberSpec>{{"PALETTE_HIGHLIGHT", bgr("#112233")}} << int(R::Highlight) << QColor("#112233");
    // The light theme's own text colour, #223A5E, is dark and would hardly show on these
    // backgrounds. No exact colour is expected, since it is the contrast that has to hold.
    QTest::newRow("texts worked out on a given dark window and base")
        << QList<MemberSpec>{{"PALETTE_WINDOW", bgr("#202428")}, {"PALETTE_BASE", bgr("#101418")}} << int(R::Text) << QColor();
    // 16777216 is 0x1000000, one more than 0xFFFFFF, the largest number that 24 bits of colour can
    // hold. The member is treated as if it were absent, and the window takes the form's colour
    // again.
    QTest::newRow("a member that is no colour is worked out")
        << QList<MemberSpec>{{"PALETTE_WINDOW", 16777216}} << int(R::Window) << QColor("#E8ECF2");
    // Light yellow has very little contrast on the light window, so the link cannot simply take
    // over the caption's colour here.
    QTest::newRow("an unreadable hover caption is pushed to readable")
        << QList<MemberSpec>{{"EXPLORERBAR_NORMALGROUPHIGHLIGHT_FORECOLOR", bgr("#FFFF40")}} << int(R::Link) << QColor();
    QTest::newRow("placeholder quieter than the text, still readable") << QList<MemberSpec>() << int(R::PlaceholderText) << QColor();
    QTest::newRow("disabled text readable") << QList<MemberSpec>() << int(R::DisabledText) << QColor();
}

// What a theme leaves out is worked out from what it has; every text role that results is
// readable on each background it is read on.
void TestThemePalette::workedOut()
{
    QFETCH(QList<MemberSpec>, extra);
    QFETCH(int, role);
    QFETCH(QColor, expected);
    m_fixture->writeThemes({{"One", lightTheme() + extra}});
    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(1);
    // Rows with an invalid expected colour skip this comparison and rest on the checks below.
    if (expected.isValid())
        QCOMPARE(applied(ThemePalette::Role(role)).name(), expected.name());
    // Goes through the whole list of pairs in each row, whatever role the row names, because one
    // extra member can change several of the colours worked out.
    for (const ThemePalette::TextPair &pair : ThemePalette::textPairs())
        QVERIFY2(ThemePalette::contrastRatio(applied(pair.text), applied(pair.background)) >= ThemePalette::kMinimumContrast,
                 qPrintable(ThemePalette::keyName(pair.text) + QLatin1String(" on ") + ThemePalette::keyName(pair.background)));
    // Contrast alone would also be met by a placeholder in the text's own colour, so the two must
    // differ as well.
    QVERIFY(applied(ThemePalette::PlaceholderText) != applied(ThemePalette::Text));
}

void TestThemePalette::widgetsWearTheTheme_data()
{
    QTest::addColumn<bool>("follow");
    QTest::newRow("application palette on") << true;
    QTest::newRow("application palette off") << false;
}

// In Nightfall, a table, a line edit and a scroll bar of the application are dark, and a link
// takes the theme's colour, once the application's palette follows the theme.
void TestThemePalette::widgetsWearTheTheme()
{
    QFETCH(bool, follow);
    loadShipped();
    ThemesManager *manager = m_fixture->manager();
    // Set before the window is made, so that in the second run the widgets never get the
    // application-wide palette.
    manager->setApplicationPalette(follow);
    ThemedWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // The theme changes only after the window is on screen, so the widgets have to follow a switch
    // and not merely start out dark.
    manager->setThemeNumber(4);
    for (QWidget *widget : std::initializer_list<QWidget *>{w.table, w.edit, w.scroll}) {
        // The widget is painted into an image and judged by that, since a correct palette does not
        // prove that the widget draws with it. The limits 0.1 and 0.3 leave a gap between dark and
        // light, so small differences between styles do not matter.
        const double luminance = meanLuminance(widget->grab().toImage());
        if (follow)
            QVERIFY2(luminance < 0.1, qPrintable(QStringLiteral("%1: %2").arg(widget->metaObject()->className()).arg(luminance)));
        else
            QVERIFY2(luminance > 0.3, qPrintable(QStringLiteral("%1: %2").arg(widget->metaObject()->className()).arg(luminance)));
    }
    // The link's colour is Qt's at the text's setting; it follows the palette set later.
    const QColor link = ThemePalette::activePalette()->color(QPalette::Link);
    // RGB32 has no transparency, so the channels can be compared directly.
    const QImage label = w.link->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int near = 0;
    for (int y = 0; y < label.height(); ++y)
        for (int x = 0; x < label.width(); ++x) {
            const QColor c = label.pixelColor(x, y);
            // Adds 1 for a pixel whose three channel differences sum to less than 30. For the link
            // colour #ffd88a, which is 255, 216, 138, the pixel 250, 210, 130 differs by 5 + 6 + 8
            // = 19 and counts.
            near += qAbs(c.red() - link.red()) + qAbs(c.green() - link.green()) + qAbs(c.blue() - link.blue()) < 30;
        }
    // Smoothed letters have few pixels in the pure colour, so more than 10 near ones are enough.
    // With follow off the same comparison demands the opposite: 10 at most.
    QCOMPARE(near > 10, follow);
}

void TestThemePalette::offGivesThePaletteBack_data()
{
    // Two independent choices make four rows: whose palette was there before, and whether it comes
    // back by the switch or by the manager's end.
    QTest::addColumn<bool>("ownPalette");
    QTest::addColumn<bool>("byDestruction");
    QTest::newRow("the style's palette, turned off") << false << false;
    QTest::newRow("the style's palette, manager gone") << false << true;
    QTest::newRow("the application's own palette, turned off") << true << false;
    QTest::newRow("the application's own palette, manager gone") << true << true;
}

// Off, or with the manager gone, the palette found before is back; on again, the theme's.
void TestThemePalette::offGivesThePaletteBack()
{
    QFETCH(bool, ownPalette);
    QFETCH(bool, byDestruction);
    const QPalette style = QApplication::palette();
    // The two colours are the button's and the window's; QPalette works out the rest from them.
    QPalette own(QColor("#884422"), QColor("#CCAA88"));
    if (ownPalette)
        QApplication::setPalette(own);
    // Read after the application's own palette is set, if there is one, and before the manager
    // exists: this is what has to come back.
    const QPalette found = QApplication::palette();
    loadShipped();
    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(4);
    QVERIFY(QApplication::palette() != found);
    QCOMPARE(applied(ThemePalette::Window).name(), QStringLiteral("#2f3135"));
    if (byDestruction) {
        // Removes the manager only; the fixture stays until cleanup().
        m_fixture->removeManager();
    } else {
        QSignalSpy spy(manager, &ThemesManager::applicationPaletteChanged);
        manager->setApplicationPalette(false);
        // Turning it off gives exactly one signal, which carries the new state.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        manager->setThemeNumber(2); // a theme change leaves the palette alone now
        QCOMPARE(QApplication::palette(), found);
        manager->setApplicationPalette(true);
        QCOMPARE(spy.count(), 2);
        QVERIFY(QApplication::palette() != found);
        // Off once more, so that both branches reach the comparison below with the theme's palette
        // withdrawn.
        manager->setApplicationPalette(false);
    }
    QCOMPARE(QApplication::palette(), found);
    // Qt sets this attribute when an application sets a palette explicitly. The manager has to put
    // it back too: it is true only where the application had a palette of its own, or Qt would
    // take the style's palette for one chosen by the application.
    QCOMPARE(QCoreApplication::testAttribute(Qt::AA_SetPalette), ownPalette);
    if (ownPalette)
        QApplication::setPalette(QPalette());
    // Clears what this test set itself, so that the next row starts from the style's palette.
    QCoreApplication::setAttribute(Qt::AA_SetPalette, false);
    QCOMPARE(QApplication::palette(), style);
}

// The explorer bar's scroll bar and the pages of the navigation bar and of the toolbox take the
// theme, also while the application's palette does not follow it; a colour the application gave
// a page stays.
void TestThemePalette::controlPartsFollowTheTheme()
{
    loadShipped();
    ThemesManager *manager = m_fixture->manager();
    // With the application's palette left out, the parts can have the theme's colours only from
    // their own controls.
    manager->setApplicationPalette(false);
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *explorer = new ThemedExplorerBar;
    auto *box = new ThemedToolBox;
    auto *bar = new ThemedCorvaneNavBar;
    box->panes()->setPageCount(2);
    bar->panes()->setPageCount(2);
    for (QWidget *w : std::initializer_list<QWidget *>{explorer, box, bar}) {
        layout->addWidget(w);
        initialise(w);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Pure green reads the same whether red or blue comes first in the number, so this value does
    // not depend on the byte order.
    bar->panes()->pane(2)->setBackColor(0x00FF00); // the application's own
    // A dark theme and then a light one, so that a part which took a theme only once would fail in
    // the second round.
    for (int theme : {4, 5}) {
        manager->setThemeNumber(theme);
        const QColor windowColour = ThemePalette::activePalette()->color(QPalette::Window);
        QCOMPARE(explorer->scrollBar()->palette().color(QPalette::Window), windowColour);
        QCOMPARE(explorer->scrollBar()->palette().color(QPalette::Button), ThemePalette::activePalette()->color(QPalette::Button));
        QCOMPARE(toQColor(box->panes()->pane(1)->BackColor()), windowColour);
        QCOMPARE(toQColor(box->panes()->pane(2)->BackColor()), windowColour);
        QCOMPARE(toQColor(bar->panes()->pane(1)->BackColor()), windowColour);
        // The page coloured by the application keeps its green through both switches, while its
        // neighbour follows the theme.
        QCOMPARE(bar->panes()->pane(2)->BackColor(), 0x00FF00);
    }
    // A page made later takes the theme at once.
    box->panes()->setPageCount(3);
    // No theme change comes between adding the page and this check, so the colour must have been
    // given when the page was made.
    QCOMPARE(toQColor(box->panes()->pane(3)->BackColor()), ThemePalette::activePalette()->color(QPalette::Window));
    // Neither the two switches nor the new page may have touched the application's palette.
    QCOMPARE(QApplication::palette(), m_found);
}

void TestThemePalette::everyWidgetHasThePaletteAtOnce_data()
{
    // The text both labels the case and steers how the test builds the widget's surroundings.
    QTest::addColumn<QString>("where");
    QTest::newRow("in a shown window, two levels down") << QStringLiteral("nested");
    QTest::newRow("hidden in a shown window") << QStringLiteral("hidden");
    QTest::newRow("in a window never shown") << QStringLiteral("never shown");
    QTest::newRow("in a window of its own inside another") << QStringLiteral("child window");
    QTest::newRow("with a colour of its own") << QStringLiteral("own colour");
    QTest::newRow("with a style sheet") << QStringLiteral("style sheet");
    QTest::newRow("below a widget with a style sheet") << QStringLiteral("below style sheet");
}

// Right after the switch, before any event is processed, every widget reads the theme's palette:
// the roles it set itself stay its own.
void TestThemePalette::everyWidgetHasThePaletteAtOnce()
{
    QFETCH(QString, where);
    loadShipped();
    ThemesManager *manager = m_fixture->manager();
    ThemedWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    std::unique_ptr<QWidget> neverShown;
    // The usual parent lies two levels below the window. Some cases replace it further down; the
    // first one then stays with the window, which deletes it.
    QWidget *parent = new QWidget(new QWidget(&w.window));
    if (where == QLatin1String("hidden"))
        parent->hide();
    if (where == QLatin1String("never shown")) {
        // This window has no parent to delete it, so the unique_ptr owns it.
        neverShown = std::make_unique<QWidget>();
        parent = neverShown.get();
    } else if (where == QLatin1String("child window")) {
        // Qt::Tool makes it a window in its own right although it has a parent, so the palette has
        // to cross a window border.
        parent = new QWidget(&w.window, Qt::Tool);
    } else if (where == QLatin1String("below style sheet")) {
        parent->setStyleSheet(QStringLiteral("QWidget { font-weight: bold; }"));
    }
    auto *widget = new QLineEdit(parent);
    const QColor own(0x12, 0x34, 0x56);
    if (where == QLatin1String("own colour")) {
        QPalette p = widget->palette();
        // Only Button gets a colour of the widget's own; the other roles have to go on following
        // the theme.
        p.setColor(QPalette::Button, own);
        widget->setPalette(p);
    } else if (where == QLatin1String("style sheet")) {
        widget->setStyleSheet(QStringLiteral("QLineEdit { font-weight: bold; }"));
    }
    // Qt polishes a widget when it is first shown, and this one is not shown by itself. Doing it
    // here lets the style sheet take hold before the theme changes.
    widget->ensurePolished();
    for (int theme : {4, 5}) {
        manager->setThemeNumber(theme);
        // A copy of the palette in force after this switch, taken anew for each theme.
        const QPalette theirs = *ThemePalette::activePalette();
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Text, QPalette::Button}) {
            const QColor expected = where == QLatin1String("own colour") && role == QPalette::Button ? own
                                                                                                    : theirs.color(role);
            // No event loop runs between the switch and this check, so a palette that reached the
            // widget by a posted event would come too late.
            QCOMPARE(widget->palette().color(role), expected);
        }
    }
}

// In a program that uses Qt Widgets this macro creates a QApplication, which the widgets and
// palettes above need.
QTEST_MAIN(TestThemePalette)
#include "tst_themepalette.moc"
