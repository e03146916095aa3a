// Feeds arbitrary bytes to the themes file reader and decodes every picture it accepts. Besides
// the sanitizers, it checks what callers rely on: a refused file leaves no rows and says why, and
// decoding never yields more bytes than the text can hold.

#include "theme/ThemesFile_p.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using corvane::ThemesFile;

static void check(bool condition)
{
    if (!condition)
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ThemesFile file;
    QString error;
    if (!file.readBytes(bytes, &error)) {
        check(file.headers().isEmpty() && file.details().isEmpty());
        check(!error.isEmpty());
        return 0;
    }
    for (const ThemesFile::DetailRow &row : file.details()) {
        QByteArray picture;
        const bool ok = ThemesFile::decodeBase64(row.imageBase64, &picture);
        if (ok) {
            check(picture.size() <= qsizetype(row.imageBase64.size() / 4 * 3));
            check(ThemesFile::imageIsBmp(row.imageBase64) == picture.startsWith("BM"));
        }
    }
    return 0;
}
