/*
 * Gives each parameterised test an empty store of its kind: a new SQLite file in the fixture's
 * directory, or a new database on one PostgreSQL server shared by the whole process. SetUp has to
 * come before NewStoreAddress, because it skips or fails the test when that server cannot be had.
 */
#include "StoreKinds.h"

#include <cstdio>
#include <memory>

#include "server/testing/PostgresInstance.h"

namespace server_tests {
namespace {

server::testkit::PostgresInstance* SharedPostgres() {
    // Started on first use. A failed start is remembered too, so later tests fail at once without
    // another attempt.
    static std::unique_ptr<server::testkit::PostgresInstance> instance =
        server::testkit::PostgresInstance::Start({});
    return instance.get();
}

}  // namespace

std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

void StoreKindTest::SetUp() {
    if (GetParam() != StoreKind::Postgres) return;
    if (!server::testkit::PostgresInstance::Binaries()) {
        std::fprintf(stderr,
                     "\n*** PostgreSQL IS NOT INSTALLED: the PostgreSQL store is NOT tested. "
                     "Run scripts/deps.sh. ***\n\n");
        GTEST_SKIP() << "PostgreSQL binaries missing under /usr/lib/postgresql";
    }
    ASSERT_NE(SharedPostgres(), nullptr) << "PostgreSQL is installed but a throw-away server did not start";
}

std::string StoreKindTest::NewStoreAddress() {
    // The counter gives a test that asks twice two separate files.
    if (GetParam() == StoreKind::Sqlite)
        return "sqlite:" + (dir_.path() / ("scores" + std::to_string(++sqliteFiles_) + ".db")).string();
    auto uri = SharedPostgres()->NewDatabase();
    EXPECT_TRUE(uri.has_value());
    return uri.value_or("");
}

}  // namespace server_tests
