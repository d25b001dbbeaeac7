#pragma once

#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "storage/ADOHelper.h"
#include "storage/Database.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// A fresh database of one kind per test, with a clean message record.
class MasterDataTest : public ::testing::TestWithParam<TestSupport::Backend>
{
protected:
    void SetUp() override
    {
        presenter().clear();
        db = std::make_unique<TestSupport::TestDatabase>(GetParam());
    }
    void TearDown() override { db.reset(); }

    static RecordingPresenter &presenter() { return RecordingPresenter::current(); }
    // No message was shown but the questions every delete asks first.
    static bool nothingButQuestions() { return presenter().messages().size() == presenter().questions().size(); }

    // The Name column of a table in entry order, read outside the code under test.
    static QStringList names(const QString &table, const QString &column = QStringLiteral("Name"))
    {
        DataSet rows = Database::Query(SqlText().line(" select " + column + " from " + table + " order by ID asc"));
        QStringList out;
        for (rows.first(); !rows.eof(); rows.next())
            out.append(rows.field(0).asString());
        return out;
    }
    static QString addName(const QString &table, const QString &name)
    {
        Database::Exec(SqlText().line(" insert into " + table + " (Name) values (?)", {name}));
        return Database::Query(SqlText().line(" select max(ID) from " + table)).field(0).asString();
    }
    static int count(const QString &table)
    {
        return Database::Query(SqlText().line(" select count(*) from " + table)).field(0).asInteger();
    }

    // From now on every access finds no server (a closed port on 127.0.0.1).
    static void makeUnreachable() { ASSERT_TRUE(TestSupport::ClosedServer().save()); }
    // Back to the test's own database.
    void makeReachable() { ASSERT_TRUE(db->settings().save()); }

    std::unique_ptr<TestSupport::TestDatabase> db;
};
