/*
 * Builds one settings row with a Japanese label and checks that the label's last glyph ends more
 * than 20 world units before the left edge of its switch.
 */
#include "engine/graphics/text.h"
#include "engine/text/terms.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::Popups {
namespace {

class SettingsSwitchTest : public Testing::SceneTest {};

// The longest label, in Japanese, ends well before its switch begins.
TEST_F(SettingsSwitchTest, ALongLabelShrinksClearOfItsSwitch) {
  scope.Resolve<Terms>().SetLanguage(Terms::Japanese);
  const Ref<Node> row = ShowXml(R"(<SettingsSwitch icon="settings_vibration" term="Settings/vibration"/>)");
  host.RunFor(0.1f);
  Text& label = row->Find("Label")->Get<Text>();
  ASSERT_EQ(label.GetText(), "バイブレーション");
  // Glyph bounds are in the label's own space, so the right edge is converted to compare with
  // WorldRect.
  const float labelEnd = label.GetNode().ToWorld(label.GlyphBounds(label.GlyphCount() - 1).max).x;
  constexpr float ClearGap = 20;
  EXPECT_LT(labelEnd + ClearGap, row->Find("Switch")->WorldRect().min.x) << host.DescribeScreen();
}

}  // namespace
}  // namespace Kelvo::Lumora::Popups
