/*
 * Turns the XML of a themes file into header rows and detail rows. read() checks the file and
 * hands its bytes to readBytes(), which makes a private copy and lets parse() work on that copy in
 * place while the untouched bytes serve as a reference for checks. parse() bounds the row counts,
 * then takes each field through fieldText(). Images stay undecoded as views into the private
 * buffer, so that buffer must live as long as they are used; the Base64 functions test or decode
 * such text on request.
 */
#include "ThemesFile_p.h"

#include <QFile>

#include <pugixml.hpp>

#include <cstring>

namespace corvane {

struct ThemesFile::Document {
    pugi::xml_document doc;
    QByteArray buffer; // parsed in place: the strings of the tables point into it
};

ThemesFile::ThemesFile() = default;
// Defined here because destroying the unique_ptr needs the complete Document, which only this
// source defines.
ThemesFile::~ThemesFile() = default;

bool ThemesFile::read(const QString &path, QString *error)
{
    QFile file(path);
    // A failure in this function, before readBytes() runs, leaves the rows of an earlier read in
    // place.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    // Tested before readAll(), so an oversized file is never loaded into memory.
    if (file.size() > kMaxFileSize) {
        *error = QStringLiteral("%1 is %2 bytes, more than the limit of %3")
                     .arg(path).arg(file.size()).arg(kMaxFileSize);
        return false;
    }
    return readBytes(file.readAll(), error);
}

bool ThemesFile::readBytes(const QByteArray &bytes, QString *error)
{
    // The rows go before the document is replaced, since their image views point into its buffer.
    m_headers.clear();
    m_details.clear();
    m_doc = std::make_unique<Document>();
    if (bytes.size() > kMaxFileSize) {
        *error = QStringLiteral("themes data larger than %1 bytes").arg(kMaxFileSize);
        return false;
    }
    m_doc->buffer = bytes;
    // QByteArray shares its data until written to. Detaching now keeps the in-place parser from
    // altering the caller's bytes, which parse() still needs as written, and fixes the buffer's
    // address before parse() notes it.
    m_doc->buffer.detach();
    const bool ok = parse(bytes, error);
    // A failed parse leaves no half-filled tables behind.
    if (!ok) {
        m_headers.clear();
        m_details.clear();
        m_doc.reset();
    }
    return ok;
}

namespace {

bool isRootName(const char *name)
{
    // Exact, case-sensitive comparison.
    return !std::strcmp(name, "ThemesData") || !std::strcmp(name, "VFPData")
        || !std::strcmp(name, "NewDataSet");
}

// Whether text as written holds a character reference that pugixml decodes to NUL: "&#0;",
// "&#x00;", or a number that wraps to 0 in its 32 bits. XML allows no such reference, and the
// NUL it becomes would silently end the text there. Mirrors pugixml's reading of references: a
// lower-case "x" for hexadecimal, digits of either case, a closing ";".
bool refersToNul(std::string_view text)
{
    // The search resumes just after the "&#" it found, so a harmless reference does not hide a
    // later one.
    for (size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
        size_t i = at + 2;
        const bool hex = i < text.size() && text[i] == 'x';
        i += hex ? 1 : 0;
        const size_t first = i;
        quint32 code = 0;
        for (; i < text.size(); ++i) {
            const unsigned char ch = (unsigned char)text[i];
            unsigned int digit;
            if (ch >= '0' && ch <= '9')
                digit = ch - '0';
            else if (hex && (ch | 0x20) >= 'a' && (ch | 0x20) <= 'f')
                digit = (ch | 0x20) - 'a' + 10;
            else
                break;
            // Unsigned arithmetic wraps as the parser's does: "&#4294967296;" is 2 to the power 32
            // and arrives at 0.
            code = code * (hex ? 16 : 10) + digit;
        }
        // At least one digit is required, so "&#;" does not count as a reference to 0.
        if (i > first && i < text.size() && text[i] == ';' && code == 0)
            return true;
    }
    return false;
}

// The document as parsed in place and as written: a parsed text starts at the same offset as
// its text as written, which runs to the next "<".
struct Source {
    const char *parsed;
    std::string_view original;
};

// A field is an element holding only text (or nothing).
bool fieldText(const pugi::xml_node &row, const char *field, const Source &source, std::string_view *out,
               QString *error)
{
    // child() gives the first element of that name; a repeated field is not looked at.
    const pugi::xml_node node = row.child(field);
    if (!node) {
        *error = QStringLiteral("a %1 row (line offset %2) has no field %3")
                     .arg(QString::fromUtf8(row.name())).arg(row.offset_debug())
                     .arg(QString::fromLatin1(field));
        return false;
    }
    std::string_view text;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) {
            *error = QStringLiteral("field %1 at offset %2 holds elements, not a value")
                         .arg(QString::fromLatin1(field)).arg(node.offset_debug());
            return false;
        }
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            // Something dropped by the parser can split a text: "a<!-- x -->b" yields two text
            // nodes. Taking just one would lose part of the value, so the row is refused.
            if (!text.empty()) {
                *error = QStringLiteral("field %1 at offset %2 is split into several texts")
                             .arg(QString::fromLatin1(field)).arg(node.offset_debug());
                return false;
            }
            text = c.value();
            // Unsigned on purpose: a pointer before the buffer wraps to a huge offset and fails
            // the size test below, so the original is never read out of range.
            const auto at = quintptr(text.data()) - quintptr(source.parsed);
            // References are not decoded in CDATA, where "&#0;" is ordinary text, so only parsed
            // text is checked.
            if (c.type() == pugi::node_pcdata && at < source.original.size()) {
                const std::string_view rest = source.original.substr(at);
                if (refersToNul(rest.substr(0, rest.find('<')))) {
                    *error = QStringLiteral("not well-formed XML at offset %1: field %2 refers to the character 0")
                                 .arg(at).arg(QString::fromLatin1(field));
                    return false;
                }
            }
        }
    }
    *out = text;
    return true;
}

// Makes a copy, so the resulting string does not depend on the parse buffer.
QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Base64 digit values; 64 marks white space, 65 the padding "=", 255 anything else.
struct Base64Table {
    unsigned char v[256];
    constexpr Base64Table() : v()
    {
        // Everything starts as 255 and the real characters overwrite it: 'A' becomes 0, 'a' 26,
        // '0' 52 and '/' 63. A value below 64 is therefore a digit.
        for (int i = 0; i < 256; ++i)
            v[i] = 255;
        for (int i = 0; i < 26; ++i) {
            v['A' + i] = (unsigned char)i;
            v['a' + i] = (unsigned char)(26 + i);
        }
        for (int i = 0; i < 10; ++i)
            v['0' + i] = (unsigned char)(52 + i);
        v[(unsigned char)'+'] = 62;
        v[(unsigned char)'/'] = 63;
        v[(unsigned char)' '] = v[(unsigned char)'\n'] = v[(unsigned char)'\r'] = v[(unsigned char)'\t'] = 64;
        v[(unsigned char)'='] = 65;
    }
};
constexpr Base64Table kBase64;

} // namespace

bool ThemesFile::parse(const QByteArray &original, QString *error)
{
    const Source source{m_doc->buffer.constData(),
                        std::string_view(original.constData(), size_t(original.size()))};
    // Naming UTF-8 spares the parser any conversion into a buffer of its own. The texts then stay
    // inside m_doc->buffer, on which both the offsets in fieldText() and the image views depend.
    const pugi::xml_parse_result result = m_doc->doc.load_buffer_inplace(
        m_doc->buffer.data(), size_t(m_doc->buffer.size()),
        pugi::parse_default & ~pugi::parse_wconv_attribute, pugi::encoding_utf8);
    if (!result) {
        *error = QStringLiteral("not well-formed XML at offset %1: %2")
                     .arg(result.offset).arg(QString::fromLatin1(result.description()));
        return false;
    }
    const pugi::xml_node root = m_doc->doc.document_element();
    if (!root || !isRootName(root.name())) {
        *error = QStringLiteral("the root element is <%1>, expected <ThemesData>")
                     .arg(root ? QString::fromUtf8(root.name()) : QString());
        return false;
    }
    // Rows are counted first: a file over a bound is refused before its rows cost anything.
    qsizetype headerRows = 0;
    qsizetype detailRows = 0;
    for (pugi::xml_node row = root.first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element)
            continue;
        // strcmp() gives 0 for a match, so each comparison adds 1 or 0.
        headerRows += !std::strcmp(row.name(), "ThemesHeader");
        detailRows += !std::strcmp(row.name(), "ThemesDetails");
    }
    if (headerRows > kMaxThemes) {
        *error = QStringLiteral("%1 ThemesHeader rows, over the limit of %2 themes").arg(headerRows).arg(kMaxThemes);
        return false;
    }
    if (detailRows > kMaxDetailRows) {
        *error = QStringLiteral("%1 ThemesDetails rows, over the limit of %2").arg(detailRows).arg(kMaxDetailRows);
        return false;
    }
    m_headers.reserve(headerRows);
    m_details.reserve(detailRows);

    bool sawHeader = false;
    bool sawDetails = false;
    for (pugi::xml_node row = root.first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element)
            continue;
        const char *name = row.name();
        // Fresh for each row, so an absent MemberValue or MemberImage is stored as empty and not
        // as the previous row's text.
        std::string_view id, a, b, c;
        if (!std::strcmp(name, "ThemesHeader")) {
            sawHeader = true;
            if (!fieldText(row, "ThemeID", source, &id, error) || !fieldText(row, "ThemeName", source, &a, error))
                return false;
            m_headers.push_back({toQString(id), toQString(a)});
        } else if (!std::strcmp(name, "ThemesDetails")) {
            sawDetails = true;
            if (!fieldText(row, "ThemeID", source, &id, error) || !fieldText(row, "MemberName", source, &a, error))
                return false;
            // Presence is asked separately from content: an empty element is acceptable, while a
            // row with neither element is an error. A row may also have both.
            const bool hasValue = bool(row.child("MemberValue"));
            const bool hasImage = bool(row.child("MemberImage"));
            if (!hasValue && !hasImage) {
                *error = QStringLiteral("a ThemesDetails row at offset %1 has neither MemberValue nor MemberImage")
                             .arg(row.offset_debug());
                return false;
            }
            if (hasValue && !fieldText(row, "MemberValue", source, &b, error))
                return false;
            if (hasImage && !fieldText(row, "MemberImage", source, &c, error))
                return false;
            // The first three are copied; the image text goes in as a view, without a check that
            // it is Base64.
            m_details.push_back({toQString(id), toQString(a), toQString(b), c});
        } else if (std::strstr(name, "schema")) {
            continue; // an inline schema describes the tables; the reader knows them already
        } else {
            // Other tables may share the file; they are not ours to read.
            continue;
        }
    }
    // A table without a single row counts as missing. If both are, the message names ThemesHeader.
    if (!sawHeader || !sawDetails) {
        *error = QStringLiteral("the table %1 is missing")
                     .arg(sawHeader ? QStringLiteral("ThemesDetails") : QStringLiteral("ThemesHeader"));
        return false;
    }
    return true;
}

bool ThemesFile::isBase64(std::string_view text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const size_t n = text.size();
    size_t digits = 0;
    size_t i = 0;
    // Takes digits and white space up to the first other character, which the second loop then
    // judges.
    for (; i < n; ++i) {
        const unsigned char v = kBase64.v[p[i]];
        if (v < 64)
            ++digits;
        else if (v != 64)
            break;
    }
    // Up to two "=" close the text; only white space may follow.
    int padding = 0;
    for (; i < n; ++i) {
        const unsigned char v = kBase64.v[p[i]];
        // A third "=" fails the count, falls through to the test below and is refused, as is a
        // digit after the padding.
        if (v == 65 && ++padding <= 2)
            continue;
        if (v != 64)
            return false;
    }
    // Digits and padding must fill groups of four: "TQ==" has 2 + 2 and passes, "TQ=" has 3 and
    // fails. Empty or blank text has 0 and passes.
    return (digits + size_t(padding)) % 4 == 0;
}

bool ThemesFile::decodeBase64(std::string_view text, QByteArray *out)
{
    out->clear();
    if (!isBase64(text))
        return false;
    // Four digits give three bytes; white space and padding only make this an overestimate.
    out->reserve(qsizetype(text.size() / 4 * 3));
    unsigned int acc = 0;
    int bits = 0;
    for (unsigned char ch : text) {
        const unsigned char v = kBase64.v[ch];
        if (v >= 64)
            continue; // white space; the padding closes the text
        // Bits already written are shifted out at the top, harmlessly. "Qk0=" has the digits 16,
        // 36 and 52: after two there are 12 bits, giving 0x42 and leaving 4; the third makes 10,
        // giving 0x4D. The last 2 bits are dropped.
        acc = (acc << 6) | v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out->append(char((acc >> bits) & 0xFF));
        }
    }
    return true;
}

bool ThemesFile::imageIsBmp(std::string_view base64)
{
    char group[4];
    int n = 0;
    // Gathers the first four characters that are not white space, enough for three bytes, so a
    // large image is not decoded just to see its signature.
    for (unsigned char ch : base64) {
        if (kBase64.v[ch] == 64)
            continue;
        group[n++] = char(ch);
        if (n == 4)
            break;
    }
    if (n < 4)
        return false;
    QByteArray bytes;
    // Says nothing about the text after the first group, which may still be invalid Base64.
    return decodeBase64(std::string_view(group, 4), &bytes) && bytes.startsWith("BM");
}

} // namespace corvane
