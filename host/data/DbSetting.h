#pragma once

#include <QString>

// Where the member database is: a SQLite file, or a PostgreSQL database (and schema)
// given as "postgresql://user:password@host:port/dbname?schema=name". Every program
// reads its setting through here, so a setting that cannot be meant (an empty path,
// a memory database, a URI without a database) is refused in one place instead of
// quietly opening somewhere else.
class DbSetting {
public:
    enum class Backend { SQLite, PostgreSQL };

    // Throws DbError saying what is wrong with the text.
    static DbSetting parse(const QString& text);
    // The embedded database in the user's data folder, the default of every program.
    static QString defaultSqlitePath();
    // The setting a program was given (--db), else VIP_DB, else the default.
    static QString chosen(const QString& argument);

    Backend backend() const { return m_backend; }
    bool isPostgres() const { return m_backend == Backend::PostgreSQL; }
    // The setting as it was written; another connection opens with it.
    const QString& text() const { return m_text; }
    // The setting without the password, for telling the user where they are.
    QString display() const;

    const QString& path() const { return m_path; }
    const QString& host() const { return m_host; }
    int port() const { return m_port; }
    const QString& databaseName() const { return m_database; }
    const QString& user() const { return m_user; }
    const QString& password() const { return m_password; }
    const QString& schema() const { return m_schema; }

    // The same server and database in another schema (tests and benchmarks each use their own).
    DbSetting withSchema(const QString& schema) const;

private:
    static DbSetting parseSqlite(const QString& text);
    static DbSetting parsePostgres(const QString& text);

    Backend m_backend = Backend::SQLite;
    QString m_text;
    QString m_path;
    QString m_host;
    int m_port = 5432;
    QString m_database;
    QString m_user;
    QString m_password;
    QString m_schema;
};
