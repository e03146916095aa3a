#pragma once
// The look of the sample form's window title bar, taken from the theme as the navigation bar's
// Title takes it: the title picture across the bar and the caption in the title's font colour.
// The style underneath still draws the frame's buttons, over the picture. Without a title picture
// (a theme that has none) the bar keeps the style's own look.

#include <QColor>
#include <QPixmap>
#include <QProxyStyle>

namespace corvane::sample {

class FormTitleStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Draws over the style of that name (the one the window has before).
    explicit FormTitleStyle(const QString &baseStyle);

    void setLook(const QPixmap &picture, const QColor &caption);
    QPixmap picture() const { return m_picture; }
    QColor captionColour() const { return m_caption; }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;

private:
    QPixmap m_picture;
    QColor m_caption;
};

} // namespace corvane::sample
