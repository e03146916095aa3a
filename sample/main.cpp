#include "SampleProgram.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane Controls sample"));
    return corvane::sample::RunSampleProgram(QApplication::arguments());
}
