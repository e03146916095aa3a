// Loads arbitrary bytes as the themes file through ThemesManager, pictures written into a scratch
// TempFolder, and looks up every key of the key table in every theme loaded. Besides the
// sanitizers it checks the loader's promise about the disk: every picture path it hands out, and
// every file it leaves, lies directly in TempFolder as a plain file; nothing appears beside the
// folder, and no temporary file stays behind.
//
// Each input gets a new theme manager over an emptied folder, so that a run depends on its input
// alone. The current folder, which libFuzzer's relative paths need, is the scratch folder only
// while the manager is created (it takes TempFolder and the themes file from there).

#include "platform/HostWindow.h"
#include "platform/SafeFile_p.h"
#include "theme/ThemeKeys.h"
#include "theme/ThemesManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace corvane;

namespace {

const QString kManagerName = QStringLiteral("ThemesManager");

struct Scratch {
    QTemporaryDir dir;
    QString temp;       // the manager's TempFolder: <dir>/Temp
    QString themesFile; // <dir>/Themes.xml
    QStringList keys;   // the key table's keys, as controls write them
};
Scratch *g_scratch = nullptr;

void check(bool condition, const char *what, const QString &detail = {})
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz_themes_load: %s %s\n", what, qPrintable(detail));
    std::abort();
}

const QDir::Filters kEverything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

void checkPicture(const QString &path)
{
    check(SafeFile::isDirectlyInside(path, g_scratch->temp), "picture outside TempFolder:", path);
    check(SafeFile::inspect(path) == SafeFile::Kind::RegularFile, "picture is not a plain file:", path);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    new QApplication(qtArgc, qtArgv); // lives as long as the process
    // Hostile files are refused with a warning each; the checks here are what matters.
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.*=false"));
    g_scratch = new Scratch;
    check(g_scratch->dir.isValid(), "no scratch folder");
    g_scratch->temp = g_scratch->dir.filePath(QStringLiteral("Temp"));
    g_scratch->themesFile = g_scratch->dir.filePath(QStringLiteral("Themes.xml"));
    for (int i = 0; i < themeKeyCount(); ++i)
        g_scratch->keys.append(QString::fromLatin1(themeKeys()[i].key));
    HostWindow::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Scratch &s = *g_scratch;
    QDir temp(s.temp);
    for (const QString &name : temp.entryList(kEverything))
        check(::unlink(QFile::encodeName(temp.filePath(name)).constData()) == 0, "cannot empty TempFolder:", name);
    {
        QFile file(s.themesFile);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write", s.themesFile);
        check(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size), "cannot write",
              s.themesFile);
    }

    const QString previous = QDir::currentPath();
    check(QDir::setCurrent(s.dir.path()), "cannot enter", s.dir.path());
    ThemesManager *manager = ThemesManager::ensure(); // chooses TempFolder and loads Themes.xml
    check(QDir::setCurrent(previous), "cannot return to", previous);
    check(manager->TempFolder() == s.temp, "unexpected TempFolder:", manager->TempFolder());

    const ThemeCatalogue themes = manager->Themes();
    for (int n = 1; n <= themes.count(); ++n) {
        manager->setActiveTheme(n);
        for (const QString &key : s.keys) {
            const QVariant value = manager->GetMember(key);
            if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
                checkPicture(value.toString());
        }
        // Members outside the key table too: any picture the file names was written somewhere.
        for (const QVariant &value : themes.theme(n)->members)
            if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
                checkPicture(value.toString());
    }

    for (const QString &name : temp.entryList(kEverything)) {
        const QString path = temp.filePath(name);
        check(SafeFile::inspect(path) == SafeFile::Kind::RegularFile, "not a plain file in TempFolder:", path);
        check(!name.startsWith(QLatin1String(".corvane-")), "temporary file left behind:", path);
    }
    QStringList beside = QDir(s.dir.path()).entryList(kEverything, QDir::Name);
    check(beside == (QStringList{QStringLiteral("Temp"), QStringLiteral("Themes.xml")}),
          "something appeared beside TempFolder:", beside.join(QLatin1Char(' ')));

    HostWindow::instance()->removeNamedObject(kManagerName);
    return 0;
}
