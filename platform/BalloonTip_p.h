#pragma once
// clazy:excludeall=qproperty-without-notify
// Internal parts: their properties serve access by name inside the library and the tests; nothing
// outside binds to them, so they send no change signals (every public property does).
// The balloon tip: a small top-level window with a stem that points at a spot on a control, shown
// after a short delay, fading in and out, hiding itself after a while. A control owns one (it is a
// child object of the control, named "BalloonTip") and sets its settings before it turns it on;
// the settings are properties, so tests and scripts read them back by name.
//
// Visible is what the owner asked for, not what is on screen: it is true from the moment the tip
// is turned on, during the show delay too, so turning it off within the delay cancels the show.
// It goes false again when the tip is turned off (at once, also while the window still fades
// out), when the hide delay has run out, when the close button is clicked, and when the control
// it marks is hidden or deleted. The tip window exists only while the tip is on screen or fading
// out; it is a top-level window of its own, owned and deleted by the BalloonTip.
//
// Text and title are always plain text; lines wrap at MaxWidth, within words when a word is wider.
// Right to left (the control it marks, else its owner, else the application) the tip is the mirror
// image of left to right: the icon at the right end of the head row, the close button at the left,
// every line of the title and the text ending at the right, whatever its script. A change of that
// direction while the tip shows lays it out again at once.
// A tip with neither text nor title shows no window (Visible stays as asked).
//
// CapsLockStyle is kept for the settings' sake only. Its non-zero values ask for a Caps Lock
// warning (a tip shown while Caps Lock is on); Qt cannot read the Caps Lock state portably, so
// the tip shows and hides as an ordinary tip whatever the style.
//
// A setting out of range (a placement outside 1..8, an anchoring outside 1..4, a negative delay,
// a width below 1, a shape other than 0 and 1, an offset factor that is not a finite number) is
// refused with a warning under corvane.controls; the previous value stays.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace corvane {

class BalloonTip : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Visible READ Visible WRITE setVisible)
    Q_PROPERTY(bool FadeIn READ FadeIn WRITE setFadeIn)
    Q_PROPERTY(bool FadeOut READ FadeOut WRITE setFadeOut)
    Q_PROPERTY(double VerticalOffsetFactor READ VerticalOffsetFactor WRITE setVerticalOffsetFactor)
    Q_PROPERTY(int Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(int Position READ Position WRITE setPosition)
    Q_PROPERTY(int PositionStyle READ PositionStyle WRITE setPositionStyle)
    Q_PROPERTY(int ShowDelay READ ShowDelay WRITE setShowDelay)
    Q_PROPERTY(int HideDelay READ HideDelay WRITE setHideDelay)
    Q_PROPERTY(int CapsLockStyle READ CapsLockStyle WRITE setCapsLockStyle)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(QString Icon READ Icon WRITE setIcon)
    Q_PROPERTY(bool CloseButton READ CloseButton WRITE setCloseButton)
    Q_PROPERTY(int Style READ Style WRITE setStyle)
    Q_PROPERTY(int MaxWidth READ MaxWidth WRITE setMaxWidth)

public:
    // Where the balloon stands against the point it marks (Alignment), and which point of the
    // anchoring control it marks (Position): the same numbering for both.
    enum Placement {
        TopLeft = 1,      // balloon above and to the left; the point of the control: its top left corner
        TopRight = 2,
        BottomRight = 3,
        BottomLeft = 4,
        BottomCentre = 5,
        TopCentre = 6,    // balloon above, stem centred; the middle of the control's top edge
        LeftCentre = 7,
        RightCentre = 8,
    };
    Q_ENUM(Placement)
    // What the tip is anchored to when it is turned on.
    enum Anchoring {
        AtPointer = 1,          // the pointer's position
        AtAnchor = 2,           // the control given to setAnchor()
        AtPoint = 3,            // the global point given to setPoint()
        ControlUnderPointer = 4 // the control under the pointer at that moment
    };
    Q_ENUM(Anchoring)
    enum Shape { Balloon = 0, Rectangle = 1 };
    Q_ENUM(Shape)

    explicit BalloonTip(QObject *owner);
    ~BalloonTip() override;

    bool Visible() const;
    void setVisible(bool on);
    bool FadeIn() const;
    void setFadeIn(bool on);
    bool FadeOut() const;
    void setFadeOut(bool on);
    // How far the stem reaches towards the marked point, as a share of its length: 1 touches it,
    // 0.75 leaves a quarter of the stem's length free between the stem's tip and the point.
    // Values beyond 0..1 count as the nearer end.
    double VerticalOffsetFactor() const;
    void setVerticalOffsetFactor(double factor);
    int Alignment() const;
    void setAlignment(int placement);
    int Position() const;
    void setPosition(int placement);
    int PositionStyle() const;
    void setPositionStyle(int anchoring);
    int ShowDelay() const;          // milliseconds, 200 by default
    void setShowDelay(int ms);
    int HideDelay() const;          // milliseconds after showing; 0 keeps it up
    void setHideDelay(int ms);
    int CapsLockStyle() const;      // 0: an ordinary tip
    void setCapsLockStyle(int style);
    QString Text() const;           // always shown as plain text
    void setText(const QString &text);
    QString Title() const;
    void setTitle(const QString &title);
    QString Icon() const;           // picture file; empty for none
    void setIcon(const QString &fileName);
    bool CloseButton() const;
    void setCloseButton(bool on);
    int Style() const;
    void setStyle(int shape);
    int MaxWidth() const;           // lines wrap at this width in pixels, 255 by default
    void setMaxWidth(int px);

    void setAnchor(QWidget *control);
    QWidget *anchor() const;        // the control the shown tip marks; nullptr once it is gone
    void setPoint(const QPoint &global);

    // The window on screen (also while it fades out), or nullptr while none is (for tests and
    // screenshots).
    QWidget *tipWindow() const;
    // Where the stem's tip is, in global coordinates (for a rectangle: the point of its edge that
    // stands for it); a null point while no window is shown.
    QPoint stemTip() const;
    // The lines of text as the shown window wraps them, without the line ends; empty while none
    // is shown.
    QStringList shownLines() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void shown();  // the window appeared (after the show delay)
    void hidden(); // the window went (after fading out)

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace corvane
