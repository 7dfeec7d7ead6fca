#pragma once
#include <gtest/gtest.h>

#include <string>

#include "support/EngineFixture.h"

namespace server_tests {

enum class StoreKind { Sqlite, Postgres };

std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info);

// A test run once per store kind. PostgreSQL stores live on one throw-away server per test
// program, each in a new database; the test is skipped, loudly, only when PostgreSQL is not
// installed at all.
class StoreKindTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override;
    // The location of a new, empty store of this test's kind.
    std::string NewStoreAddress();

    testing_support::TempDir dir_;

private:
    int sqliteFiles_ = 0;
};

#define BRICKMOOR_ALL_STORE_KINDS(suite)                                                           \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        Stores, suite,                                                                             \
        ::testing::Values(::server_tests::StoreKind::Sqlite, ::server_tests::StoreKind::Postgres), \
        ::server_tests::StoreKindName)

}  // namespace server_tests
