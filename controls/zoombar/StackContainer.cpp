#include "StackContainer.h"

#include "platform/HitArea_p.h"
#include "platform/PictureWidget.h"

#include <QLabel>

// The interface only, so far: the bar builds against it while the stacks are made.

namespace corvane {

struct StackContainer::Private
{
};

StackButton::StackButton(const QString &caption, const QString &picture, int top, QWidget *parent)
    : Container(parent), m_background(new PictureWidget(this, PictureWidget::Fill)),
      m_caption(new QLabel(caption, this)), m_picture(new PictureWidget(this, PictureWidget::Fill))
{
    m_picture->setPicture(picture);
    move(0, top);
}

QString StackButton::Caption() const { return m_caption->text(); }
QString StackButton::Picture() const { return m_picture->Picture(); }
void StackButton::ChangeTheme() {}

StackContainer::StackContainer(QWidget *parent)
    : Container(parent), d(std::make_unique<Private>()), m_hitArea(new HitArea(this))
{
}

StackContainer::~StackContainer() = default;

StackContainer *StackContainer::forIcon(ZoomNavBar *, ZoomImage *) { return nullptr; }
StackButton *StackContainer::addEntry(const QString &, const QString &, const QString &) { return nullptr; }
QList<StackButton *> StackContainer::entries() const { return {}; }
void StackContainer::RePosition(int, int) {}
void StackContainer::open(ZoomNavBar *, ZoomImage *) {}
void StackContainer::release(ZoomNavBar *, ZoomImage *) {}
void StackContainer::ButtonClicked(const QString &name) { Q_EMIT buttonClicked(name); }

} // namespace corvane
