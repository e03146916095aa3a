/*
 * Creates, examines and opens one SQLite file of sample data, and adds customer rows to it. open()
 * drives the work: it drops the previous connection, settles the path, lets create() build the
 * file if nothing is there, has examine() judge it, and only then registers the lasting connection
 * under the caller's name. schema() feeds the building, the examination and tables(), so the three
 * agree on names. create() and examine() use short-lived connections from withConnection(), named
 * after the caller's with a suffix. A failing open() ends in fail(), which keeps the text for
 * error() and logs it.
 */
#include "GalleryDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <unistd.h>

Q_LOGGING_CATEGORY(lcGallery, "corvane.gallery")

namespace gallery {

namespace {

// One table as it is built and as it is recognised: create is run by fill(), while columns is what
// examine() looks for in a file it finds.
struct Table {
    const char *name;
    const char *create;
    // Must name columns that the create statement makes, or a freshly made database fails its own
    // examination. A column added to both makes examine() refuse files built before the change.
    QStringList columns;
};

const QList<Table> &schema()
{
    // Orders comes last because it refers to the other two. The same order is what tables()
    // returns, so moving an entry also moves it there.
    static const QList<Table> tables{
        {"Customers",
         "CREATE TABLE Customers (CustomerID INTEGER PRIMARY KEY, Name TEXT NOT NULL, City TEXT, Email TEXT)",
         {QStringLiteral("CustomerID"), QStringLiteral("Name"), QStringLiteral("City"), QStringLiteral("Email")}},
        {"Products",
         "CREATE TABLE Products (ProductID INTEGER PRIMARY KEY, Name TEXT NOT NULL, Category TEXT, "
         "Price REAL NOT NULL DEFAULT 0, InStock INTEGER NOT NULL DEFAULT 0)",
         {QStringLiteral("ProductID"), QStringLiteral("Name"), QStringLiteral("Category"), QStringLiteral("Price"),
          QStringLiteral("InStock")}},
        {"Orders",
         "CREATE TABLE Orders (OrderID INTEGER PRIMARY KEY, "
         "CustomerID INTEGER NOT NULL REFERENCES Customers(CustomerID), "
         "ProductID INTEGER NOT NULL REFERENCES Products(ProductID), Quantity INTEGER NOT NULL, Ordered TEXT)",
         {QStringLiteral("OrderID"), QStringLiteral("CustomerID"), QStringLiteral("ProductID"),
          QStringLiteral("Quantity"), QStringLiteral("Ordered")}},
    };
    return tables;
}

struct CustomerRow {
    const char *name, *city, *email;
};
// The position in this array becomes the CustomerID, counted from 1, because fill() inserts the
// rows in order into an empty table and leaves the key to SQLite. Inserting a row in the middle
// would shift the customers that kOrders refers to.
constexpr CustomerRow kCustomers[] = {
    {"Ada Lindqvist", "Uppsala", "ada@lindqvist.example"},  {"Bruno Marchetti", "Turin", "bruno@marchetti.example"},
    {"Chioma Okafor", "Lagos", "chioma@okafor.example"},    {"Dmitri Volkov", "Tallinn", "d.volkov@example.org"},
    {"Elena Duarte", "Porto", "elena.duarte@example.com"},  {"Farid Haddad", "Marseille", "farid@haddad.example"},
    {"Grete Sommer", "Graz", "grete@sommer.example"},       {"Hiro Tanaka", "Sapporo", "hiro.tanaka@example.jp"},
};
struct ProductRow {
    const char *name, *category;
    double price;
    int stock;
};
// Position gives the ProductID in the same way: the desk lamp is 1 and the floor lamp is 6.
constexpr ProductRow kProducts[] = {
    {"Desk lamp", "Lighting", 39.90, 24},       {"Oak shelf", "Furniture", 129.00, 6},
    {"Linen cushion", "Textiles", 24.50, 40},   {"Wall clock", "Decor", 45.00, 12},
    {"Reading chair", "Furniture", 310.00, 3},  {"Floor lamp", "Lighting", 89.00, 9},
};
struct OrderRow {
    // customer and product are 1-based keys, not array indexes.
    int customer, product, quantity;
    // Year-month-day text, which sorts by date even though the column is plain TEXT.
    const char *ordered;
};
// The first row, {1, 3, 2, ...}, means that the first customer ordered product 3, the linen
// cushion, two pieces.
constexpr OrderRow kOrders[] = {
    {1, 3, 2, "2026-11-02"}, {2, 1, 1, "2026-11-05"}, {3, 5, 1, "2026-11-09"}, {1, 6, 1, "2026-11-14"},
    {5, 2, 2, "2026-11-21"}, {8, 4, 3, "2026-12-01"}, {4, 1, 2, "2026-12-03"}, {7, 3, 4, "2026-12-08"},
};

// The explicit length keeps the closing zero byte, which is part of the signature: 15 characters
// and the zero make 16. Without it the array would stop at the zero, and examine(), which reads as
// many bytes as this holds, would compare only 15.
const QByteArray kSqliteMagic("SQLite format 3\0", 16);

// The files SQLite keeps beside a database: the rollback journal, the write-ahead log and its index.
const char *const kCompanions[] = {"-journal", "-wal", "-shm"};

// Whether this process may write the file (as the system decides: owner, mode, ACLs, a read-only
// mount); SQLite also needs to write the folder, where it makes its journal.
bool writable(const QString &path) { return ::access(QFile::encodeName(path).constData(), W_OK) == 0; }

// Runs one statement with its bound values; false with the reason in *error.
bool run(QSqlDatabase &db, const char *sql, const QVariantList &values, QString *error)
{
    // The query lives only in this function, so no statement is left holding the connection when
    // the caller closes or removes it.
    QSqlQuery q(db);
    if (!q.prepare(QString::fromLatin1(sql))) {
        *error = q.lastError().text();
        return false;
    }
    // Values go to the ? marks by position, so the list must follow the column order of the
    // statement. Binding also keeps quotes in a value from being read as SQL.
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

// Stops at the first statement that fails and leaves earlier ones in place; create() wraps the
// call in a transaction and rolls back on false. Tables are made first, then customers and
// products, then the orders that refer to them.
bool fill(QSqlDatabase &db, QString *error)
{
    for (const Table &t : schema())
        if (!run(db, t.create, {}, error))
            return false;
    for (const CustomerRow &c : kCustomers)
        if (!run(db, "INSERT INTO Customers (Name, City, Email) VALUES (?, ?, ?)",
                 {QString::fromUtf8(c.name), QString::fromUtf8(c.city), QString::fromUtf8(c.email)}, error))
            return false;
    for (const ProductRow &p : kProducts)
        if (!run(db, "INSERT INTO Products (Name, Category, Price, InStock) VALUES (?, ?, ?, ?)",
                 {QString::fromUtf8(p.name), QString::fromUtf8(p.category), p.price, p.stock}, error))
            return false;
    for (const OrderRow &o : kOrders)
        if (!run(db, "INSERT INTO Orders (CustomerID, ProductID, Quantity, Ordered) VALUES (?, ?, ?, ?)",
                 {o.customer, o.product, o.quantity, QString::fromLatin1(o.ordered)}, error))
            return false;
    return true;
}

// A connection that exists only within one scope; Qt requires every handle to be gone before
// the connection is removed.
template <class F>
auto withConnection(const QString &name, const QString &file, const QString &options, F &&work)
{
    // Takes its type from work and starts value-initialised, so it can be declared outside the
    // block that holds the handle.
    decltype(work(std::declval<QSqlDatabase &>())) result{};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setConnectOptions(options);
        db.setDatabaseName(file);
        result = work(db);
        db.close();
    }
    // Has to stay outside the inner block: db is destroyed at its closing brace, and removing the
    // connection while a handle exists makes Qt warn that it is still in use.
    QSqlDatabase::removeDatabase(name);
    return result;
}

} // namespace

const QStringList &GalleryDatabase::tables()
{
    // Filled once, on the first call, so the returned reference stays valid and later calls cost
    // nothing.
    static const QStringList names = [] {
        QStringList n;
        for (const Table &t : schema())
            n << QString::fromLatin1(t.name);
        return n;
    }();
    return names;
}

GalleryDatabase::~GalleryDatabase() { close(); }

// Returns false in every case, so a caller can record, log and leave with one return statement.
bool GalleryDatabase::fail(const QString &message)
{
    m_error = message;
    qCWarning(lcGallery).noquote() << message;
    return false;
}

bool GalleryDatabase::open(const QString &folder, const QString &connectionName)
{
    // Makes a second open() legal: the old connection is gone before the path and the flags are
    // set anew for the next one.
    close();
    m_error.clear();
    m_created = false;
    m_readOnly = false;
    // Set before create() and examine(), which both work on m_path.
    m_path = QDir(folder).absoluteFilePath(QString::fromLatin1(kFileName));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return fail(tr("Qt's SQLite driver (QSQLITE, Debian's libqt6sql6-sqlite) is not installed: "
                                   "the gallery runs without its database."));
    const QFileInfo info(m_path);
    // exists() follows links, so a link to nothing counts as not existing. The second test keeps
    // such a link away from create() and leaves it for examine() to refuse.
    if (!info.exists() && !info.isSymLink()) {
        if (!create(folder, connectionName))
            return false;
    }
    // Runs on a file just made as well, because create() also succeeds when another run put its
    // file there first.
    if (!examine(connectionName))
        return false;

    // SQLite opens a file it may not write read-only without a word, and every change fails later;
    // such a file is opened read-only on purpose and shown as such.
    m_readOnly = !writable(m_path) || !writable(QFileInfo(m_path).absolutePath());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    // Connect options count only when the connection is opened, so they are set before open().
    if (m_readOnly)
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    db.setDatabaseName(m_path);
    if (!db.open()) {
        // The reason is copied first, because the next line lets go of the handle that holds it.
        // That handle must be gone before removeDatabase(), and close() would not clean up here
        // since m_connection is still empty.
        const QString reason = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        return fail(tr("The gallery's database %1 cannot be opened for writing (%2); it is left as it "
                                   "is and the gallery runs without it.")
                        .arg(QDir::toNativeSeparators(m_path), reason));
    }
    QString ignored;
    // SQLite keeps this setting per connection, so it is made on each open(). With it, an order
    // for customer 99 is refused when no such customer exists. A failure here does not stop the
    // opening.
    run(db, "PRAGMA foreign_keys = ON", {}, &ignored);
    // From here on isOpen() is true and close() has something to remove.
    m_connection = connectionName;
    if (m_readOnly)
        qCInfo(lcGallery, "the gallery's database %s may only be read: it is shown, not changed",
               qPrintable(QDir::toNativeSeparators(m_path)));
    return true;
}

// Does nothing when no connection is open, so repeated calls and the destructor are harmless.
// Models and queries on the connection should be gone before the call. The path, the last error
// and m_created stay readable afterwards.
void GalleryDatabase::close()
{
    if (m_connection.isEmpty())
        return;
    // The false keeps Qt from opening the connection just to close it. The temporary handle ends
    // with this statement, in time for the removal.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
    m_readOnly = false;
}

bool GalleryDatabase::create(const QString &folder, const QString &connectionName)
{
    if (!QDir().mkpath(folder))
        return fail(tr("The gallery's data folder %1 cannot be made; the gallery runs without its "
                                   "database.")
                        .arg(QDir::toNativeSeparators(folder)));
    // Built under a name of its own, so that neither a crash halfway nor a file that appears
    // meanwhile under the real name ends up as a half-made or replaced database.
    const QString temporary = QStringLiteral("%1.new-%2")
                                  .arg(m_path)
                                  .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    // Filled by the lambda through its reference, as withConnection() hands back only the bool.
    QString reason;
    const bool built = withConnection(connectionName + QStringLiteral("-create"), temporary, QString(),
                                      [&reason](QSqlDatabase &db) {
                                          if (!db.open()) {
                                              reason = db.lastError().text();
                                              return false;
                                          }
                                          // One transaction holds the tables and all sample rows,
                                          // so they are committed together or not at all.
                                          if (!db.transaction()) {
                                              reason = db.lastError().text();
                                              return false;
                                          }
                                          if (!fill(db, &reason)) {
                                              db.rollback();
                                              return false;
                                          }
                                          if (!db.commit()) {
                                              reason = db.lastError().text();
                                              return false;
                                          }
                                          return true;
                                      });
    if (!built) {
        // The connection is already closed and removed here, so the files can go. Removing one
        // that was never made just returns false.
        QFile::remove(temporary);
        QFile::remove(temporary + QStringLiteral("-journal"));
        return fail(tr("The gallery's database cannot be made in %1 (%2); the gallery runs without it.")
                        .arg(QDir::toNativeSeparators(folder), reason));
    }
    // QFile::rename never replaces an existing file.
    if (QFile::rename(temporary, m_path)) {
        // Set only when this run's own file was put in place, not when another run's file is taken
        // over.
        m_created = true;
        qCInfo(lcGallery, "made the gallery's database %s with sample rows",
               qPrintable(QDir::toNativeSeparators(m_path)));
        return true;
    }
    QFile::remove(temporary);
    if (QFileInfo::exists(m_path))
        return true; // another run made it meanwhile: it is examined like any file found there
    return fail(tr("The gallery's database cannot be put in place as %1; the gallery runs without it.")
                    .arg(QDir::toNativeSeparators(m_path)));
}

bool GalleryDatabase::examine(const QString &connectionName)
{
    const QString shown = QDir::toNativeSeparators(m_path);
    // Builds the whole message around a phrase that continues "The gallery's database <path>",
    // such as "is empty", and returns false through fail().
    const auto refuse = [this, &shown](const QString &what) {
        return fail(tr("The gallery's database %1 %2. It is left as it is, and the gallery runs without "
                                   "it; move it away to have a fresh one made.")
                        .arg(shown, what));
    };
    const QFileInfo info(m_path);
    // Links are dealt with before the tests for folder and regular file, because those answer for
    // the target of a link.
    if (info.isSymLink() && !info.exists())
        return refuse(tr("is a symbolic link to nothing"));
    // SQLite would open the file it points to and write there, and beside it its journal.
    if (info.isSymLink())
        return refuse(tr("is a symbolic link (to %1), not the database itself")
                          .arg(QDir::toNativeSeparators(info.symLinkTarget())));
    bool leftover = false; // a journal or log that a crash may have left
    for (const char *suffix : kCompanions) {
        const QFileInfo companion(m_path + QLatin1String(suffix));
        if (!companion.exists() && !companion.isSymLink())
            continue;
        // SQLite finds these files by name alone, so a link or folder in their place is refused
        // before any connection is opened.
        if (companion.isSymLink() || !companion.isFile())
            return refuse(tr("has beside it %1, which is not a regular file")
                              .arg(QDir::toNativeSeparators(companion.filePath())));
        // The -shm file is only an index to the log and holds no changes itself: found alone it
        // leaves this false, while -wal or -journal sets it.
        leftover = leftover || qstrcmp(suffix, "-shm") != 0;
    }
    if (info.isDir())
        return refuse(tr("is a folder, not a file"));
    // Keeps pipes and devices from being opened below, where a read could wait without end.
    if (!info.isFile())
        return refuse(tr("is not a regular file"));
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(tr("cannot be read (%1)").arg(file.errorString()));
    const QByteArray head = file.read(kSqliteMagic.size());
    file.close();
    // SQLite itself takes an empty file for a new, empty database, so it is told apart here with a
    // plain reason.
    if (head.isEmpty())
        return refuse(tr("is empty"));
    // A file shorter than the signature gives a shorter array, which also counts as different.
    if (head != kSqliteMagic)
        return refuse(tr("is not an SQLite database"));

    // A journal or log left by a crash holds the last changes, committed (log) or to be undone
    // (journal); SQLite settles it when the database is next read, which a read-only connection
    // cannot do. It is let to do so, as any SQLite program would, before the examination.
    if (leftover && writable(m_path) && writable(info.absolutePath())) {
        QString reason;
        const bool recovered = withConnection(connectionName + QStringLiteral("-recover"), m_path, QString(),
                                              [&reason](QSqlDatabase &db) {
                                                  QSqlQuery q(db);
                                                  // Opening alone does not make SQLite read the file.
                                                  // The query on sqlite_master does, and that is when
                                                  // a leftover journal is settled.
                                                  if (!db.open() || !q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))) {
                                                      // A failed open leaves its reason on the connection,
                                                      // a failed query on the query.
                                                      reason = db.isOpen() ? q.lastError().text() : db.lastError().text();
                                                      return false;
                                                  }
                                                  return true;
                                              });
        if (!recovered)
            return refuse(tr("has a journal left by a crash that cannot be settled (%1)").arg(reason));
        qCInfo(lcGallery, "settled the journal left beside the gallery's database %s", qPrintable(shown));
    }

    QString problem;
    // The returned bool is dropped: an empty problem is what stands for a sound database.
    withConnection(connectionName + QStringLiteral("-examine"), m_path, QStringLiteral("QSQLITE_OPEN_READONLY"),
                   [&problem](QSqlDatabase &db) {
                       if (!db.open()) {
                           problem = tr("cannot be opened (%1)").arg(db.lastError().text());
                           return false;
                       }
                       QSqlQuery check(db);
                       if (!check.exec(QStringLiteral("PRAGMA quick_check")) || !check.next()) {
                           problem = tr("is damaged (%1)").arg(check.lastError().text());
                           return false;
                       }
                       // A sound file gives the single row "ok"; otherwise the rows describe
                       // faults, and the first one is shown.
                       const QString verdict = check.value(0).toString();
                       if (verdict != QLatin1String("ok")) {
                           problem = tr("is damaged (%1)").arg(verdict);
                           return false;
                       }
                       // Ends the check's statement before the table lookups use the same
                       // connection.
                       check.finish();
                       for (const Table &t : schema()) {
                           const QString table = QString::fromLatin1(t.name);
                           const QSqlRecord record = db.record(table);
                           if (record.isEmpty()) {
                               problem = tr("belongs to something else: it has no table %1").arg(table);
                               return false;
                           }
                           // Only what the schema names is required, so extra tables or columns do
                           // not make a file fail.
                           for (const QString &column : t.columns)
                               if (!record.contains(column)) {
                                   problem = tr("belongs to something else: its table %1 has no column %2")
                                                 .arg(table, column);
                                   return false;
                               }
                       }
                       return true;
                   });
    // With an unsettled journal the problem found may come only from that journal, so the message
    // names it and keeps the finding in brackets.
    if (!problem.isEmpty() && leftover && !writable(m_path))
        return refuse(tr("has a journal left by a crash, which cannot be settled while the file may only "
                                     "be read (%1)").arg(problem));
    if (!problem.isEmpty())
        return refuse(problem);
    return true;
}

// Refusals are tested from the general to the particular and set m_error directly; only a failed
// insert is logged too. Success leaves m_error as it was, so it is meaningful only after false.
bool GalleryDatabase::addCustomer(const QString &name, const QString &city, const QString &email)
{
    if (!isOpen()) {
        m_error = tr("The gallery runs without its database.");
        return false;
    }
    if (m_readOnly) {
        m_error = tr("The gallery's database %1 may only be read; the customer is not added.")
                      .arg(QDir::toNativeSeparators(m_path));
        return false;
    }
    // NOT NULL would accept a name of blanks, so "  " is trimmed to nothing and refused here.
    if (name.trimmed().isEmpty()) {
        m_error = tr("A customer needs a name.");
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    QString reason;
    // CustomerID is left out and SQLite picks the next one: 9 in a fresh database with its eight
    // sample customers.
    if (!run(db, "INSERT INTO Customers (Name, City, Email) VALUES (?, ?, ?)",
             {name.trimmed(), city.trimmed(), email.trimmed()}, &reason)) {
        m_error = tr("The customer cannot be added: %1").arg(reason);
        qCWarning(lcGallery).noquote() << m_error;
        return false;
    }
    return true;
}

} // namespace gallery
