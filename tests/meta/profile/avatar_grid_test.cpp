/*
 * Checks how a flat avatar list is regrouped by bundle for a grid filled column by column, and how
 * each column's top avatar is tagged. SeparateByBundles returns the padded cells and also records
 * the tags inside the handler, so Find only has answers after that call and until CleanData.
 */
#include <gtest/gtest.h>

#include "meta/profile/view/avatar_grid_view.h"

namespace Kelvo::Lumora::Profile {
namespace {

std::vector<AvatarData> Avatars(std::initializer_list<std::pair<int, int>> bundlesAndCounts) {
  std::vector<AvatarData> avatars;
  for (const auto& [bundle, count] : bundlesAndCounts) {
    // Ids restart at 0 in every bundle, so an avatar is identified only by id and bundle together,
    // as Find takes them.
    for (int id = 0; id < count; ++id) avatars.push_back({.id = id, .bundleId = bundle, .bundleTitle = "B"});
  }
  return avatars;
}

// Each bundle starts at the top of a column of its own; the top avatar of each column knows its bundle's width and its
// place in it.
TEST(AvatarGridBundleTagHandler, FillsEachBundleToWholeColumnsAndNotesEachColumnTop) {
  AvatarGridBundleTagHandler handler;
  const std::vector<AvatarData> items = handler.SeparateByBundles(Avatars({{1, 3}, {2, 2}, {3, 1}}), 2);
  std::vector<std::pair<int, bool>> cells;
  for (const AvatarData& item : items) cells.emplace_back(item.bundleId, item.isDummy);
  // With two cells per column, bundle 1's three avatars take a dummy to reach 4 and bundle 3's
  // single one reaches 2; bundle 2 already fills its column. Dummies carry bundle id 0.
  const std::vector<std::pair<int, bool>> expected{{1, false}, {1, false}, {1, false}, {0, true},
                                                   {2, false}, {2, false}, {3, false}, {0, true}};
  EXPECT_EQ(cells, expected);
  struct Case {
    int avatar;
    int bundle;
    int columns;
    int column;
  };
  // Avatar 2 is bundle 1's third cell, so it tops the second column, index 1.
  for (const Case& top : {Case{0, 1, 2, 0}, Case{2, 1, 2, 1}, Case{0, 2, 1, 0}, Case{0, 3, 1, 0}}) {
    const BundleTagData* data = handler.Find(top.avatar, top.bundle);
    ASSERT_TRUE(data) << top.avatar << " of " << top.bundle;
    EXPECT_EQ(std::pair(data->totalAvatarColumns, data->columnIndex), std::pair(top.columns, top.column));
  }
  EXPECT_FALSE(handler.Find(1, 1)) << "no column top";
  handler.CleanData();
  EXPECT_FALSE(handler.Find(0, 1));
}

// A bundle met again later is still one group, where it first occurred.
TEST(AvatarGridBundleTagHandler, GroupsABundleWhereItFirstOccurs) {
  std::vector<AvatarData> avatars = Avatars({{1, 1}, {2, 1}});
  avatars.push_back({.id = 1, .bundleId = 1});
  AvatarGridBundleTagHandler handler;
  const std::vector<AvatarData> items = handler.SeparateByBundles(avatars, 2);
  ASSERT_EQ(items.size(), 4u);
  // The late avatar moves from third place to second, ahead of bundle 2.
  EXPECT_EQ(std::pair(items[0].bundleId, items[1].id), std::pair(1, 1));
  EXPECT_EQ(items[2].bundleId, 2);
  EXPECT_TRUE(items[3].isDummy);
  EXPECT_EQ(AvatarGridBundleTagHandler::GetMinCellCountToFillRows(0, 2), 0);
  EXPECT_EQ(AvatarGridBundleTagHandler::GetMinCellCountToFillRows(5, 2), 6);
}

}  // namespace
}  // namespace Kelvo::Lumora::Profile
