#pragma once
// A container whose border takes the theme's colour.

#include "corvane_export.h"
#include "platform/Container.h"
#include "platform/Initialisation.h"
#include "theme/ThemedControl.h"

namespace corvane {

class CORVANE_EXPORT ThemedContainer : public Container, public Component, public ThemedControl
{
    Q_OBJECT
public:
    explicit ThemedContainer(QWidget *parent = nullptr);

    bool Init() override;
    Q_INVOKABLE void ChangeTheme() override;
    Q_INVOKABLE void InitThemedControl() { ThemedControl::InitThemedControl(); }

protected:
    // Shown before it was initialised, it starts up (initialise) first.
    void showEvent(QShowEvent *event) override;
};

} // namespace corvane
