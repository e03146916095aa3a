#pragma once
// The library's own run-time classes, registered by the class registry on its first use. Defined
// beside the controls, which know their classes; the registry only knows when.

namespace corvane {
void registerLibraryClasses();
} // namespace corvane
