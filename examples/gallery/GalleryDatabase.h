#pragma once
// The gallery's small SQLite database: customers, products and orders with a few sample rows.
//
// It lives in one file in a data folder. A folder without the file gets a fresh database, built
// under a temporary name beside it and renamed into place only when complete, so an interrupted
// first run leaves no half-made database and nothing that appears meanwhile is replaced. A file
// that is there is only ever used as the gallery's database: it is examined read-only first, and
// anything that is not a sound database with the gallery's tables (another program's database, an
// empty, truncated or damaged file, a folder, a symbolic link, a file we may not read) is reported
// and left exactly as it is, and the gallery runs without it. A sound database that we may read but
// not write (another user's) is opened read-only: it can be browsed, not changed. A journal left
// beside it by a crash is recovered by SQLite when the database is opened, as any SQLite program does.

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

Q_DECLARE_LOGGING_CATEGORY(lcGallery)

namespace gallery {

class GalleryDatabase
{
    Q_DECLARE_TR_FUNCTIONS(GalleryDatabase)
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
    // Whether the open database may only be read (the file or its folder is not ours to write):
    // the tables show, changes are refused.
    bool isReadOnly() const { return m_readOnly; }

    // Adds a customer through a prepared statement; false (and error()) when it cannot.
    bool addCustomer(const QString &name, const QString &city, const QString &email);

private:
    bool fail(const QString &message);
    bool create(const QString &folder, const QString &connectionName);
    // Read-only, unless a journal left by a crash is to be recovered first: a regular file
    // holding a sound SQLite database with the gallery's tables.
    bool examine(const QString &connectionName);

    QString m_connection;
    QString m_path;
    QString m_error;
    bool m_created = false;
    bool m_readOnly = false;
};

} // namespace gallery
