// Drawing on screens at fractional device pixel ratios (125%, 150%, 175%): the program runs on
// three offscreen screens, one per ratio, and each case shows its widget on one of them.

#include "platform/Container.h"
#include "platform/HitArea_p.h"
#include "platform/PictureCache_p.h"
#include "platform/PictureWidget.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvane;

class tst_Fractional : public QObject
{
    Q_OBJECT
private slots:
    void screensHaveTheirRatios();
    void doubleArtScaledDownSmoothly_data();
    void doubleArtScaledDownSmoothly();
    void focusFrameEven_data();
    void focusFrameEven();
};

namespace {
const qreal kRatios[] = {1.25, 1.5, 1.75};

QScreen *screenAt(qreal ratio)
{
    for (QScreen *s : QGuiApplication::screens())
        if (qFuzzyCompare(s->devicePixelRatio(), ratio))
            return s;
    return nullptr;
}

// The widget shown on the screen of that ratio, its grab taken.
QPixmap grabOn(QWidget *w, qreal ratio)
{
    QScreen *screen = screenAt(ratio);
    if (!screen)
        return {};
    w->setScreen(screen);
    w->move(screen->geometry().topLeft() + QPoint(20, 20));
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        return {};
    return w->grab();
}
} // namespace

void tst_Fractional::screensHaveTheirRatios()
{
    for (qreal ratio : kRatios)
        QVERIFY2(screenAt(ratio), qPrintable(QString::number(ratio)));
}

void tst_Fractional::doubleArtScaledDownSmoothly_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("tiled");
    for (qreal ratio : kRatios) {
        QTest::addRow("tiled background, %g", ratio) << ratio << true;
        QTest::addRow("picture, %g", ratio) << ratio << false;
    }
}

void tst_Fractional::doubleArtScaledDownSmoothly()
{
    // Above a ratio of 1 the @2x file is the one drawn (the plain file is blue, the @2x one black
    // and white columns one pixel wide), and scaled down smoothly: greys, not a pattern of
    // dropped columns.
    QFETCH(qreal, ratio);
    QFETCH(bool, tiled);
    QTemporaryDir dir;
    QImage plain(8, 8, QImage::Format_RGB32);
    plain.fill(Qt::blue);
    QImage twice(16, 16, QImage::Format_RGB32);
    for (int x = 0; x < twice.width(); ++x)
        for (int y = 0; y < twice.height(); ++y)
            twice.setPixelColor(x, y, x % 2 ? Qt::white : Qt::black);
    const QString file = dir.filePath(QStringLiteral("art.png"));
    QVERIFY(plain.save(file));
    QVERIFY(twice.save(dir.filePath(QStringLiteral("art@2x.png"))));
    std::unique_ptr<QWidget> w;
    if (tiled) {
        auto *c = new Container;
        c->setPicture(file);
        w.reset(c);
    } else {
        auto *pw = new PictureWidget;
        pw->setPicture(file);
        pw->setStretch(PictureWidget::Fill);
        w.reset(pw);
    }
    w->resize(8, 8);
    const QImage shot = grabOn(w.get(), ratio).toImage();
    QVERIFY(!shot.isNull());
    QCOMPARE(shot.devicePixelRatio(), ratio);
    int greys = 0;
    const int y = shot.height() / 2;
    for (int x = 1; x < shot.width() - 1; ++x) {
        const QColor c = shot.pixelColor(x, y);
        QVERIFY2(c.red() == c.blue(), "the plain picture, not the @2x one, was drawn");
        greys += c != QColor(Qt::white) && c != QColor(Qt::black);
    }
    QVERIFY2(greys > 0, "scaled down by dropping columns");
    PictureCache::clear();
}

void tst_Fractional::focusFrameEven_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("size");
    for (qreal ratio : kRatios) {
        QTest::addRow("%g, 40 x 21", ratio) << ratio << QSize(40, 21);
        QTest::addRow("%g, 33 x 17", ratio) << ratio << QSize(33, 17);
    }
}

void tst_Fractional::focusFrameEven()
{
    // The solid focus rectangle of a header or title: one logical pixel in from the edge, as
    // thick on the right and bottom as on the left and top.
    QFETCH(qreal, ratio);
    QFETCH(QSize, size);
    FocusHolder holder;
    holder.setFocusColour(0xFF0000); // blue
    holder.resize(size);
    holder.setFocusPolicy(Qt::StrongFocus);
    QScreen *screen = screenAt(ratio);
    QVERIFY(screen);
    holder.setScreen(screen);
    holder.move(screen->geometry().topLeft() + QPoint(20, 20));
    holder.show();
    QApplication::setActiveWindow(&holder);
    QVERIFY(QTest::qWaitForWindowActive(&holder));
    holder.setFocus(Qt::TabFocusReason);
    QVERIFY(holder.hasFocus());
    const QImage shot = holder.grab().toImage();
    // The lengths of the first and the last run of frame pixels on a line.
    const auto bands = [](const QString &line) {
        QList<int> runs;
        for (const QString &run : line.split(QLatin1Char('.'), Qt::SkipEmptyParts))
            runs << int(run.size());
        return runs.size() == 2 ? runs : QList<int>{0, -1};
    };
    QString across, down;
    for (int x = 0; x < shot.width(); ++x)
        across += shot.pixelColor(x, shot.height() / 2) == QColor(Qt::blue) ? QLatin1Char('B') : QLatin1Char('.');
    for (int y = 0; y < shot.height(); ++y)
        down += shot.pixelColor(shot.width() / 2, y) == QColor(Qt::blue) ? QLatin1Char('B') : QLatin1Char('.');
    const QList<int> h = bands(across), v = bands(down);
    QVERIFY2(h[0] > 0 && h[0] == h[1], qPrintable(across));
    QVERIFY2(v[0] > 0 && v[0] == v[1], qPrintable(down));
    QCOMPARE(h[0], v[0]);
}

int main(int argc, char **argv)
{
    // Three screens side by side, one per ratio (before the application reads the platform).
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screens.json")));
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    config.write(R"({"screens": [
        {"name": "s125", "x": 0, "y": 0, "width": 1000, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.25},
        {"name": "s150", "x": 1000, "y": 0, "width": 1000, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.5},
        {"name": "s175", "x": 2000, "y": 0, "width": 1000, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.75}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    qputenv("QT_SCALE_FACTOR_ROUNDING_POLICY", "PassThrough");
    QApplication app(argc, argv);
    tst_Fractional test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fractional.moc"
