#include "BalloonTip_p.h"

#include <QPoint>
#include <QWidget>

// Settings only for now: the tip window itself comes next.

namespace corvane {

struct BalloonTip::Private
{
    bool visible = false;
    bool fadeIn = false;
    bool fadeOut = false;
    double verticalOffsetFactor = 0.75;
    int alignment = BottomRight;
    int position = BottomRight;
    int positionStyle = AtPointer;
    int showDelay = 200;
    int hideDelay = 5000;
    int capsLockStyle = 0;
    QString text, title, icon;
    bool closeButton = false;
    int style = Balloon;
    int maxWidth = 255;
    QPointer<QWidget> anchor;
    QPoint point;
};

BalloonTip::BalloonTip(QObject *owner) : QObject(owner), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("BalloonTip"));
}

BalloonTip::~BalloonTip() = default;

bool BalloonTip::Visible() const { return d->visible; }
void BalloonTip::setVisible(bool on) { d->visible = on; }
bool BalloonTip::FadeIn() const { return d->fadeIn; }
void BalloonTip::setFadeIn(bool on) { d->fadeIn = on; }
bool BalloonTip::FadeOut() const { return d->fadeOut; }
void BalloonTip::setFadeOut(bool on) { d->fadeOut = on; }
double BalloonTip::VerticalOffsetFactor() const { return d->verticalOffsetFactor; }
void BalloonTip::setVerticalOffsetFactor(double factor) { d->verticalOffsetFactor = factor; }
int BalloonTip::Alignment() const { return d->alignment; }
void BalloonTip::setAlignment(int placement) { d->alignment = placement; }
int BalloonTip::Position() const { return d->position; }
void BalloonTip::setPosition(int placement) { d->position = placement; }
int BalloonTip::PositionStyle() const { return d->positionStyle; }
void BalloonTip::setPositionStyle(int anchoring) { d->positionStyle = anchoring; }
int BalloonTip::ShowDelay() const { return d->showDelay; }
void BalloonTip::setShowDelay(int ms) { d->showDelay = ms; }
int BalloonTip::HideDelay() const { return d->hideDelay; }
void BalloonTip::setHideDelay(int ms) { d->hideDelay = ms; }
int BalloonTip::CapsLockStyle() const { return d->capsLockStyle; }
void BalloonTip::setCapsLockStyle(int style) { d->capsLockStyle = style; }
QString BalloonTip::Text() const { return d->text; }
void BalloonTip::setText(const QString &text) { d->text = text; }
QString BalloonTip::Title() const { return d->title; }
void BalloonTip::setTitle(const QString &title) { d->title = title; }
QString BalloonTip::Icon() const { return d->icon; }
void BalloonTip::setIcon(const QString &fileName) { d->icon = fileName; }
bool BalloonTip::CloseButton() const { return d->closeButton; }
void BalloonTip::setCloseButton(bool on) { d->closeButton = on; }
int BalloonTip::Style() const { return d->style; }
void BalloonTip::setStyle(int shape) { d->style = shape; }
int BalloonTip::MaxWidth() const { return d->maxWidth; }
void BalloonTip::setMaxWidth(int px) { d->maxWidth = px; }
void BalloonTip::setAnchor(QWidget *control) { d->anchor = control; }
QWidget *BalloonTip::anchor() const { return d->anchor; }
void BalloonTip::setPoint(const QPoint &global) { d->point = global; }
QWidget *BalloonTip::tipWindow() const { return nullptr; }

} // namespace corvane
