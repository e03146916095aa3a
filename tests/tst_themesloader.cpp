// Loading the themes file: pictures extracted under their theme and member names and reused on
// later loads, the catalogue replaced only by a file that reads cleanly, and names from the file
// never leading a write outside TempFolder or through a link.

#include "testsupport/ThemeFixture.h"
#include "platform/Container.h"
#include "platform/HostWindow.h"
#include "platform/PictureCache_p.h"
#include "platform/SafeFile_p.h"
#include "theme/ThemedControl.h"
#include "theme/ThemesFile_p.h"
#include "theme/ThemesManager.h"

#include <QtTest>

#include <csignal>
#include <cstring>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;
using namespace corvane::test;

// Lets QList<MemberSpec> serve as a test data column: Qt knows a list type once its element type
// is declared here. The macro has to stand at global scope with the full type name, ahead of the
// addColumn and QFETCH calls that use the list.
Q_DECLARE_METATYPE(corvane::test::MemberSpec)

namespace {

// The logging category passed to each log.messages call. Should the loader come to log under
// another name, checks that expect no message would pass without testing anything, so change the
// two together.
const QString kTheme = QStringLiteral("corvane.theme");

// Sorted names of what a folder holds, for comparison with a literal list. A folder that does not
// exist gives an empty list, so an isEmpty check also passes when no Temp was made. An empty path
// means the current directory to QDir, so pass a real one.
QStringList tempEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A themed control that does nothing but count ChangeTheme calls, which lets a test tell loading a
// catalogue apart from assigning a theme.
class CountingBox : public Container, public ThemedControl
{
public:
    using Container::Container;
    void ChangeTheme() override { ++changes; }
    int changes = 0;
};

} // namespace

// QtTest runs the private slots in the order they are declared, and a slot named with _data first
// fills the table for the slot without that ending. A test function missing from the list below is
// never run. init and cleanup are called around each data row, so rows share no fixture.
class TestThemesLoader : public QObject
{
    Q_OBJECT

private slots:
    // A failed QVERIFY here keeps the test function itself from running, so the tests use
    // m_fixture without checking it.
    void init() { m_fixture = std::make_unique<ThemeFixture>(); QVERIFY(m_fixture->isValid()); }
    // Also runs after a check has failed and left the test early. The test's own locals, such as a
    // LogCapture or a scope guard, are destroyed before the fixture goes.
    void cleanup() { m_fixture.reset(); }

    void pictureNaming_data();
    void pictureNaming();
    void doubleSizePictureBesideThePlainOne_data();
    void doubleSizePictureBesideThePlainOne();
    void existingPictureReused();
    void deletedPictureWrittenAgain();
    void themesSharingAMemberGetTwoFiles();
    void anotherFileReplacesTheCatalogue_data();
    void anotherFileReplacesTheCatalogue();
    void emptyFileNameReadsThemesXml();
    void missingFileKeepsTheCatalogue();
    void catalogueOrderAndRows();
    void laterRowReplacesEarlier_data();
    void laterRowReplacesEarlier();
    void duplicateThemeNameSkipped();
    void hostileMemberNamesSkipped_data();
    void hostileMemberNamesSkipped();
    void hostileThemeNamesStayInTempFolder_data();
    void hostileThemeNamesStayInTempFolder();
    void ordinaryThemeNamesKeepExactNaming_data();
    void ordinaryThemeNamesKeepExactNaming();
    void plantedLinkNeverWrittenThrough_data();
    void plantedLinkNeverWrittenThrough();
    void malformedFileChangesNothing_data();
    void malformedFileChangesNothing();
    void malformedFileAtCreation();
    void namesThatCleanUpAlikeKeepTheirOwnPictures();
    void longThemeNamesCutAtTheByteBound_data();
    void longThemeNamesCutAtTheByteBound();
    void referencesAndCDataInNamesRead_data();
    void referencesAndCDataInNamesRead();
    void themesUpToTheBoundLoaded();
    void refusedTempFolder_data();
    void refusedTempFolder();
    void unusablePictureWrittenAnew_data();
    void unusablePictureWrittenAnew();
    void folderSwappedForALinkDuringTheLoad();
    void failedWriteNamesTheCause();
    void creationTouchesNoFile();

private:
    // Owned for the length of one data row. Its manager() call returns a manager that has already
    // loaded the themes, and a repeated call returns the same one without loading again. A test
    // therefore writes Themes.xml before the first manager() call, or calls LoadThemes itself
    // afterwards.
    std::unique_ptr<ThemeFixture> m_fixture;
};

// A picture file is named theme, underscore, member, extension. The rows vary one part each: the
// extension chosen from the content, the letter case of the member, and the blanks around both
// names.
void TestThemesLoader::pictureNaming_data()
{
    QTest::addColumn<QString>("themeName");
    QTest::addColumn<QString>("memberName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("key");

    const QByteArray png = ThemeFixture::png();
    const QByteArray bmp = ThemeFixture::bmp();
    QTest::newRow("png") << "Harbour" << "TITLE_BACKGROUND" << png << "Harbour_TITLE_BACKGROUND.png"
                         << "Title.Background.Picture";
    QTest::newRow("bmp") << "Harbour" << "TITLE_BACKGROUND" << bmp << "Harbour_TITLE_BACKGROUND.bmp"
                         << "Title.Background.Picture";
    // The file name keeps the member's case as the themes file spells it, while the lookup ignores
    // case: the key in capitals still finds "Title_Background".
    QTest::newRow("member case as written") << "Harbour" << "Title_Background" << png
                                            << "Harbour_Title_Background.png" << "TITLE.BACKGROUND.PICTURE";
    // Blanks and tabs around both names are dropped before the file name is built; otherwise it
    // would begin with two spaces and carry a tab before the extension.
    QTest::newRow("names trimmed") << "  Harbour  " << " SIGNS_PLUS\t" << png << "Harbour_SIGNS_PLUS.png"
                                   << "Signs.Plus.Picture";
    // The first two bytes alone choose ".bmp". The content is not decoded, so bytes that are no
    // image at all are still extracted as they stand.
    QTest::newRow("BM and anything") << "Harbour" << "SIGNS_MINUS" << QByteArray("BMnot really a bitmap")
                                     << "Harbour_SIGNS_MINUS.bmp" << "Signs.Minus.Picture";
    // The two letters have to be capitals: "bm" falls through to ".png", which is the extension
    // for whatever does not start with "BM".
    QTest::newRow("bm lower case") << "Harbour" << "SIGNS_MINUS" << QByteArray("bm.....")
                                   << "Harbour_SIGNS_MINUS.png" << "Signs.Minus.Picture";
    // Content shorter than the two-byte mark must not be read past its end; a single "B" counts as
    // not a bitmap.
    QTest::newRow("B alone") << "Harbour" << "SIGNS_MINUS" << QByteArray("B") << "Harbour_SIGNS_MINUS.png"
                             << "Signs.Minus.Picture";
    // The length is given because the last byte is a NUL: six letters and two bytes make 8, while
    // a plain C string would stop after 7 and the byte comparison would no longer cover the zero.
    QTest::newRow("other content") << "Harbour" << "SIGNS_MINUS" << QByteArray("GIF89a\x01\x00", 8)
                                   << "Harbour_SIGNS_MINUS.png" << "Signs.Minus.Picture";
}

// Loads one theme with one picture and checks the path returned, the bytes on disk and that
// nothing else lies in TempFolder. Themes are numbered from 1, so setThemeNumber(1) picks the
// first one.
void TestThemesLoader::pictureNaming()
{
    QFETCH(QString, themeName);
    QFETCH(QString, memberName);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);
    QFETCH(QString, key);
    m_fixture->writeThemes({{themeName, {{memberName, bytes}}}});
    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(1);
    const QString expected = manager->TempFolder() + QLatin1Char('/') + fileName;
    // A key is matched to a member by reading its dots as underscores and leaving off the
    // ".Picture" ending: "Title.Background.Picture" finds TITLE_BACKGROUND.
    QCOMPARE(manager->GetMember(key).toString(), expected);
    QCOMPARE(ThemeFixture::readFile(expected), bytes);
    // An exact list rather than an existence check, so a temporary file left behind by the write
    // would show.
    QCOMPARE(tempEntries(manager->TempFolder()), QStringList{fileName});
    QCOMPARE(manager->Themes().names(), QStringList{themeName.trimmed()});
}

// A member ending in "@2x" is the double-size companion of the member without that ending. It is
// written only beside a plain picture and never becomes a member of the theme record, so the keys
// column lists plain names alone.
void TestThemesLoader::doubleSizePictureBesideThePlainOne_data()
{
    QTest::addColumn<QList<MemberSpec>>("members");
    QTest::addColumn<QStringList>("files");   // in TempFolder, sorted
    QTest::addColumn<QStringList>("keys");    // of the theme record
    QTest::addColumn<bool>("picked");         // whether TITLE_BACKGROUND shows the large picture at ratio 2

    const QByteArray png = ThemeFixture::png(QSize(4, 2));
    // Exactly twice 4x2 in both directions, so the size of the pixmap handed out tells which of
    // the two files was read.
    const QByteArray twice = ThemeFixture::png(QSize(8, 4), Qt::green);
    const QByteArray bmp = ThemeFixture::bmp(QSize(4, 2));
    const QString plain = QStringLiteral("TITLE_BACKGROUND");
    const QString large = QStringLiteral("TITLE_BACKGROUND@2x");
    QTest::newRow("beside the plain picture")
        << QList<MemberSpec>{{plain, png}, {large, twice}}
        << QStringList{"H_TITLE_BACKGROUND.png", "H_TITLE_BACKGROUND@2x.png"} << QStringList{plain} << true;
    // The row order must not matter: the large picture may be met before the loader has seen its
    // plain one.
    QTest::newRow("before the plain row")
        << QList<MemberSpec>{{large, twice}, {plain, png}}
        << QStringList{"H_TITLE_BACKGROUND.png", "H_TITLE_BACKGROUND@2x.png"} << QStringList{plain} << true;
    // The cache derives the larger file's name from the plain one's: case and extension follow it.
    QTest::newRow("plain member in another case")
        << QList<MemberSpec>{{"Title_Background", png}, {"title_background@2X", twice}}
        << QStringList{"H_Title_Background.png", "H_Title_Background@2x.png"} << QStringList{plain} << true;
    // The large picture is a PNG here and still gets ".bmp", because its name is the plain file's
    // name with "@2x" put before the extension. An extension chosen from its own bytes would leave
    // it where the cache does not look.
    QTest::newRow("plain picture a bitmap")
        << QList<MemberSpec>{{plain, bmp}, {large, twice}}
        << QStringList{"H_TITLE_BACKGROUND.bmp", "H_TITLE_BACKGROUND@2x.bmp"} << QStringList{plain} << true;
    // A large picture on its own is dropped entirely: no file and no member.
    QTest::newRow("no plain picture") << QList<MemberSpec>{{large, twice}} << QStringList{} << QStringList{} << false;
    // A plain member that holds a number gives no picture to stand beside, so the large one is not
    // written. The number itself stays recorded.
    QTest::newRow("plain member a number")
        << QList<MemberSpec>{{"TITLE_BACKGROUND_LEFT", 3}, {"TITLE_BACKGROUND_LEFT@2x", twice}}
        << QStringList{} << QStringList{"TITLE_BACKGROUND_LEFT"} << false;
    // A number under the suffix is ignored: the plain picture is kept alone and is shown at ratio
    // 2 as well.
    QTest::newRow("a number under the suffix")
        << QList<MemberSpec>{{plain, png}, {large, 7}}
        << QStringList{"H_TITLE_BACKGROUND.png"} << QStringList{plain} << false;
}

// First checks what the loader wrote and recorded, then asks PictureCache for the plain path, to
// prove that the names the loader writes are the names the cache looks for.
void TestThemesLoader::doubleSizePictureBesideThePlainOne()
{
    QFETCH(QList<MemberSpec>, members);
    QFETCH(QStringList, files);
    QFETCH(QStringList, keys);
    QFETCH(bool, picked);
    m_fixture->writeThemes({{QStringLiteral("H"), members}});
    LogCapture log;
    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(1);
    QCOMPARE(tempEntries(manager->TempFolder()), files);
    QStringList recorded = manager->Themes().theme(1)->members.keys();
    // Sorted so that the comparison does not hang on the order in which the record returns its
    // keys.
    recorded.sort();
    QCOMPARE(recorded, keys);
    // A reader that knows the suffix does not complain of it.
    QVERIFY(log.messages(kTheme, QStringLiteral("not an identifier")).isEmpty());
    // Empty in the rows without a plain TITLE_BACKGROUND picture. They end here, since the cache
    // checks below need a file.
    const QString path = manager->GetMember(QStringLiteral("Title.Background.Picture")).toString();
    if (path.isEmpty())
        return;
    // The cache is reached through static functions and outlives a data row. Clearing it before
    // and after keeps a pixmap of one row from answering for another.
    PictureCache::clear();
    const QPixmap hi = PictureCache::pixmap(path, 2.0);
    // With the large file the pixmap is 8x4 pixels at ratio 2, which covers the same 4x2 area as
    // the plain one. Without it the plain file comes back at ratio 1, even though ratio 2 was
    // asked for.
    QCOMPARE(hi.devicePixelRatio(), picked ? 2.0 : 1.0);
    QCOMPARE(hi.size(), picked ? QSize(8, 4) : QSize(4, 2));
    // Asked for right after ratio 2 on the same path, so the cache has to keep the two ratios
    // apart and not return the large pixmap again.
    QCOMPARE(PictureCache::pixmap(path, 1.0).size(), QSize(4, 2));
    PictureCache::clear();
}

// An existing file is recognised by its name and its content is not compared with the themes file.
// Green 3x3 bytes are planted, the themes file carries yellow 5x5 ones, and the green ones must
// survive both the first load and a repeated one.
void TestThemesLoader::existingPictureReused()
{
    const QByteArray earlier = ThemeFixture::png(QSize(3, 3), Qt::green);
    const QByteArray now = ThemeFixture::png(QSize(5, 5), Qt::yellow);
    // A file left by an earlier run, also with other bytes than the themes file holds now.
    QVERIFY(QDir().mkdir(m_fixture->path(QStringLiteral("Temp"))));
    const QString file = m_fixture->writeRaw(earlier, QStringLiteral("Temp/Harbour_PANEL_BACKGROUND.png"));
    m_fixture->writeThemes({{QStringLiteral("Harbour"), {{QStringLiteral("PANEL_BACKGROUND"), now}}}});
    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(1);
    QCOMPARE(manager->GetMember(QStringLiteral("Panel.Background.Picture")).toString(), file);
    QCOMPARE(ThemeFixture::readFile(file), earlier);
    manager->LoadThemes();
    QCOMPARE(ThemeFixture::readFile(file), earlier);
    QCOMPARE(manager->GetMember(QStringLiteral("Panel.Background.Picture")).toString(), file);
}

// The other half of the reuse rule: new bytes from the themes file reach the disk only once the
// old picture is gone. Changing the themes file alone would leave the first picture in place, so
// the test does both before it loads again.
void TestThemesLoader::deletedPictureWrittenAgain()
{
    const QByteArray first = ThemeFixture::png(QSize(3, 3), Qt::green);
    const QByteArray second = ThemeFixture::png(QSize(5, 5), Qt::yellow);
    m_fixture->writeThemes({{QStringLiteral("Harbour"), {{QStringLiteral("PANEL_BACKGROUND"), first}}}});
    ThemesManager *manager = m_fixture->manager();
    const QString file = manager->TempFolder() + QStringLiteral("/Harbour_PANEL_BACKGROUND.png");
    QCOMPARE(ThemeFixture::readFile(file), first);
    m_fixture->writeThemes({{QStringLiteral("Harbour"), {{QStringLiteral("PANEL_BACKGROUND"), second}}}});
    QVERIFY(QFile::remove(file));
    manager->LoadThemes();
    QCOMPARE(ThemeFixture::readFile(file), second);
    QCOMPARE(tempEntries(manager->TempFolder()), QStringList{QStringLiteral("Harbour_PANEL_BACKGROUND.png")});
}

// The theme name is part of the file name, which keeps two themes with the same member from
// overwriting each other. One picture is a PNG and the other a bitmap, so the extension is also
// seen to be chosen per picture and not per theme.
void TestThemesLoader::themesSharingAMemberGetTwoFiles()
{
    const QByteArray blue = ThemeFixture::png(QSize(2, 2), Qt::blue);
    const QByteArray olive = ThemeFixture::bmp(QSize(2, 2), QColor(105, 161, 139));
    m_fixture->writeThemes({{QStringLiteral("Blue"), {{QStringLiteral("TITLE_BACKGROUND"), blue}}},
                            {QStringLiteral("Olive"), {{QStringLiteral("TITLE_BACKGROUND"), olive}}}});
    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(1);
    const QString first = manager->GetMember(QStringLiteral("Title.Background.Picture")).toString();
    manager->setThemeNumber(2);
    const QString second = manager->GetMember(QStringLiteral("Title.Background.Picture")).toString();
    QVERIFY(first != second);
    QCOMPARE(ThemeFixture::readFile(first), blue);
    QCOMPARE(ThemeFixture::readFile(second), olive);
    QCOMPARE(tempEntries(manager->TempFolder()),
             (QStringList{QStringLiteral("Blue_TITLE_BACKGROUND.png"), QStringLiteral("Olive_TITLE_BACKGROUND.bmp")}));
}

void TestThemesLoader::anotherFileReplacesTheCatalogue_data()
{
    QTest::addColumn<bool>("absolute");
    QTest::newRow("relative name") << false;
    QTest::newRow("absolute path") << true;
}

// Loading a second file replaces the whole catalogue: A and B are gone and only C is left, not
// added to them. A relative name is looked up from the fixture's folder, so both rows reach the
// same More.xml.
void TestThemesLoader::anotherFileReplacesTheCatalogue()
{
    QFETCH(bool, absolute);
    m_fixture->writeThemes({{QStringLiteral("A"), {{QStringLiteral("TITLE_FONTCOLOR"), 1}}},
                            {QStringLiteral("B"), {{QStringLiteral("TITLE_FONTCOLOR"), 2}}}});
    QVERIFY(QDir().mkdir(m_fixture->path(QStringLiteral("other"))));
    const QString other = m_fixture->writeThemes(
        {{QStringLiteral("C"), {{QStringLiteral("TITLE_FONTCOLOR"), 3}}}}, QStringLiteral("other/More.xml"));
    ThemesManager *manager = m_fixture->manager();
    QCOMPARE(manager->Themes().names(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    // The box sits on a form opened through HostWindow, so that a theme assignment reaches it; the
    // counter going from 0 to 1 below depends on that.
    auto *form = new QWidget;
    auto *box = new CountingBox(form);
    HostWindow::instance()->openForm(form);
    // Each test that sets a new file name follows it with LoadThemes, and only then looks at the
    // catalogue.
    manager->setThemesXMLFile(absolute ? other : QStringLiteral("other/More.xml"));
    manager->LoadThemes();
    QCOMPARE(manager->Themes().names(), QStringList{QStringLiteral("C")});
    QCOMPARE(box->changes, 0); // loading does not re-theme; the next assignment does
    manager->setThemeNumber(1);
    QCOMPARE(box->changes, 1);
    QCOMPARE(manager->GetMember(QStringLiteral("Title.FontColor")), QVariant(3));
}

void TestThemesLoader::emptyFileNameReadsThemesXml()
{
    m_fixture->writeThemes({{QStringLiteral("Default"), {{QStringLiteral("TITLE_FONTCOLOR"), 1}}}});
    m_fixture->writeThemes({{QStringLiteral("Other"), {{QStringLiteral("TITLE_FONTCOLOR"), 2}}}},
                           QStringLiteral("Other.xml"));
    ThemesManager *manager = m_fixture->manager();
    QCOMPARE(manager->ThemesXMLFile(), QString());
    QCOMPARE(manager->Themes().names(), QStringList{QStringLiteral("Default")});
    manager->setThemesXMLFile(QStringLiteral("Other.xml"));
    manager->LoadThemes();
    QCOMPARE(manager->Themes().names(), QStringList{QStringLiteral("Other")});
    manager->setThemesXMLFile(QString());
    manager->LoadThemes();
    QCOMPARE(manager->Themes().names(), QStringList{QStringLiteral("Default")});
}

void TestThemesLoader::missingFileKeepsTheCatalogue()
{
    // No themes file has been written yet, so this manager starts with an empty catalogue. That
    // makes the first half of the test a load that finds nothing to keep.
    ThemesManager *manager = m_fixture->manager();
    QVERIFY(!manager->HasThemes());
    QVERIFY(manager->Themes().isEmpty());

    m_fixture->writeThemes({{QStringLiteral("Kept"), {{QStringLiteral("TITLE_FONTCOLOR"), 9}}}});
    manager->LoadThemes();
    manager->setThemeNumber(1);
    QVERIFY(manager->HasThemes());
    // Started after the good load, so it holds only messages about the name that does not exist.
    LogCapture log;
    manager->setThemesXMLFile(QStringLiteral("nothere.xml"));
    manager->LoadThemes();
    QCOMPARE(manager->Themes().names(), QStringList{QStringLiteral("Kept")});
    QCOMPARE(manager->GetMember(QStringLiteral("Title.FontColor")), QVariant(9));
    QVERIFY(log.messages(kTheme).filter(QStringLiteral("not loaded")).isEmpty()); // missing is not an error

    // A folder of that name is no file either.
    QVERIFY(QDir().mkdir(m_fixture->path(QStringLiteral("Folder.xml"))));
    manager->setThemesXMLFile(QStringLiteral("Folder.xml"));
    manager->LoadThemes();
    QCOMPARE(manager->Themes().names(), QStringList{QStringLiteral("Kept")});
}

// Themes are numbered by the order of their header rows in the file, not by their ids: ids "b",
// "01", "a" become themes 1, 2 and 3. Elements of other names, such as the schema and Unrelated,
// are passed over without failing the file.
void TestThemesLoader::catalogueOrderAndRows()
{
    const QByteArray png = ThemeFixture::png();
    QByteArray rows;
    rows += "  <xsd:schema id=\"ThemesData\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
            "<xsd:element name=\"ThemesHeader\"/></xsd:schema>\n";
    rows += ThemeFixture::headerRow(QStringLiteral("b"), QStringLiteral("Second in id, first in file"));
    // Ids are compared as text. The detail row with id "1" below finds no theme, and this one
    // stays without members.
    rows += ThemeFixture::headerRow(QStringLiteral("01"), QStringLiteral("Empty"));
    rows += ThemeFixture::headerRow(QStringLiteral("a"), QStringLiteral("Third"));
    rows += "  <Unrelated><ThemeID>b</ThemeID><MemberName>X</MemberName></Unrelated>\n";
    rows += ThemeFixture::detailRow(QStringLiteral("b"), QStringLiteral("TITLE_FONTCOLOR"), 7);
    rows += ThemeFixture::detailRow(QStringLiteral("1"), QStringLiteral("TITLE_FONTCOLOR"), 8); // "1" is not "01"
    rows += ThemeFixture::detailRow(QStringLiteral("99"), QStringLiteral("SIGNS_PLUS"), png);   // no such theme
    // Two detail rows of theme "a" are pictures and two are numbers, so its record ends up with
    // four members.
    rows += ThemeFixture::detailRow(QStringLiteral("a"), QStringLiteral("SIGNS_MINUS"), png);
    // A row with an image is a picture, whatever its value says.
    rows += "  <ThemesDetails><ThemeID>a</ThemeID><MemberName>SIGNS_PLUS</MemberName><MemberValue>5</MemberValue>"
            "<MemberImage>" + png.toBase64() + "</MemberImage></ThemesDetails>\n";
    // Value only, no image field at all; and an empty value.
    rows += "  <ThemesDetails><ThemeID>a</ThemeID><MemberName>TITLE_BORDERCOLOR</MemberName>"
            "<MemberValue> 12632256 </MemberValue></ThemesDetails>\n";
    rows += "  <ThemesDetails><ThemeID>a</ThemeID><MemberName>TITLE_FONTCOLOR</MemberName>"
            "<MemberValue></MemberValue></ThemesDetails>\n";
    // A root element named "VFPData" is accepted as well, whereas the root "Themes" is refused in
    // malformedFileChangesNothing_data.
    m_fixture->writeRaw(ThemeFixture::document(rows, "VFPData"));

    ThemesManager *manager = m_fixture->manager();
    QCOMPARE(manager->Themes().names(),
             (QStringList{QStringLiteral("Second in id, first in file"), QStringLiteral("Empty"), QStringLiteral("Third")}));
    manager->setThemeNumber(1);
    QCOMPARE(manager->GetMember(QStringLiteral("Title.FontColor")), QVariant(7));
    manager->setThemeNumber(2);
    QVERIFY(manager->Themes().theme(2)->members.isEmpty());
    manager->setThemeNumber(3);
    // The count matters for the empty value: GetMember also answers 0 for a number that is not in
    // the theme, so the last check on Title.FontColor could not tell by itself whether the row was
    // recorded.
    QCOMPARE(manager->Themes().theme(3)->members.size(), 4);
    QVERIFY(manager->GetMember(QStringLiteral("Signs.Plus.Picture")).toString().endsWith(QStringLiteral("/Third_SIGNS_PLUS.png")));
    // The blanks around 12632256 in the file are dropped before the number is read.
    QCOMPARE(manager->GetMember(QStringLiteral("Title.BorderColor")), QVariant(12632256));
    // An empty value field reads as 0. It does not make the file malformed, unlike text that is no
    // number.
    QCOMPARE(manager->GetMember(QStringLiteral("Title.FontColor")), QVariant(0));
    // Nothing was extracted for the row of the missing theme.
    QCOMPARE(tempEntries(manager->TempFolder()),
             (QStringList{QStringLiteral("Third_SIGNS_MINUS.png"), QStringLiteral("Third_SIGNS_PLUS.png")}));
}

// Two rows name the same member of one theme. The later one wins, also when only the case of the
// names differs or when the first was a picture and the second is a number.
void TestThemesLoader::laterRowReplacesEarlier_data()
{
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QVariant>("firstValue");
    QTest::addColumn<QString>("secondName");
    QTest::addColumn<QVariant>("secondValue");
    QTest::newRow("number, number") << "TITLE_FONTCOLOR" << QVariant(1) << "TITLE_FONTCOLOR" << QVariant(2);
    QTest::newRow("names differ in case") << "title_fontcolor" << QVariant(1) << "TITLE_FontColor" << QVariant(2);
    QTest::newRow("picture, then number") << "TITLE_FONTCOLOR" << QVariant(ThemeFixture::png()) << "TITLE_FONTCOLOR"
                                          << QVariant(2);
}

void TestThemesLoader::laterRowReplacesEarlier()
{
    QFETCH(QString, firstName);
    QFETCH(QVariant, firstValue);
    QFETCH(QString, secondName);
    QFETCH(QVariant, secondValue);
    m_fixture->writeThemes({{QStringLiteral("T"), {{firstName, firstValue}, {secondName, secondValue}}}});
    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(1);
    QCOMPARE(manager->GetMember(QStringLiteral("Title.FontColor")), secondValue);
    // One record and not two: with a case-sensitive store, title_fontcolor and TITLE_FontColor
    // would both be kept and the lookup could find either.
    QCOMPARE(manager->Themes().theme(1)->members.size(), 1);
}

// The second header is " Harbour ", which equals the first once trimmed. It is skipped together
// with the detail rows of id 2, so its value 2 does not overwrite 1 and its picture is not
// extracted. Skipped themes take no number either, which makes Dusk theme 2.
void TestThemesLoader::duplicateThemeNameSkipped()
{
    QByteArray rows = ThemeFixture::headerRow(QStringLiteral("1"), QStringLiteral("Harbour"))
        + ThemeFixture::headerRow(QStringLiteral("2"), QStringLiteral(" Harbour "))
        + ThemeFixture::headerRow(QStringLiteral("3"), QStringLiteral("Dusk"))
        + ThemeFixture::detailRow(QStringLiteral("1"), QStringLiteral("TITLE_FONTCOLOR"), 1)
        + ThemeFixture::detailRow(QStringLiteral("2"), QStringLiteral("TITLE_FONTCOLOR"), 2)
        + ThemeFixture::detailRow(QStringLiteral("2"), QStringLiteral("SIGNS_PLUS"), ThemeFixture::png())
        + ThemeFixture::detailRow(QStringLiteral("3"), QStringLiteral("TITLE_FONTCOLOR"), 3);
    m_fixture->writeRaw(ThemeFixture::document(rows));
    LogCapture log;
    ThemesManager *manager = m_fixture->manager();
    QCOMPARE(manager->Themes().names(), (QStringList{QStringLiteral("Harbour"), QStringLiteral("Dusk")}));
    manager->setThemeNumber(1);
    QCOMPARE(manager->GetMember(QStringLiteral("Title.FontColor")), QVariant(1));
    manager->setThemeNumber(2);
    QCOMPARE(manager->GetMember(QStringLiteral("Title.FontColor")), QVariant(3));
    // One message for the theme, not one for each of its two detail rows.
    QCOMPARE(log.messages(kTheme, QStringLiteral("Harbour")).size(), 1);
    QVERIFY(tempEntries(manager->TempFolder()).isEmpty()); // the skipped theme wrote nothing
}

// A member name must be made of ASCII letters, digits and underscores and may not begin with a
// digit. Each row breaks that rule in one way; separators and dots matter most, since the name
// becomes part of a path.
void TestThemesLoader::hostileMemberNamesSkipped_data()
{
    QTest::addColumn<QString>("member");
    QTest::newRow("parent folder") << "../evil";
    QTest::newRow("two levels up") << "../../evil";
    QTest::newRow("separator") << "sub/evil";
    QTest::newRow("absolute") << "/tmp/evil";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("blank inside") << "TITLE BACKGROUND";
    QTest::newRow("dash") << "TITLE-BACKGROUND";
    QTest::newRow("leading digit") << "1TITLE";
    QTest::newRow("non-ASCII letter") << QString::fromUtf8("TITEL_HINTERGR\u00dcND");
    // An empty member name costs just its own row, whereas a details row with no MemberName
    // element at all makes the whole file malformed.
    QTest::newRow("empty") << "";
    QTest::newRow("only blanks") << "   ";
}

// The bad row comes first and a good one follows, so the test shows that a refused name neither
// ends the load nor takes the theme with it.
void TestThemesLoader::hostileMemberNamesSkipped()
{
    QFETCH(QString, member);
    const QByteArray png = ThemeFixture::png();
    m_fixture->writeThemes({{QStringLiteral("T"), {{member, png}, {QStringLiteral("SIGNS_PLUS"), png}}}});
    // Taken before the manager is made, because the first load creates Temp. The folder afterwards
    // must hold the same entries plus that one.
    const QStringList before = tempEntries(m_fixture->folder());
    LogCapture log;
    ThemesManager *manager = m_fixture->manager();
    QCOMPARE(manager->Themes().count(), 1);
    QCOMPARE(manager->Themes().theme(1)->members.keys(), QStringList{QStringLiteral("SIGNS_PLUS")});
    QCOMPARE(log.messages(kTheme, QStringLiteral("not an identifier")).size(), 1);
    QCOMPARE(tempEntries(manager->TempFolder()), QStringList{QStringLiteral("T_SIGNS_PLUS.png")});
    QStringList after = before + QStringList{QStringLiteral("Temp")};
    after.sort();
    QCOMPARE(tempEntries(m_fixture->folder()), after);
    // The listing above covers the fixture's folder alone, so the places that "../evil" and
    // "/tmp/evil" would lead to are looked at separately.
    QVERIFY(!QFileInfo::exists(QDir(m_fixture->folder()).absoluteFilePath(QStringLiteral("../evil.png"))));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/evil.png")));
}

// Unlike a member name, an odd theme name does not get its row skipped: the theme keeps its exact
// name in the catalogue and only the picture's file name is altered.
void TestThemesLoader::hostileThemeNamesStayInTempFolder_data()
{
    QTest::addColumn<QString>("themeName");
    QTest::newRow("parent folder") << "../x";
    QTest::newRow("two levels up") << "../../x";
    QTest::newRow("separator") << "a/b";
    QTest::newRow("absolute") << "/tmp/x";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("dot") << ".";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("tab inside") << "a\tb";
    // The literal is split because a hexadecimal escape takes in all hex digits that follow:
    // "\x01b" would be the single character 0x1b and not 0x01 followed by 'b'.
    QTest::newRow("control characters") << QString::fromLatin1("a\x01" "b\x1f" "c\x7f");
    QTest::newRow("reserved characters") << "a:b*c?d\"e<f>g|h";
    // Too long for a file name, which common file systems limit to 255 bytes. The two rows after
    // it have the same 500 UTF-16 units but take 1000 bytes each in UTF-8, so a limit counted in
    // characters would not be enough.
    QTest::newRow("500 characters") << QString(500, QLatin1Char('n'));
    QTest::newRow("500 non-ASCII") << QString(500, QChar(0x00e9));
    // The character takes four UTF-8 bytes and two UTF-16 units, so 250 of them make 500 units.
    QTest::newRow("500 astral") << QString::fromUtf8("\xF0\x9F\x8C\x8A").repeated(250);
}

// Follows the path that GetMember returns and checks that it lies directly in TempFolder, is a
// valid single file name and holds the picture, and that nothing was created next to Temp.
void TestThemesLoader::hostileThemeNamesStayInTempFolder()
{
    QFETCH(QString, themeName);
    const QByteArray png = ThemeFixture::png();
    m_fixture->writeThemes({{themeName, {{QStringLiteral("SIGNS_PLUS"), png}}}});
    ThemesManager *manager = m_fixture->manager();
    QCOMPARE(manager->Themes().names(), QStringList{themeName});
    manager->setThemeNumber(1);
    const QString file = manager->GetMember(QStringLiteral("Signs.Plus.Picture")).toString();
    QVERIFY(!file.isEmpty());
    const QFileInfo fi(file);
    // Both sides are cleaned, so a ".." left inside the path would show up as a different folder
    // and not pass as a matching prefix.
    QCOMPARE(QDir::cleanPath(fi.absolutePath()), QDir::cleanPath(manager->TempFolder()));
    QVERIFY(fi.fileName().endsWith(QStringLiteral("_SIGNS_PLUS.png")));
    QVERIFY(fi.fileName() != QStringLiteral("_SIGNS_PLUS.png") || themeName.isEmpty());
    // Measured on the encoded name, since the limit counts bytes on disk and not QString units.
    QVERIFY(QFile::encodeName(fi.fileName()).size() <= 255);
    QVERIFY(!fi.fileName().contains(QLatin1Char('/')));
    for (const QChar ch : fi.fileName())
        QVERIFY2(ch.unicode() >= 0x20 && ch.unicode() != 0x7f, qPrintable(fi.fileName()));
    QCOMPARE(ThemeFixture::readFile(file), png);
    QCOMPARE(tempEntries(manager->TempFolder()), QStringList{fi.fileName()});
    QCOMPARE(tempEntries(m_fixture->folder()), (QStringList{QStringLiteral("Temp"), QStringLiteral("Themes.xml")}));
}

// Names that are already fit for a file name are used unchanged, or the pictures of earlier runs
// would not be found again. The rows lie close to the altered ones: dots inside or in front are
// fine, only "." and ".." as whole names are not, and 60 characters stay under the 96-byte cut.
void TestThemesLoader::ordinaryThemeNamesKeepExactNaming_data()
{
    QTest::addColumn<QString>("themeName");
    QTest::newRow("word") << "Harbour";
    QTest::newRow("blanks inside") << "Blue Sky";
    QTest::newRow("punctuation") << "Olive-Green (XP) #2";
    QTest::newRow("dots inside") << "v1.2..final";
    QTest::newRow("leading dot") << ".hidden";
    QTest::newRow("non-ASCII") << QString::fromUtf8("\u00c6r\u00f8 \u6d77");
    QTest::newRow("60 characters") << QString(60, QLatin1Char('k'));
}

// The expected path is put together by plain joining, with the member spelled "Signs_Plus" as in
// the file.
void TestThemesLoader::ordinaryThemeNamesKeepExactNaming()
{
    QFETCH(QString, themeName);
    m_fixture->writeThemes({{themeName, {{QStringLiteral("Signs_Plus"), ThemeFixture::bmp()}}}});
    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(1);
    QCOMPARE(manager->GetMember(QStringLiteral("Signs.Plus.Picture")).toString(),
             manager->TempFolder() + QLatin1Char('/') + themeName + QStringLiteral("_Signs_Plus.bmp"));
}

void TestThemesLoader::plantedLinkNeverWrittenThrough_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("link to a file") << true;
    // An existence check that follows links calls this name free, and an ordinary open for writing
    // would then create the file the link points to. The case therefore needs its own row beside a
    // link to an existing file.
    QTest::newRow("dangling link") << false;
}

// Plants a link at the very name the picture would get, loads twice, and checks that the link is
// still a link and its target untouched. The member stays without a picture rather than taking the
// link's content.
void TestThemesLoader::plantedLinkNeverWrittenThrough()
{
    QFETCH(bool, targetExists);
    const QString victim = m_fixture->path(QStringLiteral("victim.txt"));
    if (targetExists)
        m_fixture->writeRaw("precious", QStringLiteral("victim.txt"));
    QVERIFY(QDir().mkdir(m_fixture->path(QStringLiteral("Temp"))));
    const QString link = m_fixture->path(QStringLiteral("Temp/T_SIGNS_PLUS.png"));
    QCOMPARE(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(link).constData()), 0);
    const QByteArray png = ThemeFixture::png();
    m_fixture->writeThemes({{QStringLiteral("T"), {{QStringLiteral("SIGNS_PLUS"), png}, {QStringLiteral("SIGNS_MINUS"), png}}}});

    LogCapture log;
    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(1);
    // A second load meets the same link again and must treat it no differently.
    manager->LoadThemes();
    // The answer is an empty string, so the caller gets no path it might open through the link.
    QCOMPARE(manager->GetMember(QStringLiteral("Signs.Plus.Picture")), QVariant(QString()));
    // The neighbouring picture of the same theme is still written; a refused name does not end the
    // load.
    QCOMPARE(ThemeFixture::readFile(manager->GetMember(QStringLiteral("Signs.Minus.Picture")).toString()), png);
    QVERIFY(QFileInfo(link).isSymLink());
    // Covers both rows: an existing target must not vanish, and a missing one must not come into
    // being.
    QCOMPARE(QFileInfo::exists(victim), targetExists);
    if (targetExists)
        QCOMPARE(ThemeFixture::readFile(victim), QByteArray("precious"));
    QVERIFY(!log.messages(kTheme, QStringLiteral("T_SIGNS_PLUS.png")).isEmpty());
    QCOMPARE(tempEntries(manager->TempFolder()),
             (QStringList{QStringLiteral("T_SIGNS_MINUS.png"), QStringLiteral("T_SIGNS_PLUS.png")}));
}

// Replacing the slash turns "a/b" into "a_b", which is also the name of the second theme. The
// altered name therefore has to carry something more, or the second theme would find the first
// one's file, take it as already extracted and show the red picture.
void TestThemesLoader::namesThatCleanUpAlikeKeepTheirOwnPictures()
{
    const QByteArray red = ThemeFixture::png(QSize(2, 2), Qt::red);
    const QByteArray green = ThemeFixture::png(QSize(2, 2), Qt::green);
    m_fixture->writeThemes({{QStringLiteral("a/b"), {{QStringLiteral("SIGNS_PLUS"), red}}},
                            {QStringLiteral("a_b"), {{QStringLiteral("SIGNS_PLUS"), green}}}});
    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(1);
    const QString first = manager->GetMember(QStringLiteral("Signs.Plus.Picture")).toString();
    manager->setThemeNumber(2);
    const QString second = manager->GetMember(QStringLiteral("Signs.Plus.Picture")).toString();
    QVERIFY(first != second);
    QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("a_b_SIGNS_PLUS.png")); // unchanged name, exact naming
    QCOMPARE(ThemeFixture::readFile(first), red);
    QCOMPARE(ThemeFixture::readFile(second), green);
}

// Each row is a file that must be refused as a whole, with a piece of text that the logged reason
// has to contain. Most rows put one bad element behind good ones, to show that nothing read before
// the error is kept.
void TestThemesLoader::malformedFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    // A complete theme with a picture. If a load were applied bit by bit, it would leave the theme
    // "New" or an extracted SIGNS_PLUS behind.
    const QByteArray good = ThemeFixture::headerRow(QStringLiteral("1"), QStringLiteral("New"))
        + ThemeFixture::detailRow(QStringLiteral("1"), QStringLiteral("SIGNS_PLUS"), ThemeFixture::png());
    auto doc = [](const QByteArray &rows) { return ThemeFixture::document(rows); };
    const QByteArray whole = doc(good);

    QTest::newRow("empty") << QByteArray() << "XML";
    QTest::newRow("not XML") << QByteArray("Harbour;TITLE_FONTCOLOR;255\n") << "XML";
    // The length of 10 keeps the two NUL bytes at the end, which a C string would lose.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << "XML";
    // The last 20 bytes hold at least part of the closing root tag, so the rows are complete but
    // the document is not.
    QTest::newRow("cut short") << whole.left(whole.size() - 20) << "XML";
    QTest::newRow("unclosed field") << doc(good + "<ThemesHeader><ThemeID>2</ThemeID><ThemeName>x</ThemesHeader>")
                                    << "XML";
    QTest::newRow("wrong root") << ThemeFixture::document(good, "Themes") << "root";
    QTest::newRow("no header table") << doc(ThemeFixture::detailRow(QStringLiteral("1"), QStringLiteral("X"), 1))
                                     << "ThemesHeader";
    // A header table alone is not enough. Tests that are about names only therefore still add a
    // detail row to their file.
    QTest::newRow("no details table") << doc(ThemeFixture::headerRow(QStringLiteral("1"), QStringLiteral("New")))
                                      << "ThemesDetails";
    QTest::newRow("header without ThemeName")
        << doc(good + "<ThemesHeader><ThemeID>2</ThemeID></ThemesHeader>") << "ThemeName";
    QTest::newRow("header without ThemeID")
        << doc(good + "<ThemesHeader><ThemeName>x</ThemeName></ThemesHeader>") << "ThemeID";
    QTest::newRow("detail without MemberName")
        << doc(good + "<ThemesDetails><ThemeID>1</ThemeID><MemberValue>1</MemberValue></ThemesDetails>")
        << "MemberName";
    // Either of the two fields is enough on its own, as catalogueOrderAndRows shows for a value
    // without an image. Only a row with neither is malformed.
    QTest::newRow("detail without value and image")
        << doc(good + "<ThemesDetails><ThemeID>1</ThemeID><MemberName>X</MemberName></ThemesDetails>")
        << "MemberValue";
    QTest::newRow("field holding elements")
        << doc(good + "<ThemesDetails><ThemeID>1</ThemeID><MemberName><b>X</b></MemberName>"
                      "<MemberValue>1</MemberValue></ThemesDetails>")
        << "MemberName";
    // detailRow writes an empty MemberImage for a number, and replace swaps the bad data in. The
    // '*' is outside the base64 alphabet; Qt's lenient decoding would skip it and yield a damaged
    // picture.
    QTest::newRow("bad base64 character")
        << doc(good + ThemeFixture::detailRow(QStringLiteral("1"), QStringLiteral("SIGNS_MINUS"), 0)
                          .replace("<MemberImage></MemberImage>", "<MemberImage>iVBO*w0K</MemberImage>"))
        << "base64";
    // Seven characters, while padded base64 comes in groups of four.
    QTest::newRow("bad base64 length")
        << doc(good + ThemeFixture::detailRow(QStringLiteral("1"), QStringLiteral("SIGNS_MINUS"), 0)
                          .replace("<MemberImage></MemberImage>", "<MemberImage>iVBORw0</MemberImage>"))
        << "base64";
    // Eight characters, so the length is right, but the padding stands in the middle and data
    // follows it.
    QTest::newRow("data after padding")
        << doc(good + ThemeFixture::detailRow(QStringLiteral("1"), QStringLiteral("SIGNS_MINUS"), 0)
                          .replace("<MemberImage></MemberImage>", "<MemberImage>iV==BORw</MemberImage>"))
        << "base64";
    QTest::newRow("value not a number")
        << doc(good + ThemeFixture::detailRow(QStringLiteral("1"), QStringLiteral("TITLE_FONTCOLOR"), QStringLiteral("12px")))
        << "not a number";
    QTest::newRow("value with a fraction")
        << doc(good + ThemeFixture::detailRow(QStringLiteral("1"), QStringLiteral("TITLE_FONTCOLOR"), QStringLiteral("1.5")))
        << "not a number";
    // 99999999999 is beyond 2147483647, the largest value of a 32-bit int. It is refused rather
    // than wrapped or cut to the limit.
    QTest::newRow("value beyond a whole number")
        << doc(good + ThemeFixture::detailRow(QStringLiteral("1"), QStringLiteral("TITLE_FONTCOLOR"), QStringLiteral("99999999999")))
        << "not a number";
    // Only decimal digits are read, with no prefix that selects another base.
    QTest::newRow("value in hex")
        << doc(good + ThemeFixture::detailRow(QStringLiteral("1"), QStringLiteral("TITLE_FONTCOLOR"), QStringLiteral("0xFF")))
        << "not a number";

    // A NUL, written as it is or as a character reference (which XML forbids as well), would cut a
    // name short: "SIGNS_MINUS&#0;../x" would be read as the member SIGNS_MINUS.
    auto header = [](const QByteArray &id, const QByteArray &name) {
        return "<ThemesHeader><ThemeID>" + id + "</ThemeID><ThemeName>" + name + "</ThemeName></ThemesHeader>\n";
    };
    auto member = [](const QByteArray &name) {
        return "<ThemesDetails><ThemeID>1</ThemeID><MemberName>" + name
            + "</MemberName><MemberValue>1</MemberValue></ThemesDetails>\n";
    };
    // The lengths count the embedded NUL: 7 + 1 + 4 = 12 here and 11 + 1 + 1 = 13 in the next row.
    // Without them the literal would end at the NUL and the row would test an ordinary name.
    QTest::newRow("NUL in a theme name") << doc(good + header("2", QByteArray("Harbour\0evil", 12))) << "XML";
    QTest::newRow("NUL in a member name") << doc(good + member(QByteArray("SIGNS_MINUS\0x", 13))) << "XML";
    QTest::newRow("reference to NUL in a theme name") << doc(good + header("2", "Harbour&#0;evil")) << "character 0";
    QTest::newRow("hexadecimal reference to NUL") << doc(good + header("2", "Harbour&#x00;")) << "character 0";
    // 4294967296 is 2 to the power 32, which becomes 0 in a 32-bit number. The check has to notice
    // the overflow and not just compare the digits with zero.
    QTest::newRow("reference wrapping round to NUL") << doc(good + header("2", "&#4294967296;Harbour"))
                                                     << "character 0";
    QTest::newRow("reference to NUL in a member name") << doc(good + member("SIGNS_MINUS&#0;../x")) << "character 0";
    // Cut at the NUL, this id would become "1" and collide with the id of the good theme.
    QTest::newRow("reference to NUL in a theme id") << doc(good + header("1&#0;2", "Other")) << "character 0";

    // Far more rows than any themes file holds: refused before they cost time and memory.
    QByteArray themes;
    // The good part already holds one theme, so kMaxThemes more make exactly one too many. Ids
    // start at 2 and the names differ, which keeps the rows from being dropped as duplicates
    // before they count.
    for (int i = 0; i < ThemesFile::kMaxThemes; ++i)
        themes += header(QByteArray::number(i + 2), "T" + QByteArray::number(i));
    QTest::newRow("one theme over the bound")
        << doc(good + themes) << QStringLiteral("limit of %1 themes").arg(ThemesFile::kMaxThemes);
    // The fields are empty to keep the document small. Together with the one detail row in the
    // good part the count is kMaxDetailRows + 1, and the message names that count and the limit.
    QTest::newRow("one detail row over the bound")
        << doc(good + QByteArray("<ThemesDetails><ThemeID/><MemberName/><MemberValue/></ThemesDetails>")
                          .repeated(ThemesFile::kMaxDetailRows))
        << QStringLiteral("%1 ThemesDetails rows, over the limit of %2")
               .arg(ThemesFile::kMaxDetailRows + 1).arg(ThemesFile::kMaxDetailRows);
}

// Loads a good theme, then a broken file, and compares what can be seen of the first: the
// catalogue, a number, a picture path and the contents of TempFolder. The logged reason must be a
// single message that names the file.
void TestThemesLoader::malformedFileChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QByteArray png = ThemeFixture::png();
    m_fixture->writeThemes({{QStringLiteral("Old"), {{QStringLiteral("TITLE_FONTCOLOR"), 4}, {QStringLiteral("SIGNS_MINUS"), png}}}});
    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(1);
    const QString picture = manager->GetMember(QStringLiteral("Signs.Minus.Picture")).toString();
    const QStringList extracted = tempEntries(manager->TempFolder());

    m_fixture->writeRaw(content, QStringLiteral("Broken.xml"));
    manager->setThemesXMLFile(QStringLiteral("Broken.xml"));
    // Starts after the good load, so that the one "not loaded" message counted below can come only
    // from Broken.xml.
    LogCapture log;
    manager->LoadThemes();
    QCOMPARE(manager->Themes().names(), QStringList{QStringLiteral("Old")});
    QCOMPARE(manager->GetMember(QStringLiteral("Title.FontColor")), QVariant(4));
    QCOMPARE(manager->GetMember(QStringLiteral("Signs.Minus.Picture")).toString(), picture);
    QCOMPARE(tempEntries(manager->TempFolder()), extracted); // nothing of the broken file was written
    const QStringList why = log.messages(kTheme, QStringLiteral("not loaded"));
    QCOMPARE(why.size(), 1);
    QVERIFY2(why.first().contains(reason, Qt::CaseInsensitive), qPrintable(why.first()));
    QVERIFY(why.first().contains(QStringLiteral("Broken.xml")));
}

// With no earlier catalogue to keep, a broken file leaves the manager empty but usable: a number
// asked for without any theme is 0.
void TestThemesLoader::malformedFileAtCreation()
{
    m_fixture->writeRaw("<ThemesData><ThemesHeader>");
    LogCapture log;
    ThemesManager *manager = m_fixture->manager();
    QVERIFY(!manager->HasThemes());
    QVERIFY(manager->Themes().isEmpty());
    QCOMPARE(log.messages(kTheme, QStringLiteral("not loaded")).size(), 1);
    QCOMPARE(manager->GetMember(QStringLiteral("Title.FontColor")), QVariant(0));
}

// The cut keeps the longest start that fits in 96 bytes of UTF-8, never half a surrogate pair;
// picture files of earlier runs are found again only if it stays exactly where it was.
void TestThemesLoader::longThemeNamesCutAtTheByteBound_data()
{
    QTest::addColumn<QString>("themeName");
    QTest::addColumn<int>("kept"); // UTF-16 units before "~" and the digest; -1: the name unchanged
    // One character outside the basic plane: four bytes in UTF-8 and a surrogate pair, two units,
    // in a QString.
    const QString astral = QString::fromUtf8("\xF0\x9F\x8C\x8A");
    QTest::newRow("96 ASCII fit") << QString(96, QLatin1Char('n')) << -1;
    // One byte too many, so the name is cut to 96 units, and "~" and the digest follow. The row
    // before it fits exactly and must stay without them.
    QTest::newRow("97 ASCII") << QString(97, QLatin1Char('n')) << 96;
    // 48 × 2 bytes fill the 96 exactly, as do 32 × 3 bytes in the next row and 24 pairs × 4 bytes,
    // or 48 units, in the one after.
    QTest::newRow("two-byte") << QString(500, QChar(0x00e9)) << 48;
    QTest::newRow("three-byte") << QString(500, QChar(0x6d77)) << 32;
    QTest::newRow("astral") << astral.repeated(250) << 48;
    // After one byte, 23 pairs bring the total to 93 and a 24th would make 97. So 1 + 46 = 47
    // units stay, and the three bytes left over are not filled with half a pair.
    QTest::newRow("astral after one ASCII") << QLatin1Char('a') + astral.repeated(250) << 47;
    // "ab" and forty two-byte letters take 82 bytes; four three-byte ones make 94 and a fifth
    // would make 97. That keeps 2 + 40 + 4 = 46 units.
    QTest::newRow("mixed") << QStringLiteral("ab") + QString(40, QChar(0x00e9)) + QString(10, QChar(0x6d77)) << 46;
}

// Calls pathSafeName directly, which needs no manager and no file. The name must keep its start,
// then have "~" and eight more units: the 97-character row comes out as 96 + 9 = 105.
void TestThemesLoader::longThemeNamesCutAtTheByteBound()
{
    QFETCH(QString, themeName);
    QFETCH(int, kept);
    const QString safe = ThemesManager::pathSafeName(themeName);
    if (kept < 0) {
        QCOMPARE(safe, themeName);
        return;
    }
    QCOMPARE(safe.left(kept), themeName.left(kept));
    QCOMPARE(safe.size(), kept + 9);
    QCOMPARE(safe.at(kept), QLatin1Char('~'));
    QVERIFY(safe.left(kept).toUtf8().size() <= 96);
}

// How names are read from the XML text. References are decoded, but text that only looks like a
// reference stays as it is and must not set off the refusal of character 0.
void TestThemesLoader::referencesAndCDataInNamesRead_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("themeName");
    // 72 is 'H', hexadecimal 20 a blank and hexadecimal 4E 'N', so decimal and hexadecimal
    // references are both covered in one name.
    QTest::newRow("character references") << QByteArray("&#72;arbour&#x20;&#x4E;") << "Harbour N";
    QTest::newRow("entity") << QByteArray("Salt &amp; Pepper") << "Salt & Pepper";
    // Inside CDATA "&#0;" is four plain characters and no reference, so the file loads, while the
    // same text outside it makes the file malformed.
    QTest::newRow("CDATA is taken as written") << QByteArray("<![CDATA[a&#0;b]]>") << "a&#0;b";
    // Without the closing semicolon it is not taken for a reference, and the letters are kept as
    // text.
    QTest::newRow("incomplete reference") << QByteArray("a&#0b") << "a&#0b";
}

void TestThemesLoader::referencesAndCDataInNamesRead()
{
    QFETCH(QByteArray, written);
    QFETCH(QString, themeName);
    m_fixture->writeRaw(ThemeFixture::document("<ThemesHeader><ThemeID>1</ThemeID><ThemeName>" + written
                                               + "</ThemeName></ThemesHeader>\n"
                                               + ThemeFixture::detailRow(QStringLiteral("1"),
                                                                         QStringLiteral("TITLE_FONTCOLOR"), 7)));
    ThemesManager *manager = m_fixture->manager();
    QCOMPARE(manager->Themes().names(), QStringList{themeName});
    manager->setThemeNumber(1);
    QCOMPARE(manager->GetMember(QStringLiteral("Title.FontColor")), QVariant(7));
}

// The counterpart to the row with one theme over the bound: exactly kMaxThemes have to load, so a
// comparison that is off by one fails in one test or the other.
void TestThemesLoader::themesUpToTheBoundLoaded()
{
    QByteArray rows;
    for (int i = 1; i <= ThemesFile::kMaxThemes; ++i)
        rows += ThemeFixture::headerRow(QString::number(i), QStringLiteral("Theme %1").arg(i));
    // Renames the element to ThemesOther in both tags. An element of an unrelated table must not
    // count towards the limit, which is already used up at this point.
    rows += ThemeFixture::headerRow(QStringLiteral("1"), QStringLiteral("Theme 1")).replace("Header", "Other");
    // Placed in the last theme, so the value read below proves that the theme at the bound is in
    // the catalogue and can be made active.
    rows += ThemeFixture::detailRow(QString::number(ThemesFile::kMaxThemes), QStringLiteral("TITLE_FONTCOLOR"), 7);
    m_fixture->writeRaw(ThemeFixture::document(rows));
    ThemesManager *manager = m_fixture->manager();
    QCOMPARE(manager->Themes().count(), ThemesFile::kMaxThemes);
    manager->setActiveTheme(ThemesFile::kMaxThemes);
    QCOMPARE(manager->GetMember(QStringLiteral("Title.FontColor")), QVariant(7));
}

// Gives path to another user (nobody), which only root may do.
static bool giveAway(const QString &path)
{
    // lchown changes the entry itself; chown would follow a link and give away its target.
    return ::lchown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

// Whether the entry at path belongs to the current user and neither its group nor others may
// write it.
static bool oursAlone(const QString &path)
{
    struct stat st {};
    // lstat judges the entry at the path and not what a link there points to. The owner is
    // compared with the effective user, the one that file access is checked against.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && st.st_uid == ::geteuid()
        && !(st.st_mode & (S_IWGRP | S_IWOTH));
}

// A "Temp" that is a symbolic link, another user's or writable by others is not used, nor is the
// system's folder, which others share: the pictures go to a private folder of the user's, made
// 0700, which is held to the same rules. When that one is refused too, the themes load without
// their pictures.
void TestThemesLoader::refusedTempFolder_data()
{
    // Both text columns use the words that the plant helper in the test understands: "missing",
    // "file", "link", "dangling" and "foreign", with anything else read as an octal folder mode.
    QTest::addColumn<QString>("temp");    // what "Temp" is
    QTest::addColumn<QString>("fallback"); // what the private folder is
    QTest::addColumn<bool>("usable");     // whether the private folder takes the pictures
    QTest::newRow("Temp a link to a folder") << "link" << "missing" << true;
    QTest::newRow("Temp a dangling link") << "dangling" << "missing" << true;
    QTest::newRow("Temp writable by others") << "0777" << "missing" << true;
    QTest::newRow("Temp writable by its group") << "0770" << "missing" << true;
    QTest::newRow("Temp of another user") << "foreign" << "missing" << true;
    // A plain file named Temp keeps that folder from being made, so these last rows go on to the
    // private folder. Here it already exists with the right owner and mode and must be taken as it
    // is.
    QTest::newRow("a file named Temp, private folder there") << "file" << "0700" << true;
    QTest::newRow("private folder a link to a folder") << "file" << "link" << false;
    QTest::newRow("private folder of another user") << "file" << "foreign" << false;
    QTest::newRow("private folder writable by others") << "file" << "0777" << false;
}

// Sets up both places before the manager exists, since its first load picks the folder. Either the
// pictures end up in the private folder or the theme loads with its numbers alone; in both cases
// the refused places must stay empty.
void TestThemesLoader::refusedTempFolder()
{
    QFETCH(QString, temp);
    QFETCH(QString, fallback);
    QFETCH(bool, usable);
    if ((temp == QLatin1String("foreign") || fallback == QLatin1String("foreign")) && ::geteuid() != 0)
        QSKIP("giving a folder to another user needs root");
    const QString tempPath = m_fixture->path(QStringLiteral("Temp"));
    const QString privatePath = ThemeFixture::privateTempFolder();
    const QString elsewhere = m_fixture->path(QStringLiteral("elsewhere"));
    auto plant = [&](const QString &path, const QString &what) {
        if (what == QLatin1String("missing"))
            return;
        if (what == QLatin1String("file")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (what == QLatin1String("link") || what == QLatin1String("dangling")) {
            if (what == QLatin1String("link"))
                QVERIFY(QDir().mkpath(elsewhere));
            // The target is created only for "link"; for "dangling" the same link is made and its
            // target is left missing.
            QCOMPARE(::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(path).constData()), 0);
        } else {
            // mkdir's mode is reduced by the process umask, so 0777 could come out as 0755. The
            // chmod below sets the exact bits that the row is about.
            QCOMPARE(::mkdir(QFile::encodeName(path).constData(), 0700), 0);
            if (what == QLatin1String("foreign"))
                QVERIFY(giveAway(path));
            else
                QCOMPARE(::chmod(QFile::encodeName(path).constData(), what.toUInt(nullptr, 8)), 0);
        }
    };
    plant(tempPath, temp);
    // Only the parent folders are made. The private folder itself is left to the plant call or, in
    // the "missing" rows, to the loader.
    QVERIFY(QDir().mkpath(QFileInfo(privatePath).absolutePath()));
    plant(privatePath, fallback);
    const QByteArray png = ThemeFixture::png();
    m_fixture->writeThemes({{QStringLiteral("T"), {{QStringLiteral("SIGNS_PLUS"), png},
                                                   {QStringLiteral("TITLE_FONTCOLOR"), 5}}}});

    LogCapture log;
    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(1);
    QCOMPARE(manager->GetMember(QStringLiteral("Title.FontColor")), QVariant(5)); // the themes load
    const QString picture = manager->GetMember(QStringLiteral("Signs.Plus.Picture")).toString();
    if (usable) {
        QCOMPARE(manager->TempFolder(), privatePath);
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(privatePath).constData(), &st), 0);
        // Compares the whole mode, so the entry must be a real directory and carry no permission
        // bit beyond 0700.
        QCOMPARE(st.st_mode, mode_t(S_IFDIR | 0700));
        QCOMPARE(picture, privatePath + QStringLiteral("/T_SIGNS_PLUS.png"));
        QCOMPARE(ThemeFixture::readFile(picture), png);
        // Refused for safety, with the reason; a "Temp" that cannot be made is no news.
        const QStringList why = log.messages(kTheme, tempPath);
        // A file in the place of Temp passes without a message; the other kinds each give one,
        // which also names the folder used instead.
        QCOMPARE(why.size(), temp == QLatin1String("file") ? 0 : 1);
        if (!why.isEmpty())
            QVERIFY2(why.first().contains(privatePath), qPrintable(why.first()));
    } else {
        // No usable folder shows as an empty TempFolder, and the member then gives an empty path.
        QCOMPARE(manager->TempFolder(), QString());
        QCOMPARE(picture, QString());
        const QStringList why = log.messages(kTheme, QStringLiteral("no folder for the theme pictures"));
        QCOMPARE(why.size(), 1);
        QVERIFY2(why.first().contains(privatePath), qPrintable(why.first()));
        // Left out for a link, whose contents would be those of "elsewhere"; that folder is
        // checked further down.
        if (fallback != QLatin1String("link"))
            QVERIFY(tempEntries(privatePath).isEmpty());
        manager->LoadThemes(); // a later load neither writes nor warns again
        QCOMPARE(log.messages(kTheme, QStringLiteral("theme pictures")).size(), 1);
    }
    if (QFileInfo::exists(elsewhere))
        QVERIFY(tempEntries(elsewhere).isEmpty());
    // The refused Temp is neither repaired nor replaced: a link remains a link, and a folder
    // remains empty.
    if (temp == QLatin1String("link") || temp == QLatin1String("dangling"))
        QVERIFY(QFileInfo(tempPath).isSymLink());
    else if (temp != QLatin1String("file"))
        QVERIFY(tempEntries(tempPath).isEmpty());
}

// A file at a picture's name that is not the user's alone (another user's, or one its group or
// others may write) is never used: it is replaced by the picture, renamed over its name.
void TestThemesLoader::unusablePictureWrittenAnew_data()
{
    QTest::addColumn<QString>("planted");
    QTest::newRow("another user's file") << "foreign";
    QTest::newRow("a file its group may write") << "0664";
    QTest::newRow("a file others may write") << "0646";
}

// Plants a file with other content at the picture's name and checks that the loader puts its own
// in place, under the same path and with a message. This differs from a link at that name, which
// is left alone and costs the member its picture.
void TestThemesLoader::unusablePictureWrittenAnew()
{
    QFETCH(QString, planted);
    if (planted == QLatin1String("foreign") && ::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    QVERIFY(QDir().mkdir(m_fixture->path(QStringLiteral("Temp"))));
    const QString file = m_fixture->writeRaw("planted", QStringLiteral("Temp/T_SIGNS_PLUS.png"));
    const QByteArray fileName = QFile::encodeName(file);
    if (planted == QLatin1String("foreign"))
        QVERIFY(giveAway(file));
    else
        QCOMPARE(::chmod(fileName.constData(), planted.toUInt(nullptr, 8)), 0);
    // Remembers the planted file's inode. The new file is written while the old one still exists
    // and is then renamed over it, so the two numbers cannot be the same.
    struct stat before {};
    QCOMPARE(::lstat(fileName.constData(), &before), 0);
    const QByteArray png = ThemeFixture::png();
    m_fixture->writeThemes({{QStringLiteral("T"), {{QStringLiteral("SIGNS_PLUS"), png}}}});

    LogCapture log;
    ThemesManager *manager = m_fixture->manager();
    manager->setThemeNumber(1);
    QCOMPARE(manager->GetMember(QStringLiteral("Signs.Plus.Picture")), QVariant(file));
    QCOMPARE(ThemeFixture::readFile(file), png);
    QVERIFY(oursAlone(file));
    struct stat after {};
    QCOMPARE(::lstat(fileName.constData(), &after), 0);
    QVERIFY(after.st_ino != before.st_ino); // a new file, not the planted one written into
    QCOMPARE(log.messages(kTheme, QStringLiteral("written anew")).size(), 1);
    QCOMPARE(tempEntries(manager->TempFolder()), QStringList{QStringLiteral("T_SIGNS_PLUS.png")});
    manager->LoadThemes(); // now ours: reused, quietly
    QCOMPARE(log.messages(kTheme, QStringLiteral("written anew")).size(), 1);
}

// The pictures are written into the folder as it was checked: "Temp" swapped for a link after
// that sends nothing where the link points, and the pictures are not taken from there either.
void TestThemesLoader::folderSwappedForALinkDuringTheLoad()
{
    const QString temp = m_fixture->path(QStringLiteral("Temp"));
    const QString moved = m_fixture->path(QStringLiteral("Temp.moved"));
    const QString elsewhere = m_fixture->path(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkdir(temp));
    QVERIFY(QDir().mkdir(elsewhere));
    const QByteArray png = ThemeFixture::png();
    m_fixture->writeThemes({{QStringLiteral("T"), {{QStringLiteral("SIGNS_PLUS"), png},
                                                   {QStringLiteral("SIGNS_MINUS"), png},
                                                   {QStringLiteral("TITLE_FONTCOLOR"), 5}}}});
    // Counts the hook's calls. Only the first one swaps the folder, at a point where the loader
    // has already checked Temp and is about to write the first of two pictures.
    int writes = 0;
    SafeFile::testing::setBeforeWrite([&] {
        if (writes++ == 0) {
            QVERIFY(QFile::rename(temp, moved));
            QCOMPARE(::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(temp).constData()), 0);
        }
    });
    // The hook is global and its lambda refers to locals of this test, so it must be gone on each
    // way out, including a failed check. The guard is declared after those locals and thus runs
    // before they are destroyed.
    const auto unhook = qScopeGuard([] { SafeFile::testing::setBeforeWrite({}); });

    LogCapture log;
    ThemesManager *manager = m_fixture->manager();
    // Proves that the swap took place. Without it, the empty "elsewhere" below would say nothing.
    QVERIFY(writes > 0);
    QVERIFY(tempEntries(elsewhere).isEmpty());
    // Both pictures follow the folder to its new name, the second one too, although it was written
    // after the swap: the writes go by the folder that was opened and not by its path.
    QCOMPARE(tempEntries(moved), (QStringList{QStringLiteral("T_SIGNS_MINUS.png"), QStringLiteral("T_SIGNS_PLUS.png")}));
    manager->setThemeNumber(1);
    // The picture does exist in the moved folder, but the path under Temp now leads through the
    // link, so no path is handed out. The number is unaffected.
    QCOMPARE(manager->GetMember(QStringLiteral("Signs.Plus.Picture")), QVariant(QString()));
    QCOMPARE(manager->GetMember(QStringLiteral("Title.FontColor")), QVariant(5));
    QCOMPARE(log.messages(kTheme, QStringLiteral("moved or replaced")).size(), 1);
    manager->LoadThemes(); // "Temp" is a link now: refused, nothing written through it
    QCOMPARE(manager->GetMember(QStringLiteral("Signs.Minus.Picture")), QVariant(QString()));
    QVERIFY(tempEntries(elsewhere).isEmpty());
}

// A write that the system refuses is reported with its cause. Beyond the file size limit a write
// fails with EFBIG (SIGXFSZ ignored), as on a full disk it fails with ENOSPC.
void TestThemesLoader::failedWriteNamesTheCause()
{
    // 6 + 65536 bytes, well above the limit of 16384 set below, while the other picture of 6 bytes
    // fits. One write fails and one succeeds in the same load.
    const QByteArray big = "GIF89a" + QByteArray(64 * 1024, 'x');
    m_fixture->writeThemes({{QStringLiteral("T"), {{QStringLiteral("SIGNS_PLUS"), big},
                                                   {QStringLiteral("SIGNS_MINUS"), QByteArray("GIF89a")},
                                                   {QStringLiteral("TITLE_FONTCOLOR"), 5}}}});
    QVERIFY(QDir().mkdir(m_fixture->path(QStringLiteral("Temp"))));

    LogCapture log;
    rlimit previous{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // The default action of SIGXFSZ ends the process. Ignored, the write returns the error that
    // the loader is to report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    limited.rlim_cur = 16 * 1024;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    {
        // Limit and signal handler belong to the whole process, so they are put back as soon as
        // the load is over, before a check can write a test log that would run into the same
        // limit.
        const auto restore = qScopeGuard([&] {
            ::setrlimit(RLIMIT_FSIZE, &previous);
            std::signal(SIGXFSZ, previousHandler);
        });
        // Makes the manager and loads the themes while the limit is in force. The call after the
        // block returns the same manager, so the missing picture is not quietly written then.
        m_fixture->manager();
    }
    ThemesManager *manager = m_fixture->manager();
    const QStringList why = log.messages(kTheme, QStringLiteral("cannot write"));
    QCOMPARE(why.size(), 1);
    // Compares with the system's own text for EFBIG, which may be translated, and not with a fixed
    // English sentence.
    QVERIFY2(why.first().contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(why.first()));
    QVERIFY2(why.first().contains(QStringLiteral("T_SIGNS_PLUS.png")), qPrintable(why.first()));
    manager->setThemeNumber(1);
    QCOMPARE(manager->GetMember(QStringLiteral("Signs.Plus.Picture")), QVariant(QString()));
    QCOMPARE(manager->GetMember(QStringLiteral("Title.FontColor")), QVariant(5)); // the rest of the theme stays
    // The small picture was written; of the large one not even the temporary file is left.
    QCOMPARE(tempEntries(manager->TempFolder()), QStringList{QStringLiteral("T_SIGNS_MINUS.png")});
}

// Defines main() with a QApplication, which the widgets and pixmaps in these tests need to exist
// first, and runs the private slots of the class.
QTEST_MAIN(TestThemesLoader)
// Creating a manager reads and writes nothing; the first use that needs the themes loads them,
// once and without a signal, as creation did before.
void TestThemesLoader::creationTouchesNoFile()
{
    m_fixture->writeThemes({{QStringLiteral("T"), {{QStringLiteral("SIGNS_PLUS"), ThemeFixture::png()},
                                                   {QStringLiteral("TITLE_FONTCOLOR"), 5}}}});
    // The listing has Themes.xml but no Temp, so a folder or picture made by the constructor would
    // change it.
    const QStringList before = tempEntries(m_fixture->folder());
    // Made directly and not through the fixture, whose manager() has already loaded the themes by
    // the time it returns.
    ThemesManager manager;
    QCOMPARE(tempEntries(m_fixture->folder()), before); // no Temp made, no picture written
    // Both spies are attached before the first use, so they would also catch a signal sent by the
    // implicit load on the next call to Themes().
    QSignalSpy themes(&manager, &ThemesManager::themesChanged);
    QSignalSpy has(&manager, &ThemesManager::hasThemesChanged);
    QCOMPARE(manager.Themes().names(), QStringList{QStringLiteral("T")});
    QVERIFY(tempEntries(manager.TempFolder()).contains(QStringLiteral("T_SIGNS_PLUS.png")));
    manager.LoadThemes(); // the same file again: no news
    QCOMPARE(themes.size(), 0);
    QCOMPARE(has.size(), 0);
}

#include "tst_themesloader.moc"
