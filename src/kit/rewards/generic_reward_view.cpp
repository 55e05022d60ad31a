/*
 * Turns a reward into a picture and an amount, either in a view or inline in a sentence. LookOf
 * chooses both for the two uses, and an empty sprite means that the reward is not shown. The view
 * keeps its reward so that ShowDuration can write the text anew when the language changes.
 */
#include "kit/rewards/generic_reward_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/string_extensions.h"
#include "ui/widgets/formatters.h"

namespace Kelvo::Lumora::Shop {
namespace {

constexpr int64_t LargestFullAmount = 999;

const ViewRegistration<GenericRewardView> Registration;

// The sprite can be a view because the names come from string literals; the amount is put together
// for each reward and has to be owned.
struct Look {
  // Empty for a reward that is not shown.
  std::string_view sprite;
  std::string amount;
};

// An empty sprite hides the whole reward, so the cause is logged. BoosterSprite itself stays quiet
// for callers that merely ask.
std::string_view LoggedBoosterSprite(BoosterType type) {
  const std::string_view sprite = BoosterSprite(type);
  if (sprite.empty()) KelvoLogger::Error("Could not proper boosterView for type: {0}", EnumName(type));
  return sprite;
}

// Whatever is neither Jumbo nor Big gets the classic picture.
std::string_view PackSprite(CardPackType type) {
  if (type == CardPackType::Jumbo) return "card_pack_jumbo";
  return type == CardPackType::Big ? "card_pack_big" : "card_pack_classic";
}

Look LookOf(const RewardBaseModel& reward, bool abbreviatesCoins, Terms& terms) {
  const std::string abbreviated = SFormat(reward.amount, LargestFullAmount);
  switch (reward.type) {
    // Grouped as the header groups them.
    case PMPurchaseItemType::Coin:
      return {"coin", abbreviatesCoins ? abbreviated : Ui::RewardFormatUtil::GetAmountInFull(reward.amount)};
    case PMPurchaseItemType::Star:
      return {"star", abbreviated};
    case PMPurchaseItemType::Booster:
      return {LoggedBoosterSprite(reward.boosterType), "x" + abbreviated};
    case PMPurchaseItemType::Mod:
      return {"heart_infinite", Ui::RewardFormatUtil::GetDurationFormatted(reward.duration, &terms)};
    case PMPurchaseItemType::Card:
      // A card reward without its pack still shows, as a classic one, and an amount of 0 reads
      // "x1".
      return {PackSprite(reward.cardPack ? reward.cardPack->packType : CardPackType::Classic),
              fmt::format("x{0}", std::max<int64_t>(reward.amount, 1))};
    default:
      // The empty sprite is the sign to callers that this kind has no look.
      return {};
  }
}

}  // namespace

std::string_view BoosterSprite(BoosterType type) {
  switch (type) {
    case BoosterType::Undo:
      return "booster_undo";
    case BoosterType::Shuffle:
      return "booster_shuffle";
    case BoosterType::MagicWand:
      return "booster_magic_wand";
    case BoosterType::ExtraSlot:
      return "booster_extra_slot";
    case BoosterType::TileReturn:
      return "booster_tile_return";
    default:
      return {};
  }
}

std::string InlineRewardText(const RewardBaseModel& reward, Terms& terms) {
  const Look look = LookOf(reward, /*abbreviatesCoins=*/true, terms);
  // A word joiner and a no-break space keep the picture on the line of its amount.
  return look.sprite.empty() ? std::string()
                             : fmt::format("<sprite name={0}>\u2060\u00A0{1}", look.sprite, look.amount);
}

void GenericRewardView::Configure(const RewardBaseModel& reward, bool showText, bool showFormat) {
  // Stored before anything else, since IsCardReward below reads it, and kept even for a reward
  // that shows nothing.
  _reward = reward;
  Look look = LookOf(reward, showFormat, *_terms);
  _item->SetActive(!look.sprite.empty());
  // Icon and amount keep their former content, which the inactive item hides.
  if (look.sprite.empty()) return;
  _icon->SetSprite(look.sprite);
  // A card pack shows its count even if the caller asked for no text.
  _amount->SetActive(showText || IsCardReward());
  _amount->SetText(std::move(look.amount));
}

void GenericRewardView::OnAwake() { _terms->LanguageChanged.Subscribe(this, &GenericRewardView::ShowDuration); }

void GenericRewardView::ShowDuration() {
  // The other kinds have no words to translate. A hidden reward gets its text from the next
  // Configure.
  if (_reward.type != PMPurchaseItemType::Mod || !_item->IsActiveSelf()) return;
  _amount->SetText(Ui::RewardFormatUtil::GetDurationFormatted(_reward.duration, _terms.Get()));
}

void GenericRewardView::FadeInGlow(float duration, float delay) {
  if (IsCardReward()) return;
  // Without the glow attribute the image is inactive, so it must be turned on for the fade to be
  // seen.
  _glow->SetActive(true);
  // Starts from 0 so that a glow already shining fades in anew.
  Tweens::Fade(_glow, 1, duration).From(0.f).SetDelay(delay);
}

}  // namespace Kelvo::Lumora::Shop
