#pragma once
// The sample program around ExampleMain: its command line, the toolbar-only start and the
// screenshot mode that renders the main window to a PNG and ends.

#include <QImage>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace corvane {
class CorvaneNavBar;
}

namespace corvane::sample {

struct SampleOptions {
    bool toolbar = false;     // --toolbar: only the toolbar launcher, without ExampleMain
    QString screenshot;       // --screenshot=<png>: render the main window there, print the path, end
    int theme = -1;           // --theme=<n>: assign ThemeNumber once the program runs (-1: leave it)
    bool showChooser = false; // --show-chooser: open the theme chooser at once
    bool shrink = false;      // --shrink: shrink the navigation bar at once
    QString language;         // --lang=<de|ar|en|...>: the language of the texts (empty: the user's)
    bool help = false;

    // Unknown or malformed options are reported in *errors and otherwise ignored.
    static SampleOptions parse(const QStringList &arguments, QStringList *errors = nullptr);
    static QString usage();
    // Whether the run uses and keeps what earlier runs remembered (not when it renders a screenshot).
    bool remembersState() const { return screenshot.isEmpty(); }
};

// The locale whose texts the run shows: --lang, else the user's; a screenshot without --lang is
// in English, so that it comes out the same wherever it is taken.
QLocale runLocale(const SampleOptions &options);

// Installs the catalogues of the locale's language (Qt's own, the library's, the sample's) in place
// of English and makes it the default locale; Arabic turns the layout right-to-left. Called before
// anything is made: controls take their default texts when they are made.
void useLanguage(const QLocale &locale);

// Applies the options that change the running sample: the theme, and the bar shrunk (also when
// it comes back shrunk from the last run).
void applyStartOptions(const SampleOptions &options, CorvaneNavBar *bar);

// The main window as it stands, with the theme chooser over it when that is open.
QImage grabMainWindow();

// Runs the program; the result is the process's exit status.
int RunSampleProgram(const QStringList &arguments);

} // namespace corvane::sample
