#pragma once
// A form whose background picture covers the whole window and follows the theme.

#include "corvane_export.h"
#include "platform/Initialisation.h"
#include "theme/ThemedControl.h"

#include <QWidget>

#include <memory>

class QMdiSubWindow;

namespace corvane {

class PictureWidget;

class CORVANE_EXPORT ThemedForm : public QWidget, public Component, public ThemedControl
{
    Q_OBJECT
public:
    explicit ThemedForm(QWidget *parent = nullptr);
    ~ThemedForm() override;

    bool Init() override;
    Q_INVOKABLE void ChangeTheme() override;
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

    // Opens the form in the main window (maximised, as forms open); initialises it first if needed.
    // nullptr when the form was deleted on the way (by a notification of its start-up).
    QMdiSubWindow *Show();

    PictureWidget *imgBackground() const;

protected:
    // Shown before it was initialised, it starts up (initialise) first.
    void showEvent(QShowEvent *event) override;

private:
    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

} // namespace corvane
