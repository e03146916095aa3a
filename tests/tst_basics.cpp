// The themed building blocks: forms, containers, both title bars, title pages and their frame.

#include "testsupport/NavBarFixture.h"

#include "controls/basics/ThemedContainer.h"
#include "controls/basics/ThemedForm.h"
#include "controls/basics/TitleBars.h"
#include "platform/Anchoring_p.h"
#include "platform/Container.h"
#include "platform/LineWidget_p.h"
#include "platform/PictureWidget.h"
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemesManager.h"

#include <QLabel>
#include <QTest>

using namespace corvane;
using corvane::test::NavBarFixture;

class tst_Basics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultCaptions();
    void captionSettersApplyAtOnce();
    void titleWidthsFollowCurrentWidth_data();
    void titleWidthsFollowCurrentWidth();
    void formBackgroundCoversForm();
    void containerTakesBorderColour();
    void containerBorderOnItsOuterPixels_data();
    void containerBorderOnItsOuterPixels();
    void neighboursMeetAtFractionalScales_data();
    void neighboursMeetAtFractionalScales();
    void titlePageCoveredByTitleBar();
};

void tst_Basics::defaultCaptions()
{
    NavBarFixture f;
    std::unique_ptr<ThemedTitleContainer> container(create<ThemedTitleContainer>());
    std::unique_ptr<Title> title(create<Title>());
    // No caption has been set, so these are the built-in texts, and they differ between the two
    // title bars.
    QCOMPARE(container->lblCaption()->text(), QStringLiteral("Title"));
    QCOMPARE(title->lblCaption()->text(), QStringLiteral("Navigation Pane"));
    QCOMPARE(container->FontName(), QStringLiteral("Arial"));
    QVERIFY(container->isClosedContainer());
    QVERIFY(title->isClosedContainer());
}

void tst_Basics::captionSettersApplyAtOnce()
{
    NavBarFixture f;
    std::unique_ptr<ThemedTitleContainer> container(create<ThemedTitleContainer>());
    // The setters run on a finished control with no refresh call after them, so each must hand its
    // value on to the child widget itself.
    container->setCaption(QStringLiteral("Orders"));
    container->setFontName(QStringLiteral("DejaVu Sans"));
    container->setPicture24(QStringLiteral("orders24.png"));
    QCOMPARE(container->lblCaption()->text(), QStringLiteral("Orders"));
    QCOMPARE(container->lblCaption()->font().family(), QStringLiteral("DejaVu Sans"));
    // Only the picture's name is compared, not its pixels.
    QCOMPARE(container->imgTitle()->Picture(), QStringLiteral("orders24.png"));
    std::unique_ptr<Title> title(create<Title>());
    title->setCaption(QStringLiteral("Mail"));
    QCOMPARE(title->lblCaption()->text(), QStringLiteral("Mail"));
}

void tst_Basics::titleWidthsFollowCurrentWidth_data()
{
    QTest::addColumn<int>("left");
    QTest::newRow("offset 0") << 0;
    // With offset 0 alone, a picture that ignored the left offset would still pass; 5 changes both
    // its x and its width.
    QTest::newRow("offset 5") << 5;
}

void tst_Basics::titleWidthsFollowCurrentWidth()
{
    QFETCH(int, left);
    test::ThemeFixture themes;
    QList<test::ThemeSpec> specs = NavBarFixture::completeThemes();
    for (auto &theme : specs)
        for (auto &m : theme.members)
            if (m.name == QLatin1String("TITLE_BACKGROUND_LEFT"))
                m.value = left;
    themes.writeThemes(specs);
    themes.manager();

    // Children of a shown window: Qt delivers their resizes at once.
    QWidget window;
    auto *container = new ThemedTitleContainer(&window);
    auto *title = new Title(&window);
    QVERIFY(initialise(&window));
    window.show();
    for (int width : {240, 300, 180}) {
        container->resize(width, container->height());
        title->resize(width, title->height());
        ThemesManager::current()->setThemeNumber(2);
        container->ChangeTheme(); // not on an open window: call it as the walk would
        title->ChangeTheme();
        QCOMPARE(container->imgBackground()->x(), left);
        QCOMPARE(container->imgBackground()->width(), width - left - 1);
        QCOMPARE(container->linTitle()->width(), width - 2);
        QCOMPARE(static_cast<LineWidget *>(container->linTitle())->BorderColor(), container->BorderColor());
        QCOMPARE(title->imgBackground()->x(), left);
        QCOMPARE(title->imgBackground()->width(), width - left - 1);
    }
    // Anchoring then carries them: the title's picture follows height too, the container's does not.
    const int h = container->imgBackground()->height();
    container->resize(400, 60);
    title->resize(400, 60);
    QCOMPARE(container->imgBackground()->width(), 400 - left - 1);
    QCOMPARE(container->imgBackground()->height(), h);
    QCOMPARE(container->linTitle()->width(), 398);
    QCOMPARE(title->imgBackground()->width(), 400 - left - 1);
    QCOMPARE(title->imgBackground()->y() + title->imgBackground()->height(), 60);
    QCOMPARE(Anchoring::edges(container->imgBackground()), int(AnchorTop | AnchorLeft | AnchorRight));
    QCOMPARE(Anchoring::edges(title->imgBackground()), int(AnchorAll));
}

void tst_Basics::formBackgroundCoversForm()
{
    NavBarFixture f;
    auto *form = new ThemedForm;
    form->resize(300, 200);
    initialise(form);
    form->show();
    QCOMPARE(form->windowTitle(), QStringLiteral("Form"));
    // The picture's geometry is in the form's coordinates, so equality with rect() means it starts
    // at 0,0 and fills the form.
    QCOMPARE(form->imgBackground()->geometry(), form->rect());
    QCOMPARE(form->imgBackground()->Picture(), NavBarFixture::picture("Form.Background.Picture"));
    form->resize(500, 420);
    QTRY_COMPARE(form->imgBackground()->geometry(), form->rect()); // a top-level resizes through the window system
    delete form;
}

void tst_Basics::containerTakesBorderColour()
{
    NavBarFixture f;
    std::unique_ptr<ThemedContainer> c(create<ThemedContainer>());
    QCOMPARE(c->BorderColor(), themeColour(kContainerBorderColor));
    QVERIFY(!c->isClosedContainer());
}

void tst_Basics::containerBorderOnItsOuterPixels_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<qreal>("scale");
    for (qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0})
        for (int width : {1, 2, 3})
            QTest::addRow("border %d, scale %g", width, scale) << width << scale;
}

void tst_Basics::containerBorderOnItsOuterPixels()
{
    // The border covers exactly the outermost width pixels on every side, at every scale: as
    // thick on the left as on the right, and reaching the last column and row.
    QFETCH(int, width);
    QFETCH(qreal, scale);
    Container c;
    c.resize(12, 10);
    c.setBorderWidth(width);
    c.setBorderColor(0x0000FF); // red
    c.setBackColor(0xFFFFFF);
    // A grab's size at a fractional ratio: the logical size scaled and rounded (10 at 1.25 is 13).
    QImage shot((QSizeF(c.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(scale);
    shot.fill(Qt::transparent);
    c.render(&shot);
    const int band = qMax(1, qRound(width * scale));
    QString across, down, expectedAcross, expectedDown;
    for (int x = 0; x < shot.width(); ++x) {
        across += shot.pixelColor(x, shot.height() / 2) == QColor(Qt::red) ? QLatin1Char('B') : QLatin1Char('.');
        expectedAcross += x < band || x >= shot.width() - band ? QLatin1Char('B') : QLatin1Char('.');
    }
    for (int y = 0; y < shot.height(); ++y) {
        down += shot.pixelColor(shot.width() / 2, y) == QColor(Qt::red) ? QLatin1Char('B') : QLatin1Char('.');
        expectedDown += y < band || y >= shot.height() - band ? QLatin1Char('B') : QLatin1Char('.');
    }
    QCOMPARE(across, expectedAcross);
    QCOMPARE(down, expectedDown);
    QCOMPARE(shot.pixelColor(shot.width() - 1, shot.height() - 1), QColor(Qt::red));
}

void tst_Basics::neighboursMeetAtFractionalScales_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("lines");
    for (qreal scale : {1.25, 1.5, 1.75}) {
        QTest::addRow("framed boxes, scale %g", scale) << scale << false;
        QTest::addRow("lines, scale %g", scale) << scale << true;
    }
}

void tst_Basics::neighboursMeetAtFractionalScales()
{
    // A row of framed boxes (as the pane buttons and strips stand) or of one-pixel lines, each
    // starting where the last ends, at positions that fall inside device pixels: across the row
    // no pixel of the parent's ground shows between two of them, none covers its neighbour's
    // frame, and the last reaches the parent's last device pixel.
    QFETCH(qreal, scale);
    QFETCH(bool, lines);
    const QColor ground(Qt::green), face(Qt::white), edge(Qt::red);
    QWidget parent; // paints nothing: the image's ground shows where no child painted
    const int count = 7, step = 5;
    parent.resize(1 + count * step, 12);
    for (int i = 0; i < count; ++i) {
        QWidget *child = nullptr;
        if (lines) {
            auto *line = new LineWidget(&parent);
            line->setBorderColor(0x0000FF);
            child = line;
        } else {
            auto *box = new Container(&parent);
            box->setBackColor(0xFFFFFF);
            box->setBorderColor(0x0000FF);
            box->setBorderWidth(1);
            child = box;
        }
        child->setGeometry(1 + i * step, 1, lines ? 1 : step, lines ? parent.height() - 1 : parent.height() - 1);
    }
    QImage shot((QSizeF(parent.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(scale);
    shot.fill(ground);
    parent.render(&shot, {}, {}, QWidget::DrawChildren);
    const int y = shot.height() / 2;
    QString row;
    for (int x = 0; x < shot.width(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        row += c == ground ? QLatin1Char('g') : c == edge ? QLatin1Char('B') : c == face ? QLatin1Char('.') : QLatin1Char('?');
    }
    QVERIFY2(!row.contains(QLatin1Char('?')), qPrintable(row));
    if (lines) {
        // Every line shows, none thicker than one logical pixel rounded (a line's own widget is
        // clipped to whole device pixels, so at 1.5 and above some may be one pixel thinner).
        const QStringList bands = row.split(QLatin1Char('g'), Qt::SkipEmptyParts);
        QCOMPARE(bands.size(), count);
        for (const QString &b : bands)
            QVERIFY2(b.size() <= qMax(1, qRound(scale)), qPrintable(row));
        return;
    }
    // The ground shows only before the first box; after it the frames of neighbours touch (BB),
    // and the last box's frame is on the last pixel.
    const int first = row.indexOf(QLatin1Char('B'));
    QVERIFY(first > 0);
    QVERIFY2(!row.mid(first).contains(QLatin1Char('g')), qPrintable(row));
    QVERIFY2(row.endsWith(QLatin1Char('B')), qPrintable(row));
    const QStringList faces = row.mid(first).split(QLatin1Char('B'), Qt::SkipEmptyParts);
    QCOMPARE(faces.size(), count);
}

void tst_Basics::titlePageCoveredByTitleBar()
{
    NavBarFixture f;
    auto *frame = new ThemedTitlePageFrame;
    frame->resize(320, 260);
    QVERIFY(initialise(frame));
    QCOMPARE(frame->PageCount(), 2);
    QCOMPARE(frame->ActivePage(), 1);
    auto *page = qobject_cast<ThemedTitlePage *>(frame->page(1));
    QVERIFY(page);
    QCOMPARE(page->Caption(), QStringLiteral("Page1"));
    QCOMPARE(page->TitleContainer()->size(), frame->size());
    QCOMPARE(page->TitleContainer()->imgBackground()->width(), 320 - themePixels(kTitleBackgroundLeft) - 1);
    QCOMPARE(page->TitleContainer()->linTitle()->width(), 318);
    page->setCaption(QStringLiteral("Customers"));
    page->setPicture24(QStringLiteral("c24.png"));
    QCOMPARE(page->TitleContainer()->lblCaption()->text(), QStringLiteral("Customers"));
    QCOMPARE(page->TitleContainer()->imgTitle()->Picture(), QStringLiteral("c24.png"));
    delete frame;
}

// The class with Q_OBJECT is declared in this .cpp file, so its generated moc code has to be
// included here as well.
QTEST_MAIN(tst_Basics)
#include "tst_basics.moc"
