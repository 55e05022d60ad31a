#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/picture_gate.h"
#include "engine/motion/animator.h"
#include "engine/widgets/recycling_list.h"
#include "engine/widgets/slider.h"
#include "meta/cards/view/card_collection_view.h"
#include "meta/main_scene/i_red_badge_view.h"

namespace Kelvo::Engine {
class Terms;
}
namespace Kelvo::Lumora::Shop {
class GenericRewardView;
}

namespace Kelvo::Lumora::Ui {
class RewardsTooltip;
}

namespace Kelvo::Lumora::Cards {

class CardCache;
struct CardBookModel;

// One book on the shelf: its cover and name, and either its progress and reward (the reward itself, or a chest that
// stands for several), or the level that opens it. A locked book answers a tap by rattling its chains.
class CardBookCell final : public Component {
 public:
  void SetData(std::shared_ptr<const CardBookModel> book);
  // Only the new-card badge, as after a book's page was seen.
  void UpdateNotificationCount();
  // Whether the book is within the shelf's window; out of it, its badge does not shake.
  void SetInSight(bool isInSight);
  const std::shared_ptr<const CardBookModel>& Book() const { return _book; }

  // An open book was tapped.
  Event<> Clicked;
  // A book that pays several things shows a chest, whose tap asks for the list; with the chest's place.
  Event<Vec2> ChestClicked;

 private:
  void OnAwake() override;
  // The name, and the level that opens a locked book; again whenever the language changes.
  void ShowTexts();
  void SetReward();
  void ShowCover();
  void SetCover(const Sprite& cover);
  Task<> LoadCover(int bookId);
  // The group's animation of a locked book, when it can be had.
  Task<> LoadBookAnimation(int bookId);
  Task<> PlayLockedFeedback();

  Child<Button> _button{this};
  Child<Image> _cover{this, "Cover"};
  Child<Image> _offlineCover{this, "OfflineCover"};
  Child<Node> _animationParent{this, "BookAnimation"};
  Inject<Terms> _terms{this};
  Inject<CardCache> _cache{this};
  Inject<PictureGate> _pictures{this};
  Child<Text> _name{this, "Name"};
  Child<Node> _progress{this, "Progress"};
  Child<Slider> _bar{this, "Progress/Bar"};
  Child<Text> _ratio{this, "Progress/Ratio"};
  Child<Animator> _locked{this, "Locked"};
  Child<Text> _levelText{this, "Locked/Level"};
  Child<Text> _completed{this, "Completed"};
  // It rests at the middle of its place between its shakes.
  Child<MainScene::IRedBadgeView> _badge{this, "NewCards/NewBadge"};
  Child<Node> _badgeNode{this, "NewCards/NewBadge"};
  Child<Node> _reward{this, "Progress/Reward"};
  Child<Shop::GenericRewardView> _oneReward{this, "Progress/Reward/One"};
  Child<Button> _chest{this, "Progress/Reward/Chest"};
  Child<Animator> _chestFigure{this, "Progress/Reward/Chest/Chest"};
  std::shared_ptr<const CardBookModel> _book;
  bool _isShaking = false;
  bool _isInSight = true;
  Ref<Animator> _animation;
  std::string _animationKey;
  // The book that the animation wears the skin of.
  int _animatedBook = 0;
};

// The shelf of every book, three to a row, with the count of completed books and the buttons for the info page, the
// shop and the way out.
class BookshelfView final : public CardCollectionPanel, public IListAdapter {
 public:
  using Books = std::vector<std::shared_ptr<CardBookModel>>;

  // Scrolls to the first open book with news after the first two rows, when asked. The books show once their covers
  // and rewards can be drawn without holding a frame up.
  void SetData(Books books, bool scrollToUnread);
  // Makes half of the books' cells that the shelf shows at once, for the frame before its first `SetData`.
  void MakeCellsAhead();
  // Redraws the badge of each visible book.
  void UpdateNotificationCount();
  void UpdateBook(int bookId);
  void SetScrollEnable(bool isEnabled) { _list->SetScrollable(isEnabled); }
  // The book's cell while it is in sight.
  CardBookCell* GetCellAtIndex(int index) const;
  bool IsInitialized() const { return _list->IsInitialized(); }

  Event<std::shared_ptr<CardBookModel>> BookClicked;
  Event<> InfoClicked;
  Event<> ShopClicked;
  Event<> TradeCornerClicked;
  Event<> ExitClicked;

 private:
  void Configure(const Attributes& attributes) override;
  void OnAwake() override;
  void SetButtonsInteractable(bool isInteractable) override;
  void OnHolderCreated(ListHolder& holder) override;
  void BindHolder(ListHolder& holder) override;
  void ShowRewards(const CardBookModel& book, Vec2 position);

  Child<RecyclingList> _list{this, "Books"};
  Child<Text> _progress{this, "Header/Progress"};
  Child<Button> _info{this, "Header/Info"};
  Child<Button> _exit{this, "Header/Exit"};
  Child<Button> _shop{this, "Header/Shop"};
  Child<Button> _tradeCorner{this, "Header/TradeCorner"};
  Child<Ui::RewardsTooltip> _rewardsTooltip{this, "RewardsTooltip"};
  Inject<PictureGate> _pictures{this};
  Books _books;
};

}  // namespace Kelvo::Lumora::Cards
