/*
 * Shows and hides the card for a new booster and the badge for its free use. The card's owner
 * calls Show, then ShowButton, then Hide, and deactivates the card itself; the badge deactivates
 * itself when its fade-out ends. The badge's fade-in may have to wait for pictures, so a counter
 * raised by both Show and Hide tells a waiting fade-in whether it is still wanted.
 */
#include "tutorials/game/booster_tutorial_intro_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Tutorials {

namespace {

constexpr float CardHideDelay = 0.13f;
constexpr float ParticleHideDuration = 11.f / 30;
constexpr float BadgeFadeDuration = 0.2f;
constexpr Color DisabledFreeColor{0.65f, 0.65f, 0.65f, 1};
constexpr Color FreeColor{1, 1, 1, 1};

const ViewRegistration<BoosterTutorialIntroView, BoosterFreeBadgeView> Registration;

}  // namespace

void BoosterTutorialIntroView::Show(const BoosterTutorialData& data, float duration) {
  SetActive(true);
  _icon->SetSkin(EnumName(data.boosterType));
  _boosterText->SetTerm(data.boosterNameLocalizationKey);
  std::string name = _boosterText->GetText();
  // The text is read back after SetTerm, so it is the localized name that gets capitals. The cast
  // matters because toupper does not accept the negative values a plain char may have.
  for (char& letter : name) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  _boosterText->SetText(std::move(name));
  _infoText->SetTerm(data.infoLocalizationKey);
  _buttonText->SetTerm(data.claimButtonTextLocalizationKey);

  _button->SetActive(false);
  // Hide shrinks the particles to 0, so a card that is shown again needs them back at full size.
  _particles->SetScale(1);
  Tweens::Fade(_card, 1, duration).From(0.f);
}

void BoosterTutorialIntroView::ShowButton() {
  _button->SetActive(true);
  _button->PlayShowAnimation();
}

// The card is gone after 0.13 seconds plus the duration, the particles after 11/30, about 0.37.
// With a duration of 0.3 the owner should wait at least 0.43 seconds before it deactivates the
// card.
void BoosterTutorialIntroView::Hide(float duration) {
  _button->PlayHideAnimation();
  Tweens::Scale(_particles, 0.f, ParticleHideDuration);
  Tweens::Fade(_card, 0, duration).SetDelay(CardHideDelay);
}

void BoosterFreeBadgeView::Show(Node& parent, bool isDisabled) {
  _background->SetColor(isDisabled ? DisabledFreeColor : FreeColor);
  _label->SetColor(isDisabled ? DisabledFreeColor : FreeColor);
  GetNode().SetParent(parent, Keep::LocalPose);
  FadeInOnceReady(++_shows).RunSilent();
}

Task<> BoosterFreeBadgeView::FadeInOnceReady(int show) {
  // The badge lies on the booster's button, outside the lesson's screen, whose wait leaves it out.
  if (const Task<> ready = _pictures->Ready(Ref(&GetNode())); !ready.IsDone()) {
    co_await ready;
    // A Show passes 1; if a Hide raises the counter to 2 during the wait, this call gives up.
    // After two Shows only the later one fades in.
    if (show != _shows) co_return;
  }
  SetActive(true);
  // A fade-out still running would otherwise deactivate the badge when it completes.
  _fade.Kill();
  _fade = Tweens::Fade(GetNode(), 1, BadgeFadeDuration);
}

void BoosterFreeBadgeView::Hide(bool animate) {
  // Makes a fade-in that still waits for its pictures out of date.
  ++_shows;
  _fade.Kill();
  _fade = Tweens::Fade(GetNode(), 0, BadgeFadeDuration).OnComplete([this] { SetActive(false); });
  // Ends the new fade at its final state, so the badge is deactivated at once through the same
  // callback.
  if (!animate) _fade.Kill(true);
}

}  // namespace Kelvo::Lumora::Tutorials
