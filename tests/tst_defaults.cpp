// What every property of the composite controls reads right after construction, before any
// initialisation or theme has touched it: one table per control, through the meta-object, so a
// property without a written-down default fails here.

#include "testsupport/DefaultsTable.h"
#include "testsupport/ThemeFixture.h"

#include "controls/explorerbar/ExplorerBar.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "controls/toolbox/ToolBox.h"
#include "controls/zoombar/ZoomNavBar.h"

#include <QColor>
#include <QTest>

using namespace corvane;
using corvane::test::checkDefault;
using corvane::test::DefaultsTable;

namespace {

const QString kVersion = QStringLiteral("3.4.2");

// What the library's container reads, with the given border width.
// What the library's container reads, with the given border width (and, unless the control
// says otherwise, not transparent).
DefaultsTable &container(DefaultsTable &t, int borderWidth)
{
    return t.row("BorderColor", 0)
        .row("BorderQColor", QColor(Qt::black))
        .row("BorderWidth", borderWidth)
        .row("BackColor", -1)
        .row("BackQColor", QColor()) // no fill
        .row("Picture", QString());
}

} // namespace

class TestDefaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void navBar_data();
    void navBar();
    void explorerBar_data();
    void explorerBar();
    void explorerGroup_data();
    void explorerGroup();
    void toolBox_data();
    void toolBox();
    void zoomBar_data();
    void zoomBar();

private:
    corvane::test::ThemeFixture m_world; // a scratch current folder, whatever a constructor looks for
};

void TestDefaults::navBar_data()
{
    DefaultsTable t(CorvaneNavBar::staticMetaObject);
    container(t, 1)
        .row("Transparent", false)
        .row("MaxShowedButtons", 5)
        .row("SelectedButton", 0)
        .row("ShowedButtons", 0)
        .row("mnuShowMoreText", QStringLiteral("Show more"))
        .row("mnuShowLessText", QStringLiteral("Show less"))
        .row("DisplayShrinkButton", true)
        .row("Shrunk", false)
        .row("Version", kVersion);
}

void TestDefaults::navBar()
{
    ThemedCorvaneNavBar bar;
    checkDefault(&bar);
}

void TestDefaults::explorerBar_data()
{
    DefaultsTable t(ExplorerBar::staticMetaObject);
    container(t, 0).row("Transparent", false).row("Version", kVersion);
}

void TestDefaults::explorerBar()
{
    ThemedExplorerBar bar;
    checkDefault(&bar);
}

void TestDefaults::explorerGroup_data()
{
    DefaultsTable t(ExplorerGroup::staticMetaObject);
    container(t, 0)
        .row("Transparent", false)
        .row("State", 0)
        .row("Expanded", true)
        .row("Type", 0)
        .row("InitialHeight", 0)
        .row("ImgCollapseHighlighted", QString())
        .row("ImgCollapseNotHighlighted", QString())
        .row("ImgExpandHighlighted", QString())
        .row("ImgExpandNotHighlighted", QString())
        .row("lblHighlight", 0)
        .row("lblHighlightQColor", QColor(Qt::black))
        .row("lblNotHighlight", 0)
        .row("lblNotHighlightQColor", QColor(Qt::black))
        .row("Highlighted", false);
}

void TestDefaults::explorerGroup()
{
    ThemedExplorerGroup group;
    checkDefault(&group);
}

void TestDefaults::toolBox_data()
{
    DefaultsTable t(ToolBox::staticMetaObject);
    container(t, 1).row("Transparent", false).row("Wrap", true).row("ActivePage", 0).row("Version", kVersion);
}

void TestDefaults::toolBox()
{
    ThemedToolBox box;
    checkDefault(&box);
}

void TestDefaults::zoomBar_data()
{
    DefaultsTable t(ZoomNavBar::staticMetaObject);
    container(t, 0)
        .row("Transparent", true) // outside its fitted background the form shows through
        .row("ActiveButtonName", QStringLiteral("None"))
        .row("ActiveButtonNumber", 0)
        .row("Stretch", false)
        .row("Magnify", true)
        .row("Version", kVersion);
}

void TestDefaults::zoomBar()
{
    ThemedZoomNavBar bar;
    checkDefault(&bar);
}

QTEST_MAIN(TestDefaults)
#include "tst_defaults.moc"
