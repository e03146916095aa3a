/*
 * Defines the logging categories; by default debug messages are off, info and above on.
 */
#include "Logging_p.h"

namespace corvane {
Q_LOGGING_CATEGORY(lcTheme, "corvane.theme", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlatform, "corvane.platform", QtInfoMsg)
Q_LOGGING_CATEGORY(lcControls, "corvane.controls", QtInfoMsg)
} // namespace corvane
