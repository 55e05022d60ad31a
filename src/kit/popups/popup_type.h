/*
 * Gives each popup an enumerator, whose spelling PopupTask turns into the item name and the key
 * for the popup provider. Renaming a value therefore changes the key that is asked for.
 */
#pragma once

namespace Kelvo::Lumora::Popups {

// Every popup. A value's name is the key of its template.
enum class PopupType {
  None,
  SettingsPopup,
  GenericTextPopup,
  ShopPopup,
  // In the order of `BoosterType`.
  InsufficientUndoBoosterPopup,
  // Counted from None as 0, the booster popups have the values 4 to 8. An entry put between them
  // breaks the match with `BoosterType`; one put before them shifts all five.
  InsufficientShuffleBoosterPopup,
  InsufficientMagicWandBoosterPopup,
  InsufficientExtraSlotBoosterPopup,
  InsufficientTileReturnBoosterPopup,

  GameExitConfirmationPopup,
  GetLivesPopup,
  GetHammersPopup,
  StarsPopup,
  PlayOnPopup,
  LevelRetryPopup,
  VideoMeterPopup,
  LeaguePopup,
  LeagueRankDownPopup,
  RemoveInterstitialAdOfferPopup,
  ForceUpdatePopup,
  BlockerFailedPopup,
  CarRacePopup,
  CarRaceRetryPopup,
  KnightsChallengeIntroPopup,
  KnightsChallengeResultPopup,
  PlayerSetupProfilePopup,
  PlayerProfilePopup,
  StoreReviewPopup,
  DuelPopup,
  DuelExitConfirmationPopup,
  DuelFailPopup,
  // Lacks the usual ending, as does LadyBugInGameInfo; the key is the name exactly as written.
  KnightsChallengeInGameInfo,
  DuelConnectionLostPopup,
  TradeCardWithSystemPopup,
  AvatarOfferPopup,
  FbConnectPopup,
  DuplicateSessionPopup,
  LadyBugIntroPopup,
  LadyBugInGameInfo,
  LuckySpinPopup,
  JourneyGoldPassPopup,
  JourneyIntroPopup,
  CardCollectionUnlockedPopup,
  NewBlockerTutorialPopup,
  LadyBugLeaguePopup
};

}  // namespace Kelvo::Lumora::Popups
