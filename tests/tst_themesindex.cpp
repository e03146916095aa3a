// The themes index: a warm start builds the catalogue from it without reading the themes file,
// and anything off about it (the themes file changed, damage, another version, a link, another
// owner, write access for others, pictures it names that a full load would not use or that are
// no longer plain files) gives a full load with the very catalogue a full load gives. Also
// SafeFile::Folder::replace, through which the index is written.

#include "testsupport/ThemeFixture.h"
#include "platform/SafeFile_p.h"
#include "theme/ThemedControl.h"
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemesIndex_p.h"
#include "theme/ThemesManager.h"

#include <QThread>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// The logging category whose messages the tests collect with LogCapture.
const QString kTheme = QStringLiteral("corvane.theme");
constexpr int kMarker = 4242; // a number no themes file of these tests holds

// The wait for a quiet folder, shortened (it stays longer than any time stamp step), and a wait
// that outlasts it.
constexpr qint64 kQuickSettleNs = 50'000'000;
// 80 ms against a settle time of 50,000,000 ns = 50 ms, which leaves 30 ms to spare.
void waitUntilSettled() { QThread::msleep(80); }

// Sets a file's times into the past, as a warm start long after the file was written sees it.
void age(const QString &path, int seconds = 60, long nanoseconds = 0)
{
    // The first entry is the access time, the second the modification time. The change time cannot
    // be set: this very call moves it to the present.
    const struct timespec t[2] = {{std::time(nullptr) - seconds, nanoseconds}, {std::time(nullptr) - seconds, nanoseconds}};
    // In a helper a failed check returns from the helper only; the test is marked as failed but
    // runs on.
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), t, AT_SYMLINK_NOFOLLOW), 0);
}

QStringList entries(const QString &folder)
{
    // Hidden entries are needed because the index's name starts with a dot, and System brings in
    // pipes and dangling links, which would otherwise go uncounted.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void writeBytes(const QString &path, const QByteArray &bytes, mode_t mode = 0600)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
    f.close();
    // Set after writing, since a new file's mode is cut by the umask (0666 could become 0644) and
    // an existing file keeps the one it had.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

struct stat lstatOf(const QString &path)
{
    // Zeroed because the result of the call is not checked: for a path that does not exist the
    // callers get zeros instead of stray memory.
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// The index's view of a catalogue, sorted as the index writes it.
QVector<ThemesIndex::Theme> indexed(const ThemeCatalogue &catalogue)
{
    QVector<ThemesIndex::Theme> themes;
    // The catalogue counts themes from 1, while the vector built here starts at 0.
    for (int t = 1; t <= catalogue.count(); ++t) {
        ThemesIndex::Theme theme{catalogue.theme(t)->name, {}};
        const QHash<QString, QVariant> &members = catalogue.theme(t)->members;
        for (auto it = members.cbegin(); it != members.cend(); ++it) {
            ThemesIndex::Member m;
            m.key = it.key();
            // A member is a picture exactly when its value is a string; other values are taken as
            // numbers.
            m.picture = it.value().typeId() == QMetaType::QString;
            m.number = m.picture ? 0 : it.value().toInt();
            // Only the bare name goes into the index; the folder is put in front again when the
            // index is read.
            m.fileName = m.picture ? QFileInfo(it.value().toString()).fileName() : QString();
            theme.members.append(m);
        }
        // The hash gives its members in no dependable order, so without sorting the same catalogue
        // could yield different bytes.
        std::sort(theme.members.begin(), theme.members.end(),
                  [](const ThemesIndex::Member &a, const ThemesIndex::Member &b) { return a.key < b.key; });
        themes.append(theme);
    }
    return themes;
}

// Takes the theme number from 1, as the catalogue does. The result is null for an absent key, and
// the callers use it unchecked, so they may ask only for members that loadFull() writes, spelt in
// upper case.
ThemesIndex::Member *member(QVector<ThemesIndex::Theme> &themes, int theme, const QString &key)
{
    for (ThemesIndex::Member &m : themes[theme - 1].members)
        if (m.key == key)
            return &m;
    return nullptr;
}

// The last 8 bytes hold the checksum, little-endian. Computing it again after a deliberate change
// makes the reader judge the contents; otherwise a wrong checksum would hide what the test is
// after. The array must be at least 8 bytes long.
void reseal(QByteArray *bytes)
{
    qToLittleEndian<quint64>(ThemesIndex::indexChecksum(*bytes), bytes->data() + bytes->size() - 8);
}

// A catalogue as text, so that a difference shows in the failure message.
QString describe(const ThemeCatalogue &catalogue)
{
    QStringList lines;
    for (int t = 1; t <= catalogue.count(); ++t) {
        const ThemeRecord *r = catalogue.theme(t);
        QStringList members;
        // The type name is part of the text, so a number 7 and a string "7" do not pass as equal.
        for (auto it = r->members.cbegin(); it != r->members.cend(); ++it)
            members.append(it.key() + QLatin1Char('=') + QLatin1String(it.value().typeName()) + QLatin1Char(':')
                           + it.value().toString());
        // Hash order would make equal catalogues differ; the themes themselves keep their order,
        // which counts.
        members.sort();
        lines.append(r->name + QLatin1String(" {") + members.join(QLatin1String(", ")) + QLatin1Char('}'));
    }
    return lines.join(QLatin1Char('\n'));
}

// Where the themes begin: first a 4-byte theme count, then the name length of the first theme.
constexpr int kBodyOffset = int(ThemesIndex::kFolderStateOffset + ThemesIndex::kFolderStateSize);

} // namespace

// Most tests here call loadFull(), change one thing about the themes file, the index or the
// pictures, load again and compare the result with m_full as text. The helpers that use the paths
// or m_full work only after loadFull() has filled them in.
class TestThemesIndex : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void warmLoadBuildsTheCatalogueFromTheIndex();
    void changedThemesFileForcesFullLoad_data();
    void changedThemesFileForcesFullLoad();
    void freshThemesFileIsNotIndexed();
    void unusableIndexFallsBack_data();
    void unusableIndexFallsBack();
    void pictureAFullLoadWouldNotUseRefused_data();
    void pictureAFullLoadWouldNotUseRefused();
    void pictureChangedAfterIndexing_data();
    void pictureChangedAfterIndexing();
    void folderStateRecordedOnlyOnceQuiet();
    void safeReplace_data();
    void safeReplace();

private:
    // Writes the test themes, aged, and loads them in full (which writes the index).
    void loadFull();
    void plantIndex(const QByteArray &bytes) { writeBytes(m_index, bytes); }
    QByteArray markerIndex() const;
    // Worked out anew on each call, so it follows changes a test makes to the themes file. The
    // result is dereferenced unchecked, so the file has to exist.
    ThemesIndex::Key currentKey() const { return *ThemesIndex::keyOf(m_themesPath); }
    bool indexIsSound() const;

    std::unique_ptr<ThemeFixture> m_fixture;
    // Comes from the fixture and is not deleted here; it must not be used once cleanup() has reset
    // the fixture.
    ThemesManager *m_manager = nullptr;
    QString m_themesPath;
    QString m_folder;
    QString m_index;
    // A copy, so later loads by the manager leave it as it was.
    ThemeCatalogue m_full; // what the full load built
};

void TestThemesIndex::init()
{
    m_fixture = std::make_unique<ThemeFixture>();
    QVERIFY(m_fixture->isValid());
    // The settle time is set through a static function and outlives the fixture, so a test that
    // shortened it must not pass that on to the next.
    ThemesIndex::setSettleNs(-1);
}

void TestThemesIndex::cleanup()
{
    m_fixture.reset();
    ThemesIndex::setSettleNs(-1);
}

// Member names are matched without regard to case, so Harbour's font colour ends up as 7, not 1.
// Five pictures are written: two for Harbour, two for Sea/Side and one for B. With the index that
// makes six entries in the folder, a number checked further down.
void TestThemesIndex::loadFull()
{
    // A bit of everything a full load handles: both picture kinds, member names in mixed case, a
    // later row replacing an earlier one, a skipped member name, and a theme name made path-safe.
    m_themesPath = m_fixture->writeThemes(
        {{QStringLiteral("Harbour"),
          {{QStringLiteral("TITLE_BACKGROUND"), png(QSize(3, 2), Qt::blue)},
           {QStringLiteral("Title_FontColor"), 1},
           {QStringLiteral("SIGNS_PLUS"), bmp()},
           {QStringLiteral("bad name"), 5},
           {QStringLiteral("TITLE_FONTCOLOR"), 7}}},
         {QStringLiteral("Sea/Side"),
          {{QStringLiteral("TITLE_BACKGROUND"), png(QSize(2, 2), Qt::green)},
           {QStringLiteral("Panel_Background"), png(QSize(2, 3), Qt::red)},
           {QStringLiteral("TITLE_FONTCOLOR"), 2}}},
         {QStringLiteral("B"), {{QStringLiteral("TITLE_BACKGROUND"), png(QSize(1, 1), Qt::gray)}}}});
    // Has to come before the manager is created: a themes file changed just now is loaded without
    // writing an index, and the last check here would fail.
    age(m_themesPath);
    m_manager = m_fixture->manager();
    m_folder = m_manager->TempFolder();
    // The index lies in the manager's temporary folder, so its path is known only once the manager
    // exists.
    m_index = ThemesIndex(m_folder).path();
    m_full = m_manager->Themes();
    QCOMPARE(m_full.count(), 3);
    QVERIFY(QFileInfo::exists(m_index));
}

// The index a full load would write, except that Harbour's font colour is 4242 instead of 7. Key
// and checksum fit, so a load that uses the index shows 4242 and one that reads the themes file
// shows 7.
QByteArray TestThemesIndex::markerIndex() const
{
    QVector<ThemesIndex::Theme> themes = indexed(m_full);
    member(themes, 1, QStringLiteral("TITLE_FONTCOLOR"))->number = kMarker;
    return ThemesIndex::encode(currentKey(), themes);
}

bool TestThemesIndex::indexIsSound() const
{
    QFile f(m_index);
    // Looks at the entry itself, not through a link, and wants a plain file with mode 0600
    // exactly. A path that does not exist gives mode 0 and fails here as well.
    if (lstatOf(m_index).st_mode != (S_IFREG | 0600) || !f.open(QIODevice::ReadOnly))
        return false;
    QString why;
    // Decoded against the key of the themes file as it is now, so an index left over from an
    // earlier state is refused.
    const std::optional<ThemeCatalogue> c = ThemesIndex(m_folder).decode(f.readAll(), currentKey(), &why);
    return c && describe(*c) == describe(m_full);
}

void TestThemesIndex::warmLoadBuildsTheCatalogueFromTheIndex()
{
    loadFull();
    const struct stat st = lstatOf(m_index);
    QCOMPARE(st.st_uid, ::geteuid());
    QCOMPARE(st.st_mode, mode_t(S_IFREG | 0600));
    QVERIFY(indexIsSound());

    LogCapture log;
    m_manager->LoadThemes();
    QCOMPARE(describe(m_manager->Themes()), describe(m_full));
    m_manager->setThemeNumber(1);
    QVERIFY(themeColour(kTitleFontColor) != kMarker); // now held by the controls' lookup cache
    // What the catalogue holds comes from the index, not the themes file: an index that says
    // otherwise (and is sound in every other way) is believed, by the cached lookups too.
    plantIndex(markerIndex());
    m_manager->LoadThemes();
    QCOMPARE(themeColour(kTitleFontColor), kMarker);
    m_manager->setThemeNumber(1);
    QCOMPARE(m_manager->GetMember(QStringLiteral("Title.FontColor")), QVariant(kMarker));
    QCOMPARE(m_manager->GetMember(QStringLiteral("Title.Background.Picture")),
             QVariant(m_folder + QStringLiteral("/Harbour_TITLE_BACKGROUND.png")));
    QVERIFY(log.messages(kTheme).isEmpty());
}

void TestThemesIndex::changedThemesFileForcesFullLoad_data()
{
    // Each row alters one property by which the file is recognised. Only "size" alters what the
    // file says.
    QTest::addColumn<QString>("change");
    QTest::newRow("size") << "size";
    QTest::newRow("modification time only") << "mtime";
    QTest::newRow("nanoseconds of the modification time") << "mtime ns";
    QTest::newRow("change time only (permissions)") << "ctime";
    QTest::newRow("another file, same bytes and times") << "inode";
}

void TestThemesIndex::changedThemesFileForcesFullLoad()
{
    QFETCH(QString, change);
    loadFull();
    // With the marker in place, the value of one member tells which way a load went: 4242 from the
    // index, 7 from the unchanged themes file.
    plantIndex(markerIndex());
    m_manager->setThemeNumber(1);
    m_manager->LoadThemes();
    QCOMPARE(m_manager->GetMember(QStringLiteral("Title.FontColor")), QVariant(kMarker)); // the index in use

    const QByteArray bytes = ThemeFixture::readFile(m_themesPath);
    QVariant expected(7);
    if (change == QLatin1String("size")) {
        QByteArray changed = bytes;
        changed.replace("<MemberValue>7</MemberValue>", "<MemberValue>77</MemberValue>");
        // One character more proves that the text was found, and only once; a replacement that
        // matched nothing would leave the size as it was.
        QVERIFY(changed.size() == bytes.size() + 1);
        m_fixture->writeRaw(changed);
        // Aged again after the rewrite, or the full load would hold back the index that is checked
        // at the end.
        age(m_themesPath);
        expected = 77;
    } else if (change == QLatin1String("mtime")) {
        // Further back than the 60 seconds of loadFull(), with bytes and size unchanged.
        age(m_themesPath, 120);
    } else if (change == QLatin1String("mtime ns")) {
        // The nanoseconds go from 0 to 1. A key that kept whole seconds only could miss this.
        age(m_themesPath, 60, 1);
    } else if (change == QLatin1String("ctime")) {
        // A new mode moves the change time but neither the modification time nor the contents.
        QCOMPARE(::chmod(QFile::encodeName(m_themesPath).constData(), 0640), 0);
    } else if (change == QLatin1String("inode")) {
        const struct stat before = lstatOf(m_themesPath);
        const QString other = m_fixture->writeRaw(bytes, QStringLiteral("Other.xml"));
        // The copy gets the original's times, so size and modification time agree and the inode is
        // left to give it away.
        const struct timespec t[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(other).constData(), t, 0), 0);
        QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(m_themesPath).constData()) == 0);
        // Makes sure the row tests what it claims: with the same inode there would be no other
        // file to notice.
        QVERIFY(lstatOf(m_themesPath).st_ino != before.st_ino);
    }
    LogCapture log;
    m_manager->LoadThemes();
    QCOMPARE(m_manager->GetMember(QStringLiteral("Title.FontColor")), expected);
    QVERIFY(log.messages(kTheme, QStringLiteral("index")).isEmpty()); // a stale index is no news
    // The size row is left out because its font colour is now 77.
    if (change != QLatin1String("size"))
        QCOMPARE(describe(m_manager->Themes()), describe(m_full));
    // Rewritten for the file as it is now.
    QFile f(m_index);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QString why;
    // Decoding succeeds only if the key stored in the index is the changed file's, so the index
    // must have been written again.
    QVERIFY2(ThemesIndex(m_folder).decode(f.readAll(), currentKey(), &why), qPrintable(why));
}

void TestThemesIndex::freshThemesFileIsNotIndexed()
{
    // A file changed moments ago may change again within the same time stamp, which the key
    // could not tell; it is read in full until it has been left alone for a while.
    const QString path = m_fixture->writeThemes({{QStringLiteral("Harbour"), {{QStringLiteral("TITLE_FONTCOLOR"), 3}}}});
    ThemesManager *manager = m_fixture->manager();
    const QString index = ThemesIndex(manager->TempFolder()).path();
    QVERIFY(!QFileInfo::exists(index));
    // A second load right away is no different: what counts is the age of the file, not how often
    // it has been read.
    manager->LoadThemes();
    QVERIFY(!QFileInfo::exists(index));
    // Stands in for the waiting: the modification time moves 60 seconds back, and the next full
    // load writes the index.
    age(path);
    manager->LoadThemes();
    QVERIFY(QFileInfo::exists(index));
}

void TestThemesIndex::unusableIndexFallsBack_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("replaced"); // whether the full load puts a sound index in its place
    QTest::addColumn<bool>("warned");
    // Plain reasons: the index is written again, quietly.
    QTest::newRow("missing") << "missing" << true << false;
    QTest::newRow("empty") << "empty" << true << false;
    QTest::newRow("truncated") << "truncated" << true << false;
    QTest::newRow("one byte changed") << "flipped" << true << false;
    QTest::newRow("bytes after the end") << "trailing" << true << false;
    QTest::newRow("not an index") << "magic" << true << false;
    QTest::newRow("another version") << "version" << true << false;
    QTest::newRow("for another themes file") << "key" << true << false;
    // Sound checksums around contents a full load cannot give.
    QTest::newRow("claims 2^31 themes") << "theme count" << true << false;
    QTest::newRow("claims 2^31 members") << "member count" << true << false;
    QTest::newRow("a name longer than the index") << "name length" << true << false;
    QTest::newRow("a member name that is no identifier") << "bad key" << true << false;
    QTest::newRow("a member name in lower case") << "lower key" << true << false;
    QTest::newRow("a member twice") << "twice" << true << false;
    QTest::newRow("a theme name twice") << "same name" << true << false;
    QTest::newRow("a theme name with spaces around") << "untrimmed" << true << false;
    QTest::newRow("a theme name that is not UTF-8") << "utf8" << true << false;
    QTest::newRow("a member of unknown kind") << "kind" << true << false;
    // Sound contents in a file that is not ours alone.
    QTest::newRow("writable by others") << "writable" << true << false;
    QTest::newRow("a symbolic link to a sound index") << "link" << false << true;
    QTest::newRow("a folder") << "folder" << false << true;
    QTest::newRow("a named pipe") << "fifo" << false << true;
    QTest::newRow("another user's") << "foreign" << true << false;
}

void TestThemesIndex::unusableIndexFallsBack()
{
    QFETCH(QString, damage);
    QFETCH(bool, replaced);
    QFETCH(bool, warned);
    loadFull();
    QVector<ThemesIndex::Theme> themes = indexed(m_full);
    member(themes, 1, QStringLiteral("TITLE_FONTCOLOR"))->number = kMarker; // shows if the index were used
    const ThemesIndex::Key key = currentKey();
    QByteArray bytes = ThemesIndex::encode(key, themes);
    const int firstName = kBodyOffset + 4; // the first theme's name length
    const int firstMembers = firstName + 4 + int(themes[0].name.toUtf8().size());
    const QString outside = m_fixture->path(QStringLiteral("sound.index"));

    if (damage == QLatin1String("missing")) {
        bytes.clear();
    } else if (damage == QLatin1String("empty")) {
        bytes = QByteArray();
    } else if (damage == QLatin1String("truncated")) {
        bytes.chop(bytes.size() / 2);
    } else if (damage == QLatin1String("flipped")) {
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x01);
    } else if (damage == QLatin1String("trailing")) {
        bytes.insert(bytes.size() - 8, "\0\0\0\0", 4);
        reseal(&bytes);
    } else if (damage == QLatin1String("magic")) {
        bytes[0] = 'X';
        reseal(&bytes);
    } else if (damage == QLatin1String("version")) {
        bytes = ThemesIndex::encode(key, themes, ThemesIndex::kVersion + 1);
    } else if (damage == QLatin1String("key")) {
        ThemesIndex::Key other = key;
        other.size += 1;
        bytes = ThemesIndex::encode(other, themes);
    } else if (damage == QLatin1String("theme count")) {
        qToLittleEndian<quint32>(0x7fffffff, bytes.data() + kBodyOffset);
        reseal(&bytes);
    } else if (damage == QLatin1String("member count")) {
        qToLittleEndian<quint32>(0x7fffffff, bytes.data() + firstMembers);
        reseal(&bytes);
    } else if (damage == QLatin1String("name length")) {
        qToLittleEndian<quint32>(quint32(bytes.size()), bytes.data() + firstName);
        reseal(&bytes);
    } else if (damage == QLatin1String("bad key") || damage == QLatin1String("lower key")) {
        member(themes, 1, QStringLiteral("TITLE_FONTCOLOR"))->key =
            damage == QLatin1String("bad key") ? QStringLiteral("TITLE FONTCOLOR") : QStringLiteral("title_fontcolor");
        bytes = ThemesIndex::encode(key, themes);
    } else if (damage == QLatin1String("twice")) {
        themes[0].members.append(themes[0].members.first());
        bytes = ThemesIndex::encode(key, themes);
    } else if (damage == QLatin1String("same name") || damage == QLatin1String("untrimmed")
               || damage == QLatin1String("utf8")) {
        // The third theme, without pictures (whose names would give the index away too).
        themes[2].members.clear();
        themes[2].name = damage == QLatin1String("same name") ? themes[0].name
            : damage == QLatin1String("untrimmed")            ? QStringLiteral(" B")
                                                              : QStringLiteral("\u00e9");
        bytes = ThemesIndex::encode(key, themes);
    }
    if (damage == QLatin1String("utf8")) { // two bytes; the second becomes another lead byte
        const int at = int(bytes.indexOf("\xc3\xa9"));
        QVERIFY(at > 0);
        bytes[at + 1] = '\xc3';
        reseal(&bytes);
    } else if (damage == QLatin1String("kind")) {
        bytes = ThemesIndex::encode(key, themes);
        // The first member of the first theme (SIGNS_PLUS, a picture) gets kind 7.
        const int kindAt = firstMembers + 4 + 1 + int(themes[0].members.first().key.size());
        QCOMPARE(bytes[kindAt], '\1');
        bytes[kindAt] = '\7';
        reseal(&bytes);
    }

    QFile::remove(m_index);
    if (damage == QLatin1String("writable")) {
        writeBytes(m_index, bytes, 0666);
    } else if (damage == QLatin1String("link")) {
        writeBytes(outside, bytes);
        QCOMPARE(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(m_index).constData()), 0);
    } else if (damage == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(m_index));
    } else if (damage == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(m_index).constData(), 0600), 0);
    } else if (damage == QLatin1String("foreign")) {
        if (::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        writeBytes(m_index, bytes);
        QCOMPARE(::chown(QFile::encodeName(m_index).constData(), 65534, 65534), 0);
    } else if (damage != QLatin1String("missing")) {
        writeBytes(m_index, bytes);
    }

    LogCapture log;
    m_manager->LoadThemes();
    QCOMPARE(describe(m_manager->Themes()), describe(m_full));
    QCOMPARE(log.messages(kTheme, QStringLiteral("index")).size(), warned ? 1 : 0);
    if (replaced) {
        QVERIFY(indexIsSound());
    } else if (damage == QLatin1String("link")) {
        QVERIFY(QFileInfo(m_index).isSymLink());
        QCOMPARE(ThemeFixture::readFile(outside), bytes);
    } else if (damage == QLatin1String("folder")) {
        QVERIFY(QFileInfo(m_index).isDir());
    } else if (damage == QLatin1String("fifo")) {
        QVERIFY(S_ISFIFO(lstatOf(m_index).st_mode));
    }
    // Nothing but the pictures and the index.
    QCOMPARE(entries(m_folder).size(), 6);
}

void TestThemesIndex::pictureAFullLoadWouldNotUseRefused_data()
{
    // A full load would name the picture Harbour_TITLE_BACKGROUND.png: theme, underscore, member,
    // extension. Each row departs from that in one way.
    QTest::addColumn<QString>("fileName"); // given to Harbour's TITLE_BACKGROUND
    QTest::newRow("in the parent folder") << "../Harbour_TITLE_BACKGROUND.png";
    QTest::newRow("an absolute path") << "%1/Elsewhere/Harbour_TITLE_BACKGROUND.png";
    QTest::newRow("in a sub-folder") << "sub/Harbour_TITLE_BACKGROUND.png";
    QTest::newRow("another theme's picture") << "B_TITLE_BACKGROUND.png";
    QTest::newRow("another member's picture") << "Harbour_SIGNS_PLUS.bmp";
    QTest::newRow("the index itself") << ".corvane-themes.index";
    QTest::newRow("another extension") << "Harbour_TITLE_BACKGROUND.gif";
    QTest::newRow("a longer name") << "Harbour_TITLE_BACKGROUNDS.png";
    QTest::newRow("the theme name not made path-safe") << "Sea/Side_TITLE_BACKGROUND.png";
    QTest::newRow("empty") << "";
    QTest::newRow("the folder itself") << ".";
}

void TestThemesIndex::pictureAFullLoadWouldNotUseRefused()
{
    QFETCH(QString, fileName);
    loadFull();
    // Every name below is there as a plain file, so that only the name decides.
    const QByteArray picture = ThemeFixture::readFile(m_folder + QStringLiteral("/Harbour_TITLE_BACKGROUND.png"));
    QVERIFY(QDir(m_folder).mkdir(QStringLiteral("sub")));
    QVERIFY(QDir().mkdir(m_fixture->path(QStringLiteral("Elsewhere"))));
    // The same picture bytes are put at the other places the rows name, so a refusal cannot be put
    // down to an absent or unreadable file.
    writeBytes(m_folder + QStringLiteral("/sub/Harbour_TITLE_BACKGROUND.png"), picture);
    writeBytes(m_fixture->path(QStringLiteral("Harbour_TITLE_BACKGROUND.png")), picture);
    writeBytes(m_fixture->path(QStringLiteral("Elsewhere/Harbour_TITLE_BACKGROUND.png")), picture);
    writeBytes(m_folder + QStringLiteral("/Harbour_TITLE_BACKGROUND.gif"), picture);
    writeBytes(m_folder + QStringLiteral("/Harbour_TITLE_BACKGROUNDS.png"), picture);

    QVector<ThemesIndex::Theme> themes = indexed(m_full);
    member(themes, 1, QStringLiteral("TITLE_FONTCOLOR"))->number = kMarker;
    // The fixture's folder is known only at run time. arg() is applied just where there is a %1,
    // as Qt prints a warning when there is none to replace.
    member(themes, 1, QStringLiteral("TITLE_BACKGROUND"))->fileName =
        fileName.contains(QLatin1String("%1")) ? fileName.arg(m_fixture->folder()) : fileName;
    plantIndex(ThemesIndex::encode(currentKey(), themes));
    m_manager->LoadThemes();
    // Neither the wrong file name nor the marker may show up: one bad picture name discards the
    // whole index, not just its member.
    QCOMPARE(describe(m_manager->Themes()), describe(m_full));
    QVERIFY(indexIsSound()); // replaced by the full load
}

void TestThemesIndex::pictureChangedAfterIndexing_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("folderRecorded"); // whether a warm load has recorded the folder's state
    for (const bool recorded : {false, true}) {
        const char *suffix = recorded ? ", folder state recorded" : "";
        QTest::addRow("deleted%s", suffix) << "deleted" << recorded;
        QTest::addRow("replaced by a symbolic link%s", suffix) << "link" << recorded;
        QTest::addRow("replaced by a folder%s", suffix) << "folder" << recorded;
        QTest::addRow("replaced by another file%s", suffix) << "file" << recorded;
        QTest::addRow("replaced by another user's file%s", suffix) << "foreign" << recorded;
        QTest::addRow("replaced by a file others may write%s", suffix) << "writable" << recorded;
    }
}

void TestThemesIndex::pictureChangedAfterIndexing()
{
    QFETCH(QString, change);
    QFETCH(bool, folderRecorded);
    if (change == QLatin1String("foreign") && ::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    if (folderRecorded)
        ThemesIndex::setSettleNs(kQuickSettleNs);
    loadFull();
    if (folderRecorded)
        waitUntilSettled();
    m_manager->LoadThemes();
    QCOMPARE(describe(m_manager->Themes()), describe(m_full));
    const QByteArray recorded = ThemeFixture::readFile(m_index).mid(ThemesIndex::kFolderStateOffset,
                                                                    ThemesIndex::kFolderStateSize);
    QCOMPARE(recorded != QByteArray(ThemesIndex::kFolderStateSize, '\0'), folderRecorded);

    const QString picture = m_folder + QStringLiteral("/Sea_Side~");
    const QString file = QDir(m_folder).entryInfoList({QStringLiteral("Sea_Side~*_Panel_Background.png")}).value(0).filePath();
    QVERIFY(file.startsWith(picture));
    const QByteArray bytes = ThemeFixture::readFile(file);
    const QString victim = m_fixture->path(QStringLiteral("victim.png"));
    writeBytes(victim, "precious");
    QVERIFY(QFile::remove(file));
    if (change == QLatin1String("link"))
        QCOMPARE(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(file).constData()), 0);
    else if (change == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(file));
    else if (change == QLatin1String("file") || change == QLatin1String("foreign"))
        writeBytes(file, "another picture");
    else if (change == QLatin1String("writable"))
        writeBytes(file, "another picture", 0666);
    if (change == QLatin1String("foreign"))
        QCOMPARE(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);

    LogCapture log;
    m_manager->LoadThemes();
    m_manager->setThemeNumber(2);
    const QVariant value = m_manager->GetMember(QStringLiteral("Panel.Background.Picture"));
    if (change == QLatin1String("deleted") || change == QLatin1String("file")) {
        // Written again, or reused as a full load reuses any plain file.
        QCOMPARE(describe(m_manager->Themes()), describe(m_full));
        QCOMPARE(ThemeFixture::readFile(file), change == QLatin1String("deleted") ? bytes : QByteArray("another picture"));
        QVERIFY(log.messages(kTheme, QStringLiteral("index")).isEmpty());
        QVERIFY(indexIsSound());
    } else if (change == QLatin1String("foreign") || change == QLatin1String("writable")) {
        // As a full load: never used, written anew as the user's alone.
        QCOMPARE(describe(m_manager->Themes()), describe(m_full));
        QCOMPARE(ThemeFixture::readFile(file), bytes);
        const struct stat st = lstatOf(file);
        QCOMPARE(st.st_uid, ::geteuid());
        QCOMPARE(st.st_mode & (S_IWGRP | S_IWOTH), mode_t(0));
        QCOMPARE(log.messages(kTheme, QStringLiteral("written anew")).size(), 1);
        QVERIFY(indexIsSound());
    } else {
        // As a full load: neither used nor written through, and reported.
        QCOMPARE(value, QVariant(QString()));
        QCOMPARE(log.messages(kTheme, QStringLiteral("not a plain file")).size(), 1);
        QCOMPARE(ThemeFixture::readFile(victim), QByteArray("precious"));
    }
}

void TestThemesIndex::folderStateRecordedOnlyOnceQuiet()
{
    // Right after the pictures were written the folder is not quiet: the warm load looks at every
    // picture and records nothing.
    loadFull();
    const QByteArray none(ThemesIndex::kFolderStateSize, '\0');
    // Reads the index from disk at each call, so successive results can be compared.
    auto recorded = [&] {
        return ThemeFixture::readFile(m_index).mid(ThemesIndex::kFolderStateOffset, ThemesIndex::kFolderStateSize);
    };
    m_manager->LoadThemes();
    QCOMPARE(recorded(), none);
    // Shortened only now, so that the load before it still met a folder too recently changed to be
    // recorded.
    ThemesIndex::setSettleNs(kQuickSettleNs);
    waitUntilSettled();
    m_manager->LoadThemes();
    const QByteArray state = recorded();
    QVERIFY(state != none);
    const ino_t inode = lstatOf(m_index).st_ino; // recorded in place: a new file would change the folder
    m_manager->LoadThemes();
    QCOMPARE(recorded(), state);
    // The same inode as before: with nothing changed, a further warm load does not replace the
    // file, which would itself count as a change in the folder.
    QCOMPARE(lstatOf(m_index).st_ino, inode);
    QCOMPARE(describe(m_manager->Themes()), describe(m_full));
    // Any change in the folder makes a later load look at the pictures and record again.
    writeBytes(m_folder + QStringLiteral("/unrelated.txt"), "x");
    m_manager->LoadThemes();
    QCOMPARE(describe(m_manager->Themes()), describe(m_full));
    // The folder has to come to rest again before a state can be recorded; the one noted then
    // differs from the first.
    waitUntilSettled();
    m_manager->LoadThemes();
    QVERIFY(recorded() != state);
    QCOMPARE(describe(m_manager->Themes()), describe(m_full));
}

void TestThemesIndex::safeReplace_data()
{
    QTest::addColumn<QString>("planted"); // what is at the target name beforehand
    QTest::addColumn<bool>("replaced");
    QTest::newRow("nothing") << "nothing" << true;
    QTest::newRow("our file") << "file" << true;
    QTest::newRow("our file, read-only") << "read-only" << true;
    QTest::newRow("a link to a file") << "link" << false;
    QTest::newRow("a dangling link") << "dangling" << false;
    QTest::newRow("a folder") << "folder" << false;
    // In a folder of ours alone, a file that is not ours alone is taken over (renamed over).
    QTest::newRow("our file, writable by others") << "writable" << true;
    QTest::newRow("another user's file") << "foreign" << true;
}

void TestThemesIndex::safeReplace()
{
    QFETCH(QString, planted);
    QFETCH(bool, replaced);
    QVERIFY(QDir().mkdir(m_fixture->path(QStringLiteral("out"))));
    const QString target = m_fixture->path(QStringLiteral("out/data"));
    const QString victim = m_fixture->path(QStringLiteral("victim.txt"));
    const QByteArray targetName = QFile::encodeName(target);
    if (planted == QLatin1String("file") || planted == QLatin1String("read-only") || planted == QLatin1String("writable")) {
        writeBytes(target, "old", planted == QLatin1String("file") ? 0644 : planted == QLatin1String("read-only") ? 0400 : 0666);
    } else if (planted == QLatin1String("link") || planted == QLatin1String("dangling")) {
        if (planted == QLatin1String("link"))
            writeBytes(victim, "precious");
        QCOMPARE(::symlink(QFile::encodeName(victim).constData(), targetName.constData()), 0);
    } else if (planted == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(target));
    } else if (planted == QLatin1String("foreign")) {
        if (::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        writeBytes(target, "old");
        QCOMPARE(::chown(targetName.constData(), 65534, 65534), 0);
    }
    const struct stat before = lstatOf(target);

    QString error;
    const SafeFile::Folder folder = SafeFile::Folder::open(m_fixture->path(QStringLiteral("out")));
    QVERIFY(folder.isOpen());
    QCOMPARE(folder.replace(QStringLiteral("data"), "new", &error), replaced);
    const struct stat after = lstatOf(target);
    if (replaced) {
        QCOMPARE(ThemeFixture::readFile(target), QByteArray("new"));
        QCOMPARE(after.st_mode, mode_t(S_IFREG | 0600));
        QCOMPARE(after.st_uid, ::geteuid());
        if (planted != QLatin1String("nothing"))
            QVERIFY(after.st_ino != before.st_ino); // a new file, not the old one written over
    } else {
        QVERIFY(!error.isEmpty());
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
    }
    if (planted == QLatin1String("link"))
        QCOMPARE(ThemeFixture::readFile(victim), QByteArray("precious"));
    if (planted == QLatin1String("dangling"))
        QVERIFY(!QFileInfo::exists(victim));
    // No temporary file is left behind.
    QCOMPARE(entries(m_fixture->path(QStringLiteral("out"))), QStringList{QStringLiteral("data")});
}

QTEST_MAIN(TestThemesIndex)
#include "tst_themesindex.moc"
