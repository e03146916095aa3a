// The gallery program: its screenshot mode (run once, offscreen, with the user's folders in
// temporary ones), and its database, which is made on first run and otherwise never changes a
// file it finds.

#include "GalleryDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <unistd.h>

using gallery::GalleryDatabase;

namespace {

// The themes are numbered from 1 up to this number in the picture names, and screenshots() wants a
// file for each of them at both scales. A value above the number of themes drawn fails there on
// the first missing file, and one below it leaves the later themes unchecked.
constexpr int kThemes = 6; // the shipped themes file

// Every entry below a folder with its kind, size, time and content, to show that nothing changed.
QStringList snapshot(const QString &folder)
{
    QStringList entries;
    // Hidden brings in dot files, and System brings in links whose target is missing, which Qt
    // otherwise leaves out. Links to folders are listed but not entered, since FollowSymlinks is
    // not given.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QByteArray digest;
        // isFile() looks through a link at its target, so links are excluded separately. The
        // digest stays empty for links, folders and files that cannot be opened.
        if (info.isFile() && !info.isSymLink()) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                digest = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
        }
        // The link test comes first because isDir() and isFile() answer for the target: a link to
        // a folder would otherwise be recorded as a folder.
        const QString kind = info.isSymLink() ? QStringLiteral("link")
                             : info.isDir()   ? QStringLiteral("dir")
                                              : QStringLiteral("file");
        entries << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(QDir(folder).relativeFilePath(path), kind)
                       .arg(info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch())
                       .arg(info.symLinkTarget(), QString::fromLatin1(digest));
    }
    // The iterator promises no order, so two snapshots of the same folder can be compared only
    // once they are sorted.
    entries.sort();
    return entries;
}

// The number of rows in a table, read over the connection the gallery database already has open,
// or -1 if the query fails. As -1 is no possible count, a missing table fails both the "> 0"
// checks and the exact comparisons. The table name goes into the text because SQL cannot bind an
// identifier.
int count(const GalleryDatabase &db, const QString &table)
{
    QSqlQuery q(QSqlDatabase::database(db.connectionName()));
    if (!q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) || !q.exec() || !q.next())
        return -1;
    return q.value(0).toInt();
}

// The content of a freshly made, sound database, from which the tests build their damaged copies.
// It is read after close(), so that no open connection still holds the file, and the folder goes
// away on return. Empty if the database cannot be made or read.
QByteArray galleryDatabaseBytes()
{
    QTemporaryDir folder;
    GalleryDatabase db;
    if (!db.open(folder.path(), QStringLiteral("bytes")))
        return {};
    db.close();
    QFile f(db.path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only if the file was opened and every byte accepted. Existing content is replaced, and
// empty bytes count as success (0 written, 0 wanted), which is how the "empty file" case gets its
// file.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// An SQLite database with the given statements run in it.
bool makeDatabase(const QString &path, const QStringList &statements)
{
    bool ok = true;
    {
        // The connection and its queries live in this inner block because removeDatabase() must
        // find no object still using the connection; otherwise Qt warns that it is in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &s : statements) {
            QSqlQuery q(db);
            // After the first failure the remaining statements are skipped, and the failure is
            // what the function returns.
            ok = ok && q.prepare(s) && q.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

} // namespace

// Qt Test calls initTestCase() first and then the other slots in the order declared here. The
// screenshot cases share the pictures of that one run through m_shots, and the folder check
// compares against m_before, taken just ahead of it. The database cases share nothing: each works
// in temporary folders of its own.
class tst_Gallery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void screenshots_data();
    void screenshots();
    void screenshotsLeaveTheUsersFoldersAlone();
    void screenshotsKeepTheLanguageAtEveryScale();

    void firstRunMakesTheDatabaseOnce();
    void unusableFileIsReportedAndLeftAlone_data();
    void unusableFileIsReportedAndLeftAlone();
    void programReportsUnusableFileAndLeavesIt();
    void leftoverJournalIsSettled_data();
    void leftoverJournalIsSettled();
    void readOnlyDatabaseIsBrowsedOnly();

private:
    QTemporaryDir m_run;
    QString m_shots;
    QList<QStringList> m_before; // the user's data, config and working folders before the run
};

// Sets up the user's folders, records them and runs the gallery once in screenshot mode. If a
// check fails here, Qt Test runs none of the cases, as they would have no pictures to look at.
void tst_Gallery::initTestCase()
{
    QVERIFY(m_run.isValid());
    m_shots = m_run.filePath(QStringLiteral("shots"));
    for (const char *folder : {"data", "config", "cwd"})
        QVERIFY(QDir().mkpath(m_run.filePath(QString::fromLatin1(folder))));
    // The user's settings, which a screenshot run must leave as they are; and no database yet,
    // which it must not make in the user's data folder.
    const QString app = QStringLiteral("/Corvane/Corvane Controls gallery");
    QVERIFY(QDir().mkpath(m_run.filePath(QStringLiteral("config/Corvane"))));
    QVERIFY(writeFile(m_run.filePath(QStringLiteral("config") + app + QStringLiteral(".conf")), "[Theme]\nNumber=3\n"));
    // Taken after the settings are written and before the program starts, so any later difference
    // comes from the program. The order data, config, cwd is relied on by index in
    // screenshotsLeaveTheUsersFoldersAlone().
    for (const char *folder : {"data", "config", "cwd"})
        m_before << snapshot(m_run.filePath(QString::fromLatin1(folder)));
    QProcess gallery;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // On Linux, Qt finds the user's data and settings through these two variables, so the program
    // works on the temporary folders instead of the real ones.
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_run.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_run.filePath(QStringLiteral("config")));
    gallery.setProcessEnvironment(env);
    gallery.setWorkingDirectory(m_run.filePath(QStringLiteral("cwd")));
    gallery.start(QStringLiteral(CORVANE_GALLERY_PROGRAM), {QStringLiteral("--screenshots=") + m_shots});
    // Also false if the program could not be started, in which case errorString() gives the
    // reason.
    QVERIFY2(gallery.waitForFinished(120000), qPrintable(gallery.errorString()));
    // The exit status is looked at first because the exit code means nothing after a crash.
    QVERIFY2(gallery.exitStatus() == QProcess::NormalExit && gallery.exitCode() == 0,
             gallery.readAllStandardError().constData());
}

void tst_Gallery::screenshots_data()
{
    QTest::addColumn<QString>("control");
    for (const char *control : {"navbar", "explorerbar", "toolbox", "zoombar"})
        QTest::newRow(control) << QString::fromLatin1(control);
}

// For one control, loads each theme at both scales and checks that the scale 2 picture is really
// drawn at that size and that no two themes give the same picture.
void tst_Gallery::screenshots()
{
    QFETCH(QString, control);
    QList<QImage> themes;
    for (int n = 1; n <= kThemes; ++n) {
        QImage one, two;
        for (int scale : {1, 2}) {
            const QString file = QStringLiteral("%1/%2-theme%3@%4x.png").arg(m_shots, control).arg(n).arg(scale);
            // A missing or empty file fails here, and one that is no readable picture fails at the
            // null check below.
            QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
            QImage image(file);
            QVERIFY2(!image.isNull(), qPrintable(file));
            (scale == 1 ? one : two) = image;
        }
        // The second set is drawn at a device pixel ratio of 2, not scaled afterwards.
        QCOMPARE(two.size(), one.size() * 2);
        // scaled() without a mode only repeats pixels, so a picture merely enlarged that way would
        // be equal to this one.
        QVERIFY(two != one.scaled(two.size()));
        // Each theme is compared with all those before it: theme 1 with none, theme 3 with 1 and
        // 2, which makes 15 pairs for six themes. The list counts from 0, hence the + 1 in the
        // message.
        for (int earlier = 0; earlier < themes.size(); ++earlier)
            QVERIFY2(one != themes[earlier],
                     qPrintable(QStringLiteral("themes %1 and %2 look alike").arg(earlier + 1).arg(n)));
        themes << one;
    }
    const QImage grid1(m_shots + QStringLiteral("/grid@1x.png"));
    const QImage grid2(m_shots + QStringLiteral("/grid@2x.png"));
    QVERIFY(!grid1.isNull());
    // A second grid that failed to load has size 0 x 0, so this comparison catches it without a
    // null check of its own.
    QCOMPARE(grid2.size(), grid1.size() * 2);
    // The grid holds every theme's picture of the control.
    QVERIFY(grid1.width() > 2 * themes.first().width() && grid1.height() > 3 * themes.first().height());
}

void tst_Gallery::screenshotsLeaveTheUsersFoldersAlone()
{
    // The user's settings as they were, and nothing new in the user's places: no database in
    // the data folder, no folder of theme pictures in the working folder.
    QList<QStringList> after;
    for (const char *folder : {"data", "config", "cwd"})
        after << snapshot(m_run.filePath(QString::fromLatin1(folder)));
    // The snapshots include times and digests, so a settings file rewritten with the same text
    // would also show up, by its time.
    QCOMPARE(after, m_before);
    // Equal snapshots prove that nothing was made only if the folders were empty to begin with.
    // The config folder, at index 1, is left out because it holds the settings file.
    QCOMPARE(m_before.value(0), QStringList());
    QCOMPARE(m_before.value(2), QStringList());
}

// A run in another language renders both scales in it: the pass at scale 2 is told the language too.
void tst_Gallery::screenshotsKeepTheLanguageAtEveryScale()
{
    // A folder of its own, so that the pictures of the first run stay there to be compared with.
    const QString shots = m_run.filePath(QStringLiteral("shots-de"));
    QProcess gallery;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_run.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_run.filePath(QStringLiteral("config")));
    gallery.setProcessEnvironment(env);
    gallery.setWorkingDirectory(m_run.filePath(QStringLiteral("cwd")));
    gallery.start(QStringLiteral(CORVANE_GALLERY_PROGRAM), {QStringLiteral("--lang=de"), QStringLiteral("--screenshots=") + shots});
    QVERIFY2(gallery.waitForFinished(120000), qPrintable(gallery.errorString()));
    QVERIFY2(gallery.exitStatus() == QProcess::NormalExit && gallery.exitCode() == 0,
             gallery.readAllStandardError().constData());
    for (int scale : {1, 2}) {
        const QString name = QStringLiteral("/navbar-theme1@%1x.png").arg(scale);
        const QImage german(shots + name), english(m_shots + name);
        QVERIFY2(!german.isNull() && !english.isNull(), qPrintable(name));
        // One control in one theme is enough here: if the language were lost on the way to a pass,
        // its picture would match the one from the first run.
        QVERIFY2(german != english, qPrintable(name + QStringLiteral(" is the English one")));
    }
}

void tst_Gallery::firstRunMakesTheDatabaseOnce()
{
    QTemporaryDir root;
    // Neither of the two folder levels exists yet, so open() has to make them as well.
    const QString folder = root.filePath(QStringLiteral("data/gallery"));
    GalleryDatabase db;
    QVERIFY2(db.open(folder), qPrintable(db.error()));
    QVERIFY(db.created());
    for (const QString &table : GalleryDatabase::tables())
        QVERIFY2(count(db, table) > 0, qPrintable(table));
    const int customers = count(db, QStringLiteral("Customers"));
    // The apostrophe is deliberate: pasted unescaped into an SQL statement, it would end the
    // string early and the insert would fail.
    QVERIFY(db.addCustomer(QStringLiteral("Ines O'Neill"), QStringLiteral("Cork"), QStringLiteral("ines@example.ie")));
    // Closed before the folder is listed, so that what is seen is what a finished run leaves
    // behind.
    db.close();
    // Only the database is left behind: no half-made copy under another name.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             QStringList{QString::fromLatin1(GalleryDatabase::kFileName)});

    // The next run takes the database as it is, the user's rows included.
    GalleryDatabase again;
    QVERIFY2(again.open(folder), qPrintable(again.error()));
    QVERIFY(!again.created());
    // The sample customers plus the one added above. A database made afresh would be one short.
    QCOMPARE(count(again, QStringLiteral("Customers")), customers + 1);
}

void tst_Gallery::unusableFileIsReportedAndLeftAlone_data()
{
    // The kind selects the branch that builds the file, and the reason has to appear in both the
    // logged warning and error().
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // a part of the message
    QTest::newRow("not a database") << "text" << "is not an SQLite database";
    QTest::newRow("empty file") << "empty" << "is empty";
    QTest::newRow("truncated") << "truncated" << "is damaged";
    QTest::newRow("damaged pages") << "damaged" << "is damaged";
    QTest::newRow("another program's database") << "other" << "has no table Customers";
    QTest::newRow("table without a column") << "column" << "has no column Email";
    QTest::newRow("folder in its place") << "folder" << "is a folder";
    QTest::newRow("link to nothing") << "dangling" << "symbolic link to nothing";
    QTest::newRow("link to a sound database") << "link" << "is a symbolic link (to";
    QTest::newRow("journal a link") << "journal link" << "-journal, which is not a regular file";
}

// Builds one unusable file, takes a snapshot, and expects open() to fail with the right reason
// while every file in the folder stays as it was.
void tst_Gallery::unusableFileIsReportedAndLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(GalleryDatabase::kFileName));
    const QByteArray sound = galleryDatabaseBytes();
    // The cases below cut or overwrite what follows the first 4096 bytes, so there must be several
    // pages to work on. This also stops the test if the sound database could not be made.
    QVERIFY(sound.size() > 3 * 4096);
    if (kind == QLatin1String("text")) {
        QVERIFY(writeFile(path, "milk\neggs\nthe good bread\n"));
    } else if (kind == QLatin1String("empty")) {
        QVERIFY(writeFile(path, {}));
    } else if (kind == QLatin1String("truncated")) {
        // Cuts off one page and 100 bytes more, so the file no longer ends on a page boundary:
        // 20480 bytes would become 16284, three whole pages and 3996 bytes. The header at the
        // start is kept, so the file still looks like SQLite.
        QVERIFY(writeFile(path, sound.left(sound.size() - 4096 - 100)));
    } else if (kind == QLatin1String("damaged")) {
        QByteArray bytes = sound;
        // Starts after the first 4096 bytes to keep the file header, without which the reason
        // would be "is not an SQLite database". The pattern depends only on the position: 0xA5 at
        // 4096, 0xBA at 4097.
        for (qsizetype i = 4096; i < bytes.size(); ++i)
            bytes[i] = char(0xA5 ^ (i * 31));
        QVERIFY(writeFile(path, bytes));
    } else if (kind == QLatin1String("other")) {
        QVERIFY(makeDatabase(path, {QStringLiteral("CREATE TABLE Notes (id INTEGER PRIMARY KEY, text TEXT)"),
                                    QStringLiteral("INSERT INTO Notes (text) VALUES ('keep me')")}));
    } else if (kind == QLatin1String("column")) {
        QVERIFY(makeDatabase(
            path, {QStringLiteral("CREATE TABLE Customers (CustomerID INTEGER PRIMARY KEY, Name TEXT, City TEXT)")}));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
        // A file inside, so that the snapshot also shows whether the folder's content was touched.
        QVERIFY(writeFile(path + QStringLiteral("/mine.txt"), "mine"));
    } else if (kind == QLatin1String("dangling")) {
        // The target is never made. If opening created it through the link, the second snapshot
        // would list one more file.
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("elsewhere.sqlite")), path));
    } else if (kind == QLatin1String("link")) {
        QVERIFY(writeFile(folder.filePath(QStringLiteral("elsewhere.sqlite")), sound));
        // The target is sound, so the link itself is the only thing to object to.
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("elsewhere.sqlite")), path));
    } else if (kind == QLatin1String("journal link")) {
        QVERIFY(writeFile(path, sound));
        QVERIFY(writeFile(folder.filePath(QStringLiteral("elsewhere")), "someone else's"));
        // This is the name SQLite uses for its rollback journal, beside a database that is itself
        // sound. The snapshot covers the link's target too.
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("elsewhere")), path + QStringLiteral("-journal")));
    }
    const QStringList before = snapshot(folder.path());

    // Must come before open(), and is a check as well: Qt Test fails the case if no such warning
    // arrives. The reason is escaped because "is a symbolic link (to" has an unclosed parenthesis,
    // which is no valid expression.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(reason)));
    GalleryDatabase db;
    QVERIFY(!db.open(folder.path()));
    QVERIFY(!db.isOpen());
    QVERIFY2(db.error().contains(reason), qPrintable(db.error()));
    QVERIFY2(db.error().contains(path), qPrintable(db.error()));
    QVERIFY(!db.addCustomer(QStringLiteral("Someone"), QString(), QString()));
    // Taken after the refused addCustomer(), so it covers that call as well as open().
    QCOMPARE(snapshot(folder.path()), before);
}

void tst_Gallery::programReportsUnusableFileAndLeavesIt()
{
    // The program itself, on the user's data folder: a damaged file stays as it is, and says why.
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("Corvane/Corvane Controls gallery"));
    QVERIFY(QDir().mkpath(folder));
    QByteArray damaged = galleryDatabaseBytes();
    // Keeps the start of the file, header included, so that it is reported as damaged and not as
    // some other kind of file.
    damaged.truncate(damaged.size() / 2);
    const QString file = folder + QStringLiteral("/gallery.sqlite");
    QVERIFY(writeFile(file, damaged));
    const QStringList before = snapshot(data.path());

    QProcess gallery;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Leads the program to the folder made above, as its data folder lies at Corvane/Corvane
    // Controls gallery below this one.
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    gallery.setProcessEnvironment(env);
    gallery.start(QStringLiteral(CORVANE_GALLERY_PROGRAM), {QStringLiteral("--check-database")});
    QVERIFY(gallery.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(gallery.readAllStandardError());
    QCOMPARE(gallery.exitCode(), 1);
    QVERIFY2(errors.contains(file) && errors.contains(QLatin1String("is damaged")), qPrintable(errors));
    QCOMPARE(snapshot(data.path()), before);

    // Moved away, a fresh one is made in its place.
    QVERIFY(QFile::rename(file, file + QStringLiteral(".old")));
    // The same QProcess is started again and keeps its environment, so this run looks in the same
    // data folder.
    gallery.start(QStringLiteral(CORVANE_GALLERY_PROGRAM), {QStringLiteral("--check-database")});
    QVERIFY(gallery.waitForFinished(60000));
    QCOMPARE(gallery.exitCode(), 0);
    QVERIFY(QString::fromLocal8Bit(gallery.readAllStandardOutput()).contains(QLatin1String("made with sample rows")));
}

void tst_Gallery::leftoverJournalIsSettled_data()
{
    // The suffix of SQLite's side file. It picks the way the crash is staged and names the second
    // file to copy.
    QTest::addColumn<QString>("journal");
    QTest::addColumn<int>("customers"); // after SQLite has settled it
    // A transaction too big for the page cache, halfway through: pages of it are in the database,
    // their earlier contents in the journal, which rolls them back.
    QTest::newRow("rollback journal") << "-journal" << 8;
    // A committed customer that is only in the log yet.
    QTest::newRow("write-ahead log") << "-wal" << 9;
}

// The files as a crash leaves them (copied while the transaction is under way) are settled by
// SQLite as it opens the database, not reported as damage.
void tst_Gallery::leftoverJournalIsSettled()
{
    QFETCH(QString, journal);
    QFETCH(int, customers);
    QTemporaryDir live, crashed;
    const QString name = QString::fromLatin1(GalleryDatabase::kFileName);
    {
        // This connection is gone at the end of the block, before the plain SQLite one below opens
        // the same file.
        GalleryDatabase db;
        QVERIFY2(db.open(live.path(), QStringLiteral("first")), qPrintable(db.error()));
    }
    const QString source = live.filePath(name);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crash"));
        db.setDatabaseName(source);
        QVERIFY(db.open());
        QSqlQuery q(db);
        if (journal == QLatin1String("-wal")) {
            QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
            // Turns off automatic checkpoints, so the committed row stays in the log and is not
            // moved into the database file before the copy.
            QVERIFY(q.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO Customers (Name) VALUES ('Only in the log')")));
        } else {
            // With room for only five pages, SQLite has to write changed pages to the database
            // before the commit, after saving their old contents in the journal. The 400 rows of
            // 1000 characters below come to about 100 pages of 4096 bytes.
            QVERIFY(q.exec(QStringLiteral("PRAGMA cache_size = 5")));
            QVERIFY(db.transaction());
            for (int i = 0; i < 400; ++i)
                QVERIFY(q.exec(QStringLiteral("INSERT INTO Customers (Name, City) VALUES ('Half-made', '%1')")
                                   .arg(QString(1000, QLatin1Char('x')))));
        }
        // Without the side file the copy would be an ordinary database and the test would prove
        // nothing.
        QVERIFY(QFile::exists(source + journal));
        // Both files are copied while the connection is open, because ending the transaction or
        // closing the database normally clears the side file away.
        QVERIFY(QFile::copy(source, crashed.filePath(name)));
        QVERIFY(QFile::copy(source + journal, crashed.filePath(name + journal)));
        // The query is finished before the rollback and the close, so that no active statement
        // stands in their way.
        q.finish();
        if (journal == QLatin1String("-journal"))
            db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("crash"));

    GalleryDatabase db;
    QVERIFY2(db.open(crashed.path()), qPrintable(db.error()));
    QVERIFY(!db.isReadOnly());
    // The rollback leaves the 8 sample customers and none of the 400 half-made ones; the log adds
    // its one, making 9.
    QCOMPARE(count(db, QStringLiteral("Customers")), customers);
    QVERIFY(db.addCustomer(QStringLiteral("After the crash"), QString(), QString()));
}

// A sound database we may read but not write (another user's: the program runs as another user
// when the test runs as root, who may write anything) is opened read-only and said to be so.
void tst_Gallery::readOnlyDatabaseIsBrowsedOnly()
{
    const bool root = ::geteuid() == 0;
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("Corvane/Corvane Controls gallery"));
    {
        GalleryDatabase db;
        QVERIFY2(db.open(folder), qPrintable(db.error()));
    }
    const QString file = folder + QStringLiteral("/gallery.sqlite");
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions enterable = readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    // Without root the file becomes r--r--r-- and the folders r-xr-xr-x. As root the owner keeps
    // the right to write, because the program then runs as another user, to whom only the rights
    // of "other" apply.
    QVERIFY(QFile::setPermissions(file, readable | (root ? QFile::WriteOwner : QFile::Permissions())));
    // The folders matter too: SQLite makes its journal beside the database. The outermost one has
    // to be opened up because QTemporaryDir makes it for its owner alone, and another user could
    // not get past it.
    for (const QString &dir : {data.path(), data.filePath(QStringLiteral("Corvane")), folder})
        QVERIFY(QFile::setPermissions(dir, enterable | (root ? QFile::WriteOwner : QFile::Permissions())));
    const QStringList before = snapshot(data.path());

    // Permission bits do not hold root back, so the check within this process makes sense only for
    // an ordinary user. As root, the program run below covers it alone.
    if (!root) {
        GalleryDatabase db;
        QVERIFY2(db.open(folder), qPrintable(db.error()));
        QVERIFY(db.isReadOnly());
        QCOMPARE(count(db, QStringLiteral("Customers")), 8);
        QVERIFY(!db.addCustomer(QStringLiteral("Someone"), QString(), QString()));
        QVERIFY2(db.error().contains(QLatin1String("may only be read")), qPrintable(db.error()));
    }

    QProcess gallery;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    gallery.setProcessEnvironment(env);
    if (root) {
        // Runs in the child process before the program is loaded, so the test itself stays root.
        // The groups are given up before the user, since after setuid() there would be no right
        // left to change them. _exit() skips the clean-up handlers copied from the parent, and its
        // 99 fails the exit code check below.
        gallery.setChildProcessModifier([] {
            // nobody: a user who may read the database and its folder, not write them
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(99);
        });
    }
    gallery.start(QStringLiteral(CORVANE_GALLERY_PROGRAM), {QStringLiteral("--check-database")});
    QVERIFY(gallery.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(gallery.readAllStandardOutput());
    QVERIFY2(gallery.exitCode() == 0, qPrintable(QString::fromLocal8Bit(gallery.readAllStandardError())));
    QVERIFY2(out.contains(file) && out.contains(QLatin1String("read-only")), qPrintable(out));
    QCOMPARE(snapshot(data.path()), before);
    // Deleting an entry needs the right to write to the folder that holds it, not to the file, so
    // only the folders are changed back.
    for (const QString &dir : {data.path(), data.filePath(QStringLiteral("Corvane")), folder})
        QFile::setPermissions(dir, enterable | QFile::WriteOwner); // for the clean-up
}

// No GUI application is needed in this process: the controls are drawn by the gallery program, and
// QImage and the SQL classes work without one.
QTEST_GUILESS_MAIN(tst_Gallery)
#include "tst_gallery.moc"
