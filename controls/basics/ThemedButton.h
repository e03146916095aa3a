#pragma once
// The push button of themed forms; it adds nothing to the toolkit's push button.
#include "corvane_export.h"
#include <QPushButton>

namespace corvane {

class CORVANE_EXPORT ThemedButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ThemedButton(QWidget *parent = nullptr) : QPushButton(parent) {}
    explicit ThemedButton(const QString &text, QWidget *parent = nullptr) : QPushButton(text, parent) {}
};

} // namespace corvane
