// The themes tool: theme folders and themes files turn into each other without loss, the build
// refuses folders it cannot represent, the check finds every kind of defect, and the shipped themes
// pass it and load.

#include "testsupport/ThemeFixture.h"
#include "theme/ThemeKeys.h"
#include "theme/ThemesManager.h"
#include "themestool/ThemesTool.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace corvane;
using namespace corvane::themestool;
using corvane::test::ThemeFixture;

namespace {

// The four faces lie far apart, so a defect case changes just the relation it means to. kDark is
// 32 in each channel and is stored as 32 * 65536 + 32 * 256 + 32 = 2105376, the number that
// compareLooksAtPixels() expects in its message.
const QColor kLight(240, 240, 240);
const QColor kDark(32, 32, 32);
const QColor kHover(255, 224, 150);
const QColor kSelected(150, 200, 255);

// The face of a member in the good theme: the states of every button family apart.
QColor faceOf(const QString &member)
{
    // A member that belongs to no family falls through to kLight. The first family naming the
    // member decides, and hover is tried before selected.
    for (const StateFamily &f : stateFamilies()) {
        if (member == QLatin1String(f.hover))
            return kHover;
        // A family may have no selected state. Its pointer is then null and must not reach
        // QLatin1String for the comparison.
        if (f.selected && member == QLatin1String(f.selected))
            return kSelected;
    }
    return kLight;
}

// A theme that passes every check: pictures of the expected sizes in a light grey, captions dark,
// strip colours light, hover and selection in faces of their own.
Theme goodTheme(int n)
{
    // The key table drives the content, so a key added there appears in this theme without a
    // change here. The id is the number as text and the name follows it, which gives folder names
    // such as "2-Theme 2".
    Theme t;
    t.id = QString::number(n);
    t.name = QStringLiteral("Theme %1").arg(n);
    for (int k = 0; k < themeKeyCount(); ++k) {
        const ThemeKey &key = themeKeys()[k];
        const QString name = QString::fromLatin1(key.member);
        switch (key.kind) {
        case MemberKind::Picture: {
            const PictureUse *use = pictureUse(name);
            // A picture without an entry in the use table, or with a zero width or height there,
            // gets 16 in that direction. TITLE_BACKGROUND comes out as 16x28 this way, and the
            // size literals further down depend on that.
            const QSize size(use && use->width ? use->width : 16, use && use->height ? use->height : 16);
            // The value text of a picture is a plain "0"; its content is in the image bytes.
            t.members.append({name, QStringLiteral("0"), ThemeFixture::png(size, faceOf(name))});
            break;
        }
        case MemberKind::Colour: {
            // Only names holding BACKCOLOR are surfaces and take a face. Other colours, captions
            // and borders alike, are dark, so a caption on a light, hover or selected face is
            // readable.
            const QColor c = name.contains(QLatin1String("BACKCOLOR")) ? faceOf(name) : kDark;
            t.members.append({name, QString::number(valueFromColour(c)), {}});
            break;
        }
        case MemberKind::Pixels:
            t.members.append({name, QStringLiteral("1"), {}});
            break;
        }
    }
    return t;
}

ThemeSet goodSet()
{
    // Six themes, because the check gives a warning for a set of another size, and the cases
    // without a defect expect no warnings at all.
    ThemeSet set;
    for (int n = 1; n <= 6; ++n)
        set.themes.append(goodTheme(n));
    return set;
}

// Every picture also at double size, the same face.
void addDoubles(ThemeSet *set)
{
    // A new vector is built because appending to the one being walked would invalidate the loop.
    // Replacing t.members also ends any Member pointer taken earlier. Run this once per set: a
    // second run would treat the doubles as pictures too and add names ending in "@2x@2x".
    for (Theme &t : set->themes) {
        QVector<Member> out;
        for (const Member &m : t.members) {
            out.append(m);
            if (m.isPicture()) {
                const QImage img = QImage::fromData(m.image);
                // The colour of the top left pixel stands for the whole picture, which holds
                // because the fixture's pictures here are of one colour. A 9x9 picture gives an
                // 18x18 double directly after it.
                out.append({m.name + "@2x", QStringLiteral("0"), ThemeFixture::png(img.size() * 2, img.pixelColor(0, 0))});
            }
        }
        t.members = out;
    }
}

Member *find(Theme &t, const char *name)
{
    // The loop over the non-const vector detaches it first, so a change through the result does
    // not reach a copied ThemeSet. The pointer is good until members is next changed in size. An
    // unknown name gives null, and the callers dereference at once, so they must pass a name the
    // theme holds.
    for (Member &m : t.members)
        if (m.name == QLatin1String(name))
            return &m;
    return nullptr;
}

QByteArray readAll(const QString &path)
{
    // A file that cannot be opened reads the same as an empty one, so compare the result with
    // content known not to be empty, or check that the file exists.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeText(const QString &path, const QByteArray &text)
{
    // A failing QVERIFY in a helper records the failure but returns from the helper alone; the
    // calling test goes on. The file is flushed and closed when f goes out of scope, before the
    // caller uses it.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// Each value is one row of check_data() and one case in check(). None, PaletteGood and DoublesGood
// are the rows that must pass without an error.
enum class Defect {
    None, MissingMember, PictureAsNumber, NumberAsPicture, BadMemberName, DuplicateName, DuplicateNameOtherCase,
    UndecodablePicture, NotAPicture, LowContrastOnPicture, LowContrastOnColour, DarkFormLightGroups,
    PaletteTextTooPale, PaletteDarkTextOnDarkForm, PaletteNotAColour, PaletteGood,
    ColourOutOfRange, DoublesGood, DoubleWrongSize, DoubleOtherLook, DoubleUndecodable, DoubleAsNumber,
    HoverLikeSelection, HeaderHoverUnchanged, StripHoverUnchanged,
};

// Each value is one way to damage a folder tree that was written correctly, applied in
// buildRefuses().
enum class FolderDefect { NoValues, NoName, BadValue, Gap, SameNumber, TwiceGiven, BadFileName, EmptyPicture };

// A theme set the themes file cannot carry as it is, or that the library would refuse.
enum class Unwritable {
    NoThemes, NoMembers, ControlInMember, ReturnInMember, ControlInTheme, NonCharacterInMember, HalfSurrogate,
    SpaceAtEnd, NotANumber, BeyondInt,
};

} // namespace

// The data columns hold these enums in a QVariant, which needs the type declared to the meta-type
// system. The macro specialises a template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Defect)
Q_DECLARE_METATYPE(FolderDefect)
Q_DECLARE_METATYPE(Unwritable)

class TestThemesTool : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the slots by name through the meta-object. A slot ending in _data fills the
    // table for the slot of the same name without the ending, which then runs once per row; a
    // misspelt pair would lose its rows.
    void roundTrip();
    void valuesLines_data();
    void valuesLines();
    void buildRefuses_data();
    void buildRefuses();
    void writeRefuses_data();
    void writeRefuses();
    void buildCommandFails();
    void extractKeepsWhatIsThere();
    void check_data();
    void check();
    void contrast_data();
    void contrast();
    void compareLooksAtPixels();
    void shippedThemes();
    void shippedThemesLoad();
    void madeThemePasses_data();
    void madeThemePasses();
    void newAddsTheme();
    void newRefuses_data();
    void newRefuses();
};

// Folders -> file -> folders -> file: the same tables, the same bytes; a BMP stays a BMP.
void TestThemesTool::roundTrip()
{
    QTemporaryDir dir;
    // The changes below go to themes 2 and 3 and leave the others plain: a BMP with a PNG double
    // in one, and characters in a name that XML has to escape in the other.
    ThemeSet set = goodSet();
    find(set.themes[1], "SIGNS_PLUS")->image = ThemeFixture::bmp(QSize(9, 9), Qt::red);
    // SIGNS_PLUS is 9x9, so its double is 18x18. The double is a PNG although its base is a BMP,
    // which shows that the format is kept per picture and not per member.
    set.themes[1].members.append({"SIGNS_PLUS@2x", "0", ThemeFixture::png(QSize(18, 18), Qt::red)});
    set.themes[2].name = QStringLiteral("Ünïcode & <angle> \"quotes\"");
    QString error;
    QVERIFY2(writeThemeFolders(set, dir.filePath("a"), FolderMode::NewOnly, &error), qPrintable(error));
    // The file ending follows the format of the bytes, and the folder name is made of the theme's
    // number and name.
    QVERIFY(QFile::exists(dir.filePath("a/2-Theme 2/SIGNS_PLUS.bmp")));
    QVERIFY(QFile::exists(dir.filePath("a/2-Theme 2/SIGNS_PLUS@2x.png")));

    ThemeSet fromFolders;
    QVERIFY2(readThemeFolders(dir.filePath("a"), &fromFolders, &error), qPrintable(error));
    QVERIFY2(writeThemesFile(fromFolders, dir.filePath("one.xml"), &error), qPrintable(error));
    ThemeSet fromFile;
    QVERIFY2(readThemesFile(dir.filePath("one.xml"), &fromFile, &error), qPrintable(error));
    // The set built in memory is compared with the one that went through folders and file, so a
    // loss on either way shows up here with the theme and member named.
    QCOMPARE(compareThemeSets(set, fromFile), QStringList());
    QCOMPARE(fromFile.themes[2].name, set.themes[2].name);

    QVERIFY2(writeThemeFolders(fromFile, dir.filePath("b"), FolderMode::NewOnly, &error), qPrintable(error));
    ThemeSet again;
    QVERIFY2(readThemeFolders(dir.filePath("b"), &again, &error), qPrintable(error));
    QVERIFY2(writeThemesFile(again, dir.filePath("two.xml"), &error), qPrintable(error));
    // Equal bytes ask more than equal content: the order of themes and members and the way values
    // are written must not depend on whether the set came from memory or from folders.
    QCOMPARE(readAll(dir.filePath("two.xml")), readAll(dir.filePath("one.xml")));
    // The BMP must come back byte for byte, not decoded and encoded anew.
    QCOMPARE(readAll(dir.filePath("b/2-Theme 2/SIGNS_PLUS.bmp")), find(set.themes[1], "SIGNS_PLUS")->image);

    // The library's own reader takes the file as it stands.
    ThemeFixture fixture;
    // The file is put in place before the fixture is asked for its manager, so the library finds
    // these themes.
    QFile::copy(dir.filePath("one.xml"), fixture.path("Themes.xml"));
    ThemesManager *manager = fixture.manager();
    QCOMPARE(manager->Themes().count(), 6);
    // The library counts themes from 1 and the vector from 0, so theme 3 there is themes[2] here.
    QCOMPARE(manager->Themes().theme(3)->name, set.themes[2].name);
}

void TestThemesTool::valuesLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("name");
    // Rows that expect an error carry an empty name and the value 0 as fillers; valuesLines()
    // returns before it looks at them.
    QTest::addColumn<qint64>("value"); // of the one member X, when there is no error
    QTest::addColumn<QString>("error");
    QTest::newRow("decimal") << QByteArray("Name = Harbour\nX = 42\n") << "Harbour" << qint64(42) << QString();
    // Red FF, green 80 and blue 01 are stored with blue highest, so #FF8001 becomes 0x0180FF,
    // which is 98559. The row also covers a comment line, an empty line and carriage returns
    // before the line feeds.
    QTest::newRow("#RRGGBB is stored blue-green-red")
        << QByteArray("# comment\r\nName=Harbour\r\n\r\nX = #FF8001\r\n") << "Harbour" << qint64(0x0180FF) << QString();
    // The line is split at its first equals sign and trimmed at both ends, so a later equals sign
    // belongs to the name. The last line has no line feed and must still be read.
    QTest::newRow("name keeps inner text") << QByteArray("Name =  Dusk = Dawn \nX = 0") << "Dusk = Dawn" << qint64(0) << QString();
    QTest::newRow("no name") << QByteArray("X = 1\n") << "" << qint64(0) << "no \"Name";
    QTest::newRow("not a number") << QByteArray("Name = A\nX = blue\n") << "" << qint64(0) << "line 2";
    QTest::newRow("short hex") << QByteArray("Name = A\nX = #FFF\n") << "" << qint64(0) << "neither";
    QTest::newRow("no equals sign") << QByteArray("Name = A\nX 1\n") << "" << qint64(0) << "expected";
    QTest::newRow("bad member name") << QByteArray("Name = A\nX.Y = 1\n") << "" << qint64(0) << "not an identifier";
    // X and x count as the same member, so names that differ in case alone are refused as a
    // repetition.
    QTest::newRow("twice") << QByteArray("Name = A\nX = 1\nx = 2\n") << "" << qint64(0) << "twice";
}

void TestThemesTool::valuesLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, name);
    QFETCH(qint64, value);
    QFETCH(QString, error);
    QString themeName;
    QVector<Member> members;
    QStringList errors;
    const bool ok = parseValues(text, &themeName, &members, &errors);
    // An empty error column means that the text must parse. Otherwise it is a part of the message
    // that has to appear among the collected errors.
    if (!error.isEmpty()) {
        QVERIFY(!ok);
        QVERIFY2(errors.join(';').contains(error), qPrintable(errors.join(';')));
        return;
    }
    QVERIFY2(ok, qPrintable(errors.join(';')));
    QCOMPARE(themeName, name);
    QCOMPARE(members.size(), 1);
    // No row expects a negative value, so -1 would show that number() returned true without
    // setting its result.
    qint64 v = -1;
    QVERIFY(members[0].number(&v));
    QCOMPARE(v, value);
}

void TestThemesTool::buildRefuses_data()
{
    QTest::addColumn<FolderDefect>("defect");
    QTest::addColumn<QString>("error");
    QTest::newRow("no values.txt") << FolderDefect::NoValues << "cannot read values.txt";
    QTest::newRow("no name line") << FolderDefect::NoName << "no \"Name";
    QTest::newRow("bad value") << FolderDefect::BadValue << "neither a whole number";
    QTest::newRow("gap in the numbers") << FolderDefect::Gap << "without gaps";
    QTest::newRow("two folders, one number") << FolderDefect::SameNumber << "two theme folders carry the number 2";
    QTest::newRow("picture and value") << FolderDefect::TwiceGiven << "TITLE_FONTCOLOR is given twice";
    QTest::newRow("file not named by a member") << FolderDefect::BadFileName << "not named by a member";
    QTest::newRow("empty picture file") << FolderDefect::EmptyPicture << "is empty";
}

void TestThemesTool::buildRefuses()
{
    QFETCH(FolderDefect, defect);
    QFETCH(QString, error);
    QTemporaryDir dir;
    ThemeSet set;
    // Three themes allow both faults of numbering: renaming the third gives 1, 2, 4 for the gap,
    // or 1, 2, 2 for the repeated number.
    set.themes << goodTheme(1) << goodTheme(2) << goodTheme(3);
    QString why;
    // The temporary folder already exists but is empty, which NewOnly accepts. In roundTrip() the
    // target does not exist yet and is made.
    QVERIFY2(writeThemeFolders(set, dir.path(), FolderMode::NewOnly, &why), qPrintable(why));
    const QString second = dir.filePath("2-Theme 2");
    // The tree is correct up to here, so the refusal below comes from the one change made in this
    // switch.
    switch (defect) {
    case FolderDefect::NoValues: QVERIFY(QFile::remove(second + "/values.txt")); break;
    case FolderDefect::NoName: writeText(second + "/values.txt", "TITLE_FONTCOLOR = 0\n"); break;
    case FolderDefect::BadValue: writeText(second + "/values.txt", "Name = B\nTITLE_FONTCOLOR = dark\n"); break;
    case FolderDefect::Gap: QVERIFY(QDir(dir.path()).rename("3-Theme 3", "4-Theme 3")); break;
    case FolderDefect::SameNumber: QVERIFY(QDir(dir.path()).rename("3-Theme 3", "2-Other")); break;
    // values.txt already holds TITLE_FONTCOLOR as a number; a picture file of that name gives the
    // member a second time.
    case FolderDefect::TwiceGiven: QVERIFY(QFile::copy(second + "/TITLE_BACKGROUND.png", second + "/TITLE_FONTCOLOR.png")); break;
    // The space keeps the base name from being an identifier, so it cannot name a member.
    case FolderDefect::BadFileName: QVERIFY(QFile::copy(second + "/TITLE_BACKGROUND.png", second + "/TITLE BACKGROUND.png")); break;
    // Writing an empty text truncates the file to no bytes and leaves it in place, which is a
    // different case from a missing picture.
    case FolderDefect::EmptyPicture: writeText(second + "/TITLE_BACKGROUND.png", ""); break;
    }
    ThemeSet read;
    QVERIFY(!readThemeFolders(dir.path(), &read, &why));
    QVERIFY2(why.contains(error), qPrintable(why));
}

void TestThemesTool::writeRefuses_data()
{
    QTest::addColumn<Unwritable>("defect");
    QTest::addColumn<QString>("error"); // names the theme and the member
    QTest::newRow("no themes") << Unwritable::NoThemes << "no themes";
    QTest::newRow("no members at all") << Unwritable::NoMembers << "theme 1 \"Theme 1\": no theme has a member";
    // Control characters appear in the message as visible text. The doubled backslash here stands
    // for the four characters \x01 in the message, not for the control character.
    QTest::newRow("control character in a member name")
        << Unwritable::ControlInMember << "theme 2 \"Theme 2\", member \"TITLE\\x01FONTCOLOR\": the member name holds a control";
    // XML readers normalise a literal carriage return, so a name holding one would not come back
    // as it was written.
    QTest::newRow("carriage return in a member name")
        << Unwritable::ReturnInMember << "theme 2 \"Theme 2\", member \"TITLE\\x0dFONTCOLOR\"";
    QTest::newRow("control character in a theme name") << Unwritable::ControlInTheme << "theme 2 \"Dusk\\x1b\": the theme name";
    // U+FFFE is not a character that XML 1.0 allows in a document, not even as a character
    // reference.
    QTest::newRow("U+FFFE in a member name")
        << Unwritable::NonCharacterInMember << "theme 2 \"Theme 2\", member \"TITLE_\uFFFE\": the member name holds the character U+FFFE";
    QTest::newRow("half a surrogate pair")
        << Unwritable::HalfSurrogate << QStringLiteral("theme 2 \"Theme 2\", member \"TITLE_") + QChar(0xD800) + "\": the member name holds half";
    QTest::newRow("white space at the end") << Unwritable::SpaceAtEnd << "member \"TITLE_FONTCOLOR \": the member name begins or ends";
    QTest::newRow("value not a number") << Unwritable::NotANumber << "member \"TITLE_FONTCOLOR\": the value \"dark\"";
    // 4294967296 is 2 to the power of 32. It is a whole number and fits into 64 bits, yet lies
    // outside a 32-bit int, so it is the range that is refused and not the form.
    QTest::newRow("value beyond the library's range")
        << Unwritable::BeyondInt << "member \"TITLE_FONTCOLOR\": the value \"4294967296\" is not a whole number from";
}

// What the file cannot carry as it is, or what the library would refuse, is refused with the
// theme and the member named; a file already there stays as it was.
void TestThemesTool::writeRefuses()
{
    QFETCH(Unwritable, defect);
    QFETCH(QString, error);
    ThemeSet set;
    set.themes << goodTheme(1) << goodTheme(2);
    // The reference is taken before the switch. Clearing the themes or their members ends it,
    // which is why those two cases do not touch member and nothing after the switch uses it.
    Member &member = *find(set.themes[1], "TITLE_FONTCOLOR");
    switch (defect) {
    case Unwritable::NoThemes: set.themes.clear(); break;
    case Unwritable::NoMembers:
        for (Theme &t : set.themes)
            t.members.clear();
        break;
    case Unwritable::ControlInMember: member.name = QStringLiteral("TITLE\u0001FONTCOLOR"); break;
    case Unwritable::ReturnInMember: member.name = QStringLiteral("TITLE\rFONTCOLOR"); break;
    case Unwritable::ControlInTheme: set.themes[1].name = QStringLiteral("Dusk\u001b"); break;
    case Unwritable::NonCharacterInMember: member.name = QStringLiteral("TITLE_\uFFFE"); break;
    case Unwritable::HalfSurrogate: member.name = QStringLiteral("TITLE_") + QChar(0xD800); break;
    case Unwritable::SpaceAtEnd: member.name = QStringLiteral("TITLE_FONTCOLOR "); break;
    case Unwritable::NotANumber: member.valueText = QStringLiteral("dark"); break;
    case Unwritable::BeyondInt: member.valueText = QStringLiteral("4294967296"); break;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("Themes.xml");
    // The target exists beforehand, so the comparison at the end shows that the set is refused
    // before the file is truncated.
    writeText(path, "earlier");
    QString why;
    // The question and the write must agree. Both are asked with the same set and have to give the
    // same message.
    QVERIFY(!canWriteThemesFile(set, &why));
    QVERIFY2(why.contains(error), qPrintable(why));
    // Without this, a write that failed silently would pass on the text left over from the first
    // call.
    why.clear();
    QVERIFY(!writeThemesFile(set, path, &why));
    QVERIFY2(why.contains(error), qPrintable(why));
    QCOMPARE(readAll(path), QByteArray("earlier"));
}

// The command: theme folders holding no member make no file and no success.
void TestThemesTool::buildCommandFails()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("themes/1-Lone"));
    // The folder is valid to read, as it has a number and a name line. The refusal therefore comes
    // from writing the file and not from reading the folders.
    writeText(dir.filePath("themes/1-Lone/values.txt"), "Name = Lone\n");
    QProcess tool;
    tool.start(QStringLiteral(CORVANE_THEMES_TOOL), {"build", dir.filePath("themes"), dir.filePath("Themes.xml")});
    // False comes back on a timeout and also when the program could not be started, so a wrong
    // tool path fails here and not at the exit code.
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 1);
    const QString err = QString::fromUtf8(tool.readAllStandardError());
    QVERIFY2(err.contains("theme 1 \"Lone\": no theme has a member"), qPrintable(err));
    // The message belongs on standard error; standard output stays empty on failure, so a script
    // reading it gets nothing to mistake for a result.
    QVERIFY(tool.readAllStandardOutput().isEmpty());
    QVERIFY(!QFile::exists(dir.filePath("Themes.xml")));
}

// Extract never writes into a folder that holds something; the generator's replacing write removes
// only theme folders, and nothing at all when one of them holds a file of someone else's.
void TestThemesTool::extractKeepsWhatIsThere()
{
    QTemporaryDir dir;
    ThemeSet set;
    set.themes << goodTheme(1) << goodTheme(2);
    QString error;
    // A single file that is not a theme is enough to make the folder count as holding something.
    writeText(dir.filePath("notes.txt"), "mine");
    QVERIFY(!writeThemeFolders(set, dir.path(), FolderMode::NewOnly, &error));
    QVERIFY(error.contains("not empty"));
    // The listing shows that the refusal came before the first theme folder was made.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"notes.txt"});

    // ReplaceThemes tolerates the same notes.txt that stopped NewOnly, because it lies beside the
    // theme folders and not inside one.
    QVERIFY2(writeThemeFolders(set, dir.path(), FolderMode::ReplaceThemes, &error), qPrintable(error));
    // The next write has one theme under a new name, so neither old folder is overwritten by
    // chance: both "1-Theme 1" and "2-Theme 2" have to be removed for the listing to match.
    set.themes.removeLast();
    set.themes[0].name = QStringLiteral("Renamed");
    QVERIFY2(writeThemeFolders(set, dir.path(), FolderMode::ReplaceThemes, &error), qPrintable(error));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // entryList() sorts by name, so the expected list is in that order.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), (QStringList{"1-Renamed", "notes.txt"}));

    writeText(dir.filePath("1-Renamed/draft.psd"), "someone's work");
    QVERIFY(!writeThemeFolders(set, dir.path(), FolderMode::ReplaceThemes, &error));
    QVERIFY2(error.contains("draft.psd"), qPrintable(error));
    // values.txt still being there shows that the folders are searched for foreign files before
    // the first removal, so a refusal does not leave a theme half deleted.
    QVERIFY(QFile::exists(dir.filePath("1-Renamed/values.txt")));
}

void TestThemesTool::check_data()
{
    // error is text that exactly one reported error must contain, and count is the number of
    // errors in total. A defect that breaks two pairs has count 2 while its text picks out one of
    // them. An empty error means that the set passes.
    QTest::addColumn<Defect>("defect");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("count");
    QTest::newRow("good") << Defect::None << QString() << 0;
    QTest::newRow("missing member") << Defect::MissingMember << "SPLITTER_GRIPPER (picture) is missing" << 1;
    QTest::newRow("picture given as a number") << Defect::PictureAsNumber << "TITLE_BACKGROUND should be a picture" << 1;
    QTest::newRow("colour given as a picture") << Defect::NumberAsPicture << "TITLE_FONTCOLOR should be a colour" << 1;
    QTest::newRow("member name not an identifier") << Defect::BadMemberName << "\"TITLE-EXTRA\" is not an identifier" << 1;
    QTest::newRow("duplicate theme") << Defect::DuplicateName << "also that of theme 1" << 1;
    QTest::newRow("duplicate theme, other case") << Defect::DuplicateNameOtherCase << "also that of theme 1" << 1;
    QTest::newRow("picture does not decode") << Defect::UndecodablePicture << "FORM_BACKGROUND does not decode" << 1;
    QTest::newRow("neither PNG nor BMP") << Defect::NotAPicture << "FORM_BACKGROUND is neither a PNG nor a BMP" << 1;
    // Both selected looks lie behind the selected caption.
    QTest::newRow("low contrast on a picture") << Defect::LowContrastOnPicture
                                               << "PANELBUTTON_SELECTED_FONTCOLOR (#C8C8C8) on PANELBUTTON_FOCUSEDSELECTED" << 2;
    QTest::newRow("low contrast on a colour") << Defect::LowContrastOnColour
                                              << "PANELVERTICAL_FONTCOLOR (#202020) on PANELVERTICAL_FOCUSED_BACKCOLOR (#303030)" << 1;
    // The window text worked out for a dark form is light: light group bodies then fail, both.
    QTest::newRow("dark form, light group bodies") << Defect::DarkFormLightGroups
                                                   << "worked out) on EXPLORERBAR_NORMALGROUPBACKGROUND" << 2;
    // A palette member is used as given: a pale text fails on the base and the alternate base.
    QTest::newRow("palette text given too pale") << Defect::PaletteTextTooPale
                                                 << "PALETTE_TEXT (#C0C0C0, given) on PALETTE_BASE" << 2;
    QTest::newRow("palette window text given dark on a dark form")
        << Defect::PaletteDarkTextOnDarkForm << "PALETTE_WINDOWTEXT (#202020, given) on PALETTE_WINDOW" << 2;
    // 16777216 is 0x1000000, one more than 0xFFFFFF, the largest value that three channels of
    // eight bits can hold.
    QTest::newRow("palette member not a colour") << Defect::PaletteNotAColour << "PALETTE_LINK = 16777216 is not a colour" << 1;
    QTest::newRow("palette members given, readable") << Defect::PaletteGood << QString() << 0;
    QTest::newRow("colour out of range") << Defect::ColourOutOfRange << "CONTAINER_BORDERCOLOR = 16777216 is not a colour" << 1;
    QTest::newRow("double-size pictures") << Defect::DoublesGood << QString() << 0;
    // Twice 9x9 is 18x18. Here the width alone is wrong, so both directions have to be compared.
    QTest::newRow("double size not twice") << Defect::DoubleWrongSize << "SIGNS_PLUS@2x is 20x18, not twice SIGNS_PLUS (9x9)" << 1;
    QTest::newRow("double size another drawing") << Defect::DoubleOtherLook
                                                 << "TITLE_BACKGROUND@2x made smaller differs from TITLE_BACKGROUND" << 1;
    QTest::newRow("double size does not decode") << Defect::DoubleUndecodable << "SIGNS_MINUS@2x does not decode" << 1;
    QTest::newRow("double size a number") << Defect::DoubleAsNumber << "ZOOMNAVBAR_BAR@2x should be a picture" << 1;
    // The pane and overflow buttons share nothing: each family is measured on its own.
    QTest::newRow("hover close to selection") << Defect::HoverLikeSelection << "pane buttons hover/selected" << 1;
    QTest::newRow("header unchanged under the pointer") << Defect::HeaderHoverUnchanged
                                                       << "special group, collapsed normal/hover" << 1;
    QTest::newRow("strip unchanged under the pointer") << Defect::StripHoverUnchanged << "vertical strip normal/hover" << 1;
}

void TestThemesTool::check()
{
    QFETCH(Defect, defect);
    QFETCH(QString, error);
    QFETCH(int, count);
    ThemeSet set = goodSet();
    // Theme 2 carries the defect, not the first or the last, so the check at the end can tell that
    // the theme number in the message is right.
    Theme &t = set.themes[1];
    switch (defect) {
    case Defect::None: break;
    // find() gives a pointer while erase() wants an iterator. The distance from data() is the
    // index of the member, and that index is added to begin().
    case Defect::MissingMember: t.members.erase(t.members.begin() + (find(t, "SPLITTER_GRIPPER") - t.members.data())); break;
    // The whole member is replaced, so its image is empty and the number is all that is left.
    case Defect::PictureAsNumber: *find(t, "TITLE_BACKGROUND") = {"TITLE_BACKGROUND", "5", {}}; break;
    // Giving the member image bytes is enough to turn it into a picture, although its value text
    // is still a number.
    case Defect::NumberAsPicture: find(t, "TITLE_FONTCOLOR")->image = ThemeFixture::png(); break;
    case Defect::BadMemberName: t.members.append({"TITLE-EXTRA", "1", {}}); break;
    case Defect::DuplicateName: t.name = set.themes[0].name; break;
    case Defect::DuplicateNameOtherCase: t.name = set.themes[0].name.toUpper(); break;
    // The eight bytes are the PNG signature, so the data is recognised as a PNG and fails at
    // decoding. The next case has neither signature and fails one step earlier.
    case Defect::UndecodablePicture: find(t, "FORM_BACKGROUND")->image = QByteArray("\x89PNG\r\n\x1a\n", 8) + "broken"; break;
    case Defect::NotAPicture: find(t, "FORM_BACKGROUND")->image = "GIF89a......"; break;
    case Defect::LowContrastOnPicture:
        // 200 is 0xC8 in each channel, the #C8C8C8 of the expected message. It is too close in
        // lightness to the light blue selected face.
        find(t, "PANELBUTTON_SELECTED_FONTCOLOR")->valueText = QString::number(valueFromColour(QColor(200, 200, 200)));
        break;
    case Defect::LowContrastOnColour:
        // 48 is 0x30. The caption is 32 in each channel, so both are dark; the change is made to
        // the surface this time and not to the text.
        find(t, "PANELVERTICAL_FOCUSED_BACKCOLOR")->valueText = QString::number(valueFromColour(QColor(48, 48, 48)));
        break;
    case Defect::DarkFormLightGroups: find(t, "FORM_BACKGROUND")->image = ThemeFixture::png(QSize(4, 4), QColor(40, 40, 60)); break;
    case Defect::PaletteTextTooPale: t.members.append({"PALETTE_TEXT", QString::number(valueFromColour(QColor(0xC0, 0xC0, 0xC0))), {}}); break;
    case Defect::PaletteDarkTextOnDarkForm:
        // The form's own pair and the palette's: the window is the form's colour.
        find(t, "FORM_BACKGROUND")->image = ThemeFixture::png(QSize(4, 4), QColor(40, 40, 60));
        // 0xF0 is 240, the same light grey as kLight. The given dark text is readable on it, so
        // the group bodies add no errors and the two pairs on the dark window are the ones that
        // fail.
        for (const char *group : {"EXPLORERBAR_NORMALGROUPBACKGROUND", "EXPLORERBAR_SPECIALGROUPBACKGROUND"})
            find(t, group)->image = ThemeFixture::png(QSize(4, 4), QColor(0xF0, 0xF0, 0xF0));
        t.members.append({"PALETTE_WINDOWTEXT", QString::number(valueFromColour(QColor(0x20, 0x20, 0x20))), {}});
        break;
    case Defect::PaletteNotAColour: t.members.append({"PALETTE_LINK", "16777216", {}}); break;
    case Defect::PaletteGood:
        // Three palette members are given and no others, and the case must pass, so giving a part
        // of the palette is allowed.
        t.members.append({"PALETTE_BASE", QString::number(valueFromColour(QColor(0xFF, 0xFF, 0xEE))), {}});
        t.members.append({"PALETTE_TEXT", QString::number(valueFromColour(QColor(0x10, 0x10, 0x30))), {}});
        t.members.append({"PALETTE_HIGHLIGHT", QString::number(valueFromColour(QColor(0x20, 0x40, 0x80))), {}});
        break;
    case Defect::ColourOutOfRange: find(t, "CONTAINER_BORDERCOLOR")->valueText = "16777216"; break;
    case Defect::DoublesGood: addDoubles(&set); break;
    // The doubles have to be added first, since the member looked up does not exist before that.
    // The same order holds in the cases below.
    case Defect::DoubleWrongSize: addDoubles(&set); find(t, "SIGNS_PLUS@2x")->image = ThemeFixture::png(QSize(20, 18), kLight); break;
    case Defect::DoubleOtherLook:
        addDoubles(&set);
        // 32x56 is exactly twice 16x28, so the size passes and only the comparison of the drawings
        // can object.
        find(t, "TITLE_BACKGROUND@2x")->image = ThemeFixture::png(QSize(32, 56), kDark);
        break;
    case Defect::DoubleUndecodable: addDoubles(&set); find(t, "SIGNS_MINUS@2x")->image = QByteArray("\x89PNG\r\n\x1a\n", 8) + "broken"; break;
    case Defect::DoubleAsNumber: addDoubles(&set); *find(t, "ZOOMNAVBAR_BAR@2x") = {"ZOOMNAVBAR_BAR@2x", "3", {}}; break;
    // A slightly lighter selection, as a hover that is told from it only side by side.
    case Defect::HoverLikeSelection:
        // Against kSelected (150, 200, 255) the channels differ by 15, 10 and 0, against kLight by
        // 75, 30 and 15. The hover is thus close to the selection but still apart from the normal
        // look, and one error results. The picture keeps the expected size so that no size error
        // joins it.
        find(t, "PANELBUTTON_FOCUSEDNOTSELECTED")->image = ThemeFixture::png(QSize(16, 32), QColor(165, 210, 255));
        break;
    case Defect::HeaderHoverUnchanged:
        find(t, "EXPLORERBAR_SPECIALGROUPEXPANDHIGHLIGHT")->image = ThemeFixture::png(QSize(16, 37), kLight);
        break;
    case Defect::StripHoverUnchanged:
        // 236 against the normal 240 is a step of 4 in each channel, too small to see as a change.
        // The strip stays light, so its dark caption is still readable and no contrast error is
        // added.
        find(t, "PANELVERTICAL_FOCUSED_BACKCOLOR")->valueText = QString::number(valueFromColour(QColor(236, 236, 236)));
        break;
    }
    // Through the file, as the tool sees it.
    ThemeSet read;
    QString why;
    QVERIFY2(parseThemesXml(themesXml(set), &read, &why), qPrintable(why));
    // The qualification is needed: inside this class the plain name check means the test slot,
    // which hides the tool's function.
    const CheckResult r = themestool::check(read);
    if (error.isEmpty()) {
        QVERIFY2(r.ok(), qPrintable(r.errors.join('\n')));
        // A set without a defect must be free of warnings too, since ok() is not enough to show
        // that.
        QCOMPARE(r.warnings, QStringList());
        QVERIFY(r.lines.last().startsWith("passed"));
        return;
    }
    QVERIFY(!r.ok());
    QVERIFY(r.lines.last().startsWith("FAILED"));
    // The total catches a defect that sets off further errors, and the filter after it makes sure
    // that the expected text is met once and not several times.
    QCOMPARE(r.errors.size(), count);
    QVERIFY2(r.errors.filter(error).size() == 1, qPrintable(r.errors.join('\n')));
    for (const QString &e : r.errors)
        QVERIFY2(e.startsWith("theme 2 "), qPrintable(e)); // the defect is reported where it is
}

void TestThemesTool::contrast_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // In the WCAG formula, 0.05 is added to both luminances before dividing. White on black gives
    // 1.05 / 0.05 = 21, the largest ratio there is, and equal colours give 1, the smallest.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("same colour") << QColor(120, 30, 200) << QColor(120, 30, 200) << 1.0;
    // 4.54 lies just above 4.5, the least ratio that WCAG level AA asks for text of normal size.
    QTest::newRow("the grey that just passes") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("order does not matter") << QColor(Qt::white) << QColor(0x76, 0x76, 0x76) << 4.54;
}

void TestThemesTool::contrast()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The expected ratios are rounded to two places, hence the tolerance. The message shows the
    // ratio that was computed.
    QVERIFY2(qAbs(contrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(contrastRatio(a, b))));
}

// Pictures count as equal when their pixels are, however they are encoded; one pixel differs.
void TestThemesTool::compareLooksAtPixels()
{
    ThemeSet a = goodSet();
    // The copy shares its data with a until find() makes its first change, which detaches b and
    // leaves a as it was.
    ThemeSet b = a;
    find(b.themes[0], "TITLE_BACKGROUND")->image = ThemeFixture::bmp(QSize(16, 28), kLight);
    QCOMPARE(compareThemeSets(a, b), QStringList());

    QImage img(16, 28, QImage::Format_RGB32);
    img.fill(kLight);
    // One pixel of the 16x28 picture is changed, so the expected count is exactly 1 and a
    // comparison by mean colour or by tolerance would show itself.
    img.setPixelColor(3, 5, kDark);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes, so the encoded picture can be assigned after save().
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    find(b.themes[0], "TITLE_BACKGROUND")->image = bytes;
    find(b.themes[2], "TITLE_FONTCOLOR")->valueText = "7";
    // The differences come in the order of the themes, and themes without one add no line. The
    // number from the first set stands before the one from the second.
    QCOMPARE(compareThemeSets(a, b),
             (QStringList{"theme 1 \"Theme 1\": TITLE_BACKGROUND differs in 1 pixels",
                          "theme 3 \"Theme 3\": TITLE_FONTCOLOR is 2105376 against 7"}));

    // Double-size pictures are compared like any other member.
    ThemeSet c = goodSet();
    addDoubles(&c);
    ThemeSet d = c;
    // Every pixel differs here: 18 * 18 = 324.
    find(d.themes[1], "SIGNS_PLUS@2x")->image = ThemeFixture::png(QSize(18, 18), kDark);
    // The member is missing from the second set, so the message says that it is on the first side.
    d.themes[2].members.removeIf([](const Member &m) { return m.name == QLatin1String("TITLE_BACKGROUND@2x"); });
    QCOMPARE(compareThemeSets(c, d),
             (QStringList{"theme 2 \"Theme 2\": SIGNS_PLUS@2x differs in 324 pixels",
                          "theme 3 \"Theme 3\": TITLE_BACKGROUND@2x only on the first side"}));
}

// The committed themes: complete, readable, and drawn to the controls' geometry.
void TestThemesTool::shippedThemes()
{
    ThemeSet set;
    QString error;
    // The folder comes from the build as a macro, so the committed sources are read and not a
    // built themes file.
    QVERIFY2(readThemeFolders(QStringLiteral(CORVANE_THEMES_DIR), &set, &error), qPrintable(error));
    QCOMPARE(set.themes.size(), 6);
    const CheckResult r = themestool::check(set);
    QVERIFY2(r.ok(), qPrintable(r.errors.join('\n')));
    QCOMPARE(r.warnings, QStringList());

    for (const Theme &t : set.themes) {
        // member() is dereferenced without a test for null. The check above has already ended the
        // test if a required picture were missing.
        auto image = [&](const char *member) { return QImage::fromData(t.member(QLatin1String(member))->image); };
        // Tiled rows and stretched bars are uniform sideways, so they repeat and stretch without a seam.
        QStringList uniform{"TITLE_BACKGROUND", "TOOLTITLE_BACKGROUND", "SPLITTER_BACKGROUND", "ZOOMNAVBAR_BAR"};
        for (const PictureUse &use : pictureUses())
            if (use.placement == Placement::Tiled)
                uniform << QString::fromLatin1(use.member);
        // Four names are listed by hand and eight come from the table as tiled pictures. The fixed
        // total fails when the table gains or loses a tiled picture, so that change gets noticed
        // here.
        QCOMPARE(uniform.size(), 12);
        for (const QString &member : uniform) {
            // The pictures may decode to different formats. One common format lets pixel values,
            // alpha included, be compared directly.
            const QImage img = image(member.toLatin1()).convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(img.height(), pictureUse(member)->height);
            for (int y = 0; y < img.height(); ++y)
                for (int x = 1; x < img.width(); ++x)
                    QVERIFY2(img.pixel(x, y) == img.pixel(0, y), qPrintable(t.name + ' ' + member));
        }
        // The four looks of a pane button are told apart at a glance.
        const char *states[] = {"PANEL_BACKGROUND", "PANELBUTTON_FOCUSEDNOTSELECTED", "PANELBUTTON_NOTFOCUSEDSELECTED",
                                "PANELBUTTON_FOCUSEDSELECTED"};
        // Starting j at i + 1 compares each of the six pairs once and no look with itself.
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j) {
                const QColor a = meanColour(image(states[i])), b = meanColour(image(states[j]));
                // The distance adds up the differences of the mean colours per channel and runs
                // from 0 to 765. The light blue pair from the hover case in check() would reach 15
                // + 10 + 0 = 25 and fail the limit of 40.
                const int distance = qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
                QVERIFY2(distance >= 40, qPrintable(QStringLiteral("%1: %2 and %3 look alike").arg(t.name, states[i], states[j])));
            }
    }
}

// Built into a themes file, the shipped themes answer every key of the key table in the library.
void TestThemesTool::shippedThemesLoad()
{
    ThemeSet set;
    QString error;
    QVERIFY2(readThemeFolders(QStringLiteral(CORVANE_THEMES_DIR), &set, &error), qPrintable(error));
    ThemeFixture fixture;
    QVERIFY2(writeThemesFile(set, fixture.path("Themes.xml"), &error), qPrintable(error));
    ThemesManager *manager = fixture.manager();
    QCOMPARE(manager->Themes().names(), (QStringList{"Lagoon", "Moss", "Pewter", "Nightfall", "Corvane", "Heather"}));
    // The capture starts after the themes are loaded, so it covers switching themes and looking up
    // members. newAddsTheme() starts it earlier and covers loading as well.
    corvane::test::LogCapture log;
    for (int theme = 1; theme <= 6; ++theme) {
        manager->setActiveTheme(theme);
        for (int k = 0; k < themeKeyCount(); ++k) {
            // The library is asked by key, while the tool works with member names; the table holds
            // both. For a picture the answer is text that QImage opens as a file name.
            const QVariant v = manager->GetMember(QString::fromLatin1(themeKeys()[k].key));
            if (themeKeys()[k].kind == MemberKind::Picture)
                QVERIFY(!QImage(v.toString()).isNull());
        }
    }
    // A key that the library answers with a complaint in its theme log fails here, even if the
    // value it returned looked usable.
    QCOMPARE(log.messages(QStringLiteral("corvane.theme")), QStringList());
}

// A theme made from any accent, light or dark, passes the whole check: sizes, decoding, the double
// sizes, the states apart and every caption and palette text role readable.
void TestThemesTool::madeThemePasses_data()
{
    QTest::addColumn<QColor>("accent");
    QTest::addColumn<bool>("dark");
    // Each accent gives two rows, one dark and one light. The accent's hex name is part of the row
    // name, so a failing row tells which colour to try.
    auto add = [](const QString &what, const QColor &accent) {
        for (const bool dark : {false, true})
            QTest::addRow("%s %s %s", qPrintable(what), qPrintable(accent.name()), dark ? "dark" : "light") << accent << dark;
    };
    // Twelve hues, 30 degrees apart, in two strengths make 24 accents. The greys and near greys
    // after them have little or no hue and reach both ends of the lightness range, where there is
    // no room left to go lighter or darker.
    for (int hue = 0; hue < 360; hue += 30) {
        add(QStringLiteral("saturated"), QColor::fromHsv(hue, 255, 230));
        add(QStringLiteral("muted"), QColor::fromHsv(hue, 80, 150));
    }
    for (const char *grey : {"#000000", "#0A0A0A", "#1C1C1C", "#808080", "#F2F2F2", "#FAFAFA", "#FFFFFF"})
        add(QStringLiteral("grey"), QColor(grey));
    add(QStringLiteral("near white"), QColor("#FFF8E0"));
    add(QStringLiteral("near black"), QColor("#000A18"));
}

void TestThemesTool::madeThemePasses()
{
    QFETCH(QColor, accent);
    QFETCH(bool, dark);
    ThemeMaker::Recipe recipe;
    recipe.name = QStringLiteral("Made");
    recipe.accent = accent;
    recipe.dark = dark;
    ThemeSet set;
    QString error;
    // The set starts empty, so the made theme becomes theme 1, which the filter on the warnings
    // relies on.
    QVERIFY2(addMadeTheme(&set, recipe, &error), qPrintable(error));
    const CheckResult r = themestool::check(set);
    QVERIFY2(r.ok(), qPrintable(r.errors.join('\n')));
    // A set of one theme draws the note that selection addresses six; the theme itself has none.
    const QStringList aboutTheTheme = r.warnings.filter(QStringLiteral("theme 1 \"Made\""));
    QVERIFY2(aboutTheTheme.isEmpty(), qPrintable(aboutTheTheme.join('\n')));
    // The ordinary widgets' palette is given, not left to be worked out.
    for (int k = 0; k < optionalThemeKeyCount(); ++k)
        if (QByteArray(optionalThemeKeys()[k].member).startsWith("PALETTE_"))
            QVERIFY(set.themes[0].member(QLatin1String(optionalThemeKeys()[k].member)));
    // The same recipe is derived again to learn which colours were moved. Adjustments are allowed,
    // so they are printed for the reader of the log and do not fail the test.
    const QStringList adjusted = ThemeMaker::derive(recipe).adjusted;
    if (!adjusted.isEmpty())
        qInfo("%s", qPrintable(adjusted.join(QStringLiteral("; "))));
}

namespace {

struct ToolRun {
    // -1 stands for a run that did not start, did not end in time or crashed. The tests expect 0
    // or 1, so such a run cannot pass for a result.
    int exitCode = -1;
    QString out, err;
};

ToolRun runTool(const QStringList &args)
{
    QProcess tool;
    tool.start(QStringLiteral(CORVANE_THEMES_TOOL), args);
    ToolRun run;
    // On a timeout or a failed start the untouched ToolRun is returned, with empty texts. The
    // destructor of QProcess ends a process that is still running.
    if (!tool.waitForFinished(60000))
        return run;
    // exitCode() means something only after a normal exit, so a crash is turned into -1.
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = QString::fromUtf8(tool.readAllStandardOutput());
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

} // namespace

// The command adds a seventh theme after the shipped six, which keep their numbers and members; the
// library loads the file and wears the new theme.
void TestThemesTool::newAddsTheme()
{
    ThemeSet shipped;
    QString error;
    QVERIFY2(readThemeFolders(QStringLiteral(CORVANE_THEMES_DIR), &shipped, &error), qPrintable(error));
    ThemeFixture fixture;
    const QString file = fixture.path("Themes.xml");
    QVERIFY2(writeThemesFile(shipped, file, &error), qPrintable(error));

    // --into names a file that already exists, so the tool has to read it, add the theme and write
    // it back.
    const ToolRun run = runTool({"new", "--name", "Brand", "--accent", "#1E88E5", "--dark", "--into", file});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.out.contains("theme 7 \"Brand\" added"), qPrintable(run.out));

    ThemeSet after;
    QVERIFY2(readThemesFile(file, &after, &error), qPrintable(error));
    QCOMPARE(after.themes.size(), 7);
    QCOMPARE(after.themes.last().name, QStringLiteral("Brand"));
    // Dropping the last theme from a copy leaves what must equal the shipped set. That shows that
    // the earlier themes kept their order, names and members, not just their number.
    ThemeSet firstSix = after;
    firstSix.themes.removeLast();
    QCOMPARE(compareThemeSets(shipped, firstSix), QStringList());
    const CheckResult r = themestool::check(after);
    QVERIFY2(r.ok(), qPrintable(r.errors.join('\n')));

    corvane::test::LogCapture log;
    // The manager is fetched after the tool has changed the file, so it sees all seven themes.
    ThemesManager *manager = fixture.manager();
    QCOMPARE(manager->Themes().names().size(), 7);
    QCOMPARE(manager->Themes().names().last(), QStringLiteral("Brand"));
    manager->setActiveTheme(7);
    // Reading the number back shows that the library accepted a theme beyond the shipped six and
    // did not fall back to another.
    QCOMPARE(manager->ActiveTheme(), 7);
    for (int k = 0; k < themeKeyCount(); ++k) {
        const QVariant v = manager->GetMember(QString::fromLatin1(themeKeys()[k].key));
        if (themeKeys()[k].kind == MemberKind::Picture)
            QVERIFY(!QImage(v.toString()).isNull());
    }
    QCOMPARE(log.messages(QStringLiteral("corvane.theme")), QStringList());
}

// A taken name, a bad accent or no name: a clear message, exit 1, the file as it was (or none).
void TestThemesTool::newRefuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accent");
    // Whether a themes file exists before the run; the same state is expected after it.
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<QString>("message");
    // The numbers in the messages follow the order of the shipped themes, where Moss is 2 and
    // Nightfall is 4. Reordering them changes these rows.
    QTest::newRow("taken name") << "Moss" << "#1E88E5" << true << "theme 2 is already named \"Moss\"";
    // Names are compared without regard to case, and the message quotes the name as the existing
    // theme writes it, not as it was typed.
    QTest::newRow("taken name, other case") << "nightFALL" << "#1E88E5" << true << "theme 4 is already named \"Nightfall\"";
    QTest::newRow("empty name") << "" << "#1E88E5" << true << "the theme needs a name";
    QTest::newRow("name with space at its end") << "Brand " << "#1E88E5" << true << "begins or ends with white space";
    QTest::newRow("accent without #") << "Brand" << "1E88E5" << true << "the accent 1E88E5 is not a colour written #RRGGBB";
    // The accent must be # and exactly six hexadecimal digits. This row has five and the next one
    // seven, so both sides of the limit are covered.
    QTest::newRow("accent short") << "Brand" << "#1E88E" << true << "is not a colour written #RRGGBB";
    QTest::newRow("accent long") << "Brand" << "#1E88E5F" << true << "is not a colour written #RRGGBB";
    // QColor would understand a colour name, so this shows that the tool checks the written form
    // itself.
    QTest::newRow("accent by name") << "Brand" << "red" << true << "is not a colour written #RRGGBB";
    QTest::newRow("accent not hex") << "Brand" << "#1G88E5" << true << "is not a colour written #RRGGBB";
    QTest::newRow("bad accent, no file") << "Brand" << "#12" << false << "is not a colour written #RRGGBB";
}

void TestThemesTool::newRefuses()
{
    QFETCH(QString, name);
    QFETCH(QString, accent);
    QFETCH(bool, fileThere);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString file = dir.filePath("Themes.xml");
    QByteArray before;
    if (fileThere) {
        ThemeSet shipped;
        QString error;
        QVERIFY2(readThemeFolders(QStringLiteral(CORVANE_THEMES_DIR), &shipped, &error), qPrintable(error));
        QVERIFY2(writeThemesFile(shipped, file, &error), qPrintable(error));
        // f closes at the end of the block, so the test holds no handle on the file while the tool
        // runs.
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        before = f.readAll();
    }
    // QProcess passes each list entry as an argument of its own, so an empty name arrives as an
    // empty argument, and spaces at its end are kept.
    const ToolRun run = runTool({"new", "--name", name, "--accent", accent, "--into", file});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    // A refused run must neither remove an existing file nor create one that was not there.
    QCOMPARE(QFile::exists(file), fileThere);
    if (fileThere) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == before);
    }
    // The listing would also show a temporary or backup file left behind beside the themes file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), fileThere ? QStringList{"Themes.xml"} : QStringList());
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated
// meta-object code is included after the definition. Without it the test would not link.
QTEST_MAIN(TestThemesTool)
#include "tst_themestool.moc"
