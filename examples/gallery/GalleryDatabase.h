#pragma once
// The gallery's small SQLite database: customers, products and orders with a few sample rows.
//
// It lives in one file in a data folder. A folder without the file gets a fresh database, built
// under a temporary name beside it and renamed into place only when complete, so an interrupted
// first run leaves no half-made database and nothing that appears meanwhile is replaced. A file
// that is there is only ever used as the gallery's database: it is examined read-only first, and
// anything that is not a sound database with the gallery's tables (another program's database, an
// empty, truncated or damaged file, a folder, a file we may not read) is reported and left exactly
// as it is, and the gallery runs without it.

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

Q_DECLARE_LOGGING_CATEGORY(lcGallery)

namespace gallery {

class GalleryDatabase
{
public:
    static constexpr const char *kFileName = "gallery.sqlite";
    // The tables the gallery shows, in the order of its panes.
    static const QStringList &tables();

    GalleryDatabase() = default;
    ~GalleryDatabase();
    GalleryDatabase(const GalleryDatabase &) = delete;
    GalleryDatabase &operator=(const GalleryDatabase &) = delete;

    // Opens (and on first use creates) the database in folder under the given connection name.
    // False when it cannot be used: error() says why, in words for the user, and the same text has
    // been logged under corvane.gallery.
    bool open(const QString &folder, const QString &connectionName = QStringLiteral("gallery"));
    void close();

    bool isOpen() const { return !m_connection.isEmpty(); }
    // The Qt SQL connection name for models and queries while open.
    QString connectionName() const { return m_connection; }
    QString path() const { return m_path; }
    QString error() const { return m_error; }
    // Whether this open() made the database (first run).
    bool created() const { return m_created; }

    // Adds a customer through a prepared statement; false (and error()) when it cannot.
    bool addCustomer(const QString &name, const QString &city, const QString &email);

private:
    bool fail(const QString &message);
    bool create(const QString &folder, const QString &connectionName);
    // Read-only: a regular file holding a sound SQLite database with the gallery's tables.
    bool examine(const QString &connectionName);

    QString m_connection;
    QString m_path;
    QString m_error;
    bool m_created = false;
};

} // namespace gallery
