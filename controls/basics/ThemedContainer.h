#pragma once
// A container whose border takes the theme's colour.

#include "corvane_export.h"
#include "platform/Container.h"
#include "platform/Initialisation.h"
#include "theme/ThemedControl.h"

namespace corvane {

/// A container whose border takes the theme's colour.
class CORVANE_EXPORT ThemedContainer : public Container, public Component, public ThemedControl
{
    Q_OBJECT
public:
    /// Makes the container; it takes the theme when initialised.
    explicit ThemedContainer(QWidget *parent = nullptr);

    /// Applies the theme.
    bool Init() override;
    /// Gives the border the active theme's colour.
    Q_INVOKABLE void ChangeTheme() override;
    /// Makes sure a theme manager exists, then applies the current theme.
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

protected:
    /// Shown before it was initialised, it starts up (initialise) first.
    void showEvent(QShowEvent *event) override;
};

} // namespace corvane
