// The database layer: migrations per module, their versions, a failing step,
// and prepared values that never become SQL.

#include "common/database.h"
#include "common/password.h"
#include "service_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rovan::services {
namespace {

// With a Postgres URL, each test works in its own schema with a random name, and tear-down drops
// that schema with everything in it; without one, Url stays empty and Open gets only the temporary
// directory.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::TestPostgresUrl().isEmpty()) {
            Schema = QStringLiteral("d_") + QString::fromLatin1(RandomToken(6));
            Url = testing::WithSchema(testing::TestPostgresUrl(), Schema);
        }
        Db = Open();
        ASSERT_TRUE(Db);
    }
    void TearDown() override {
        if (Db && !Schema.isEmpty()) Db->Run(QStringLiteral("DROP SCHEMA ") + Schema + " CASCADE");
    }
    // Puts Open's error text into the failure message, then returns the database or null.
    std::unique_ptr<Database> Open() {
        QString error;
        auto db = Database::Open(Url, Dir.path(), &error);
        EXPECT_TRUE(db) << error.toStdString();
        return db;
    }

    QTemporaryDir Dir;
    QString Url, Schema;
    std::unique_ptr<Database> Db;
};

const std::vector<Migration> FirstStep = {
    {1, {"CREATE TABLE notes (id {serial}, body VARCHAR(40) NOT NULL, weight {real}, data {blob})"}}};

TEST_F(DatabaseTest, MigrationsRunOnceAndLaterStepsAreAddedOnTop) {
    QString error;
    // Migrate records the highest applied step for each module name.
    ASSERT_TRUE(Db->Migrate("notes", FirstStep, &error)) << error.toStdString();
    EXPECT_EQ(Db->SchemaVersion("notes"), 1);
    ASSERT_TRUE(Db->Run("INSERT INTO notes (body, weight) VALUES (?, ?)", {QStringLiteral("kept"), 1.5}).Ok);

    // The same list again changes nothing; a list with one more step applies only that step.
    ASSERT_TRUE(Db->Migrate("notes", FirstStep, &error)) << error.toStdString();
    auto grown = FirstStep;
    grown.push_back({2, {"ALTER TABLE notes ADD COLUMN tag VARCHAR(10) NOT NULL DEFAULT 'x'"}});
    ASSERT_TRUE(Db->Migrate("notes", grown, &error)) << error.toStdString();
    EXPECT_EQ(Db->SchemaVersion("notes"), 2);
    auto r = Db->Run("SELECT body, tag FROM notes");
    ASSERT_TRUE(r.Next());
    EXPECT_EQ(r.Value(0).toString(), "kept");
    EXPECT_EQ(r.Value(1).toString(), "x");

    // Another module keeps its own count.
    EXPECT_EQ(Db->SchemaVersion("tables"), 0);
}

TEST_F(DatabaseTest, AFailingStepLeavesNothingAndKeepsTheVersion) {
    QString error;
    ASSERT_TRUE(Db->Migrate("notes", FirstStep, &error));
    auto broken = FirstStep;
    // Step 2 creates a table and then fails on its second statement.
    broken.push_back({2, {"CREATE TABLE half (id INTEGER)", "THIS IS NOT SQL"}});
    EXPECT_FALSE(Db->Migrate("notes", broken, &error));
    EXPECT_FALSE(error.isEmpty());
    // The failed step is undone as a whole: the version stays at 1 and the table created by the
    // step's first statement is gone.
    EXPECT_EQ(Db->SchemaVersion("notes"), 1);
    EXPECT_FALSE(Db->Run("SELECT COUNT(*) FROM half").Ok);
}

TEST_F(DatabaseTest, ValuesAreBoundNeverSpliced) {
    QString error;
    ASSERT_TRUE(Db->Migrate("notes", FirstStep, &error));
    // The value holds a quote and a whole statement; bound through '?', it is stored and matched
    // as plain text, and the notes table stays.
    const QString hostile = QStringLiteral("x'); DROP TABLE notes; --");
    ASSERT_TRUE(Db->Run("INSERT INTO notes (body) VALUES (?)", {hostile}).Ok);
    auto r = Db->Run("SELECT body FROM notes WHERE body = ?", {hostile});
    ASSERT_TRUE(r.Next());
    EXPECT_EQ(r.Value(0).toString(), hostile);
}

TEST_F(DatabaseTest, ATransactionThatIsNotCommittedRollsBack) {
    QString error;
    ASSERT_TRUE(Db->Migrate("notes", FirstStep, &error));
    {
        // The transaction is destroyed without a commit, so the insert made inside it is rolled
        // back.
        Database::Transaction t(*Db);
        ASSERT_TRUE(Db->Run("INSERT INTO notes (body) VALUES (?)", {QStringLiteral("lost")}).Ok);
    }
    auto r = Db->Run("SELECT COUNT(*) FROM notes");
    ASSERT_TRUE(r.Next());
    EXPECT_EQ(r.Value(0).toInt(), 0);
}

TEST(DatabaseOpen, RefusesAddressesItDoesNotKnow) {
    QTemporaryDir dir;
    // Refused: an unsupported scheme, a schema name with characters outside a plain name, and a
    // string that is not a URL. Each must also give an error text.
    for (const char* url : {"mysql://root@localhost/x", "postgresql://u@h/x?schema=Bad-Name;DROP", "not a url"}) {
        QString error;
        EXPECT_FALSE(Database::Open(QString::fromLatin1(url), dir.path(), &error)) << url;
        EXPECT_FALSE(error.isEmpty()) << url;
    }
}

TEST(Passwords, HashesAreArgon2idAndVerifyOnlyTheirPassword) {
    const QByteArray hash = HashPassword("secret1", HashCost::Minimal);
    // "$argon2id$" is the opening of the standard encoded Argon2id form.
    EXPECT_TRUE(hash.startsWith("$argon2id$")) << hash.toStdString();
    EXPECT_FALSE(hash.contains("secret1"));
    EXPECT_TRUE(VerifyPassword(hash, "secret1"));
    EXPECT_FALSE(VerifyPassword(hash, "secret2"));
    // An empty hash or a malformed hash never verifies any password.
    EXPECT_FALSE(VerifyPassword("", "secret1"));
    EXPECT_FALSE(VerifyPassword("$argon2id$garbage", "secret1"));
    // Two hashes of one password differ (each has its own salt).
    EXPECT_NE(hash, HashPassword("secret1", HashCost::Minimal));
}

}  // namespace
}  // namespace rovan::services
