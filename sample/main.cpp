#include "SampleProgram.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    // --help needs no display: answer it before the application connects to one.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(qPrintable(corvane::sample::SampleOptions::usage()), stdout);
            return EXIT_SUCCESS;
        }
    QApplication app(argc, argv);
    // Where QSettings keeps what the sample remembers between runs.
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationName(QStringLiteral("Corvane Controls sample"));
    return corvane::sample::RunSampleProgram(QApplication::arguments());
}
