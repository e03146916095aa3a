#pragma once
// The balloon tip's window: a top-level Qt::ToolTip window that lays out and paints the tip's
// content (icon, title and close button in a head row, the text below, all plain text in the
// application's tooltip palette and font) inside a balloon with a stem or a rectangle, shaped by
// translucency or by a mask; and the fade of its opacity. The BalloonTip makes it when the tip
// appears and deletes it when the tip goes; the fade is the tip's, so it outlives the window.

#include "BalloonTipPlacement_p.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QStringList>
#include <QTextLayout>
#include <QWidget>

#include <functional>
#include <memory>

class QAccessibleInterface;

namespace corvane::balloontip {

constexpr int kIconSize = 16; // the head row's picture, square

// What the window shows.
struct BalloonContent {
    QString title, text;   // plain text
    QPixmap icon;          // none when null
    int maxWidth = 255;    // lines wrap at this width
    bool balloon = true;   // false: a rectangle
    // The mirror image of the left-to-right tip within its body: the icon at the right end, the
    // close button at the left, each line of the title and the text ending at the right.
    bool rightToLeft = false;
};

// What the window draws, in its own coordinates.
struct Face {
    QPainterPath outline;                    // empty for the rectangle shape
    QRect rectangle;                         // the body
    QColor base, text, border;
    QPixmap icon;
    QRect iconRect, closeRect;
    std::unique_ptr<QTextLayout> title, body;
    QPointF titleAt, bodyAt;                 // where the lines' boxes start, left to right
    QList<qreal> titleX, bodyX;              // each line's left edge as drawn
    QSizeF titleSize;                        // as laid out
    int headHeight = 0, bodyTop = 0;         // the head row's height; where the text starts
    bool balloon = true;
    bool rightToLeft = false;
};

class CloseMark;

class BalloonWindow : public QWidget
{
public:
    BalloonWindow(bool translucent, bool takesInput);

    bool translucent() const { return m_translucent; }
    bool takesInput() const { return m_close; }
    // Lays the content out; the body's size (content and padding) comes back.
    QSize setContent(const BalloonContent &content);
    // Takes its place: its geometry, its outline and mask, where the content stands.
    void setPlacement(const TipPlacement &placement);
    // The text's lines as wrapped, without their line ends.
    QStringList lines() const;
    // What it draws where (for tests).
    const Face &face() const { return m_face; }
    // The boxes of a layout's lines as drawn, in window coordinates: each line's natural width,
    // its own height.
    static QList<QRectF> lineBoxes(const QTextLayout *layout, qreal top, const QList<qreal> &x);
    // Runs when the application's direction reaches the window.
    std::function<void()> directionChanged;
    // Shows the window (see the .cpp for the pointer's sake).
    void appear();
    // The close button's click; a window that takes no input has none.
    void setCloseHandler(std::function<void()> clicked);
    QString accessibleText, accessibleTitle;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_translucent;
    bool m_inputPassed = false;
    Face m_face;
    CloseMark *m_close = nullptr;
};

// The window's opacity going from 0 to 1 as it appears, and down to 0 before it goes.
class BalloonFade
{
public:
    BalloonFade();
    void fadeIn(QWidget *window);
    // From the opacity the window has now; fadedOut runs at the end.
    void fadeOut(QWidget *window);
    void stop();
    bool fadingOut() const { return m_out; }
    std::function<void()> fadedOut;

private:
    QPropertyAnimation m_animation;
    bool m_out = false;
};

// The window is a ToolTip named by its text, its close button a Button named "Close".
QAccessibleInterface *balloonAccessibleFactory(const QString &key, QObject *object);

} // namespace corvane::balloontip
