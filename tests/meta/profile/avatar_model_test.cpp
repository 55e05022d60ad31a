#include "meta/profile/model/avatar_model.h"

#include "tests/support/runtime_test.h"

namespace Kelvo::Lumora::Profile {
namespace {

using AvatarModelTest = Testing::RuntimeTest;

// The player's record is taken in only when it says something new: a set of bundles of the same size as the owned one
// but with other ids is new.
TEST_F(AvatarModelTest, HoldsARecordOnlyWithTheSameAvatarAndTheSameBundleIds) {
  const Ref<AvatarModel> owner = scope.Make<AvatarModel>();
  AvatarModel& model = *owner;
  model.Initialize({{.id = 1}, {.id = 2}, {.id = 3}});
  model.Update(4, 2, {1, 2});
  struct Case {
    int avatar;
    int bundle;
    std::vector<int> bundles;
    bool holds;
  };
  for (const Case& c : std::vector<Case>{{4, 2, {1, 2}, true},
                                         {4, 2, {2, 1}, true},
                                         {4, 2, {1, 3}, false},
                                         {4, 2, {1}, false},
                                         {4, 2, {1, 2, 3}, false},
                                         {5, 2, {1, 2}, false},
                                         {4, 1, {1, 2}, false}}) {
    EXPECT_EQ(model.Holds(c.avatar, c.bundle, c.bundles), c.holds)
        << c.avatar << "/" << c.bundle << " with " << c.bundles.size() << " bundles";
  }
  model.Update(4, 2, {1, 3});
  EXPECT_TRUE(model.Holds(4, 2, {3, 1}));
  EXPECT_FALSE(model.Holds(4, 2, {1, 2}));
}

}  // namespace
}  // namespace Kelvo::Lumora::Profile
