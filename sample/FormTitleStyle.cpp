#include "FormTitleStyle.h"

#include <QPainter>
#include <QStyleOptionTitleBar>

namespace corvane::sample {

FormTitleStyle::FormTitleStyle(const QString &baseStyle) : QProxyStyle(baseStyle) {}

void FormTitleStyle::setLook(const QPixmap &picture, const QColor &caption)
{
    m_picture = picture;
    m_caption = caption;
}

void FormTitleStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                        const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionTitleBar *>(option);
    if (control != CC_TitleBar || !bar || m_picture.isNull()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The picture first; the style underneath then draws the buttons on it, with colours it cannot
    // show for its own fill and frame (taken from the highlight and window colours). Its glyphs are
    // light on an active bar and dark on an inactive one: the state it is told is the one whose
    // glyphs stand out on the picture, which the caption colour tells (light text, dark picture).
    painter->drawPixmap(bar->rect, m_picture);
    const bool active = bar->titleBarState & State_Active;
    const bool lightGlyphs = m_caption.lightness() >= 128;
    QStyleOptionTitleBar over(*bar);
    over.subControls &= ~SC_TitleBarLabel;
    over.titleBarState = lightGlyphs ? over.titleBarState | State_Active : over.titleBarState & ~State_Active;
    over.state = lightGlyphs ? over.state | State_Active : over.state & ~State_Active;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::Window, QPalette::Base})
            over.palette.setColor(group, role, Qt::transparent);
    QProxyStyle::drawComplexControl(control, &over, painter, widget);

    if ((bar->subControls & SC_TitleBarLabel) && !bar->text.isEmpty()) {
        const QRect label = proxy()->subControlRect(CC_TitleBar, bar, SC_TitleBarLabel, widget);
        QColor caption = m_caption;
        if (!active)
            caption.setAlpha(160); // an inactive window's caption is fainter
        painter->save();
        painter->setPen(caption);
        const QString text = painter->fontMetrics().elidedText(bar->text, Qt::ElideRight, label.width() - 14);
        painter->drawText(label, Qt::AlignCenter, text);
        painter->restore();
    }
}

} // namespace corvane::sample
