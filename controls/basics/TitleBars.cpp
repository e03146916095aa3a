/*
 * Builds title bars from a background picture and a caption label, one kind adding a small picture
 * and a bottom line, and the pages that carry such a bar. Setters store a value and hand it to the
 * child widgets at once, while colours and background pictures arrive through ChangeTheme, which
 * in both bars goes through applyTitleTheme. A page forwards its caption and picture to its bar,
 * and the page frame makes its pages through a factory. After construction, geometry changes keep
 * one order: suspend the anchoring, set the geometry, anchor again.
 */
#include "TitleBars.h"

#include "platform/Anchoring_p.h"
#include "platform/ClassRegistry.h"
#include "platform/Colour.h"
#include "platform/LineWidget_p.h"
#include "platform/PictureWidget.h"
#include "theme/ThemeKeyIds_p.h"

#include <QLabel>

namespace corvane {


namespace {
// What both title bars take from the theme: border, the background picture from its left
// offset to one pixel short of the right edge (re-anchored with the new geometry as reference),
// and the caption colour.
void applyTitleTheme(Container *title, PictureWidget *background, QLabel *caption, int backgroundAnchoring)
{
    title->setBorderColor(themeColour(kTitleBorderColor));
    const int left = themePixels(kTitleBackgroundLeft);
    Anchoring::suspend(background);
    // With a bar 240 wide and a left offset of 1, the picture becomes 240 - 1 - 1 = 238 wide and
    // covers columns 1 to 238, which leaves column 239 free.
    setGeometryNow(background, left, background->y(), title->width() - left - 1, background->height());
    background->setPicture(themePicture(kTitleBackgroundPicture));
    Anchoring::set(background, backgroundAnchoring);
    setTextColour(caption, themeColour(kTitleFontColor));
}

QFont captionFont(const QString &family, int pixelSize)
{
    QFont f(family);
    // A size in pixels, not points, keeps the text in proportion to the bars' pixel heights
    // whatever the screen's logical DPI.
    f.setPixelSize(pixelSize);
    f.setBold(true);
    return f;
}
} // namespace

// ---- ThemedTitleContainer -------------------------------------------------------------------

struct ThemedTitleContainer::Private {
    // What Caption() returns: empty until setCaption is called, while the label starts with a text
    // of its own.
    QString caption;
    QString fontName = QStringLiteral("Arial");
    QString picture24;
    // The widgets are children of the bar, so Qt deletes them with it; these pointers own nothing.
    PictureWidget *background = nullptr;
    QLabel *caption_ = nullptr;
    PictureWidget *title = nullptr;
    LineWidget *line = nullptr;
};

ThemedTitleContainer::ThemedTitleContainer(QWidget *parent) : Container(parent), d(std::make_unique<Private>())
{
    // Qt stacks later siblings above earlier ones, so the background has to be created first to
    // lie under the caption, the picture and the line.
    d->background = new PictureWidget(this, PictureWidget::Fill);
    d->caption_ = new QLabel(QStringLiteral("Title"), this);
    d->title = new PictureWidget(this, PictureWidget::KeepProportions);
    d->line = new LineWidget(this);
    setClosedContainer(true);
    setObjectName(QStringLiteral("ThemedTitleContainer"));
    d->background->setObjectName(QStringLiteral("imgBackground"));
    d->caption_->setObjectName(QStringLiteral("lblCaption"));
    d->title->setObjectName(QStringLiteral("imgTitle"));
    d->line->setObjectName(QStringLiteral("linTitle"));
    resize(240, 34);
    // Design geometry for the 240 by 34 bar: the background fills rows 1 to 32 and the line takes
    // row 33, the last one.
    d->background->setGeometry(1, 1, 238, 32);
    d->title->setGeometry(6, 5, 24, 24);
    d->caption_->setGeometry(36, 1, 198, 32);
    d->caption_->setFont(captionFont(d->fontName, 14));
    d->line->setGeometry(1, 33, 238, 1);
    // Only the caption is anchored here. The background and the line get their anchors in
    // ChangeTheme, once their widths have been taken from the bar's actual width.
    Anchoring::set(d->caption_, AnchorTop | AnchorLeft | AnchorRight);
}

ThemedTitleContainer::~ThemedTitleContainer() = default;

QString ThemedTitleContainer::Caption() const { return d->caption; }
QString ThemedTitleContainer::FontName() const { return d->fontName; }
QString ThemedTitleContainer::Picture24() const { return d->picture24; }
PictureWidget *ThemedTitleContainer::imgBackground() const { return d->background; }
QLabel *ThemedTitleContainer::lblCaption() const { return d->caption_; }
PictureWidget *ThemedTitleContainer::imgTitle() const { return d->title; }
QWidget *ThemedTitleContainer::linTitle() const { return d->line; }

void ThemedTitleContainer::setCaption(const QString &caption)
{
    // Compared before the field is overwritten. The label is set even when the value is equal: a
    // first call with an empty string clears the label's initial text but emits no signal.
    const bool changed = caption != d->caption;
    d->caption = caption;
    d->caption_->setText(caption);
    if (changed)
        Q_EMIT captionChanged(caption);
}

void ThemedTitleContainer::setFontName(const QString &family)
{
    const bool changed = family != d->fontName;
    d->fontName = family;
    // The same 14 pixels as in the constructor; only the family changes.
    d->caption_->setFont(captionFont(family, 14));
    if (changed)
        Q_EMIT fontNameChanged(family);
}

void ThemedTitleContainer::setPicture24(const QString &fileName)
{
    const bool changed = fileName != d->picture24;
    d->picture24 = fileName;
    // The picture is set again even for an unchanged file name; only the signal depends on the
    // change.
    d->title->setPicture(fileName);
    if (changed)
        Q_EMIT picture24Changed(fileName);
}

bool ThemedTitleContainer::Init()
{
    InitThemedControl();
    return true;
}

void ThemedTitleContainer::ChangeTheme()
{
    // The background keeps its own height; the one of Title follows the bar's height too.
    applyTitleTheme(this, d->background, d->caption_, AnchorTop | AnchorLeft | AnchorRight);
    // Read after applyTitleTheme has set the border colour, so the line matches the border of the
    // new theme.
    d->line->setBorderColor(BorderColor());
    Anchoring::suspend(d->line);
    // The line starts at column 1, so width() - 2 leaves one pixel free at each end: 238 in a bar
    // 240 wide.
    setGeometryNow(d->line, d->line->x(), d->line->y(), width() - 2, d->line->height());
    Anchoring::set(d->line, AnchorTop | AnchorLeft | AnchorRight);
}

// ---- ThemedTitlePage ------------------------------------------------------------------------

struct ThemedTitlePage::Private {
    QString caption = ThemedTitlePage::tr("Page1");
    QString picture24;
    ThemedTitleContainer *titleContainer = nullptr;
};

ThemedTitlePage::ThemedTitlePage(QWidget *parent) : Container(parent), d(std::make_unique<Private>())
{
    d->titleContainer = new ThemedTitleContainer(this);
    setBorderWidth(0);
    d->titleContainer->setObjectName(QStringLiteral("TitleContainer"));
    // Hands the page's default caption to the bar, whose label would otherwise keep its own
    // initial text.
    d->titleContainer->setCaption(d->caption);
    Anchoring::set(d->titleContainer, AnchorAll);
}

ThemedTitlePage::~ThemedTitlePage() = default;

QString ThemedTitlePage::Caption() const { return d->caption; }
QString ThemedTitlePage::Picture24() const { return d->picture24; }
ThemedTitleContainer *ThemedTitlePage::TitleContainer() const { return d->titleContainer; }

void ThemedTitlePage::setCaption(const QString &caption)
{
    const bool changed = caption != d->caption;
    d->caption = caption;
    d->titleContainer->setCaption(caption);
    if (changed)
        Q_EMIT captionChanged(caption);
}

void ThemedTitlePage::setPicture24(const QString &fileName)
{
    const bool changed = fileName != d->picture24;
    d->picture24 = fileName;
    d->titleContainer->setPicture24(fileName);
    if (changed)
        Q_EMIT picture24Changed(fileName);
}

bool ThemedTitlePage::Init()
{
    // The title bar has applied the theme at its design width; anchoring carries its picture and
    // line to the page frame's width.
    const int anchoring = Anchoring::edges(d->titleContainer);
    // The edges read above are put back after the resize, so an anchoring changed since
    // construction is kept.
    Anchoring::suspend(d->titleContainer);
    const QWidget *frame = parentWidget();
    // A page without a parent leaves its bar at the present size and only anchors it again.
    if (frame)
        resizeNow(d->titleContainer, frame->width(), frame->height());
    Anchoring::set(d->titleContainer, anchoring);
    return true;
}

// ---- ThemedTitlePageFrame -------------------------------------------------------------------

ThemedTitlePageFrame::ThemedTitlePageFrame(QWidget *parent) : PageFrame(parent)
{
    setObjectName(QStringLiteral("ThemedTitlePageFrame"));
    // Set before setPageCount, so that the two pages asked for there are ThemedTitlePage objects.
    // Each page gets the frame as its parent, which is where its Init reads the size from.
    setPageFactory([](PageFrame *frame) { return new ThemedTitlePage(frame); });
    resize(240, 200);
    setPageCount(2);
    setActivePage(1);
}

bool ThemedTitlePageFrame::Init() { return true; }

// ---- Title ----------------------------------------------------------------------------------

struct Title::Private {
    QString caption;
    QString fontName = QStringLiteral("Arial");
    PictureWidget *background = nullptr;
    QLabel *label = nullptr;
};

Title::Title(QWidget *parent) : Container(parent), d(std::make_unique<Private>())
{
    // Created before the label so that it lies beneath it.
    d->background = new PictureWidget(this, PictureWidget::Fill);
    d->label = new QLabel(tr("Navigation Pane"), this);
    setClosedContainer(true);
    setObjectName(QStringLiteral("Title"));
    d->background->setObjectName(QStringLiteral("imgBackground"));
    d->label->setObjectName(QStringLiteral("lblCaption"));
    resize(218, 28);
    d->background->setGeometry(0, 0, 217, 28);
    d->label->setGeometry(7, 0, 180, 28);
    d->label->setFont(captionFont(d->fontName, 15));
    // The label fills the bar's height and is anchored on all four sides, so the caption follows a
    // change of height as well as width; the caption of ThemedTitleContainer is not tied to the
    // bottom edge.
    Anchoring::set(d->label, AnchorTop | AnchorLeft | AnchorRight | AnchorBottom);
}

Title::~Title() = default;

QString Title::Caption() const { return d->caption; }
QString Title::FontName() const { return d->fontName; }
PictureWidget *Title::imgBackground() const { return d->background; }
QLabel *Title::lblCaption() const { return d->label; }

void Title::setCaption(const QString &caption)
{
    const bool changed = caption != d->caption;
    d->caption = caption;
    d->label->setText(caption);
    if (changed)
        Q_EMIT captionChanged(caption);
}

void Title::setFontName(const QString &family)
{
    const bool changed = family != d->fontName;
    d->fontName = family;
    // Uses this bar's own 15 pixels, as the constructor does, not the 14 of ThemedTitleContainer.
    d->label->setFont(captionFont(family, 15));
    if (changed)
        Q_EMIT fontNameChanged(family);
}

bool Title::Init()
{
    InitThemedControl();
    return true;
}

void Title::ChangeTheme()
{
    // AnchorAll makes the background follow the bar's height too.
    applyTitleTheme(this, d->background, d->label, AnchorAll);
    // The theme's inset is from the left; right to left (the navigation bar mirrors its title's
    // parts) it is from the right.
    if (layoutDirection() == Qt::RightToLeft) {
        Anchoring::suspend(d->background);
        // Swaps the left and right gaps. In a bar 218 wide with an inset of 5, the background is
        // 212 wide at x 5; it moves to 218 - 5 - 212 = 1, leaving 5 pixels at the right.
        moveNow(d->background, width() - d->background->x() - d->background->width(), d->background->y());
        Anchoring::set(d->background, AnchorAll);
    }
}

} // namespace corvane
