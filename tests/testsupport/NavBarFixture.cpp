/*
 * Builds a themed form with a navigation bar on it, captions the bar's panes from "Pane 1" on, and
 * shows the main window before the form.
 */
#include "NavBarFixture.h"

#include "controls/basics/ThemedForm.h"
#include "platform/HostWindow.h"

namespace corvane::test {

NavBarFixture::NavBarFixture() : m_themes(std::make_unique<ThemeFixture>(ThemeFixture::WithCompleteThemes)) {}

NavBarFixture::~NavBarFixture() = default;

CorvaneNavBar *NavBarFixture::open(int panes, CorvaneNavBar *bar, QSize formSize)
{
    m_form = new ThemedForm;
    m_form->resize(formSize);
    m_bar = bar ? bar : new ThemedCorvaneNavBar;
    // The form becomes the bar's parent and so deletes it, a bar made by the caller included.
    m_bar->setParent(m_form);
    m_bar->move(10, 10);
    m_bar->panes()->setPageCount(panes);
    for (int n = 1; n <= panes; ++n)
        m_bar->panes()->pane(n)->setCaption(QStringLiteral("Pane %1").arg(n));
    HostWindow::instance()->show();
    m_form->Show();
    return m_bar;
}

} // namespace corvane::test
