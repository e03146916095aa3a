// The library's catalogues as an application installs them: the German and Arabic texts that real
// controls show (the pane menu, tool tips, accessible names, default captions, the theme chooser),
// a caller's own texts left alone, the layout direction each catalogue brings, and English (no
// catalogue) restoring the source texts.

#include "testsupport/NavBarFixture.h"

#include "controls/basics/TitleBars.h"
#include "controls/explorerbar/ExplorerBar.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/navbar/NavBarParts_p.h"
#include "controls/navbar/NavBarAccess_p.h"
#include "controls/navbar/PaneButtons_p.h"
#include "controls/navbar/ShrinkMode_p.h"
#include "controls/navbar/SplitterHorizontal_p.h"
#include "controls/toolbox/ToolBox.h"
#include "platform/Initialisation.h"
#include "theme/ThemesManager.h"
#include "theme/ThemePreview_p.h"
#include "theme/ThemesPanel.h"
#include "theme/Translations.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace corvane;
using corvane::test::NavBarFixture;

namespace {

// Each row of texts() names a language, a key into readers() and the wanted text. The test
// installs the language, builds a fixture, and lets the reader found under the key make a control
// and read its text. The installed catalogue and the layout direction belong to the whole
// application, so cleanup() puts English back after each row. The layout tests install several
// languages in turn to see that nothing of an earlier one remains. The last two tests look at how
// the catalogue files are found, one of them by starting this program again as a child process.
const QString kXp = QStringLiteral("Microsoft Windows XP 5.01.2600");

// An index past the last child, or a bar without an accessible interface, gives an empty string,
// so texts() fails on the comparison instead of following a null pointer.
QString accessibleChildName(CorvaneNavBar *bar, int index)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(bar);
    return iface && index < iface->childCount() ? iface->child(index)->text(QAccessible::Name) : QString();
}

// Looks for a child by the name it should already have in the installed language and returns that
// name. A miss returns a sentence with the name in it, such as "(no item named Bereichsmenü)",
// which makes QCOMPARE show what was looked for.
QString accessibleName(CorvaneNavBar *bar, const QString &name)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(bar);
    for (int i = 0; iface && i < iface->childCount(); ++i)
        if (iface->child(i)->text(QAccessible::Name) == name)
            return name;
    return QStringLiteral("(no item named %1)").arg(name);
}

// What a text is read from: a real control, made after the catalogue was installed.
using Reader = std::function<QString(NavBarFixture &)>;

QString menuEntry(NavBarFixture &f, int index)
{
    CorvaneNavBar *bar = f.open(3);
    // The menu created here belongs to this function: the unique_ptr deletes it on return, after
    // the entry's text has been copied into the result.
    std::unique_ptr<QMenu> menu(NavBarParts::overflowPanel(bar)->MenuButton()->createMenu());
    return menu ? menu->actions().value(index)->text() : QString();
}

// The panel lives on the stack until read has returned, so a reader must hand back a text and no
// pointer into the panel.
QString chooser(NavBarFixture &f, const std::function<QString(ThemesPanel *)> &read)
{
    f.themes().services().setOsVersionText(kXp); // the chooser offers "Automatic" first
    f.open(1);
    ThemesPanel panel(ThemesManager::current()->Themes());
    initialise(&panel);
    return read(&panel);
}

// The map is built once, but its functions run anew for each row. That matters for the tr() call
// in the pane menu's reader: evaluated while the map is built, it would keep the language of the
// first row for all later ones. The keys must match those in the table of texts_data().
const QMap<QString, Reader> &readers()
{
    static const QMap<QString, Reader> map{
        {QStringLiteral("menu: show more"), [](NavBarFixture &f) { return menuEntry(f, 0); }},
        {QStringLiteral("menu: show less"), [](NavBarFixture &f) { return menuEntry(f, 1); }},
        {QStringLiteral("tip: shrink button"),
         [](NavBarFixture &f) { return f.open(3)->findChild<ShrinkButton *>()->toolTip(); }},
        {QStringLiteral("tip: shrunk button"),
         [](NavBarFixture &f) {
             CorvaneNavBar *bar = f.open(3);
             // One button carries both tips, so the view mode has to change before the tip is
             // read: "Shrink the navigation bar" before this call, "Expand the navigation bar"
             // after it.
             bar->ChangeViewMode();
             return bar->findChild<ShrinkButton *>()->toolTip();
         }},
        {QStringLiteral("tip: splitter"),
         [](NavBarFixture &f) { return f.open(3)->findChild<SplitterHorizontal *>()->toolTip(); }},
        {QStringLiteral("tip: menu button"),
         [](NavBarFixture &f) { return NavBarParts::overflowPanel(f.open(3))->MenuButton()->toolTip(); }},
        {QStringLiteral("accessible: bar"),
         [](NavBarFixture &f) {
             return QAccessible::queryAccessibleInterface(f.open(3))->text(QAccessible::Name);
         }},
        {QStringLiteral("accessible: pane menu"),
         [](NavBarFixture &f) { return accessibleName(f.open(3), CorvaneNavBar::tr("Pane menu")); }},
        {QStringLiteral("accessible: shrink item"),
         [](NavBarFixture &f) { return accessibleChildName(f.open(3), NavBarAccess::ShrinkItem); }},
        {QStringLiteral("default: pane caption"),
         [](NavBarFixture &f) {
             f.open(1);
             return Pane().Caption();
         }},
        {QStringLiteral("default: toolbox page caption"), [](NavBarFixture &) { return toolbox::Pane().Caption(); }},
        {QStringLiteral("default: title"),
         [](NavBarFixture &) { return Title().lblCaption()->text(); }},
        {QStringLiteral("caller's own: show more"),
         [](NavBarFixture &f) {
             CorvaneNavBar *bar = f.open(3);
             // The caller's text equals the English source text. A bar that translated whatever
             // text it holds would show "Mehr anzeigen" here, while the table expects "Show more"
             // in all three languages.
             bar->setMnuShowMoreText(QStringLiteral("Show more"));
             std::unique_ptr<QMenu> menu(NavBarParts::overflowPanel(bar)->MenuButton()->createMenu());
             return menu->actions().value(0)->text();
         }},
        {QStringLiteral("chooser: title"), [](NavBarFixture &f) { return chooser(f, [](ThemesPanel *p) { return p->windowTitle(); }); }},
        {QStringLiteral("chooser: apply"), [](NavBarFixture &f) { return chooser(f, [](ThemesPanel *p) { return p->cmdApply()->text(); }); }},
        {QStringLiteral("chooser: ok"), [](NavBarFixture &f) { return chooser(f, [](ThemesPanel *p) { return p->cmdOk()->text(); }); }},
        {QStringLiteral("chooser: cancel"), [](NavBarFixture &f) { return chooser(f, [](ThemesPanel *p) { return p->cmdCancel()->text(); }); }},
        {QStringLiteral("chooser: preview's link"),
         [](NavBarFixture &) {
             // The link is recognised as the first caption that is underlined. Without one the
             // reader returns an empty string, which matches no expected text.
             const QList<ThemePreview::Part> parts = ThemePreview::parts(false);
             for (const ThemePreview::Part &part : parts)
                 if (part.kind == ThemePreview::Part::Caption && part.underline)
                     return part.text;
             return QString();
         }},
        {QStringLiteral("chooser: automatic"),
         [](NavBarFixture &f) { return chooser(f, [](ThemesPanel *p) { return p->lstThemes()->item(0)->text(); }); }},
    };
    return map;
}

} // namespace

// Qt Test finds the slots by name: a slot ending in _data fills the rows for the test of the same
// name, and cleanup is a hook instead of a test.
class tst_Translations : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void texts_data();
    void texts();
    void layoutDirection_data();
    void layoutDirection();
    void catalogueFoundInTheDataFolder();
    void catalogueFoundFromAnotherFolderWhenStartedByARelativePath();
};

// Runs after each row, also after one that failed. Without it an Arabic row would leave its texts
// and the right-to-left direction to the next test.
void tst_Translations::cleanup()
{
    installTranslations(QLocale(QLocale::English)); // back to the source texts
}

// Nineteen texts in three languages give 57 rows, and the three locale cases at the end bring them
// to 60.
void tst_Translations::texts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The row's name joins language and key, as in "de, menu: show more", so a failure tells both
    // and a single row can be chosen on the command line.
    const auto row = [](const char *language, const char *text, const QString &expected) {
        QTest::addRow("%s, %s", language, text) << QString::fromLatin1(language) << QString::fromLatin1(text) << expected;
    };
    // A new text needs an entry here and a reader under the same key in readers(); texts() stops
    // with the key as its message when the reader is missing.
    const struct {
        const char *text;
        const char *english, *german, *arabic;
    } table[] = {
        {"menu: show more", "Show more", "Mehr anzeigen", "إظهار المزيد"},
        {"menu: show less", "Show less", "Weniger anzeigen", "إظهار أقل"},
        {"tip: shrink button", "Shrink the navigation bar", "Navigationsleiste verkleinern", "تصغير شريط التنقل"},
        {"tip: shrunk button", "Expand the navigation bar", "Navigationsleiste erweitern", "توسيع شريط التنقل"},
        {"tip: splitter", "Drag to show more or fewer buttons", "Ziehen, um mehr oder weniger Schaltflächen anzuzeigen",
         "اسحب لإظهار أزرار أكثر أو أقل"},
        {"tip: menu button", "Choose a pane; show more or fewer buttons",
         "Bereich wählen; mehr oder weniger Schaltflächen anzeigen", "اختر جزءًا؛ أو أظهر أزرارًا أكثر أو أقل"},
        {"accessible: bar", "Navigation bar", "Navigationsleiste", "شريط التنقل"},
        {"accessible: pane menu", "Pane menu", "Bereichsmenü", "قائمة الأجزاء"},
        {"accessible: shrink item", "Shrink", "Verkleinern", "تصغير"},
        {"default: pane caption", "Page1", "Seite1", "صفحة1"},
        {"default: toolbox page caption", "Page1", "Seite1", "صفحة1"},
        {"default: title", "Navigation Pane", "Navigationsbereich", "جزء التنقل"},
        {"caller's own: show more", "Show more", "Show more", "Show more"},
        {"chooser: title", "Change the current theme", "Aktuelles Design ändern", "تغيير السمة الحالية"},
        {"chooser: apply", "&Apply", "Ü&bernehmen", "&تطبيق"},
        {"chooser: ok", "&Ok", "&OK", "&موافق"},
        {"chooser: cancel", "&Cancel", "Abbre&chen", "إ&لغاء"},
        {"chooser: automatic", "Automatic", "Automatisch", "تلقائي"},
        {"chooser: preview's link", "Add a customer", "Kunde hinzufügen", "إضافة عميل"},
    };
    for (const auto &t : table) {
        // The expected texts are UTF-8 bytes in the source. Read as Latin-1, like the keys,
        // "Bereichsmenü" and the Arabic texts would come out garbled.
        row("en", t.text, QString::fromUtf8(t.english));
        row("de", t.text, QString::fromUtf8(t.german));
        row("ar", t.text, QString::fromUtf8(t.arabic));
    }
    // A language without a catalogue keeps the source texts; a region falls back to its language.
    row("fr", "menu: show more", QStringLiteral("Show more"));
    // The locale's language is still German, so texts() expects installTranslations() to report a
    // catalogue although the name says de_AT.
    row("de_AT", "menu: show more", QStringLiteral("Mehr anzeigen"));
    row("ar_EG", "default: title", QStringLiteral("جزء التنقل"));
}

void tst_Translations::texts()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QLocale locale(language);
    // Decided by the language alone: de, de_AT, ar and ar_EG expect true from
    // installTranslations(), en and fr expect false.
    const bool hasCatalogue = locale.language() == QLocale::German || locale.language() == QLocale::Arabic;
    QCOMPARE(installTranslations(locale), hasCatalogue);
    // An unknown key would make value() return an empty std::function, and calling that throws.
    // This check turns a misspelt key into a plain failure that names it.
    QVERIFY2(readers().contains(text), qPrintable(text));
    // Must come after installTranslations(), because a default caption is taken when its control
    // is made.
    NavBarFixture f;
    QCOMPARE(readers().value(text)(f), expected);
}

// The two-language rows check the change from one catalogue to the next: "Arabic, then German"
// must end left to right with "Navigationsbereich", with neither the direction nor the texts of
// Arabic left over.
void tst_Translations::layoutDirection_data()
{
    QTest::addColumn<QStringList>("languages"); // installed one after the other
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QString>("caption"); // a default caption made afterwards

    QTest::newRow("German") << QStringList{QStringLiteral("de")} << Qt::LeftToRight << QStringLiteral("Navigationsbereich");
    QTest::newRow("Arabic") << QStringList{QStringLiteral("ar")} << Qt::RightToLeft << QStringLiteral("جزء التنقل");
    QTest::newRow("Arabic, then German") << QStringList{QStringLiteral("ar"), QStringLiteral("de")} << Qt::LeftToRight
                                         << QStringLiteral("Navigationsbereich");
    QTest::newRow("Arabic, then English") << QStringList{QStringLiteral("ar"), QStringLiteral("en")} << Qt::LeftToRight
                                          << QStringLiteral("Navigation Pane");
    QTest::newRow("German, then Arabic") << QStringList{QStringLiteral("de"), QStringLiteral("ar")} << Qt::RightToLeft
                                         << QStringLiteral("جزء التنقل");
}

void tst_Translations::layoutDirection()
{
    QFETCH(QStringList, languages);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QString, caption);
    // The result is not checked, since English is among the languages and has no catalogue to
    // report.
    for (const QString &language : languages)
        installTranslations(QLocale(language));
    QCOMPARE(QGuiApplication::layoutDirection(), direction);
    // Made after the last language is in place. It sets no direction of its own, so it shows the
    // application's direction as well as the default caption.
    Title title;
    QCOMPARE(title.lblCaption()->text(), caption);
    QCOMPARE(title.layoutDirection(), direction);
}

// Goes from the folders to the file to the loaded text, so that the first check to fail tells
// whether the search, the build or the loading is at fault. The second one prints the folders
// searched.
void tst_Translations::catalogueFoundInTheDataFolder()
{
    // The folders searched are those of the installed library: the build tree mirrors them.
    const QStringList folders = translationFolders();
    QVERIFY(!folders.isEmpty());
    QVERIFY2(std::any_of(folders.begin(), folders.end(),
                         [](const QString &f) { return QFileInfo::exists(f + QStringLiteral("/corvane_de.qm")); }),
             qPrintable(folders.join(QLatin1Char(' '))));
    QVERIFY(installTranslations(QLocale(QLocale::German)));
    QCOMPARE(CorvaneNavBar::tr("Show more"), QStringLiteral("Mehr anzeigen"));
}

// Runs in two roles. The parent starts this program again with a variable set in its environment,
// and the child, seeing the variable, does the actual check and returns.
void tst_Translations::catalogueFoundFromAnotherFolderWhenStartedByARelativePath()
{
    // Given to the child as its argument, so that Qt Test runs this one function there. The string
    // has to follow when the function is renamed.
    const char *const function = "catalogueFoundFromAnotherFolderWhenStartedByARelativePath";
    // This return is what ends the chain: without it the child would go on to start a child of its
    // own.
    if (qEnvironmentVariableIsSet("CORVANE_TRANSLATIONS_CHILD")) {
        // Comes before the catalogue is looked for. A search that resolved "./" against the
        // current folder now would look under the root and find nothing.
        QVERIFY(QDir::setCurrent(QDir::rootPath()));
        QVERIFY(installTranslations(QLocale(QLocale::German)));
        return;
    }
    // The program as a shell starts it from its own folder, which it then leaves.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CORVANE_TRANSLATIONS_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    // The program is started as "./" and its file name, which holds in its own folder alone.
    child.setWorkingDirectory(QCoreApplication::applicationDirPath());
    // Puts the child's error output in with its normal output, so the failure message below has
    // both.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("./") + QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                {QString::fromLatin1(function)});
    // Fails after a minute, and also when the child could not be started at all.
    QVERIFY(child.waitForFinished(60000));
    // Qt Test's exit code counts the failed tests, so 0 means that the child's check passed. A
    // crash shows in the exit status instead.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
}

QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"
