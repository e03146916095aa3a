// The theme editor saves what it shows: a theme picked with the keyboard and the mouse, saved with
// Ctrl+S into a copy of the shipped themes file and loaded from it as an application loads themes,
// gives the colours and the very pixels the editor's controls showed. A taken name is refused and
// the file stays as it was; a pick whose selection text would not read is warned about, a good one
// is not.

#include "testsupport/AccessibleTree.h"
#include "testsupport/ThemeFixture.h"
#include "ThemeEditor.h"
#include "themestool/ThemesTool.h"

#include "controls/explorerbar/ExplorerBar.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/toolbox/ToolBox.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemeKeys.h"
#include "theme/ThemesManager.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace corvane;
using namespace corvane::test;
using corvane::themeeditor::ThemeEditor;

namespace {

// Every colour the active theme gives, by member.
QMap<QString, int> colours(ThemesManager *manager)
{
    QMap<QString, int> all;
    for (int k = 0; k < themeKeyCount(); ++k)
        if (themeKeys()[k].kind == MemberKind::Colour)
            all.insert(QLatin1String(themeKeys()[k].key), manager->GetMember(QLatin1String(themeKeys()[k].key)).toInt());
    for (int k = 0; k < optionalThemeKeyCount(); ++k) // the palette's (made themes leave the stacks' out)
        if (QLatin1String(optionalThemeKeys()[k].key).startsWith(QLatin1String("Palette.")))
            all.insert(QLatin1String(optionalThemeKeys()[k].key),
                   manager->GetMember(QLatin1String(optionalThemeKeys()[k].key)).toInt());
    return all;
}

QList<QImage> grabs(const ThemeEditor &editor)
{
    QList<QImage> all;
    for (QWidget *w : {static_cast<QWidget *>(editor.navBar()), static_cast<QWidget *>(editor.explorerBar()),
                       static_cast<QWidget *>(editor.toolBox()), static_cast<QWidget *>(editor.zoomBar())})
        all.append(w->grab().toImage());
    return all;
}

// Replaces a field's text as a user does: click into it, select all, type.
void typeInto(QLineEdit *field, const QString &text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

} // namespace

class tst_ThemeEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void savesWhatItShows();
    void takenNameRefused();
    void contrastWarnings_data();
    void contrastWarnings();
    void picksLeaveOneDrawing();
    void colourButtonOpensDialog();
    void quickPicksWearOnce_data();
    void quickPicksWearOnce();
    void readerNamesEveryNode();
    void controlsNamedForTheReader_data();
    void controlsNamedForTheReader();
    void oneTabPerLink_data();
    void oneTabPerLink();
    void focusToldBeforeCaret_data();
    void focusToldBeforeCaret();

private:
    std::unique_ptr<ThemeFixture> m_fixture;
    std::unique_ptr<ThemeEditor> m_editor;
    QString m_target;
    QByteArray m_before;

    ThemeEditor *open()
    {
        m_editor = std::make_unique<ThemeEditor>(m_target);
        m_editor->resize(1100, 720);
        m_editor->show();
        if (!QTest::qWaitForWindowExposed(m_editor.get()))
            return nullptr;
        return m_editor.get();
    }
    template <class T> T *field(const char *name) { return m_editor->findChild<T *>(QLatin1String(name)); }
};

void tst_ThemeEditor::init()
{
    m_fixture = std::make_unique<ThemeFixture>();
    // The manager reads the shipped themes from its current folder, as the editor does beside it;
    // the editor saves into a copy of the same file.
    QVERIFY(QFile::copy(QStringLiteral(CORVANE_SHIPPED_THEMES), m_fixture->path(QStringLiteral("Themes.xml"))));
    m_target = m_fixture->path(QStringLiteral("target.xml"));
    QVERIFY(QFile::copy(QStringLiteral(CORVANE_SHIPPED_THEMES), m_target));
    QFile::setPermissions(m_target, QFile::ReadOwner | QFile::WriteOwner);
    m_before = ThemeFixture::readFile(m_target);
}

void tst_ThemeEditor::cleanup()
{
    m_editor.reset();
    m_fixture.reset();
}

void tst_ThemeEditor::savesWhatItShows()
{
    ThemeEditor *editor = open();
    QVERIFY(editor);
    QSignalSpy worn(editor, &ThemeEditor::recipeWorn);
    QSignalSpy saved(editor, &ThemeEditor::saved);

    // The name through its label's mnemonic, the accent by a click into its field.
    QVERIFY(QTest::qWaitForWindowActive(editor));
    QTest::keyClick(editor, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), field<QLineEdit>("txtName"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Plum Night"));
    typeInto(field<QLineEdit>("txtAccent"), QStringLiteral("#7b1fa2"));
    auto *dark = field<QCheckBox>("chkDark");
    QTest::mouseClick(dark, Qt::LeftButton, {}, QPoint(8, dark->height() / 2));
    QVERIFY(dark->isChecked());
    QVERIFY(worn.wait(2000));
    QTest::qWait(300); // no wear left pending
    const ThemeMaker::Recipe shown = editor->recipe();
    QCOMPARE(shown.name, QStringLiteral("Plum Night"));
    QCOMPARE(shown.accent, QColor(0x7B, 0x1F, 0xA2));
    QVERIFY(shown.dark);

    ThemesManager *manager = ThemesManager::current();
    QVERIFY(manager);
    const QMap<QString, int> showedColours = colours(manager);
    // The editor's own window wears the theme: its fields take the theme's palette.
    QCOMPARE(field<QLineEdit>("txtName")->palette().color(QPalette::Base).rgb(),
             QColor(themestool::colourFromValue(showedColours.value(QStringLiteral("Palette.Base")))).rgb());
    const QList<QImage> showed = grabs(*editor);

    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.at(0).at(1).toInt(), 7);

    // An application's load of the file, the new theme selected.
    manager->setThemesXMLFile(m_target);
    manager->LoadThemes();
    QCOMPARE(manager->Themes().count(), 7);
    QCOMPARE(manager->Themes().theme(7)->name, QStringLiteral("Plum Night"));
    manager->setActiveTheme(7);
    manager->ChangeTheme();
    QCOMPARE(colours(manager), showedColours);
    const QList<QImage> loaded = grabs(*editor);
    const char *const names[] = {"navigation bar", "explorer bar", "toolbox", "zoom bar"};
    for (int i = 0; i < showed.size(); ++i)
        QVERIFY2(loaded[i] == showed[i], names[i]);
    // The themes before are kept as they were.
    themestool::ThemeSet before, after;
    QString error;
    QVERIFY(themestool::parseThemesXml(m_before, &before, &error));
    QVERIFY(themestool::readThemesFile(m_target, &after, &error));
    after.themes.removeLast();
    QCOMPARE(themestool::compareThemeSets(before, after), QStringList());
}

void tst_ThemeEditor::takenNameRefused()
{
    ThemeEditor *editor = open();
    QVERIFY(editor);
    QSignalSpy saved(editor, &ThemeEditor::saved);
    themestool::ThemeSet shipped;
    QString error;
    QVERIFY(themestool::parseThemesXml(m_before, &shipped, &error));
    const QString taken = shipped.themes.at(2).name.toUpper(); // names are compared ignoring case

    typeInto(field<QLineEdit>("txtName"), taken);
    QTest::mouseClick(field<QPushButton>("btnSave"), Qt::LeftButton);
    QCOMPARE(saved.size(), 0);
    QCOMPARE(ThemeFixture::readFile(m_target), m_before);
    const QString status = field<QLabel>("lblStatus")->text();
    QVERIFY2(status.contains(QLatin1String("unchanged")) && status.contains(QLatin1String("already named")),
             qPrintable(status));
    // Another name goes in.
    typeInto(field<QLineEdit>("txtName"), QStringLiteral("Fresh"));
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(saved.size(), 1);
}

void tst_ThemeEditor::contrastWarnings_data()
{
    QTest::addColumn<QString>("accent");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("warned");
    // White selection text on a light yellow, black on a deep navy: the picks do not read.
    QTest::newRow("light, yellow") << QStringLiteral("#FFEB3B") << false << QStringLiteral("#FFEB3B");
    QTest::newRow("dark, navy") << QStringLiteral("#0D1B4A") << true << QStringLiteral("#0D1B4A");
    QTest::newRow("light, blue") << QStringLiteral("#1E5AA8") << false << QString();
    QTest::newRow("dark, sky") << QStringLiteral("#90CAF9") << true << QString();
}

void tst_ThemeEditor::contrastWarnings()
{
    QFETCH(QString, accent);
    QFETCH(bool, dark);
    QFETCH(QString, warned);
    ThemeEditor *editor = open();
    QVERIFY(editor);
    QSignalSpy worn(editor, &ThemeEditor::recipeWorn);
    auto *darkBox = field<QCheckBox>("chkDark");
    if (darkBox->isChecked() != dark) {
        darkBox->setFocus(Qt::TabFocusReason);
        QTest::keyClick(darkBox, Qt::Key_Space);
    }
    typeInto(field<QLineEdit>("txtAccent"), accent);
    QVERIFY(worn.wait(2000));
    QTest::qWait(300);
    const QStringList warnings = editor->warnings();
    if (warned.isEmpty()) {
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    } else {
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.at(0).contains(warned), qPrintable(warnings.at(0)));
    }
    // The window's list says as much.
    auto *list = field<QListWidget>("lstWarnings");
    QCOMPARE(list->accessibleName(), QStringLiteral("Contrast warnings"));
    QCOMPARE(list->count(), qMax<qsizetype>(1, warnings.size()));
}

// Each pick writes the theme's pictures into the pictures' folder; those of the pick before go, so
// a long session leaves one drawing there, and closing the editor leaves none.
void tst_ThemeEditor::picksLeaveOneDrawing()
{
    ThemeEditor *editor = open();
    QVERIFY(editor);
    const QString folder = ThemesManager::current()->TempFolder();
    const auto drawn = [&folder] {
        return QDir(folder).entryList({QStringLiteral("Editor-*")}, QDir::Files).size();
    };
    const qsizetype one = drawn();
    QVERIFY(one > 20);
    QSignalSpy worn(editor, &ThemeEditor::recipeWorn);
    for (const char *accent : {"#2E7D32", "#C62828"}) {
        typeInto(field<QLineEdit>("txtAccent"), QLatin1String(accent));
        QVERIFY(worn.wait(2000));
        QCOMPARE(drawn(), one);
    }
    m_editor.reset();
    QCOMPARE(drawn(), 0);
}

// The accent's colour button, pressed with the keyboard, opens the colour dialog; the colour chosen
// there goes into the hex field and is worn.
void tst_ThemeEditor::colourButtonOpensDialog()
{
    ThemeEditor *editor = open();
    QVERIFY(editor);
    QSignalSpy worn(editor, &ThemeEditor::recipeWorn);
    auto *button = field<QPushButton>("btnAccent");
    button->setFocus(Qt::TabFocusReason);
    bool seen = false;
    QTimer::singleShot(0, this, [&seen] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        seen = dialog != nullptr;
        if (!dialog)
            return;
        dialog->setCurrentColor(QColor(0x2E, 0x7D, 0x32));
        dialog->accept();
    });
    QTest::keyClick(button, Qt::Key_Space);
    QVERIFY(seen);
    QCOMPARE(field<QLineEdit>("txtAccent")->text(), QStringLiteral("#2E7D32"));
    QVERIFY(worn.wait(2000));
    QCOMPARE(editor->recipe().accent, QColor(0x2E, 0x7D, 0x32));
}

// Keys held down or typed quickly are worn once they pause, not once per key: each wear draws
// the whole theme.
void tst_ThemeEditor::quickPicksWearOnce_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("corner");
    QTest::addColumn<QColor>("accent");
    // The radius held at Up, auto-repeating past its top (12); the accent's digits on the keypad,
    // without the #.
    QTest::newRow("radius auto-repeat") << QStringLiteral("spnCorner") << 12 << QColor(0x1E, 0x5A, 0xA8);
    QTest::newRow("accent on the keypad") << QStringLiteral("txtAccent") << 5 << QColor(0x12, 0x34, 0x56);
}

void tst_ThemeEditor::quickPicksWearOnce()
{
    QFETCH(QString, widget);
    QFETCH(int, corner);
    QFETCH(QColor, accent);
    ThemeEditor *editor = open();
    QVERIFY(editor);
    QCOMPARE(editor->recipe().corner, 5.0); // the start
    QSignalSpy worn(editor, &ThemeEditor::recipeWorn);
    auto *target = editor->findChild<QWidget *>(widget);
    target->setFocus(Qt::TabFocusReason);
    if (widget == QLatin1String("spnCorner")) {
        for (int i = 0; i < 10; ++i) { // the first press, then the system's repeats
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), i > 0);
            QApplication::sendEvent(target, &press);
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    } else {
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        for (const char digit : QByteArray("123456"))
            QTest::keyClick(target, Qt::Key(Qt::Key_0 + (digit - '0')), Qt::KeypadModifier);
    }
    QVERIFY(worn.wait(2000));
    QTest::qWait(300);
    QCOMPARE(worn.size(), 1);
    QCOMPARE(editor->recipe().corner, double(corner));
    QCOMPARE(editor->recipe().accent, accent);
}

// A reader walking the window meets no node without a name, save containers that need none.
void tst_ThemeEditor::readerNamesEveryNode()
{
    ThemeEditor *editor = open();
    QVERIFY(editor);
    const QStringList faults = accessibleTreeFaults(QAccessible::queryAccessibleInterface(editor));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Each control is named as a reader says it: the fields by the labels whose buddies they are,
// each colour button by the colour it chooses.
void tst_ThemeEditor::controlsNamedForTheReader_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("name");
    QTest::newRow("name") << QStringLiteral("txtName") << QStringLiteral("Name:");
    QTest::newRow("accent") << QStringLiteral("txtAccent") << QStringLiteral("Accent:");
    QTest::newRow("accent's button") << QStringLiteral("btnAccent") << QStringLiteral("Choose the accent colour");
    QTest::newRow("second accent") << QStringLiteral("txtSecondAccent") << QStringLiteral("Second accent:");
    QTest::newRow("second accent's button") << QStringLiteral("btnSecondAccent")
                                            << QStringLiteral("Choose the second accent colour");
    QTest::newRow("corner radius") << QStringLiteral("spnCorner") << QStringLiteral("Corner radius:");
    QTest::newRow("warnings") << QStringLiteral("lstWarnings") << QStringLiteral("Contrast warnings");
    QTest::newRow("preview") << QStringLiteral("pnlPreview") << QStringLiteral("Preview");
}

void tst_ThemeEditor::controlsNamedForTheReader()
{
    QFETCH(QString, widget);
    QFETCH(QString, name);
    QVERIFY(open());
    auto *w = m_editor->findChild<QWidget *>(widget);
    QVERIFY(w);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

// From the "Order Tasks" header each Tab reaches the next link, read as a link with a press
// action (a QLabel with a link keeps a second, silent Tab for moving to its link); the Tab after
// the last leaves the group's links. Return and keypad Enter follow the link.
void tst_ThemeEditor::oneTabPerLink_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void tst_ThemeEditor::oneTabPerLink()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ThemeEditor *editor = open();
    QVERIFY(editor);
    QVERIFY(QTest::qWaitForWindowActive(editor));
    ExplorerGroup *tasks = nullptr;
    for (ExplorerGroup *group : editor->explorerBar()->findChildren<ExplorerGroup *>())
        if (group->lblTitle()->text() == QLatin1String("Order Tasks"))
            tasks = group;
    QVERIFY(tasks);
    QCOMPARE(tabThroughLinks(tasks->cmdFocus(), {QStringLiteral("New order"), QStringLiteral("Print the list")}),
             QString());
    auto *last = qobject_cast<QLabel *>(QApplication::focusWidget());
    QVERIFY(last);
    QTest::keyClick(last, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != last);
    QVERIFY(!tasks->cntUserControls()->isAncestorOf(QApplication::focusWidget()));

    QSignalSpy followed(last, &QLabel::linkActivated);
    last->setFocus(Qt::TabFocusReason);
    QTest::keyClick(last, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(followed.size(), 1);
}

// A field entered by the keyboard is told focused before its caret or its selection: a reader
// that meets the caret first takes the field as its place without a word and then ignores the
// focus.
void tst_ThemeEditor::focusToldBeforeCaret_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("field");
    QTest::newRow("accent, by Tab") << QStringLiteral("txtName") << int(Qt::Key_Tab) << QStringLiteral("txtAccent");
    QTest::newRow("second accent, by Tab")
        << QStringLiteral("btnAccent") << int(Qt::Key_Tab) << QStringLiteral("txtSecondAccent");
    QTest::newRow("name, by Backtab") << QStringLiteral("txtAccent") << int(Qt::Key_Backtab) << QStringLiteral("txtName");
}

void tst_ThemeEditor::focusToldBeforeCaret()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, field);
    ThemeEditor *editor = open();
    QVERIFY(editor);
    QVERIFY(QTest::qWaitForWindowActive(editor));
    ThemeMaker::Recipe r = editor->recipe();
    r.secondAccent = QColor(0xC6, 0x28, 0x28); // every field holds text to select
    editor->setRecipe(r);
    auto *start = m_editor->findChild<QWidget *>(from);
    auto *target = m_editor->findChild<QLineEdit *>(field);
    QVERIFY(start && target);
    start->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(start->hasFocus());

    // The order Qt tells them in, seen from the signals it tells them with: the focus right after
    // the application's focusChanged (once the focus-in event is over), the caret and the
    // selection with the field's own signals. The offscreen platform has no assistive technology,
    // for which Qt raises them.
    QStringList order;
    const QMetaObject::Connection focus =
        connect(qApp, &QApplication::focusChanged, this, [&order, target](QWidget *, QWidget *now) {
            if (now == target)
                order << QStringLiteral("focus");
        });
    connect(target, &QLineEdit::cursorPositionChanged, this, [&order] { order << QStringLiteral("caret"); });
    connect(target, &QLineEdit::selectionChanged, this, [&order] { order << QStringLiteral("selection"); });
    QTest::keyClick(start, Qt::Key(key));
    QTest::qWait(50); // what is done on the next turns
    disconnect(focus);
    target->disconnect(this);
    QCOMPARE(QApplication::focusWidget(), target);
    QVERIFY(target->hasSelectedText()); // entered by the keyboard, the text is selected as ever
    QVERIFY2(order.size() > 1 && order.first() == QLatin1String("focus"), qPrintable(order.join(QLatin1Char(' '))));
}

QTEST_MAIN(tst_ThemeEditor)
#include "tst_themeeditor.moc"
