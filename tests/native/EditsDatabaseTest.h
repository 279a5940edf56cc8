#pragma once
// The query module on a database of its own made by tests/native/data/edits-database.sql (joins,
// a self-reference, computed columns, defaults, triggers, colliding keys, extreme values).
#include <gtest/gtest.h>

#include <memory>

#include "data/UOrv0002.h"
#include "tests/native/FirebirdTestDatabase.h"

namespace vora::test {

class EditsDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunScript(db_.connection(), VORA_TEST_DATA_DIR "/edits-database.sql");
    module_ = std::make_unique<TdmlOrv0002>();
    module_->Sds->SetSQLConnection(&db_.connection());
  }

  FirebirdTestDatabase db_;
  std::unique_ptr<TdmlOrv0002> module_;
};

}  // namespace vora::test
