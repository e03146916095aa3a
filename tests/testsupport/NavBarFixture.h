#pragma once
// A shown form holding a navigation bar, over the six complete test themes
// (ThemeFixture::completeThemes()).

#include "ThemeFixture.h"

#include "controls/navbar/CorvaneNavBar.h"

#include <memory>

namespace corvane {
class ThemedForm;
}

namespace corvane::test {

class NavBarFixture
{
public:
    NavBarFixture();
    ~NavBarFixture();

    static QList<ThemeSpec> completeThemes() { return ThemeFixture::completeThemes(); }

    // A form of the given size with a bar (declared with the given panes) at (10, 10), shown.
    // bar may be a subclass made by the caller; it must not be initialised yet.
    CorvaneNavBar *open(int panes, CorvaneNavBar *bar = nullptr, QSize formSize = QSize(400, 600));

    ThemeFixture &themes() { return *m_themes; }
    ThemedForm *form() const { return m_form; }
    CorvaneNavBar *bar() const { return m_bar; }

    static QString picture(const char *key) { return ThemeFixture::picture(key); }

private:
    std::unique_ptr<ThemeFixture> m_themes;
    ThemedForm *m_form = nullptr;
    CorvaneNavBar *m_bar = nullptr;
};

} // namespace corvane::test
