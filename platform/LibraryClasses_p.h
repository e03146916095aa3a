#pragma once
// The library's own run-time classes, registered by the class registry on its first use. Each
// control folder registers its own classes (controls/<folder>/*Classes.cpp), knowing its private
// headers; registerLibraryClasses() calls them all, and the registry only knows when.

namespace corvane {

void registerBasicsClasses();     // controls/basics
void registerNavBarClasses();     // controls/navbar
void registerExplorerBarClasses(); // controls/explorerbar
void registerToolBoxClasses();    // controls/toolbox
void registerZoomBarClasses();    // controls/zoombar

void registerLibraryClasses();

} // namespace corvane
