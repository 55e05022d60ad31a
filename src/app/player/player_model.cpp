/*
 * Changes the player record in memory and reports each kind of change through events. Update is
 * the main path: it stamps the time, applies what the PlayerUpdate names and raises
 * OnPlayerModelUpdated, on which PlayerController saves. The other methods either end in Update,
 * raise an avatar event that saves too, or leave the saving to their caller. Lives depend on the
 * capacity, the countdown timestamp and the infinite-life period together, so the order of those
 * steps matters.
 */
#include "app/player/player_model.h"

#include "app/player/max_life_provider.h"
#include "app/startup/game_config.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/time/time_model.h"

namespace Kelvo::Lumora::Player {
namespace {

constexpr int64_t RepairedCoin = 250;
constexpr std::array<std::string_view, 4> DiceTestCountries{"ro", "pl", "cz", "hu"};

}  // namespace

PlayerModel::PlayerModel() : _limits{.maxLevel = App::GameConfig::MaxLevelId, .maxTown = App::GameConfig::MaxTownId} {}

void PlayerModel::Init(PlayerRecord record) {
  // A record of 1,000,001 coins drops to 250, while exactly 1,000,000 is kept.
  if (record.coin > MaxPlausibleCoin) record.coin = RepairedCoin;
  record.boosters.SetBoosterUnlockGroups(_config->BoosterUnlockData());
  // Hands the list back to its own setter as a copy; the content stays the same, but it gets
  // logged.
  record.avatarData.UpdatePlayerBundles(record.avatarData.playerAvatarBundleIds);
  // The old level is parked in the new record so that SetNextLevel can log the real change and
  // raise its event once the rest of the record is in place. Loading level 9 over level 4 logs
  // "Old: 4, New: 9".
  const int level = std::exchange(record.nextLevel, _record.nextLevel);
  _record = std::move(record);
  SetNextLevel(level);
  OnInit.Raise();
  KelvoLogger::Info(ToString());
}

void PlayerModel::InitForLocalSave(PlayerRecord record) {
  record.isFreshUser = false;
  Init(std::move(record));
}

void PlayerModel::Update(const PlayerUpdate& update) {
  StampLastUpdate();
  if (update.userId) _record.id = *update.userId;
  if (update.updateToNextLevel) SetNextLevel(NextLevel() + 1);
  if (update.townItemLevels) _record.townData.levels = *update.townItemLevels;
  // Comes after the item levels, so when both are given the whole town wins.
  if (update.userTownData) _record.townData = *update.userTownData;
  // Fills the lives before lifeToAdd is looked at, which the running period then causes to be
  // skipped.
  if (update.modsChanged && IsInfiniteLifeActive()) UpdateLifeWithInfiniteMod();
  _record.coin += update.coinToAdd;
  if (update.starToAdd != 0) {
    _record.star = static_cast<uint16_t>(_record.star + update.starToAdd);
    // Handlers run before the hammers and lives of the same update are applied.
    OnPlayerStarUpdated.Raise(update.starToAdd);
  }
  _record.hammer = static_cast<uint16_t>(_record.hammer + update.hammerToAdd);
  if (update.lifeToAdd != 0 && !IsInfiniteLifeActive()) UpdateLife(update.lifeToAdd);
  // After the life change, so that the caller's timestamp wins over the one a refill writes.
  if (update.lifeTimestamp) _record.lifeTimestamp = *update.lifeTimestamp;
  OnPlayerModelUpdated.Raise();
}

void PlayerModel::SetNextLevel(int64_t level) {
  // Levels are kept in 16 bits, so 65536 would become 0. The event below is raised even when the
  // level stays the same.
  const auto newLevel = static_cast<uint16_t>(level);
  KelvoLogger::Info("[PlayerModel][NextLevel] Level updated: Old: {0}, New: {1}", NextLevel(), newLevel);
  _record.nextLevel = newLevel;
  OnPlayerLevelUpdated.Raise();
}

// Stamped from NowUnbiased, whereas the infinite-life checks go by Now.
void PlayerModel::StampLastUpdate() { _record.lastUpdate = ToUnixSeconds(_time->NowUnbiased()); }

std::string PlayerModel::GetFullName() const { return LastName().empty() ? Name() : Name() + " " + LastName(); }

bool PlayerModel::CanCountryTestDiceAb() const {
  std::string code = _record.country.countryCode;
  // Lower case lets "RO" match "ro". The letter is taken as unsigned char because std::tolower is
  // undefined for negative values other than EOF.
  std::ranges::transform(code, code.begin(), [](unsigned char letter) { return std::tolower(letter); });
  return std::ranges::find(DiceTestCountries, code) != DiceTestCountries.end();
}

int PlayerModel::GetMaxLife() const { return _maxLife->GetMaxLife(); }

bool PlayerModel::ShouldSyncTimer() const { return Life() < GetMaxLife() && LifeTimestamp() == NoLifeCountdown; }

void PlayerModel::UpdateLife(int lifeToAdd) {
  KelvoLogger::Info("[PlayerModel] Life {0}, lifeToAdd: {1}", Life(), lifeToAdd);
  const int maxLife = GetMaxLife();
  // The sum is made in 64 bits so that it cannot overflow before the clamp. With a capacity of 5,
  // 3 lives and +4 give 5, and 3 lives and -4 give 0.
  _record.life = static_cast<uint8_t>(std::clamp<int64_t>(int64_t{Life()} + lifeToAdd, 0, maxLife));
  KelvoLogger::Info("[PlayerModel] Life after set {0}", Life());
  // Runs whenever the result is full, even if lives were full before, and so also clears a
  // leftover countdown.
  if (Life() == maxLife) OnLifeRefill();
  if (Life() == 0) OnPlayerOutOfLive.Raise();
}

void PlayerModel::UpdateLifeWithInfiniteMod() {
  KelvoLogger::Info("[PlayerModel] with infinite life health set to max");
  // Negative when lives exceed the capacity: 8 lives with room for 5 give -3, and UpdateLife then
  // brings them down to 5.
  const int missing = GetMaxLife() - Life();
  if (missing == 0) return;
  UpdateLife(missing);
  OnLifeRefilledForInfiniteMode.Raise();
}

void PlayerModel::SetToMaxLife() {
  const int maxLife = GetMaxLife();
  const int missing = maxLife - Life();
  if (missing == 0) return;
  // Goes through Update, which ignores lifeToAdd under infinite life; in that case the player is
  // saved but the lives stay as they are.
  Update({.lifeToAdd = missing});
  KelvoLogger::Info("[PlayerModel] Set to max life new life: {0}, maxLife: {1}, lifeToAdd: {2}", Life(), maxLife,
                    missing);
}

void PlayerModel::IncreaseMaxLife() {
  const int maxLife = GetMaxLife();
  const int missing = maxLife - Life();
  if (missing == 0) return;
  // Calls UpdateLife directly to get past the infinite-life check in Update. The bare Update below
  // then saves the result.
  UpdateLife(missing);
  KelvoLogger::Info("[PlayerModel] Increase max life -> new life: {0}, maxLife: {1}, lifeToAdd: {2}", Life(), maxLife,
                    missing);
  Update();
}

bool PlayerModel::AdjustLife() {
  const int maxLife = GetMaxLife();
  // Worked out before the record is touched, since the clamping below removes what it tests for.
  // With a capacity of 5, it holds for 6 lives, or for 5 lives with a timestamp above 0.
  const bool didUpdate = Life() > maxLife || (Life() == maxLife && LifeTimestamp() > 0);
  if (Life() >= maxLife) {
    // Written straight to the record, so no refill event is raised for a mere correction.
    _record.life = static_cast<uint8_t>(maxLife);
    _record.lifeTimestamp = NoLifeCountdown;
  }
  if (didUpdate) Update();
  KelvoLogger::Debug("[PlayerModel] AdjustLife. didUpdate: {0}, max life: {1}, life: {2}, life timestamp: {3}",
                     BoolText(didUpdate), maxLife, Life(), LifeTimestamp());
  return didUpdate;
}

void PlayerModel::OnLifeRefill() {
  // Raised before the timestamp is reset, so handlers still see when the countdown began.
  OnPlayerLifeRefilled.Raise();
  _record.lifeTimestamp = NoLifeCountdown;
}

bool PlayerModel::IsInfiniteLifeActive() const { return _record.infiniteLife.IsActive(_time->Now()); }

int64_t PlayerModel::InfiniteLifeMillisecondsLeft() const {
  return _record.infiniteLife.GetDurationMilliseconds(_time->Now());
}

void PlayerModel::ExtendInfiniteLife(std::chrono::milliseconds duration) {
  _record.infiniteLife.Update(duration, _time->Now());
}

void PlayerModel::SetName(std::string name, std::string lastName) {
  _record.name = std::move(name);
  _record.lastName = std::move(lastName);
  KelvoLogger::Info("[PlayerModel][UpdateName] Name: {0}, LastName: {1}", Name(), LastName());
}

void PlayerModel::UpdateName(std::string name, std::string lastName) {
  SetName(std::move(name), std::move(lastName));
  Update();
}

void PlayerModel::UpdateNameWithServer(std::string name, std::string lastName, bool canChangeName) {
  SetName(std::move(name), std::move(lastName));
  _record.canChangeName = canChangeName;
  KelvoLogger::Info("[PlayerModel][UpdateNameWithServer] CanChangeName {0}", BoolText(canChangeName));
  Update();
}

void PlayerModel::SetAvatar(int avatarId, int bundleId) {
  _record.avatarData.avatarId = avatarId;
  _record.avatarData.bundleId = bundleId;
  KelvoLogger::Info("[PlayerModel][UpdateAvatar] {0}", _record.avatarData.ToString());
}

void PlayerModel::UpdateAvatar(int avatarId, int bundleId) {
  if (avatarId == _record.avatarData.avatarId && bundleId == _record.avatarData.bundleId) return;
  SetAvatar(avatarId, bundleId);
  // PlayerController saves on this event without going through Update, so lastUpdate keeps its old
  // time.
  OnPlayerAvatarUpdated.Raise();
}

void PlayerModel::UpdateBundlesWithNetwork(std::vector<int> bundleIds) {
  _record.avatarData.UpdatePlayerBundles(std::move(bundleIds));
  // Unlike UpdateAvatar, this raises the event even when nothing differs.
  OnPlayerAvatarUpdated.Raise();
}

void PlayerModel::ResetAvatarAndSetPictureUrl(std::string pictureUrl) {
  // Clears the avatar without raising the avatar event, so nothing is saved here.
  SetAvatar(0, 0);
  SetPictureUrl(std::move(pictureUrl));
}

void PlayerModel::SetupProfile(std::string name, int avatarId, int bundleId) {
  SetName(std::move(name), "");
  UpdateAvatar(avatarId, bundleId);
  // Set after the save that UpdateAvatar may trigger, so it takes the next Update to store the
  // flag.
  _record.profileIsSetup = true;
}

std::string PlayerModel::ToString() const {
  return fmt::format(
      "[PlayerModel] PlayerId: {0}, PlayerTownId:{1}, Levels:{2} Coin: {3}, Star: {4}, Hammer: {5}, Life: {6}, "
      "NextLevel: {7}, LifeCountdownTimestamp: {8}, Boosters : {9}, PlayerMods : {10}",
      Id(), TownData().id, fmt::join(TownData().levels, ","), Coin(), Star(), Hammer(), Life(), NextLevel(),
      LifeTimestamp(), PlayerBooster().ToString(), InfiniteLife().ToString());
}

std::string PlayerModel::LifeToString() const {
  return fmt::format("[PlayerModel] PlayerId: {0}, Life: {1}, MaxLife: {2} LifeTimestamp: {3}", Id(), Life(),
                     GetMaxLife(), LifeTimestamp());
}

}  // namespace Kelvo::Lumora::Player
