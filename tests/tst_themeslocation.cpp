// Where the themes file is found: the name as given, then (for a relative name) beside the program,
// then the installed data folder; every place tried is reported, in that order.

#include "theme/ThemesFileLocation_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;

// Runs locateThemesFile on real files, moving the process's current folder into a temporary one
// around each test so that relative names resolve there. The tests share that folder, so a file
// made in one is still there for the next, and each test looks for a name of its own.
class TestThemesLocation : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_cwd;
    QString m_oldCwd;

    // A failed QVERIFY returns from touch alone: the test counts as failed, but its caller runs
    // on.
    static void touch(const QString &path) { QFile f(path); QVERIFY(f.open(QIODevice::WriteOnly)); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_cwd.isValid());
        m_oldCwd = QDir::currentPath();
        QDir::setCurrent(m_cwd.path());
    }
    void cleanup() { QDir::setCurrent(m_oldCwd); }

    void relativeNameInCurrentFolderComesFirst()
    {
        touch(m_cwd.filePath(QStringLiteral("Mine.xml")));
        QStringList tried;
        QCOMPARE(locateThemesFile(QStringLiteral("Mine.xml"), &tried), m_cwd.filePath(QStringLiteral("Mine.xml")));
        QCOMPARE(tried, QStringList{m_cwd.filePath(QStringLiteral("Mine.xml"))}); // nothing after it looked at
    }

    void relativeNameBesideTheProgram()
    {
        // The process id keeps runs that share the program's folder from meeting each other's
        // file.
        const QString name = QStringLiteral("beside-%1.xml").arg(QCoreApplication::applicationPid());
        const QString beside = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name);
        touch(beside);
        const QString found = locateThemesFile(name);
        // Removed before the comparison, because a failing QCOMPARE returns at once and would
        // leave the file behind.
        QFile::remove(beside);
        QCOMPARE(found, beside);
    }

    void missingFileNamesEveryPlaceTried()
    {
        QStringList tried;
        QVERIFY(locateThemesFile(QStringLiteral("Nowhere.xml"), &tried).isEmpty());
        // Guards the two at() calls below, which need both entries to exist.
        QVERIFY(tried.size() >= 2);
        QCOMPARE(tried.at(0), m_cwd.filePath(QStringLiteral("Nowhere.xml")));
        QCOMPARE(tried.at(1), QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("Nowhere.xml")));
        for (const QString &folder : installedDataFolders())
            QVERIFY2(tried.contains(QDir(folder).absoluteFilePath(QStringLiteral("Nowhere.xml"))), qPrintable(folder));
    }

    void absoluteNameIsTheOnlyPlace()
    {
        const QString path = m_cwd.filePath(QStringLiteral("sub/Absent.xml"));
        QStringList tried;
        QVERIFY(locateThemesFile(path, &tried).isEmpty());
        QCOMPARE(tried, QStringList{path});
    }
};

// Sets up a QCoreApplication, which applicationDirPath needs, without a GUI.
QTEST_GUILESS_MAIN(TestThemesLocation)
#include "tst_themeslocation.moc"
