// The theme chooser: its list with and without "Automatic", selections applied at once, what each
// way of putting it away does to the theme, and ShowPanel's modal showing through the main
// window's slot.

#include "testsupport/AccessibleTree.h"
#include "testsupport/SampleFixture.h"
#include "testsupport/ThemeFixture.h"
#include "platform/HostWindow.h"
#include "theme/ThemesManager.h"
#include "theme/ThemePalette_p.h"
#include "theme/ThemesPanel.h"
#include "theme/ThemePreview_p.h"
#include "theme/Translations.h"

#include <QAccessible>
#include <QBuffer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString kXp = QStringLiteral("Microsoft Windows XP 5.01.2600");
const QString kNotXp = QStringLiteral("Windows 10.0.19045");
const QString kSlot = QStringLiteral("ThemesPanel");
// With this caption colour the automatic choice comes out as theme 2, which the XP tests below
// count on.
constexpr int kOlive = 6922635;

// The count must stay within 0 to 8, the length of the array.
QStringList themeNames(int count)
{
    static const char *names[] = {"Blue", "Olive", "Silver", "Four", "Classic", "Six", "Seven", "Eight"};
    QStringList result;
    for (int i = 0; i < count; ++i)
        result.append(QString::fromLatin1(names[i]));
    return result;
}

QStringList items(const QListWidget *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result.append(list->item(i)->text());
    return result;
}

// Reads the selection and not the current row, since a list can have a current row with nothing
// selected; -1 stands for none.
int selectedRow(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

} // namespace

class TestThemesPanel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void window();
    void list_data();
    void list();
    void selectionApplies_data();
    void selectionApplies();
    void arrowKeysApply();
    void puttingAway_data();
    void puttingAway();
    void cancelWithoutSelectionChangesNothing();
    void cancelReturnsToAutomatic();
    void showPanelKeepsTheDialogInTheSlot();
    void showPanelClassAndLibrary_data();
    void showPanelClassAndLibrary();
    void previewShowsEachTheme();
    void previewMirrorsRightToLeft_data();
    void previewMirrorsRightToLeft();
    void opensOverTheAskingWindow();
    void focusRing_data();
    void focusRing();

private:
    // Fresh world with `count` themes (0: no themes file) on the given system, ThemeNumber set to
    // `theme` first.
    ThemesManager *start(const QString &version, int count = 6, int theme = 5);
    // A chooser created as ShowPanel creates it, shown without a modal loop.
    ThemesPanel *openPanel();

    std::unique_ptr<ThemeFixture> m_fixture;
    QPointer<ThemesPanel> m_panel;
};

void TestThemesPanel::cleanup()
{
    installTranslations(QLocale(QLocale::English));
    delete m_panel.data();
    m_fixture.reset();
}

ThemesManager *TestThemesPanel::start(const QString &version, int count, int theme)
{
    m_fixture = std::make_unique<ThemeFixture>();
    m_fixture->services().setOsVersionText(version);
    m_fixture->services().setActiveCaptionColor(kOlive);
    QList<ThemeSpec> themes;
    // The size is read before the append, so the first theme gets border colour 1, the second 2
    // and so on, which makes the themes differ.
    for (const QString &name : themeNames(count))
        themes.append({name, {{QStringLiteral("CONTAINER_BORDERCOLOR"), int(themes.size()) + 1}}});
    if (count > 0)
        m_fixture->writeThemes(themes);
    ThemesManager *manager = m_fixture->manager();
    // 5 is the number a new manager already has, as the tests that start with it and expect 5 rely
    // on, so it is not set again.
    if (theme != 5)
        manager->setThemeNumber(theme);
    return manager;
}

// Needs start() first, since it takes the themes from the current manager. The theme in force at
// this moment becomes the panel's OldTheme(), the one Cancel returns to, so a test must set its
// starting theme before this call.
ThemesPanel *TestThemesPanel::openPanel()
{
    m_panel = new ThemesPanel(ThemesManager::current()->Themes(), HostWindow::instance());
    initialise(m_panel);
    m_panel->show();
    return m_panel;
}

void TestThemesPanel::window()
{
    start(kNotXp);
    ThemesPanel *panel = openPanel();
    QCOMPARE(panel->windowTitle(), QStringLiteral("Change the current theme"));
    QVERIFY(panel->isWindow());
    QVERIFY(panel->isModal());
    const Qt::WindowFlags flags = panel->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(panel->findChild<QListWidget *>(QStringLiteral("lstThemes")));
    const QList<std::pair<const char *, const char *>> buttons = {
        {"cmdApply", "&Apply"}, {"cmdOk", "&Ok"}, {"cmdCancel", "&Cancel"}};
    for (const auto &[name, text] : buttons) {
        auto *b = panel->findChild<QPushButton *>(QString::fromLatin1(name));
        QVERIFY2(b, name);
        QCOMPARE(b->text(), QString::fromLatin1(text));
    }
    QVERIFY(panel->HasAvailableThemes());
    QCOMPARE(panel->AvailableThemes().names(), themeNames(6));
    // A reader names the list, and every part of the dialog.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(panel->findChild<QListWidget *>());
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Themes"));
    const QStringList faults = accessibleTreeFaults(QAccessible::queryAccessibleInterface(panel));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // The whole application as a reader lists it: the main window the library made to hold the
    // chooser, hidden, is named after the application.
    QVERIFY(!HostWindow::instance()->isVisible());
    const QStringList appFaults = accessibleTreeFaults(QAccessible::queryAccessibleInterface(qApp));
    QVERIFY2(appFaults.isEmpty(), qPrintable(appFaults.join(QLatin1Char('\n'))));
    QCOMPARE(QAccessible::queryAccessibleInterface(HostWindow::instance())->text(QAccessible::Name),
             QGuiApplication::applicationDisplayName());
}

// On XP "Automatic" takes row 0, so theme n stands in row n; elsewhere theme n stands in row n - 1
// and theme 0 has no row. Theme 5 is therefore row 5 on XP and row 4 elsewhere.
void TestThemesPanel::list_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("themes");
    QTest::addColumn<int>("theme");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("selected"); // row, -1 for none

    const QStringList automatic{QStringLiteral("Automatic")};
    QTest::newRow("XP, Automatic selected") << kXp << 6 << 0 << automatic + themeNames(6) << 0;
    QTest::newRow("XP, theme 5 is item 6") << kXp << 6 << 5 << automatic + themeNames(6) << 5;
    QTest::newRow("not XP, theme 5 is item 5") << kNotXp << 6 << 5 << themeNames(6) << 4;
    QTest::newRow("not XP, theme 0: nothing selected") << kNotXp << 6 << 0 << themeNames(6) << -1;
    QTest::newRow("seven themes all listed") << kNotXp << 7 << 2 << themeNames(7) << 1;
    QTest::newRow("no themes file") << kNotXp << 0 << 5 << QStringList() << -1;
}

void TestThemesPanel::list()
{
    QFETCH(QString, version);
    QFETCH(int, themes);
    QFETCH(int, theme);
    QFETCH(QStringList, expected);
    QFETCH(int, selected);

    ThemesManager *manager = start(version, themes, theme);
    LogCapture log; // a missing themes file is reported, and is no failure here
    ThemesPanel *panel = openPanel();
    QCOMPARE(items(panel->lstThemes()), expected);
    QCOMPARE(selectedRow(panel->lstThemes()), selected);
    QCOMPARE(panel->OldTheme(), theme);
    QCOMPARE(manager->ThemeNumber(), theme); // filling the list applies nothing
}

void TestThemesPanel::selectionApplies_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("themes");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("active");

    QTest::newRow("XP, item 3 is theme 2") << kXp << 6 << 2 << 2 << 2;
    QTest::newRow("XP, Automatic from the caption colour") << kXp << 6 << 0 << 0 << 2;
    QTest::newRow("not XP, item 3 is theme 3") << kNotXp << 6 << 2 << 3 << 3;
    QTest::newRow("not XP, item 6 is theme 6") << kNotXp << 6 << 5 << 6 << 6;
    // A theme added to the six (by the themes tool or the editor) is chosen as any other.
    QTest::newRow("seventh theme") << kNotXp << 7 << 6 << 7 << 7;
}

void TestThemesPanel::selectionApplies()
{
    QFETCH(QString, version);
    QFETCH(int, themes);
    QFETCH(int, row);
    QFETCH(int, number);
    QFETCH(int, active);

    // Starts at theme 1, which no row of the table picks, so each click is a real change of
    // selection.
    ThemesManager *manager = start(version, themes, 1);
    // Opened before the panel, so the single change expected below also shows that opening the
    // panel rethemes nothing.
    RethemeCounter *counter = openCountingForm();
    ThemesPanel *panel = openPanel();
    clickRow(panel->lstThemes(), row);
    QCOMPARE(manager->ThemeNumber(), number);
    QCOMPARE(manager->ActiveTheme(), active);
    QCOMPARE(counter->changes, 1);
    QVERIFY(panel->isVisible()); // a selection does not put the dialog away
}

// From theme 2 in row 1, Down reaches row 2, theme 3; two Ups then reach row 0, theme 1.
void TestThemesPanel::arrowKeysApply()
{
    ThemesManager *manager = start(kNotXp, 6, 2);
    ThemesPanel *panel = openPanel();
    panel->lstThemes()->setFocus();
    QTest::keyClick(panel->lstThemes(), Qt::Key_Down);
    QCOMPARE(manager->ThemeNumber(), 3);
    QTest::keyClick(panel->lstThemes(), Qt::Key_Up);
    QTest::keyClick(panel->lstThemes(), Qt::Key_Up);
    QCOMPARE(manager->ThemeNumber(), 1);
}

// `number` follows from the start at theme 5 and the two clicks in puttingAway(): keeping gives 4,
// Cancel gives 5, and the double-click on row 1 gives 2.
void TestThemesPanel::puttingAway_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("number");
    // After the two selections; a double-click selects with its first press, then applies again.
    QTest::addColumn<int>("extraRethemes");

    QTest::newRow("Apply keeps the last selection") << "cmdApply" << 4 << 0;
    QTest::newRow("Ok keeps the last selection") << "cmdOk" << 4 << 0;
    QTest::newRow("Cancel goes back once") << "cmdCancel" << 5 << 1;
    QTest::newRow("Escape is Cancel") << "escape" << 5 << 1;
    QTest::newRow("close box keeps the last selection") << "close" << 4 << 0;
    QTest::newRow("double-click applies and hides") << "double-click" << 2 << 2;
}

void TestThemesPanel::puttingAway()
{
    QFETCH(QString, how);
    QFETCH(int, number);
    QFETCH(int, extraRethemes);

    ThemesManager *manager = start(kNotXp);
    RethemeCounter *counter = openCountingForm();
    ThemesPanel *panel = openPanel();
    // Two selections, themes 1 and 4, so that Cancel must be seen to go back to 5 and not merely
    // to the selection before the last.
    clickRow(panel->lstThemes(), 0);
    clickRow(panel->lstThemes(), 3);
    QCOMPARE(manager->ThemeNumber(), 4);
    const int before = counter->changes;

    // Any other `how` is taken as the object name of a button, so a new way needs its own branch
    // here.
    if (how == QLatin1String("close"))
        panel->close();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(panel->lstThemes(), Qt::Key_Escape); // the list has the focus
    else if (how == QLatin1String("double-click"))
        clickRow(panel->lstThemes(), 1, true);
    else
        QTest::mouseClick(panel->findChild<QPushButton *>(how), Qt::LeftButton);

    // Checked before `panel` is used again, as that plain pointer would dangle if the dialog had
    // been destroyed.
    QVERIFY(m_panel); // put away, not destroyed
    QVERIFY(!panel->isVisible());
    QCOMPARE(manager->ThemeNumber(), number);
    QCOMPARE(counter->changes - before, extraRethemes);
}

void TestThemesPanel::cancelWithoutSelectionChangesNothing()
{
    // Theme 3 and not the starting 5, so a return to the default would show up as a wrong number.
    ThemesManager *manager = start(kNotXp, 6, 3);
    RethemeCounter *counter = openCountingForm();
    ThemesPanel *panel = openPanel();
    QTest::mouseClick(panel->cmdCancel(), Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    QCOMPARE(manager->ThemeNumber(), 3);
    QCOMPARE(counter->changes, 0);
}

// Theme 2 by click and the automatic choice for olive both end in active theme 2, so the caption
// colour is changed before Cancel: only a new reading of it can end in theme 3.
void TestThemesPanel::cancelReturnsToAutomatic()
{
    ThemesManager *manager = start(kXp, 6, 0);
    QCOMPARE(manager->ActiveTheme(), 2);
    ThemesPanel *panel = openPanel();
    clickRow(panel->lstThemes(), 2);
    QCOMPARE(manager->ThemeNumber(), 2);
    m_fixture->services().setActiveCaptionColor(12632256); // silver meanwhile
    const int reads = m_fixture->services().captionReads();
    QTest::mouseClick(panel->cmdCancel(), Qt::LeftButton);
    QCOMPARE(manager->ThemeNumber(), 0);
    QCOMPARE(m_fixture->services().captionReads(), reads + 1); // the automatic choice is made again
    QCOMPARE(manager->ActiveTheme(), 3);
}

// ShowPanel() runs a modal loop, so each ModalDriver is set up before the call and its callback
// does the clicking while the dialog is up. A failed check inside a callback leaves only the
// callback, and ran() catches a callback that was never reached.
void TestThemesPanel::showPanelKeepsTheDialogInTheSlot()
{
    ThemesManager *manager = start(kNotXp, 6, 2);
    HostWindow *host = HostWindow::instance();
    // A QPointer, so it goes null when the dialog is destroyed; that is what the last check waits
    // for.
    QPointer<QDialog> first;
    {
        ModalDriver driver([&](QDialog *dialog) {
            first = dialog;
            QCOMPARE(host->slotContent(kSlot), dialog);
            auto *panel = qobject_cast<ThemesPanel *>(dialog);
            QVERIFY(panel);
            clickRow(panel->lstThemes(), 4);
            QTest::mouseClick(panel->cmdOk(), Qt::LeftButton);
        });
        manager->ShowPanel();
        QVERIFY(driver.ran());
    }
    QVERIFY(first);
    QVERIFY(!first->isVisible());
    QCOMPARE(manager->ThemeNumber(), 5);

    // Shown again: the same dialog, its selection, and Cancel back to the theme of its creation.
    {
        ModalDriver driver([&](QDialog *dialog) {
            QCOMPARE(dialog, first.data());
            auto *panel = qobject_cast<ThemesPanel *>(dialog);
            QCOMPARE(selectedRow(panel->lstThemes()), 4);
            QCOMPARE(panel->OldTheme(), 2);
            QTest::mouseClick(panel->cmdCancel(), Qt::LeftButton);
        });
        manager->ShowPanel();
        QVERIFY(driver.ran());
    }
    QCOMPARE(manager->ThemeNumber(), 2);
    QCOMPARE(host->slotContent(kSlot), first.data());

    host->emptySlot(kSlot);
    // Runs the event loop while it waits, so a dialog handed to deleteLater() also counts as gone.
    QTRY_VERIFY(!first);
}

// An empty `logged` means the log is not looked at. A library name is reported but does not stop
// the panel from showing; a class that is unknown or no dialog does.
void TestThemesPanel::showPanelClassAndLibrary_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("libraryName");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("logged");

    QTest::newRow("default") << QString() << QString() << true << QString();
    QTest::newRow("by name, any case") << "themespanel" << QString() << true << QString();
    QTest::newRow("library is not loaded") << "ThemesPanel" << "/tmp/evil.so" << true << "not loaded";
    QTest::newRow("unknown class") << "NoSuchPanel" << QString() << false << "NoSuchPanel";
    QTest::newRow("not a dialog") << "Title" << QString() << false << "not a dialog";
}

void TestThemesPanel::showPanelClassAndLibrary()
{
    QFETCH(QString, className);
    QFETCH(QString, libraryName);
    QFETCH(bool, shown);
    QFETCH(QString, logged);

    ThemesManager *manager = start(kNotXp);
    LogCapture log;
    // Closes whatever dialog appears; in the rows where none is shown the callback must not run at
    // all.
    ModalDriver driver([](QDialog *dialog) { dialog->accept(); });
    manager->ShowPanel(className, libraryName);
    QCOMPARE(driver.ran(), shown);
    QCOMPARE(qobject_cast<ThemesPanel *>(HostWindow::instance()->slotContent(kSlot)) != nullptr, shown);
    if (!logged.isEmpty())
        QVERIFY2(!log.messages(QStringLiteral("corvane.theme"), logged).isEmpty(), qPrintable(logged));
}

// Each theme is previewed with its own colours: a small picture in the list and a larger one of
// the selected theme, drawn once per theme.
void TestThemesPanel::previewShowsEachTheme()
{
    m_fixture = std::make_unique<ThemeFixture>();
    const QList<QColor> forms = {QColor("#3050A0"), QColor("#A0C050"), QColor("#202020")};
    QList<ThemeSpec> themes;
    for (int i = 0; i < forms.size(); ++i)
        themes.append({themeNames(3).at(i), {{"FORM_BACKGROUND", png(QSize(8, 8), forms[i])}}});
    m_fixture->writeThemes(themes);
    m_fixture->manager()->setThemeNumber(1);
    ThemesPanel *panel = openPanel();
    auto *preview = panel->findChild<QLabel *>(QStringLiteral("imgPreview"));
    QVERIFY(preview);
    auto colourAt = [](const QPixmap &pixmap) { return pixmap.toImage().pixelColor(2, 2).name(); };
    for (int i = 0; i < forms.size(); ++i)
        QCOMPARE(colourAt(panel->lstThemes()->item(i)->icon().pixmap(panel->lstThemes()->iconSize())), forms[i].name());
    QCOMPARE(colourAt(preview->pixmap()), forms[0].name());
    const qint64 first = preview->pixmap().cacheKey();
    panel->lstThemes()->setCurrentRow(2);
    QCOMPARE(colourAt(preview->pixmap()), forms[2].name());
    panel->lstThemes()->setCurrentRow(0);
    QCOMPARE(preview->pixmap().cacheKey(), first); // drawn once
}

namespace {
// A picture that runs one way: from one colour at its left edge to another at its right.
QByteArray ramp(const QColor &from, const QColor &to)
{
    QImage image(16, 4, QImage::Format_RGB32);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            image.setPixelColor(x, y, QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * x / 15),
                                                      float(from.greenF() + (to.greenF() - from.greenF()) * x / 15),
                                                      float(from.blueF() + (to.blueF() - from.blueF()) * x / 15)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QRect mirroredIn(int width, const QRect &r) { return QRect(width - r.x() - r.width(), r.y(), r.width(), r.height()); }
} // namespace

// Right to left the preview is the mirror image of left to right: every part at its mirrored
// place, the group headers' art (it has a direction) mirrored, the other pictures as they are,
// each caption ending at the right. Compared device pixel by device pixel outside the captions,
// each pixel against the one the part it lies in draws there left to right; the captions' ink
// stands as far from the right end as it does from the left one left to right, and every caption
// is whole in each language (a long German text is drawn smaller). The chooser shows the
// right-to-left preview, also when its direction turns while it is open.
void TestThemesPanel::previewMirrorsRightToLeft_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("language");
    for (const char *language : {"en", "de", "ar"})
        for (qreal ratio : {1.0, 2.0})
            QTest::addRow("%gx, %s", ratio, language) << ratio << QString::fromLatin1(language);
}

void TestThemesPanel::previewMirrorsRightToLeft()
{
    QFETCH(qreal, ratio);
    QFETCH(QString, language);
    installTranslations(QLocale(language));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight); // the preview is told its direction
    m_fixture = std::make_unique<ThemeFixture>();
    const QStringList pictures = {"FORM_BACKGROUND", "TITLE_BACKGROUND", "PANEL_BACKGROUND",
                                  "PANELBUTTON_NOTFOCUSEDSELECTED", "EXPLORERBAR_BACKGROUND",
                                  "EXPLORERBAR_SPECIALGROUPCOLLAPSENOTHIGHLIGHT", "EXPLORERBAR_SPECIALGROUPBACKGROUND",
                                  "EXPLORERBAR_NORMALGROUPEXPANDNOTHIGHLIGHT"};
    QList<MemberSpec> members;
    for (int i = 0; i < pictures.size(); ++i)
        members.append({pictures[i], ramp(QColor::fromHsv(i * 40, 200, 240), QColor::fromHsv(i * 40 + 20, 120, 60))});
    // A second theme without pictures: its captions stand on plain colours, so their ink is found.
    m_fixture->writeThemes({{QStringLiteral("Ramps"), members},
                            {QStringLiteral("Plain"), {{QStringLiteral("CONTAINER_BORDERCOLOR"), 1}}}});
    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(1);
    const ThemeRecord *theme = manager->Themes().theme(1);
    QVERIFY(theme);

    using ThemePreview::Part;
    const QList<Part> ltrParts = ThemePreview::parts(false), rtlParts = ThemePreview::parts(true);
    const int width = ThemePreview::size().width();
    QCOMPARE(rtlParts.size(), ltrParts.size());
    for (int i = 0; i < ltrParts.size(); ++i) {
        QCOMPARE(rtlParts[i].kind, ltrParts[i].kind);
        QCOMPARE(rtlParts[i].rect, mirroredIn(width, ltrParts[i].rect));
    }

    const QImage ltr = ThemePreview::render(*theme, ratio, false).toImage();
    const QImage rtl = ThemePreview::render(*theme, ratio, true).toImage();
    QCOMPARE(rtl.size(), ltr.size());
    const auto device = [ratio](const QRect &r) {
        return QRect(qRound(r.x() * ratio), qRound(r.y() * ratio), qRound(r.width() * ratio), qRound(r.height() * ratio));
    };
    // The topmost part under a pixel, -1 where a caption covers it.
    const auto partAt = [&device](const QList<Part> &parts, int x, int y) {
        for (int i = int(parts.size()) - 1; i >= 0; --i) {
            // A frame covers its edges only; a caption's smoothed ink may reach a pixel beyond its ends.
            const bool inside = parts[i].kind == Part::Frame ? !device(parts[i].rect.adjusted(1, 1, -1, -1)).contains(x, y)
                                                             : true;
            const QRect r = parts[i].kind == Part::Caption ? parts[i].rect.adjusted(-1, 0, 1, 0) : parts[i].rect;
            if (inside && device(r).contains(x, y))
                return parts[i].kind == Part::Caption ? -1 : i;
        }
        return -1;
    };
    int compared = 0;
    for (int y = 0; y < rtl.height(); ++y) {
        for (int x = 0; x < rtl.width(); ++x) {
            const int from = partAt(rtlParts, x, y);
            if (from < 0)
                continue;
            const Part::Kind kind = rtlParts[from].kind;
            const int shift = device(rtlParts[from].rect).x() - device(ltrParts[from].rect).x();
            const int lx = kind == Part::Stretched || kind == Part::Tiled ? x - shift : rtl.width() - 1 - x;
            // A picture drawn as it is over the whole preview (the form's) shows left to right where
            // other parts cover it right to left: only what both show is compared.
            if (partAt(ltrParts, lx, y) != from)
                continue;
            QVERIFY2(rtl.pixel(x, y) == ltr.pixel(lx, y),
                     qPrintable(QStringLiteral("part %1 (kind %2) at %3,%4").arg(from).arg(int(kind)).arg(x).arg(y)));
            ++compared;
        }
    }
    QVERIFY2(compared > rtl.width() * rtl.height() / 3, qPrintable(QString::number(compared)));
    // The captions' ink: as far from the right end right to left as from the left end left to right.
    const QImage plainLtr = ThemePreview::render(*manager->Themes().theme(2), ratio, false).toImage();
    const QImage plainRtl = ThemePreview::render(*manager->Themes().theme(2), ratio, true).toImage();
    const auto inkSpan = [](const QImage &image, const QRect &r) {
        const QRgb ground = image.pixel(r.topLeft());
        int left = r.right() + 1, right = r.left() - 1;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qAbs(qGray(image.pixel(x, y)) - qGray(ground)) > 60) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
        return std::pair(left - r.left(), r.right() - right);
    };
    for (int i = 0; i < ltrParts.size(); ++i) {
        if (ltrParts[i].kind != Part::Caption || ltrParts[i].text.isEmpty())
            continue;
        // Not the top and bottom rows, where a frame drawn later may lie.
        const auto [ltrLead, ltrTail] = inkSpan(plainLtr, device(ltrParts[i].rect.adjusted(0, 1, 0, -1)));
        const auto [rtlTail, rtlLead] = inkSpan(plainRtl, device(rtlParts[i].rect.adjusted(0, 1, 0, -1)));
        QVERIFY2(ltrLead <= 2 * ratio, qPrintable(ltrParts[i].text));
        QVERIFY2(ltrTail >= 1, qPrintable(ltrParts[i].text + QStringLiteral(": cut off at its end"))); // whole
        QVERIFY2(qAbs(rtlLead - ltrLead) <= qCeil(2 * ratio), qPrintable(ltrParts[i].text));
        QVERIFY2(qAbs(rtlTail - ltrTail) <= qCeil(2 * ratio), qPrintable(ltrParts[i].text));
    }

    if (ratio != 1 || language != QLatin1String("en"))
        return;
    ThemesPanel *panel = openPanel();
    auto *preview = panel->findChild<QLabel *>(QStringLiteral("imgPreview"));
    const qreal dpr = panel->devicePixelRatioF();
    QCOMPARE(preview->pixmap().toImage(), ThemePreview::render(*theme, dpr, false).toImage());
    panel->setLayoutDirection(Qt::RightToLeft);
    QCOMPARE(preview->pixmap().toImage(), ThemePreview::render(*theme, dpr, true).toImage());
    const QPixmap icon = panel->lstThemes()->item(0)->icon().pixmap(panel->lstThemes()->iconSize());
    const QImage small = ThemePreview::render(*theme, dpr, true)
                             .scaled(panel->lstThemes()->iconSize() * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             .toImage();
    QCOMPARE(icon.toImage().convertToFormat(small.format()), small);
    QTRY_VERIFY(panel->lstThemes()->x() > preview->x()); // the layouts mirror themselves
}

// The chooser opens centred over the window that was active when it was asked for.
void TestThemesPanel::opensOverTheAskingWindow()
{
    start(kNotXp);
    QWidget asking;
    asking.setGeometry(120, 90, 600, 420);
    asking.show();
    asking.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&asking));
    ThemesPanel *panel = openPanel();
    const QPoint offset = panel->frameGeometry().center() - asking.frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
}

void TestThemesPanel::focusRing_data()
{
    QTest::addColumn<QString>("focused");
    QTest::newRow("Ok") << QStringLiteral("cmdOk");
    QTest::newRow("Cancel") << QStringLiteral("cmdCancel");
}

// A ring in the highlight colour (made to stand 3:1 on the dialog) goes round the focused control
// and only round it.
void TestThemesPanel::focusRing()
{
    QFETCH(QString, focused);
    start(kNotXp);
    ThemesPanel *panel = openPanel();
    panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(panel));
    panel->findChild<QPushButton *>(focused)->setFocus(Qt::TabFocusReason);
    QVERIFY(panel->findChild<QPushButton *>(focused)->hasFocus());
    const QImage shot = panel->grab().toImage();
    const QColor ring = ThemePalette::readable(panel->palette().color(QPalette::Highlight),
                                               {panel->palette().color(QPalette::Window)}, 3.0);
    for (QPushButton *b : {panel->cmdOk(), panel->cmdCancel()}) {
        const QRect r(b->mapTo(panel, QPoint(0, 0)), b->size());
        const QColor left = shot.pixelColor(QPoint(r.left() - 3, r.center().y()) * shot.devicePixelRatio());
        const bool hasRing = qAbs(left.red() - ring.red()) + qAbs(left.green() - ring.green()) + qAbs(left.blue() - ring.blue()) < 40;
        QCOMPARE(hasRing, b->objectName() == focused);
    }
}

QTEST_MAIN(TestThemesPanel)
#include "tst_themespanel.moc"
