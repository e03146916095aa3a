// The picture cache: what it refuses to read (pipes, links in the themes' folder), and what it
// keeps within its budget of bytes (least recently used first, never a picture on screen).

#include "testsupport/PipeWatchdog.h"
#include "testsupport/ThemeFixture.h"
#include "platform/LibraryState_p.h"
#include "platform/PictureCache_p.h"
#include "platform/PictureWidget.h"
#include "theme/ThemesManager.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString kPlatform = QStringLiteral("corvane.platform");

QColor colourOf(const QPixmap &pm) { return pm.isNull() ? QColor() : pm.toImage().pixelColor(0, 0); }

} // namespace

class TestPictureCache : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<ThemeFixture>();
        QVERIFY(m_fixture->isValid());
    }
    void cleanup() { m_fixture.reset(); }

    void refusesWhatIsNotAPicture_data();
    void refusesWhatIsNotAPicture();
    void dropsLeastRecentlyUsedFirst_data();
    void dropsLeastRecentlyUsedFirst();
    void keepsPicturesOnScreen();
    void staysWithinTheBudget();
    void budgetProperty_data();
    void budgetProperty();

private:
    // n pictures of 10 x 10 in the fixture's folder, named p0.png, p1.png, ...
    QStringList writePictures(int n, const QString &prefix = QStringLiteral("p"), QSize size = QSize(10, 10));
    std::unique_ptr<ThemeFixture> m_fixture;
};

QStringList TestPictureCache::writePictures(int n, const QString &prefix, QSize size)
{
    QStringList files;
    const QByteArray bytes = png(size);
    for (int i = 0; i < n; ++i)
        files.append(m_fixture->writeRaw(bytes, QStringLiteral("%1%2.png").arg(prefix).arg(i)));
    return files;
}

void TestPictureCache::refusesWhatIsNotAPicture_data()
{
    // A picture "icon.png" (blue, 4 x 2) with its "icon@2x.png" (green, 8 x 4), one of which is
    // replaced by a pipe, a link to a red picture elsewhere, or a link to a pipe. At ratio 2 the
    // picture is asked for as such; at ratio 1 magnified to 8 x 4, which also reads the @2x file.
    QTest::addColumn<bool>("themes");    // in the themes' folder, or among the application's pictures
    QTest::addColumn<QString>("replaced"); // "plain" or "2x"
    QTest::addColumn<QString>("by");       // "pipe", "link" or "link to pipe"
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QColor>("shown");     // invalid: nothing
    QTest::addColumn<int>("warnings");

    const QColor blue(Qt::blue), green(Qt::green), red(Qt::red);
    for (const bool themes : {true, false}) {
        const char *where = themes ? "themes" : "elsewhere";
        for (const int ratio : {1, 2}) {
            const QByteArray tail = QByteArray(where) + ", ratio " + QByteArray::number(ratio);
            // A @2x file that is not a picture: the plain one is shown.
            QTest::newRow("@2x pipe, " + tail) << themes << "2x" << "pipe" << ratio << blue << 1;
            QTest::newRow("@2x link to pipe, " + tail) << themes << "2x" << "link to pipe" << ratio << blue << 1;
            QTest::newRow("plain pipe, " + tail) << themes << "plain" << "pipe" << ratio << QColor() << 1;
            QTest::newRow("plain link to pipe, " + tail) << themes << "plain" << "link to pipe" << ratio << QColor() << 1;
            // A link: refused in the themes' folder, followed among the application's pictures.
            QTest::newRow("@2x link, " + tail) << themes << "2x" << "link" << ratio << (themes ? blue : red) << (themes ? 1 : 0);
            // (The @2x file beside a followed link is drawn for both.)
            QTest::newRow("plain link, " + tail)
                << themes << "plain" << "link" << ratio << (themes ? QColor() : green) << (themes ? 1 : 0);
        }
    }
}

void TestPictureCache::refusesWhatIsNotAPicture()
{
    QFETCH(bool, themes);
    QFETCH(QString, replaced);
    QFETCH(QString, by);
    QFETCH(int, ratio);
    QFETCH(QColor, shown);
    QFETCH(int, warnings);

    const QString folder = themes ? m_fixture->manager()->TempFolder() : m_fixture->path(QStringLiteral("Icons"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir(folder).exists());
    const QString plain = folder + QStringLiteral("/icon.png"), twice = folder + QStringLiteral("/icon@2x.png");
    const QString target = replaced == QLatin1String("plain") ? plain : twice;
    m_fixture->writeRaw(png(QSize(4, 2), Qt::blue), plain);
    m_fixture->writeRaw(png(QSize(8, 4), Qt::green), twice);
    const QString elsewhere = m_fixture->writeRaw(png(QSize(6, 6), Qt::red), QStringLiteral("planted.png"));
    const QString pipe = m_fixture->path(QStringLiteral("planted.fifo"));
    QVERIFY(QFile::remove(target));
    if (by == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    else
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    if (by == QLatin1String("link"))
        QVERIFY(QFile::link(elsewhere, target));
    else if (by == QLatin1String("link to pipe"))
        QVERIFY(QFile::link(pipe, target));

    const LogCapture log;
    QPixmap pm;
    {
        const PipeWatchdog watchdog({target, pipe});
        for (int i = 0; i < 2; ++i) // the second time from the cache: no second warning
            pm = ratio == 1 ? PictureCache::scaled(plain, QSize(8, 4), 1.0) : PictureCache::pixmap(plain, 2.0);
        QVERIFY2(!watchdog.fired(), "the cache waited for a pipe");
    }
    QCOMPARE(colourOf(pm), shown);
    QCOMPARE(log.messages(kPlatform).size(), warnings);
    if (warnings)
        QVERIFY(log.messages(kPlatform).constFirst().contains(target));
}

void TestPictureCache::dropsLeastRecentlyUsedFirst_data()
{
    // Pictures asked for in order, a letter each, in a budget of three; what stays.
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("kept");
    QTest::newRow("within the budget") << "abc" << "abc";
    QTest::newRow("the oldest goes") << "abcd" << "bcd";
    QTest::newRow("one asked again stays") << "abcad" << "acd";
    QTest::newRow("each one in turn") << "abcdefab" << "fab";
    QTest::newRow("asked again twice") << "abcbad" << "abd";
}

void TestPictureCache::dropsLeastRecentlyUsedFirst()
{
    QFETCH(QString, asked);
    QFETCH(QString, kept);
    const QStringList files = writePictures(6);
    const auto file = [&](QChar c) { return files.at(c.unicode() - 'a'); };
    PictureCache::pixmap(files[0]);
    const qint64 each = PictureCache::bytes();
    PictureCache::clear();
    QVERIFY(PictureCache::setLimit(3 * each));
    for (const QChar c : asked)
        PictureCache::pixmap(file(c));
    QStringList expected;
    for (const QChar c : kept)
        expected.append(file(c));
    expected.sort();
    QStringList names = PictureCache::fileNames();
    names.sort();
    QCOMPARE(names, expected);
    QVERIFY(PictureCache::bytes() <= PictureCache::limit());
}

void TestPictureCache::keepsPicturesOnScreen()
{
    const QStringList files = writePictures(8);
    PictureCache::pixmap(files[0]);
    const qint64 each = PictureCache::bytes();
    PictureCache::clear();
    QVERIFY(PictureCache::setLimit(2 * each));

    // Shown by a widget, and held by a caller: both stay, however old, past the budget too.
    auto *widget = new PictureWidget;
    widget->resize(10, 10);
    widget->setPicture(files[0]);
    widget->grab();
    const QPixmap held = PictureCache::pixmap(files[1]);
    for (int i = 2; i < files.size(); ++i)
        PictureCache::pixmap(files[i]);
    QStringList names = PictureCache::fileNames();
    names.sort();
    QCOMPARE(names, (QStringList{files[0], files[1], files.last()}));
    QVERIFY(PictureCache::bytes() > PictureCache::limit()); // the ones shown alone are over it

    // Once the widget is gone, its picture goes with the next one asked for; the held one stays.
    delete widget;
    PictureCache::pixmap(files[2]);
    names = PictureCache::fileNames();
    names.sort();
    QCOMPARE(names, (QStringList{files[1], files[2]}));
}

void TestPictureCache::staysWithinTheBudget()
{
    // At the budget a fresh library starts with, pictures that nothing shows do not pile up:
    // twenty pictures of 4 MiB, and each drawn at another size.
    QCOMPARE(PictureCache::limit(), qint64(64) << 20);
    QCOMPARE(m_fixture->manager()->property("PictureCacheLimit").toLongLong(), qint64(64) << 20);
    const QStringList files = writePictures(20, QStringLiteral("large"), QSize(1024, 1024));
    for (const QString &f : files) {
        QCOMPARE(PictureCache::pixmap(f).size(), QSize(1024, 1024));
        QVERIFY(PictureCache::bytes() <= PictureCache::limit());
    }
    QVERIFY(PictureCache::size() < 16);
    for (const QString &f : files)
        PictureCache::scaled(f, QSize(512, 512), 1.0);
    QVERIFY(PictureCache::bytes() <= PictureCache::limit());

    // A smaller budget drops what is over it at once.
    QVERIFY(PictureCache::setLimit(8 << 20));
    QVERIFY(PictureCache::bytes() <= 8 << 20);
    QVERIFY(PictureCache::entries() > 0);

    // Back to a fresh start: the budget too.
    libraryState().reset();
    QCOMPARE(PictureCache::limit(), qint64(64) << 20);
    QCOMPARE(PictureCache::bytes(), qint64(0));
}

void TestPictureCache::budgetProperty_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("stays");
    QTest::addColumn<int>("warnings");
    const qint64 before = 5 << 20;
    QTest::newRow("bytes") << qint64(1 << 20) << qint64(1 << 20) << 0;
    QTest::newRow("one byte") << qint64(1) << qint64(1) << 0;
    QTest::newRow("past 4 GiB") << (qint64(5) << 30) << (qint64(5) << 30) << 0;
    QTest::newRow("zero") << qint64(0) << before << 1;
    QTest::newRow("negative") << qint64(-1) << before << 1;
}

void TestPictureCache::budgetProperty()
{
    QFETCH(qint64, value);
    QFETCH(qint64, stays);
    QFETCH(int, warnings);
    ThemesManager *manager = m_fixture->manager();
    manager->setPictureCacheLimit(5 << 20);
    const LogCapture log;
    QVERIFY(manager->setProperty("PictureCacheLimit", value));
    QCOMPARE(manager->PictureCacheLimit(), stays);
    QCOMPARE(PictureCache::limit(), stays);
    QCOMPARE(log.messages(kPlatform).size(), warnings);
}

QTEST_MAIN(TestPictureCache)
#include "tst_picturecache.moc"
