#pragma once
// The sample application's main program and its teardown.
//
// ExampleMain: installs CloseApplication as the main window's shutdown handler, replaces any theme
// manager by a fresh one (theme 5), sets the search path and the current folder, opens the sample
// form, runs the event loop and then calls CloseApplication. CloseApplication may run more than
// once; outside the development environment it terminates the application (see ExampleHooks).

#include <QString>

#include <functional>

namespace corvane::sample {

void ExampleMain();
void CloseApplication();

// The pieces of the start-up that stand on their own.
void StartImagingLibrary();
void RunEventLoop();
void EndEventLoop(); // no effect while the loop is not running
bool eventLoopRunning();
// Puts the sample's picture folders on the search path: home's Images, then the ones beside the
// program and in the installed data folders.
void AppendImagesFolders(const QString &home);

// For embedding and tests.
struct ExampleHooks {
    // Told the name of each start-up and teardown step once it is done.
    std::function<void(const QString &step)> afterStep;
    // Ends a stand-alone run; by default every event loop is left and no new one runs, so the
    // program returns out of ExampleMain and main.
    std::function<void()> terminate;
};
ExampleHooks &exampleHooks();

} // namespace corvane::sample
