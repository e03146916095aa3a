#include "TitleBars.h"

#include "platform/Anchoring_p.h"
#include "platform/ClassRegistry.h"
#include "platform/Colour.h"
#include "platform/LineWidget_p.h"
#include "platform/PictureWidget.h"

#include <QLabel>

namespace corvane {


namespace {
// What both title bars take from the theme: border, the background picture from its left
// offset to one pixel short of the right edge (re-anchored with the new geometry as reference),
// and the caption colour.
void applyTitleTheme(Container *title, PictureWidget *background, QLabel *caption, int backgroundAnchoring)
{
    title->setBorderColor(themeColour("Title.BorderColor"));
    const int left = themePixels("Title.Background.Left");
    Anchoring::suspend(background);
    setGeometryNow(background, left, background->y(), title->width() - left - 1, background->height());
    background->setPicture(themePicture("Title.Background.Picture"));
    Anchoring::set(background, backgroundAnchoring);
    setTextColour(caption, themeColour("Title.FontColor"));
}

QFont captionFont(const QString &family, int pixelSize)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(true);
    return f;
}
} // namespace

// ---- ThemedTitleContainer -------------------------------------------------------------------

ThemedTitleContainer::ThemedTitleContainer(QWidget *parent)
    : Container(parent),
      m_background(new PictureWidget(this, PictureWidget::Fill)),
      m_caption_(new QLabel(QStringLiteral("Title"), this)),
      m_title(new PictureWidget(this, PictureWidget::KeepProportions)),
      m_line(new LineWidget(this))
{
    setClosedContainer(true);
    setObjectName(QStringLiteral("ThemedTitleContainer"));
    m_background->setObjectName(QStringLiteral("imgBackground"));
    m_caption_->setObjectName(QStringLiteral("lblCaption"));
    m_title->setObjectName(QStringLiteral("imgTitle"));
    m_line->setObjectName(QStringLiteral("linTitle"));
    resize(240, 34);
    m_background->setGeometry(1, 1, 238, 32);
    m_title->setGeometry(6, 5, 24, 24);
    m_caption_->setGeometry(36, 1, 198, 32);
    m_caption_->setFont(captionFont(m_fontName, 14));
    m_line->setGeometry(1, 33, 238, 1);
    Anchoring::set(m_caption_, AnchorTop | AnchorLeft | AnchorRight);
}

void ThemedTitleContainer::setCaption(const QString &caption)
{
    const bool changed = caption != m_caption;
    m_caption = caption;
    m_caption_->setText(caption);
    if (changed)
        Q_EMIT captionChanged(caption);
}

void ThemedTitleContainer::setFontName(const QString &family)
{
    const bool changed = family != m_fontName;
    m_fontName = family;
    m_caption_->setFont(captionFont(family, 14));
    if (changed)
        Q_EMIT fontNameChanged(family);
}

void ThemedTitleContainer::setPicture24(const QString &fileName)
{
    const bool changed = fileName != m_picture24;
    m_picture24 = fileName;
    m_title->setPicture(fileName);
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
    applyTitleTheme(this, m_background, m_caption_, AnchorTop | AnchorLeft | AnchorRight);
    m_line->setBorderColor(BorderColor());
    Anchoring::suspend(m_line);
    setGeometryNow(m_line, m_line->x(), m_line->y(), width() - 2, m_line->height());
    Anchoring::set(m_line, AnchorTop | AnchorLeft | AnchorRight);
}

// ---- ThemedTitlePage ------------------------------------------------------------------------

ThemedTitlePage::ThemedTitlePage(QWidget *parent)
    : Container(parent), m_titleContainer(new ThemedTitleContainer(this))
{
    setBorderWidth(0);
    m_titleContainer->setObjectName(QStringLiteral("TitleContainer"));
    m_titleContainer->setCaption(m_caption);
    Anchoring::set(m_titleContainer, AnchorAll);
}

void ThemedTitlePage::setCaption(const QString &caption)
{
    const bool changed = caption != m_caption;
    m_caption = caption;
    m_titleContainer->setCaption(caption);
    if (changed)
        Q_EMIT captionChanged(caption);
}

void ThemedTitlePage::setPicture24(const QString &fileName)
{
    const bool changed = fileName != m_picture24;
    m_picture24 = fileName;
    m_titleContainer->setPicture24(fileName);
    if (changed)
        Q_EMIT picture24Changed(fileName);
}

bool ThemedTitlePage::Init()
{
    // The title bar has applied the theme at its design width; anchoring carries its picture and
    // line to the page frame's width.
    const int anchoring = Anchoring::edges(m_titleContainer);
    Anchoring::suspend(m_titleContainer);
    const QWidget *frame = parentWidget();
    if (frame)
        resizeNow(m_titleContainer, frame->width(), frame->height());
    Anchoring::set(m_titleContainer, anchoring);
    return true;
}

// ---- ThemedTitlePageFrame -------------------------------------------------------------------

ThemedTitlePageFrame::ThemedTitlePageFrame(QWidget *parent) : PageFrame(parent)
{
    setObjectName(QStringLiteral("ThemedTitlePageFrame"));
    setPageFactory([](PageFrame *frame) { return new ThemedTitlePage(frame); });
    resize(240, 200);
    setPageCount(2);
    setActivePage(1);
}

bool ThemedTitlePageFrame::Init() { return true; }

// ---- Title ----------------------------------------------------------------------------------

Title::Title(QWidget *parent)
    : Container(parent),
      m_background(new PictureWidget(this, PictureWidget::Fill)),
      m_label(new QLabel(tr("Navigation Pane"), this))
{
    setClosedContainer(true);
    setObjectName(QStringLiteral("Title"));
    m_background->setObjectName(QStringLiteral("imgBackground"));
    m_label->setObjectName(QStringLiteral("lblCaption"));
    resize(218, 28);
    m_background->setGeometry(0, 0, 217, 28);
    m_label->setGeometry(7, 0, 180, 28);
    m_label->setFont(captionFont(m_fontName, 15));
    Anchoring::set(m_label, AnchorTop | AnchorLeft | AnchorRight | AnchorBottom);
}

void Title::setCaption(const QString &caption)
{
    const bool changed = caption != m_caption;
    m_caption = caption;
    m_label->setText(caption);
    if (changed)
        Q_EMIT captionChanged(caption);
}

void Title::setFontName(const QString &family)
{
    const bool changed = family != m_fontName;
    m_fontName = family;
    m_label->setFont(captionFont(family, 15));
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
    applyTitleTheme(this, m_background, m_label, AnchorAll);
}

} // namespace corvane
