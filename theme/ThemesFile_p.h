#pragma once
// Reader of the themes file: the two tables ThemesHeader and ThemesDetails in the dataset XML
// layout (see ARCHITECTURE.md, "Themes file"). Pictures stay base64 text until a caller asks for
// their bytes, so a warm start that finds its pictures on disk decodes nothing.

#include <QByteArray>
#include <QString>
#include <QVector>

#include <memory>
#include <string_view>

namespace corvane {

class ThemesFile
{
public:
    struct HeaderRow {
        QString themeId;
        QString themeName;   // as written; callers trim
    };
    struct DetailRow {
        QString themeId;
        QString memberName;  // as written; callers trim
        QString memberValue; // as written; empty when absent
        std::string_view imageBase64; // points into the parsed document; empty when no image
    };

    ThemesFile();
    ~ThemesFile();
    ThemesFile(const ThemesFile &) = delete;
    ThemesFile &operator=(const ThemesFile &) = delete;

    // Reads and validates the whole file. On failure returns false, leaves the tables empty and
    // puts a one-line reason into *error.
    bool read(const QString &path, QString *error);
    // The same from bytes already in memory (the fuzzer and tests use it).
    bool readBytes(const QByteArray &bytes, QString *error);

    const QVector<HeaderRow> &headers() const { return m_headers; }
    const QVector<DetailRow> &details() const { return m_details; }

    // Strict base64 (white space allowed anywhere). False on any other character or a bad length.
    static bool isBase64(std::string_view text);
    static bool decodeBase64(std::string_view text, QByteArray *out);
    // Whether the decoded image begins with "BM"; decodes only the first group.
    static bool imageIsBmp(std::string_view base64);

    // A file over any of these bounds is refused as a whole: far beyond any real themes file, they
    // keep a hostile one from costing unbounded time and memory.
    static constexpr qint64 kMaxFileSize = 256 * 1024 * 1024;
    static constexpr int kMaxThemes = 4096;          // ThemesHeader rows
    static constexpr int kMaxDetailRows = 1000000;   // ThemesDetails rows

private:
    // original: the bytes as read, before pugixml decoded them in place.
    bool parse(const QByteArray &original, QString *error);

    struct Document;
    std::unique_ptr<Document> m_doc;
    QVector<HeaderRow> m_headers;
    QVector<DetailRow> m_details;
};

} // namespace corvane
