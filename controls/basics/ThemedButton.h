#pragma once
// The push button of themed forms; it adds nothing to the toolkit's push button.
#include "corvane_export.h"
#include <QPushButton>

namespace corvane {

/// The push button of themed forms; it adds nothing to the toolkit's push button.
class CORVANE_EXPORT ThemedButton : public QPushButton
{
    Q_OBJECT
public:
    /// Makes a button without text.
    explicit ThemedButton(QWidget *parent = nullptr) : QPushButton(parent) {}
    /// Makes a button showing text.
    explicit ThemedButton(const QString &text, QWidget *parent = nullptr) : QPushButton(text, parent) {}
};

} // namespace corvane
