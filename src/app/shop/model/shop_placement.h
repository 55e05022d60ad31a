#pragma once

namespace Kelvo::Lumora::Shop {

// The place from which the player came to the shop or to a purchase.
enum class ShopPlacement {
  None,
  HeaderCoin,
  HeaderLife,
  PlayOn,
  PlayOnLeague,
  PlayOnProgressEvent,
  OutOfLives,
  BoosterUndo,
  BoosterShuffle,
  BoosterMagicWand,
  BoosterTileReturn,
  BoosterExtraSlot,
  Endless,
  SpecialOffer,
  PlayOnKnightsChallenge,
  StartKnightsChallenge,
  AvatarProfile,
  Menu,
  InstantDuel,
  CardCollection,
  RemoveAd,
  AvatarOffer,
  GoldPass,
  UltimatePass,
  LuckySpin,
  CarRaceRetry,
  ChooseOneOffer,
  PlayOnLadyBugLeague
};

}  // namespace Kelvo::Lumora::Shop
