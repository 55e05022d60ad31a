#include <gtest/gtest.h>

#include "meta/profile/view/avatar_grid_view.h"

namespace Kelvo::Lumora::Profile {
namespace {

std::vector<AvatarData> Avatars(std::initializer_list<std::pair<int, int>> bundlesAndCounts) {
  std::vector<AvatarData> avatars;
  for (const auto& [bundle, count] : bundlesAndCounts) {
    for (int id = 0; id < count; ++id) avatars.push_back({.id = id, .bundleId = bundle, .bundleTitle = "B"});
  }
  return avatars;
}

// Each bundle starts at the top of a column of its own under one name as wide as its columns.
TEST(AvatarGridLayout, FillsEachBundleToWholeColumnsUnderItsName) {
  const AvatarGridLayout layout = AvatarGridLayout::SeparateByBundles(Avatars({{1, 3}, {2, 2}, {3, 1}}), 2);
  std::vector<std::pair<int, bool>> cells;
  for (const AvatarData& item : layout.items) cells.emplace_back(item.bundleId, item.isDummy);
  const std::vector<std::pair<int, bool>> expected{{1, false}, {1, false}, {1, false}, {0, true},
                                                   {2, false}, {2, false}, {3, false}, {0, true}};
  EXPECT_EQ(cells, expected);
  ASSERT_EQ(layout.tags.size(), 3u);
  EXPECT_EQ(std::pair(layout.tags[0].firstColumn, layout.tags[0].columnCount), std::pair(0, 2));
  EXPECT_EQ(std::pair(layout.tags[1].firstColumn, layout.tags[1].columnCount), std::pair(2, 1));
  EXPECT_EQ(std::pair(layout.tags[2].firstColumn, layout.tags[2].columnCount), std::pair(3, 1));
}

// A bundle met again later is still one group, where it first occurred.
TEST(AvatarGridLayout, GroupsABundleWhereItFirstOccurs) {
  std::vector<AvatarData> avatars = Avatars({{1, 1}, {2, 1}});
  avatars.push_back({.id = 1, .bundleId = 1});
  const AvatarGridLayout layout = AvatarGridLayout::SeparateByBundles(avatars, 2);
  ASSERT_EQ(layout.items.size(), 4u);
  EXPECT_EQ(std::pair(layout.items[0].bundleId, layout.items[1].id), std::pair(1, 1));
  EXPECT_EQ(layout.items[2].bundleId, 2);
  EXPECT_TRUE(layout.items[3].isDummy);
  EXPECT_EQ(AvatarGridLayout::GetMinCellCountToFillRows(0, 2), 0);
  EXPECT_EQ(AvatarGridLayout::GetMinCellCountToFillRows(5, 2), 6);
}

}  // namespace
}  // namespace Kelvo::Lumora::Profile
