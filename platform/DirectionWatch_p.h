#pragma once
// Tells a widget that its layout direction changed (from the application, an ancestor or its own
// setter), without a virtual of its own: the controls that mirror their children hear it so.

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>
#include <utility>

namespace corvane {

class DirectionWatch : public QObject
{
public:
    DirectionWatch(QWidget *watched, std::function<void()> changed) : QObject(watched), m_changed(std::move(changed))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutDirectionChange)
            m_changed();
        return false;
    }

private:
    std::function<void()> m_changed;
};

} // namespace corvane
