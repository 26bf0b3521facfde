// The catalogue's rows agree with each other and with the layouts they name, so that a row
// added for a new table cannot leave the check, the opening or the indexes half told.
#include "store/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/os/error_handler.h"
#include "platform/os/file.h"

namespace tbk::store {
namespace {

bool has_field(const db::Layout& l, std::string_view name) {
  for (const db::FieldSpec& f : l)
    if (f.name == name) return true;
  return false;
}

TEST(Catalogue, EveryRowIsWholeAndAgreesWithItsLayout) {
  std::set<std::string> names, copies;
  for (const TableEntry& e : catalogue()) {
    SCOPED_TRACE(e.name);
    EXPECT_TRUE(names.insert(e.name).second) << "named twice";
    EXPECT_TRUE(os::is_plain_name(e.file()));
    EXPECT_EQ(db::layout_problem(e.layout()), "");
    const bool upgraded = e.check.how == Check::Upgrade || e.check.how == Check::UpgradeByCount;
    EXPECT_EQ(*e.check.upgrade_copy != '\0', upgraded) << "an upgrade needs its copy, only it";
    if (upgraded) {
      EXPECT_TRUE(copies.insert(e.check.upgrade_copy).second) << "copy shared";
    }
    if (e.check.how == Check::CopyWhenMissing) {
      ASSERT_NE(find_entry(e.check.copy_of), nullptr);
      EXPECT_EQ(find_entry(e.check.copy_of)->layout(), e.layout());
      EXPECT_LT(find_entry(e.check.copy_of), &e) << "the table copied is checked first";
    }
    if (e.has_index()) {
      EXPECT_TRUE(has_field(e.layout(), e.index.key)) << e.index.key;
    }
    if (e.account_view) {
      EXPECT_TRUE(has_field(e.layout(), "ENTRY_ID"));
    }
    if (!e.resident()) {
      EXPECT_FALSE(e.set_new_db || e.account_view || e.has_index())
          << "only open tables have these";
    }
  }
  // Every main index is rebuilt by SET_NEW_DB at start-up.
  for (const TableEntry* e : resident_tables()) {
    if (e->has_index()) {
      EXPECT_TRUE(e->set_new_db) << e->name;
    }
  }
}

TEST(Catalogue, RowsAreFoundByTableOrFileNameInAnyCase) {
  for (const char* name : {"ACC", "acc.dbf", "Acc.DBF"}) {
    ASSERT_NE(find_entry(name), nullptr) << name;
    EXPECT_STREQ(find_entry(name)->name, "ACC");
  }
  EXPECT_EQ(find_entry("L_ACC"), nullptr);  // the launch point's ledger is no table of ours
  EXPECT_THROW(table_entry("M0823"), os::InternalError);
  int area = 0;
  for (const TableEntry* e : resident_tables()) EXPECT_EQ(e->area, ++area) << e->name;
}

}  // namespace
}  // namespace tbk::store
