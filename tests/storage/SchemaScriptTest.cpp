#include "core/AppError.h"
#include "storage/SqlDialect.h"
#include "storage/TextMatch.h"

#include <gtest/gtest.h>

namespace {

// The scripts are cut into statements at the ";" that ends a line, except
// inside a body of statements: a function's between $$ and $$, a trigger's
// from BEGIN to END;. A cut inside a body would send half a trigger.
TEST(SchemaScriptTest, StatementsEndAtTheirSemicolonNotAtOnesInsideABody)
{
    const struct {
        const char *script;
        QStringList statements;
    } cases[] = {
        {"-- a comment; with a semicolon\nCREATE TABLE a (x int);\n\nCREATE INDEX i ON a\n  (x);\n",
         {"CREATE TABLE a (x int)", "CREATE INDEX i ON a\n  (x)"}},
        {"CREATE FUNCTION f() RETURNS trigger LANGUAGE plpgsql AS $$\nBEGIN\n  DELETE FROM a;\n  RETURN NULL;\nEND\n$$;"
         "\nCREATE TABLE b (y int);\n",
         {"CREATE FUNCTION f() RETURNS trigger LANGUAGE plpgsql AS $$\nBEGIN\n  DELETE FROM a;\n  RETURN "
          "NULL;\nEND\n$$",
          "CREATE TABLE b (y int)"}},
        {"CREATE FUNCTION g() RETURNS int LANGUAGE sql AS $$ SELECT 1; $$;\nSELECT g();\n",
         {"CREATE FUNCTION g() RETURNS int LANGUAGE sql AS $$ SELECT 1; $$", "SELECT g()"}},
        {"CREATE TRIGGER t AFTER DELETE ON a\nBEGIN\n  DELETE FROM b WHERE y = old.x;\n  SELECT 1;\nEND;\nDROP TABLE "
         "c;\n",
         {"CREATE TRIGGER t AFTER DELETE ON a\nBEGIN\n  DELETE FROM b WHERE y = old.x;\n  SELECT 1;\nEND",
          "DROP TABLE c"}},
        {"-- only a comment\n", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(SqlDialect::SplitScript(QString::fromUtf8(c.script)), c.statements);
    }
}

TEST(SchemaScriptTest, AScriptEndingInsideAStatementIsRefused)
{
    for (const char *script : {"CREATE TABLE a (x int)\n", "CREATE TRIGGER t AFTER DELETE ON a\nBEGIN\n  SELECT 1;\n",
                               "CREATE FUNCTION f() AS $$\n  SELECT 1;\n"})
        EXPECT_THROW(SqlDialect::SplitScript(QString::fromUtf8(script)), DatabaseError) << script;
}

// Every shipped script cuts into whole statements: each trigger and
// function body stays in one piece.
TEST(SchemaScriptTest, ShippedScriptsKeepEveryBodyWhole)
{
    for (const DatabaseKind kind : {DatabaseKind::Sqlite, DatabaseKind::Pgsql, DatabaseKind::Mssql}) {
        int bodies = 0;
        for (int version = 1; version <= 5; ++version)
            for (const QString &statement : SqlDialect::forKind(kind).schemaStatements(version)) {
                if (statement.contains(QLatin1String("$$")))
                    EXPECT_EQ(statement.count(QLatin1String("$$")), 2) << qPrintable(statement);
                if (statement.contains(QLatin1String("\nBEGIN\n")) && !statement.contains(QLatin1String("$$")))
                    EXPECT_TRUE(statement.endsWith(QLatin1String("END"))) << qPrintable(statement);
                bodies += statement.startsWith(QLatin1String("CREATE TRIGGER"))
                          || statement.startsWith(QLatin1String("CREATE FUNCTION"));
            }
        EXPECT_EQ(bodies > 0, kind != DatabaseKind::Mssql);
    }
}

// The grams a text matching a pattern always holds: pairs of each literal
// piece, the character of a piece of one, nothing across a wildcard.
TEST(PatternGramsTest, CutsAtWildcardsIntoPairsAndSingleCharacters)
{
    const struct {
        QString pattern;
        QStringList grams;
    } cases[] = {
        {"%打%", {"打"}},
        {"%打印%", {"打印"}},
        {"%晨光签字笔%", {"晨光", "光签", "签字", "字笔"}},
        {"%ab%b%", {"ab", "b"}},
        {"%a_b%", {"a", "b"}},
        {"%ab_cd%", {"ab", "cd"}},
        {"%aaaa%", {"aa"}},
        {"%%", {}},
        {"%_%", {}},
        {"%", {}},
        {"%o'n\"%", {"o'", "'n", "n\""}},
        {"%50!%", {"50", "0!"}},
        {"%a\\%b%", {"a", "b"}},
        {"%ｓｋ　1%", {"ｓｋ", "ｋ　", "　1"}},
        {QStringLiteral("%𠮷野%"), {QStringLiteral("𠮷野")}},
        {QStringLiteral("%𠮷%"), {QStringLiteral("𠮷")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextMatch::PatternGrams(c.pattern), c.grams) << qPrintable(c.pattern);
}

} // namespace
