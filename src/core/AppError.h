#pragma once

#include <QString>
#include <exception>

// Errors that end the current user action. The boundary around every event
// handler catches them and shows message() in a box; the failure report of
// the database operations also names className().
class AppError : public std::exception
{
public:
    AppError(QString className, QString message);
    const QString &className() const { return m_className; }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_className;
    QString m_message;
    QByteArray m_utf8;
};

// A read from a result that never opened (the database was unreachable or
// the statement failed).
class ClosedDataSetError : public AppError
{
public:
    ClosedDataSetError();
};

// A text that must be a number or a date and is not.
class ConversionError : public AppError
{
public:
    explicit ConversionError(const QString &message);
};

// The database refused a statement, the connection broke during it, or no
// connection could be opened at all.
class DatabaseError : public AppError
{
public:
    enum class Reason { Statement, ConnectionLost, Unreachable };
    DatabaseError(const QString &message, Reason reason = Reason::Statement);
    Reason reason() const { return m_reason; }
    bool unreachable() const { return m_reason == Reason::Unreachable; }

private:
    Reason m_reason;
};
