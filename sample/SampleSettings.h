#pragma once
// What the sample remembers between runs: the theme chosen in the theme chooser and the state of
// the sample form's navigation bar (CorvaneNavBar::saveState). They live in QSettings under the
// organisation and application names that main sets; a run that renders a screenshot neither
// reads nor changes them, so that its picture does not depend on earlier runs.

class QSettings;

namespace corvane {
class CorvaneNavBar;
}

namespace corvane::sample {

// Whether this run reads and writes the remembered state (on by default).
void setRememberingState(bool on);
bool rememberingState();

// Brings back the remembered theme and bar state; what is missing or damaged is left as it is.
void restoreRememberedState(CorvaneNavBar *bar);
// Remembers the bar's state; the theme too when a theme manager is there.
void rememberState(const CorvaneNavBar *bar);

// The keys, for tests.
extern const char *const kRememberedBarKey;
extern const char *const kRememberedThemeKey;

} // namespace corvane::sample
