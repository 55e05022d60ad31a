/*
 * Names the places where currency is earned and spent, so that a currency report can say where it
 * came from or went.
 */
#pragma once

namespace Kelvo::Lumora::Analytics {

// The values are implicit and follow the order, so an entry inserted in the middle renumbers those
// after it.
enum class EarnLocation {
  ShopCoinHeader,
  ShopLifeHeader,
  ShopLifeRefill,
  ShopBoosterRefill,
  ShopPlayOn,
  ShopMenu,
  LevelComplete,
  LevelCompleteAd,
  VideoMeter,
  Endless,
  EndlessChest,
  League,
  CarRace,
  SpecialOffer,
  KnightsChallenge,
  AvatarProfile,
  TownUpgrade,
  ChampionsLeague,
  InstantDuel,
  CardCollection,
  Showdown,
  GiftBox,
  BookComplete,
  RemoveAdOffer,
  FbConnectMenu,
  FbConnectPopup,
  LadyBug,
  AvatarOffer,
  LuckySpin,
  Journey,
  CarRaceRetry,
  ChooseOneOffer,
  NewBlockerTutorial,
  LadyBugLeague
};

// Some names, such as LuckySpin, stand in both enums; being scoped, the two neither clash nor
// convert into each other.
enum class SpendLocation {
  BoosterPurchase,
  LifeRefill,
  PlayOn,
  AvatarProfile,
  KnightsChallenge,
  CardPackJumbo,
  CardPackBig,
  CardPackClassic,
  InstantDuelPlay,
  InstantDuelExit,
  AvatarOffer,
  CarRaceRetry,
  LuckySpin
};

}  // namespace Kelvo::Lumora::Analytics
