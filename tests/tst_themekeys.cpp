// Theme member keys: every key the controls use reaches exactly its member, in any case, through
// the text and through its typed constant, and a lookup that finds nothing gives the harmless value
// of the key's kind, reported once.

#include "testsupport/ThemeFixture.h"
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemeKeys.h"
#include "theme/ThemedControl.h"
#include "theme/ThemesManager.h"

#include <QSet>
#include <QtTest>

#include <memory>

using namespace corvane;
using namespace corvane::test;

namespace {

// One row of the expected table. A row's position counts as well as its contents: it must match
// the position of the same key in themeKeys(), it gives the member its number in fullTheme(), and
// it is the index that keyGivesItsMember() checks the typed key against. Add a new key at the same
// place in both lists.
struct Expected {
    const char *key;
    const char *member;
    char kind; // 'c' colour, 'x' pixels, 'p' picture
};

// Written out independently of the table in theme/ThemeKeyIds_p.h, so the two lists check each other.
const Expected kExpected[] = {
    {"Container.BorderColor", "CONTAINER_BORDERCOLOR", 'c'},
    {"Form.Background.Picture", "FORM_BACKGROUND", 'p'},
    {"Title.BorderColor", "TITLE_BORDERCOLOR", 'c'},
    {"Title.Background.Left", "TITLE_BACKGROUND_LEFT", 'x'},
    {"Title.Background.Picture", "TITLE_BACKGROUND", 'p'},
    {"Title.FontColor", "TITLE_FONTCOLOR", 'c'},
    {"ToolTitle.Background.Picture", "TOOLTITLE_BACKGROUND", 'p'},
    {"ToolTitle.FontColor", "TOOLTITLE_FONTCOLOR", 'c'},
    {"Signs.Minus.Picture", "SIGNS_MINUS", 'p'},
    {"Signs.Plus.Picture", "SIGNS_PLUS", 'p'},
    {"ZoomNavBar.Bar.Picture", "ZOOMNAVBAR_BAR", 'p'},
    {"ZoomNavBar.StackButton.Picture", "ZOOMNAVBAR_STACKBUTTON", 'p'},
    {"ZoomNavBar.Separator.Picture", "ZOOMNAVBAR_SEPARATOR", 'p'},
    {"ZoomNavBar.ReflectedSeparator.Picture", "ZOOMNAVBAR_REFLECTEDSEPARATOR", 'p'},
    {"ExplorerBar.Background.Picture", "EXPLORERBAR_BACKGROUND", 'p'},
    {"ExplorerBar.Bordercolor", "EXPLORERBAR_BORDERCOLOR", 'c'},
    {"ExplorerBar.NormalGroupBackground.Picture", "EXPLORERBAR_NORMALGROUPBACKGROUND", 'p'},
    {"ExplorerBar.NormalGroupCollapseHighlight.Picture", "EXPLORERBAR_NORMALGROUPCOLLAPSEHIGHLIGHT", 'p'},
    {"ExplorerBar.NormalGroupCollapseNotHighlight.Picture", "EXPLORERBAR_NORMALGROUPCOLLAPSENOTHIGHLIGHT", 'p'},
    {"ExplorerBar.NormalGroupExpandHighlight.Picture", "EXPLORERBAR_NORMALGROUPEXPANDHIGHLIGHT", 'p'},
    {"ExplorerBar.NormalGroupExpandNotHighlight.Picture", "EXPLORERBAR_NORMALGROUPEXPANDNOTHIGHLIGHT", 'p'},
    {"ExplorerBar.NormalGroupHighlight.Forecolor", "EXPLORERBAR_NORMALGROUPHIGHLIGHT_FORECOLOR", 'c'},
    {"ExplorerBar.NormalGroupNotHighlight.Forecolor", "EXPLORERBAR_NORMALGROUPNOTHIGHLIGHT_FORECOLOR", 'c'},
    {"ExplorerBar.SpecialGroupBackground.Picture", "EXPLORERBAR_SPECIALGROUPBACKGROUND", 'p'},
    {"ExplorerBar.SpecialGroupCollapseHighlight.Picture", "EXPLORERBAR_SPECIALGROUPCOLLAPSEHIGHLIGHT", 'p'},
    {"ExplorerBar.SpecialGroupCollapseNotHighlight.Picture", "EXPLORERBAR_SPECIALGROUPCOLLAPSENOTHIGHLIGHT", 'p'},
    {"ExplorerBar.SpecialGroupExpandHighlight.Picture", "EXPLORERBAR_SPECIALGROUPEXPANDHIGHLIGHT", 'p'},
    {"ExplorerBar.SpecialGroupExpandNotHighlight.Picture", "EXPLORERBAR_SPECIALGROUPEXPANDNOTHIGHLIGHT", 'p'},
    {"ExplorerBar.SpecialGroupHighlight.Forecolor", "EXPLORERBAR_SPECIALGROUPHIGHLIGHT_FORECOLOR", 'c'},
    {"ExplorerBar.SpecialGroupNotHighlight.Forecolor", "EXPLORERBAR_SPECIALGROUPNOTHIGHLIGHT_FORECOLOR", 'c'},
    {"CorvaneNavBar.BorderColor", "CORVANENAVBAR_BORDERCOLOR", 'c'},
    {"Panel.Background.Picture", "PANEL_BACKGROUND", 'p'},
    {"PanelButton.FocusedSelected.Picture", "PANELBUTTON_FOCUSEDSELECTED", 'p'},
    {"PanelButton.FocusedNotSelected.Picture", "PANELBUTTON_FOCUSEDNOTSELECTED", 'p'},
    {"PanelButton.NotFocusedSelected.Picture", "PANELBUTTON_NOTFOCUSEDSELECTED", 'p'},
    {"PanelButton.Selected.FontColor", "PANELBUTTON_SELECTED_FONTCOLOR", 'c'},
    {"PanelButton.NotSelected.FontColor", "PANELBUTTON_NOTSELECTED_FONTCOLOR", 'c'},
    {"OverflowPanel.Background.Picture", "OVERFLOWPANEL_BACKGROUND", 'p'},
    {"OverflowPanel.MenuButton.Picture", "OVERFLOWPANEL_MENUBUTTON", 'p'},
    {"OverflowPanelButton.FocusedSelected.Picture", "OVERFLOWPANELBUTTON_FOCUSEDSELECTED", 'p'},
    {"OverflowPanelButton.FocusedNotSelected.Picture", "OVERFLOWPANELBUTTON_FOCUSEDNOTSELECTED", 'p'},
    {"OverflowPanelButton.NotFocusedSelected.Picture", "OVERFLOWPANELBUTTON_NOTFOCUSEDSELECTED", 'p'},
    {"Splitter.Background.Picture", "SPLITTER_BACKGROUND", 'p'},
    {"Splitter.Gripper.Picture", "SPLITTER_GRIPPER", 'p'},
    {"ShrinkButton.FocusedShrunk.Picture", "SHRINKBUTTON_FOCUSEDSHRUNK", 'p'},
    {"ShrinkButton.FocusedNotShrunk.Picture", "SHRINKBUTTON_FOCUSEDNOTSHRUNK", 'p'},
    {"ShrinkButton.NotFocusedShrunk.Picture", "SHRINKBUTTON_NOTFOCUSEDSHRUNK", 'p'},
    {"ShrinkButton.NotFocusedNotShrunk.Picture", "SHRINKBUTTON_NOTFOCUSEDNOTSHRUNK", 'p'},
    {"PanelVertical.Focused.BackColor", "PANELVERTICAL_FOCUSED_BACKCOLOR", 'c'},
    {"PanelVertical.NotFocused.BackColor", "PANELVERTICAL_NOTFOCUSED_BACKCOLOR", 'c'},
    {"PanelVertical.FontColor", "PANELVERTICAL_FONTCOLOR", 'c'},
};
// Worked out from the array, so adding a row changes it by itself; tableHoldsTheFiftyOneKeys()
// then compares it with the literal 51, which has to be changed by hand.
constexpr int kExpectedCount = int(sizeof(kExpected) / sizeof(kExpected[0]));

// Turns the letter of a row into the library's kind. A letter other than 'c' and 'x' counts as a
// picture, just as the default branch of the switch in keyGivesItsMember() takes it.
MemberKind kindOf(char c)
{
    return c == 'c' ? MemberKind::Colour : c == 'x' ? MemberKind::Pixels : MemberKind::Picture;
}

// One theme that holds every member: numbers distinct per member, pictures as PNG files.
ThemeSpec fullTheme(const QString &name)
{
    ThemeSpec theme{name, {}};
    // Numbers start at 1000 so that none equals 0, the value a failed lookup gives. Row 0,
    // CONTAINER_BORDERCOLOR, holds 1000 and row 3, TITLE_BACKGROUND_LEFT, holds 1003, so a key
    // that reached the wrong number member shows up by its value.
    for (int i = 0; i < kExpectedCount; ++i) {
        const QString member = QString::fromLatin1(kExpected[i].member);
        // A picture has no number to tell it by; the test recognises it by the member name inside
        // the path that the lookup returns.
        if (kExpected[i].kind == 'p')
            theme.members.append({member, ThemeFixture::png()});
        else
            theme.members.append({member, 1000 + i});
    }
    return theme;
}

} // namespace

// Each test function, and each data row of it, runs between its own init() and cleanup(), so no
// theme, manager or reported message carries over from one row to the next.
class TestThemeKeys : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test skips the test function when a check in init() fails, so the tests below may use
    // m_fixture without looking at it first.
    void init() { m_fixture = std::make_unique<ThemeFixture>(); QVERIFY(m_fixture->isValid()); }
    // Runs after a failed test as well, so the fixture and the manager it holds are gone before
    // the next init() builds new ones.
    void cleanup() { m_fixture.reset(); }

    void tableHoldsTheFiftyOneKeys();
    void keyGivesItsMember_data();
    void keyGivesItsMember();
    void noTwoKeysShareAMember();
    void typedKeysFollowTheTheme();
    void caseDoesNotMatter_data();
    void caseDoesNotMatter();
    void leftAndPictureAreTwoMembers();
    void harmlessValues_data();
    void harmlessValues();
    void missingMemberReportedOnce();

private:
    // Held by pointer so that it can be dropped and rebuilt between rows; as a plain member it
    // would live as long as the test object.
    std::unique_ptr<ThemeFixture> m_fixture;
};

// Compares the library's table with kExpected row by row, so a swapped order fails too, not only a
// missing or misspelt key.
void TestThemeKeys::tableHoldsTheFiftyOneKeys()
{
    // Both counts are checked before the loop because it runs to themeKeyCount() and reads
    // kExpected at the same index. QCOMPARE leaves the function on failure, so unequal lengths
    // never reach the loop.
    QCOMPARE(themeKeyCount(), 51);
    QCOMPARE(kExpectedCount, 51);
    for (int i = 0; i < themeKeyCount(); ++i) {
        const ThemeKey &k = themeKeys()[i];
        // This comparison is exact in case, although lookups are not: "ExplorerBar.Bordercolor"
        // has to stand in both lists with its small c.
        QCOMPARE(QString::fromLatin1(k.key), QString::fromLatin1(kExpected[i].key));
        QCOMPARE(QString::fromLatin1(k.member), QString::fromLatin1(kExpected[i].member));
        QCOMPARE(int(k.kind), int(kindOf(kExpected[i].kind)));
        // memberKind() is given nothing but the member's name, and still has to arrive at the kind
        // the table states for that row.
        QCOMPARE(int(memberKind(QString::fromLatin1(k.member))), int(k.kind));
    }
}

void TestThemeKeys::keyGivesItsMember_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("member");
    // The index travels with the row so that the test can find the row's kind again and work out
    // its number, 1000 + index.
    QTest::addColumn<int>("index");
    for (int i = 0; i < kExpectedCount; ++i)
        QTest::newRow(kExpected[i].key) << QString::fromLatin1(kExpected[i].key)
                                        << QString::fromLatin1(kExpected[i].member) << i;
}

void TestThemeKeys::keyGivesItsMember()
{
    QFETCH(QString, key);
    QFETCH(QString, member);
    QFETCH(int, index);
    // For example "Title.Background.Left" becomes TITLE_BACKGROUND_LEFT: dots turn into
    // underscores and letters into capitals. In "Title.Background.Picture" the "_PICTURE" goes as
    // well, which leaves TITLE_BACKGROUND.
    QCOMPARE(normaliseThemeKey(key), member);

    // And the lookup finds that member's value in a theme holding all of them.
    m_fixture->writeThemes({fullTheme(QStringLiteral("Harbour"))});
    ThemesManager *manager = m_fixture->manager();
    // Theme numbers count from 1, and a new manager does not start on this theme, so the only
    // theme written here has to be chosen before a lookup can find anything.
    manager->setThemeNumber(1);
    const QVariant value = manager->GetMember(key);
    // A picture member comes back as the path of a file in the temporary folder, named after the
    // theme and the member: TITLE_BACKGROUND of Harbour is "Harbour_TITLE_BACKGROUND.png".
    if (kExpected[index].kind == 'p')
        QCOMPARE(value.toString(), manager->TempFolder() + QStringLiteral("/Harbour_") + member + QStringLiteral(".png"));
    else
        QCOMPARE(value.toInt(), 1000 + index);

    // The typed key of that text (each constant is one of these) finds the same value.
    const QByteArray text = key.toLatin1();
    // The list of indices behind the typed constants must run in table order, entry 3 being 3. A
    // gap or a repeated entry would fail at the row where it stands.
    QCOMPARE(kAllThemeKeyIndices[index], index);
    // The typed functions take no manager; they answer from the theme made active above, so they
    // must agree with what GetMember() has just given.
    switch (kExpected[index].kind) {
    case 'c': QCOMPARE(themeColour(ColourKey(text.constData())), 1000 + index); break;
    case 'x': QCOMPARE(themePixels(PixelsKey(text.constData())), 1000 + index); break;
    default: QCOMPARE(themePicture(PictureKey(text.constData())), value.toString());
    }
}

void TestThemeKeys::noTwoKeysShareAMember()
{
    // A set drops duplicates, so it holds 51 names only if no two keys normalise to the same one.
    // Because "_PICTURE" is dropped, a new key "Panel.Background" would fall together with
    // "Panel.Background.Picture" and leave the set one short.
    QSet<QString> members;
    for (int i = 0; i < themeKeyCount(); ++i)
        members.insert(normaliseThemeKey(QString::fromLatin1(themeKeys()[i].key)));
    QCOMPARE(members.size(), 51);
}

// Typed lookups keep each value until the active theme or the catalogue changes, and give the
// harmless value without a manager or for a key made at run time from text outside the table.
void TestThemeKeys::typedKeysFollowTheTheme()
{
    // Two themes with the same members and different numbers: T1 has 11 for the left margin and T2
    // has 12.
    QList<ThemeSpec> themes;
    for (int t = 1; t <= 2; ++t)
        themes.append({QStringLiteral("T%1").arg(t),
                       {{QStringLiteral("TITLE_BACKGROUND_LEFT"), 10 + t}, {QStringLiteral("SIGNS_MINUS"), ThemeFixture::png()}}});
    m_fixture->writeThemes(themes);
    // These two lookups come before the first call of manager(), so they run with no manager. The
    // harmless values they get must not be kept either, or the lookup of 11 below would still give
    // 0.
    QCOMPARE(themePixels(kTitleBackgroundLeft), 0);
    QCOMPARE(themePicture(kSignsMinusPicture), QString());

    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(1);
    QCOMPARE(themePixels(kTitleBackgroundLeft), 11);
    QVERIFY(themePicture(kSignsMinusPicture).endsWith(QLatin1String("/T1_SIGNS_MINUS.png")));
    // The same constant has been read under theme 1, so a value kept past the switch would show
    // here as 11 instead of 12.
    manager->setThemeNumber(2);
    QCOMPARE(themePixels(kTitleBackgroundLeft), 12);
    QVERIFY(themePicture(kSignsMinusPicture).endsWith(QLatin1String("/T2_SIGNS_MINUS.png")));
    // setActiveTheme() is a second way to switch and has to make the kept values give way just as
    // setThemeNumber() does.
    manager->setActiveTheme(1);
    QCOMPARE(themePixels(kTitleBackgroundLeft), 11);

    themes[0].members[0].value = 31; // a new file, loaded again
    m_fixture->writeThemes(themes);
    // Theme 1 stays active throughout, so the number of the theme cannot tell the typed lookup
    // that its 11 is out of date; only the reload can.
    manager->LoadThemes();
    QCOMPARE(themePixels(kTitleBackgroundLeft), 31);
    QCOMPARE(themeColour(kTitleFontColor), 0); // not in these themes

    // The spelling "FontColour" is not in the table, so the key gets index -1 and its lookup gives
    // 0.
    const ColourKey outside("Title.FontColour");
    QCOMPARE(outside.index(), -1);
    QCOMPARE(themeColour(outside), 0);
    const PictureKey colourText("Title.FontColor"); // a colour key's text
    // Being in the table is not enough: the kind has to fit as well. The text names a colour, so a
    // picture key made from it has index -1 and gives an empty path, not a colour number turned
    // into text.
    QCOMPARE(colourText.index(), -1);
    QCOMPARE(themePicture(colourText), QString());
}

void TestThemeKeys::caseDoesNotMatter_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("member");
    QTest::newRow("as written") << "Title.Background.Picture" << "TITLE_BACKGROUND";
    QTest::newRow("lower") << "title.background.picture" << "TITLE_BACKGROUND";
    QTest::newRow("upper") << "TITLE.BACKGROUND.PICTURE" << "TITLE_BACKGROUND";
    QTest::newRow("mixed") << "tItLe.BaCkGrOuNd.PiCtUrE" << "TITLE_BACKGROUND";
    // The table itself writes this key with a small c while its neighbours have a capital one;
    // both spellings have to reach the same member.
    QTest::newRow("small c") << "ExplorerBar.Bordercolor" << "EXPLORERBAR_BORDERCOLOR";
    QTest::newRow("capital C") << "ExplorerBar.BorderColor" << "EXPLORERBAR_BORDERCOLOR";
    QTest::newRow("left lower") << "title.background.left" << "TITLE_BACKGROUND_LEFT";
    // "_PICTURE" goes wherever it stands, not only at the end.
    QTest::newRow("picture inside") << "Panel.Picture.Frame" << "PANEL_FRAME";
    // Both occurrences are removed: PANEL_PICTURE_PICTURE is left as PANEL.
    QTest::newRow("picture twice") << "Panel.Picture.Picture" << "PANEL";
}

void TestThemeKeys::caseDoesNotMatter()
{
    QFETCH(QString, key);
    QFETCH(QString, member);
    QCOMPARE(normaliseThemeKey(key), member);

    // Two member names are in small or mixed case here on purpose: case must not matter in the
    // themes file either, not only in the key asked for.
    m_fixture->writeThemes({{QStringLiteral("Harbour"),
                             {{QStringLiteral("TITLE_BACKGROUND"), ThemeFixture::png()},
                              {QStringLiteral("title_background_left"), 3},
                              {QStringLiteral("ExplorerBar_BorderColor"), 255},
                              {QStringLiteral("PANEL_FRAME"), 11},
                              {QStringLiteral("PANEL"), 12}}}});
    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(1);
    // Every spelling reaches the one member; asked twice, the cached normalisation agrees.
    const QVariant first = manager->GetMember(key);
    // Without this check two invalid values would compare equal below, and a key that finds
    // nothing would pass.
    QVERIFY(first.isValid());
    QCOMPARE(manager->GetMember(key), first);
    // Turns the member's name back into a key, TITLE_BACKGROUND_LEFT into "TITLE.BACKGROUND.LEFT".
    // For a picture this gives a key without the ".PICTURE" ending, "TITLE.BACKGROUND", which has
    // to find the picture all the same.
    QCOMPARE(manager->GetMember(QString(member).replace(QLatin1Char('_'), QLatin1Char('.'))), first);
}

void TestThemeKeys::leftAndPictureAreTwoMembers()
{
    // The two keys differ only in their last part. Normalising drops "Picture" but must keep
    // "Left", or the margin and the picture would become one member.
    QVERIFY(normaliseThemeKey(QStringLiteral("Title.Background.Left"))
            != normaliseThemeKey(QStringLiteral("Title.Background.Picture")));
    m_fixture->writeThemes({{QStringLiteral("Harbour"),
                             {{QStringLiteral("TITLE_BACKGROUND"), ThemeFixture::png()},
                              {QStringLiteral("TITLE_BACKGROUND_LEFT"), 6}}}});
    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(1);
    QCOMPARE(manager->GetMember(QStringLiteral("Title.Background.Left")), QVariant(6));
    const QString picture = manager->GetMember(QStringLiteral("Title.Background.Picture")).toString();
    QVERIFY(picture.endsWith(QStringLiteral("/Harbour_TITLE_BACKGROUND.png")));
    // The path must lead to a real file, not only have the right form.
    QVERIFY(QFileInfo(picture).isFile());
}

void TestThemeKeys::harmlessValues_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");
    // Three situations with three kinds of key make nine rows.
    const QStringList situations{"no catalogue", "theme beyond catalogue", "missing member"};
    for (const QString &s : situations) {
        QTest::addRow("%s, colour", qPrintable(s)) << s << "PanelVertical.FontColor" << QVariant(0);
        QTest::addRow("%s, pixels", qPrintable(s)) << s << "Title.Background.Left" << QVariant(0);
        QTest::addRow("%s, picture", qPrintable(s)) << s << "Splitter.Gripper.Picture" << QVariant(QString());
    }
}

void TestThemeKeys::harmlessValues()
{
    QFETCH(QString, situation);
    QFETCH(QString, key);
    QFETCH(QVariant, expected);
    if (situation != QLatin1String("no catalogue"))
        m_fixture->writeThemes({{QStringLiteral("Only"), {{QStringLiteral("CONTAINER_BORDERCOLOR"), 42}}}});
    // Capturing starts before the manager is made, so that what it reports while looking for its
    // themes file is counted too.
    LogCapture log;
    ThemesManager *manager = m_fixture->manager();
    QCOMPARE(manager->HasThemes(), situation != QLatin1String("no catalogue"));
    // Creation leaves theme 5 active, which a one-theme catalogue lacks.
    if (situation == QLatin1String("missing member"))
        manager->setThemeNumber(1);
    // The active number may lie beyond the catalogue: 5 stands here with one theme loaded, and
    // also with none.
    QCOMPARE(manager->ActiveTheme(), situation == QLatin1String("missing member") ? 1 : 5);

    const QVariant value = manager->GetMember(key);
    // The type is checked on its own: a picture key has to give a text, even if an empty one, and
    // not the number 0 or an invalid QVariant.
    QCOMPARE(value.typeId(), expected.typeId());
    QCOMPARE(value, expected);
    // The first failed lookup reports once and names the normalised member, for example
    // PANELVERTICAL_FONTCOLOR.
    QCOMPARE(log.messages(QStringLiteral("corvane.theme"), normaliseThemeKey(key)).size(), 1);
    // Without a catalogue or a theme, one report says so (besides the one naming the places where
    // no themes file was found); a missing member is reported per member.
    manager->GetMember(QStringLiteral("Title.FontColor"));
    manager->GetMember(key);
    // The counts come about like this. Without a catalogue there is the report on the missing file
    // and one for the first lookup, 2 in all. With a theme beyond the catalogue there is only the
    // one for the first lookup. With a missing member there is one for key and one for
    // TITLE_FONTCOLOR; asking for key again adds none.
    QCOMPARE(log.messages(QStringLiteral("corvane.theme")).size(),
             situation == QLatin1String("theme beyond catalogue") ? 1 : 2);
    if (situation == QLatin1String("no catalogue"))
        QCOMPARE(log.messages(QStringLiteral("corvane.theme"), QStringLiteral("no themes file Themes.xml: looked at")).size(), 1);
}

void TestThemeKeys::missingMemberReportedOnce()
{
    // Both themes have TITLE_FONTCOLOR and neither has TITLE_BORDERCOLOR, so the same key can fail
    // under each of them.
    m_fixture->writeThemes({{QStringLiteral("One"), {{QStringLiteral("TITLE_FONTCOLOR"), 1}}},
                            {QStringLiteral("Two"), {{QStringLiteral("TITLE_FONTCOLOR"), 2}}}});
    LogCapture log;
    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(1);
    // Six failed lookups in two spellings must leave one report, so what has been reported is
    // remembered by member and not by the text asked for.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(manager->GetMember(QStringLiteral("Title.BorderColor")), QVariant(0));
        QCOMPARE(manager->GetMember(QStringLiteral("title.bordercolor")), QVariant(0));
        QCOMPARE(manager->GetMember(QStringLiteral("Title.FontColor")), QVariant(1)); // present: not reported
    }
    QCOMPARE(log.messages(QStringLiteral("corvane.theme"), QStringLiteral("TITLE_BORDERCOLOR")).size(), 1);
    // The total is also 1, which shows that finding TITLE_FONTCOLOR three times reported nothing.
    QCOMPARE(log.messages(QStringLiteral("corvane.theme")).size(), 1);

    // Another missing member has its own report; so has the same member in another theme.
    manager->GetMember(QStringLiteral("Title.Background.Left"));
    QCOMPARE(log.messages(QStringLiteral("corvane.theme"), QStringLiteral("TITLE_BACKGROUND_LEFT")).size(), 1);
    manager->setThemeNumber(2);
    manager->GetMember(QStringLiteral("Title.BorderColor"));
    manager->GetMember(QStringLiteral("Title.BorderColor"));
    // One report from theme One and one from theme Two; the second lookup under Two adds none.
    QCOMPARE(log.messages(QStringLiteral("corvane.theme"), QStringLiteral("TITLE_BORDERCOLOR")).size(), 2);
}

// The class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestThemeKeys)
#include "tst_themekeys.moc"
