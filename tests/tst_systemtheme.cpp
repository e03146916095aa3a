// The System theme: made from the desktop's palette (light or dark by its window colour, its
// highlight the accent), offered after the file's themes and chosen as any other, made anew when
// the desktop's palette changes while the manager's own palette changes are no news of it, turned
// off by SystemTheme, its pictures regular files of the pictures' folder, never a planted link.

#include "testsupport/ThemeFixture.h"
#include "platform/Colour.h"
#include "platform/Container.h"
#include "platform/HostWindow.h"
#include "theme/SystemTheme_p.h"
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemePalette_p.h"
#include "theme/ThemedControl.h"
#include "theme/ThemesManager.h"
#include "theme/ThemesPanel.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace corvane;
using namespace corvane::test;

namespace {

class CountingBox : public Container, public ThemedControl
{
public:
    explicit CountingBox(QWidget *parent = nullptr) : Container(parent) {}
    void ChangeTheme() override
    {
        ++changes;
        setBorderColor(themeColour(kContainerBorderColor));
    }
    int changes = 0;
};

QPalette desktop(const char *window, const char *highlight)
{
    QPalette p(QColor(QString::fromLatin1(window)), QColor(QString::fromLatin1(window)));
    p.setColor(QPalette::Highlight, QColor(QString::fromLatin1(highlight)));
    return p;
}
QPalette lightDesktop() { return desktop("#EFEFEF", "#3074C6"); }
QPalette darkDesktop() { return desktop("#23262A", "#E0782E"); }

bool isDark(const QColor &c) { return ThemePalette::relativeLuminance(c) < 0.2; }

QStringList pictures(ThemesManager *manager)
{
    QStringList paths;
    for (int k = 0; k < themeKeyCount(); ++k)
        if (themeKeys()[k].kind == MemberKind::Picture)
            paths.append(manager->GetMember(QString::fromLatin1(themeKeys()[k].key)).toString());
    return paths;
}

} // namespace

class TestSystemTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void offeredAndChosen_data();
    void offeredAndChosen();
    void followsTheDesktop_data();
    void followsTheDesktop();
    void ownPaletteIsNoDesktopChange();
    void turnedOff_data();
    void turnedOff();
    void picturesAreOwnFiles();

private:
    // Sets the desktop's palette, then makes the manager and opens a themed form.
    ThemesManager *start(const QPalette &palette);

    std::unique_ptr<ThemeFixture> m_fixture;
    CountingBox *m_box = nullptr;
};

void TestSystemTheme::init()
{
    m_fixture = std::make_unique<ThemeFixture>();
    QVERIFY(m_fixture->isValid());
    m_fixture->writeThemes({{QStringLiteral("One"), {{QStringLiteral("CONTAINER_BORDERCOLOR"), 1}}},
                            {QStringLiteral("Two"), {{QStringLiteral("CONTAINER_BORDERCOLOR"), 2}}}});
}

void TestSystemTheme::cleanup()
{
    m_fixture.reset();
    m_box = nullptr;
    QApplication::setPalette(QPalette());
    QCoreApplication::setAttribute(Qt::AA_SetPalette, false);
}

ThemesManager *TestSystemTheme::start(const QPalette &palette)
{
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
    ThemesManager *manager = m_fixture->manager();
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("Form1"));
    m_box = new CountingBox(form);
    HostWindow::instance()->openForm(form);
    return manager;
}

void TestSystemTheme::offeredAndChosen_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("dark");
    QTest::newRow("light desktop") << lightDesktop() << false;
    QTest::newRow("dark desktop") << darkDesktop() << true;
}

void TestSystemTheme::offeredAndChosen()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, dark);
    ThemesManager *manager = start(palette);
    QCOMPARE(manager->SystemTheme(), true);
    QCOMPARE(manager->Themes().names(), QStringList({"One", "Two"})); // the file's themes alone

    // The chooser lists it last, with its preview; choosing it selects theme 3.
    QStringList listed;
    bool previewed = false;
    QTimer::singleShot(0, [&] {
        auto *panel = qobject_cast<ThemesPanel *>(QApplication::activeModalWidget());
        QVERIFY(panel);
        QListWidget *list = panel->lstThemes();
        for (int i = 0; i < list->count(); ++i)
            listed.append(list->item(i)->text());
        previewed = !list->item(list->count() - 1)->icon().isNull();
        list->setCurrentRow(list->count() - 1);
        panel->cmdOk()->click();
    });
    manager->ShowPanel();
    QCOMPARE(listed, QStringList({"One", "Two", "System"}));
    QVERIFY(previewed);
    QCOMPARE(manager->ThemeNumber(), 3);
    QCOMPARE(manager->ActiveTheme(), 3);
    QVERIFY(m_box->changes >= 1);

    // Every key answers from the made theme, with nothing reported.
    LogCapture log;
    for (int k = 0; k < themeKeyCount(); ++k) {
        const QVariant value = manager->GetMember(QString::fromLatin1(themeKeys()[k].key));
        if (themeKeys()[k].kind == MemberKind::Picture)
            QVERIFY2(QFileInfo(value.toString()).isFile(), themeKeys()[k].key);
    }
    for (int k = 0; k < optionalThemeKeyCount(); ++k) // the palette the maker gives
        if (QByteArray(optionalThemeKeys()[k].member).startsWith("PALETTE_"))
            manager->GetMember(QString::fromLatin1(optionalThemeKeys()[k].key));
    QCOMPARE(log.messages(QStringLiteral("corvane.theme")), QStringList());

    // Light or dark as the desktop's window, in the pictures and in the widgets' palette.
    QImage form(manager->GetMember(QStringLiteral("Form.Background.Picture")).toString());
    QVERIFY(!form.isNull());
    QCOMPARE(isDark(ThemePalette::meanColour(form)), dark);
    QCOMPARE(isDark(QApplication::palette().color(QPalette::Window)), dark);
    QCOMPARE(isDark(toQColor(manager->GetMember(QStringLiteral("Palette.Base")).toInt())), dark);
}

void TestSystemTheme::followsTheDesktop_data()
{
    QTest::addColumn<bool>("applicationPalette");
    QTest::newRow("application palette followed") << true;
    QTest::newRow("application palette left alone") << false;
}

void TestSystemTheme::followsTheDesktop()
{
    QFETCH(bool, applicationPalette);
    ThemesManager *manager = start(lightDesktop());
    manager->setApplicationPalette(applicationPalette);
    manager->setThemeNumber(3);
    const QStringList before = pictures(manager);
    const int makes = SystemTheme::makeCount();
    m_box->changes = 0;

    QApplication::setPalette(darkDesktop()); // the desktop turns dark
    QTRY_COMPARE(m_box->changes, 1);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(m_box->changes, 1); // the walk once
    QCOMPARE(SystemTheme::makeCount(), makes + 1);
    const QStringList after = pictures(manager);
    for (int i = 0; i < after.size(); ++i) {
        QVERIFY(after[i] != before[i]);
        QVERIFY(QFileInfo(after[i]).isFile());
    }
    QVERIFY(isDark(ThemePalette::meanColour(QImage(manager->GetMember(QStringLiteral("Form.Background.Picture")).toString()))));
    if (applicationPalette)
        QVERIFY(isDark(QApplication::palette().color(QPalette::Window)));

    // Not the active theme: made again only when next used, no walk.
    manager->setThemeNumber(1);
    m_box->changes = 0;
    QApplication::setPalette(lightDesktop());
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(m_box->changes, 0);
    QCOMPARE(SystemTheme::makeCount(), makes + 1);
    manager->setThemeNumber(3);
    QCOMPARE(SystemTheme::makeCount(), makes + 2);
    QVERIFY(!isDark(ThemePalette::meanColour(QImage(manager->GetMember(QStringLiteral("Form.Background.Picture")).toString()))));
}

// The palettes the manager sets (a file theme's, the System theme's, the one given back) are no
// desktop change: no make, no walk, and the System theme stays made from the desktop's.
void TestSystemTheme::ownPaletteIsNoDesktopChange()
{
    ThemesManager *manager = start(darkDesktop());
    const int makes = SystemTheme::makeCount();
    manager->setThemeNumber(3);
    QCOMPARE(SystemTheme::makeCount(), makes + 1);
    manager->setThemeNumber(1);
    manager->setThemeNumber(3);
    manager->setApplicationPalette(false);
    manager->setApplicationPalette(true);
    m_box->changes = 0;
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(m_box->changes, 0);
    QCOMPARE(SystemTheme::makeCount(), makes + 1);
    QCOMPARE(ThemePalette::desktopPalette(manager).color(QPalette::Window), darkDesktop().color(QPalette::Window));
    QCOMPARE(ThemePalette::desktopPalette(manager).color(QPalette::Highlight), darkDesktop().color(QPalette::Highlight));
}

void TestSystemTheme::turnedOff_data()
{
    QTest::addColumn<bool>("selectedFirst");
    QTest::newRow("off while selected") << true;
    QTest::newRow("off, then asked for") << false;
}

void TestSystemTheme::turnedOff()
{
    QFETCH(bool, selectedFirst);
    // Six themes: the System theme is 7, the first number past the range of a themes file.
    QList<ThemeSpec> six;
    for (int n = 1; n <= 6; ++n)
        six.append({QStringLiteral("Theme%1").arg(n), {{QStringLiteral("CONTAINER_BORDERCOLOR"), n}}});
    m_fixture->writeThemes(six);
    ThemesManager *manager = start(lightDesktop());
    QSignalSpy spy(manager, &ThemesManager::systemThemeChanged);
    if (selectedFirst)
        manager->setThemeNumber(7);
    QCOMPARE(manager->ThemeNumber(), selectedFirst ? 7 : 5);
    manager->setSystemTheme(true);
    QCOMPARE(spy.count(), 0);
    manager->setSystemTheme(false);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    if (!selectedFirst)
        manager->setThemeNumber(7);
    QCOMPARE(manager->ThemeNumber(), 5); // past the end, as any other number
    QCOMPARE(manager->ActiveTheme(), 5);
    QCOMPARE(ThemeKeyLookup::offered(*manager).count(), 6);
    QCOMPARE(m_box->BorderColor(), 5);
}

// Regular files of the pictures' folder under names of their own; a link planted at one of those
// names is neither followed nor written through.
void TestSystemTheme::picturesAreOwnFiles()
{
    ThemesManager *manager = start(lightDesktop());
    const QString folder = manager->TempFolder();
    const QString prefix = QStringLiteral("System-") + SystemTheme::digest(SystemTheme::recipe(lightDesktop()))
        + QLatin1Char('-');
    const QString outside = m_fixture->path(QStringLiteral("outside.png"));
    {
        QFile f(outside);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not ours");
    }
    const QString planted = folder + QLatin1Char('/') + prefix + QStringLiteral("TITLE_BACKGROUND.png");
    QVERIFY(QFile::link(outside, planted));

    LogCapture log;
    manager->setThemeNumber(3);
    QCOMPARE(manager->GetMember(QStringLiteral("Title.Background.Picture")).toString(), QString());
    QCOMPARE(ThemeFixture::readFile(outside), QByteArray("not ours"));
    QVERIFY(QFileInfo(planted).isSymLink());
    QCOMPARE(log.messages(QStringLiteral("corvane.theme"), QStringLiteral("not a plain file")).size(), 1);

    for (const QString &path : pictures(manager)) {
        if (path.isEmpty())
            continue;
        const QFileInfo info(path);
        QVERIFY2(info.isFile() && !info.isSymLink(), qPrintable(path));
        QCOMPARE(info.absolutePath(), QFileInfo(folder).absoluteFilePath());
        QVERIFY(info.fileName().startsWith(prefix));
        QVERIFY(QFileInfo(info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("@2x.png")).isFile());
    }
}

QTEST_MAIN(TestSystemTheme)
#include "tst_systemtheme.moc"
