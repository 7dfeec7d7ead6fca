#include "server/SqliteWriters.h"

#include <gtest/gtest.h>

#include <csignal>

#include "ServerProgram.h"
#include "support/EngineFixture.h"

namespace server_tests {
namespace {

using namespace std::chrono_literals;

// A store is alone on its file only while no other store of this process and no other process
// uses it; a ranking then skips asking the database for others' changes.
TEST(SqliteWritersTest, AloneOnlyWithoutOtherStoresOrProcesses) {
    testing_support::TempDir dir;
    const auto db = dir.path() / "s.db";
    auto first = server::SqliteWriters::Join(db);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Alone());
    {
        auto second = server::SqliteWriters::Join(dir.path() / "." / "s.db");  // the same file
        EXPECT_FALSE(first->Alone());
        EXPECT_FALSE(second->Alone());
    }
    EXPECT_TRUE(first->Alone());  // the second left; the first still holds its lock
    EXPECT_TRUE(server::SqliteWriters::Join(dir.path() / "other.db")->Alone());

    ServerProgram program({"--port", "0", "--store", "sqlite:" + db.string()});
    ASSERT_TRUE(program.ReadLine(20s).starts_with("listening on"));
    EXPECT_FALSE(first->Alone());
    program.Signal(SIGTERM);
    ASSERT_EQ(program.Wait(10s), 0);
    EXPECT_TRUE(first->Alone());
}

}  // namespace
}  // namespace server_tests
