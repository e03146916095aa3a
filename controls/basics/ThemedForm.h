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

/// A form whose background picture covers the whole window and follows the theme.
class CORVANE_EXPORT ThemedForm : public QWidget, public Component, public ThemedControl
{
    Q_OBJECT
public:
    /// Makes the form with its background picture; it takes the theme when initialised.
    explicit ThemedForm(QWidget *parent = nullptr);
    /// Destroys the form.
    ~ThemedForm() override;

    /// Applies the theme.
    bool Init() override;
    /// Shows the active theme's form background picture.
    Q_INVOKABLE void ChangeTheme() override;
    /// Makes sure a theme manager exists, then applies the current theme.
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

    /// Opens the form in the main window (maximised, as forms open); initialises it first if needed.
    /// nullptr when the form was deleted on the way (by a notification of its start-up).
    QMdiSubWindow *Show();

    /// The background picture, stretched over the whole form.
    PictureWidget *imgBackground() const;

protected:
    /// Shown before it was initialised, it starts up (initialise) first.
    void showEvent(QShowEvent *event) override;

private:
    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

} // namespace corvane
