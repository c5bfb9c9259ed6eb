#pragma once

#include "host/data/Dialect.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>

class ClientDataSet;

// One open connection to the member database, on either backend.
// The backend is chosen by one setting: a SQLite file path, or a PostgreSQL URI
// "postgresql://user:password@host:port/dbname?schema=name".
class Database {
public:
    static std::unique_ptr<Database> open(const QString& setting);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const Dialect& dialect() const { return *m_dialect; }
    bool isPostgres() const { return m_dialect->driverName() == QLatin1String("QPSQL"); }
    const QString& setting() const { return m_setting; }

    // Each throws DbError on failure, naming the statement.
    int execute(const QString& sql, const QVariantList& params = {});
    void select(const QString& sql, const QVariantList& params, ClientDataSet& rows);
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    bool tableExists(const QString& table);

    // Transactions nest: the outermost is a real transaction, inner ones are
    // savepoints, so an inner failure undoes only its own writes.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

private:
    Database(QString setting, QString connectionName, std::unique_ptr<Dialect> dialect);
    QSqlQuery& prepared(const QString& sql);
    QSqlQuery& run(const QString& sql, const QVariantList& params);
    void raw(const QString& sql);

    QString m_setting;
    QString m_connectionName;
    std::unique_ptr<Dialect> m_dialect;
    QHash<QString, QSqlQuery> m_statements;
    QSqlQuery m_direct;
    int m_depth = 0;
};
