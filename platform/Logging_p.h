#pragma once
#include <QLoggingCategory>

namespace corvane {
Q_DECLARE_LOGGING_CATEGORY(lcTheme)    // themes file, catalogue, lookups
Q_DECLARE_LOGGING_CATEGORY(lcPlatform) // host window, files, services
Q_DECLARE_LOGGING_CATEGORY(lcControls) // composite controls
} // namespace corvane
