#pragma once

#include <optional>
#include <string>

#include "engine/core.h"
#include "meta/profile/i_avatar_bundle_sale.h"
#include "meta/profile/model/avatar_model.h"
#include "protocol/transport/web_reply.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Profile {

class ProfileUpdateWebCommand;
class ChangeNameCommand;
class ChangeAvatarWebCommand;
class GetShopBundlesWebCommand;
class UnlockAvatarBundleWebCommand;

// Each gives up on its call after this much game time; a later reply is still applied by the command.
constexpr float ProfileCallTimeout = 10;

// The profile's calls as the controllers await them: true once the server has answered within the time.
//
// A set-up still on its way from an earlier try is waited for again rather than sent a second time, and one that
// succeeds after every wait for it has given up raises `LateSuccess`.
class ProfileUpdateTask final : public Object {
 public:
  Task<bool> Execute(std::string userName, int avatarId, int bundleId);

  Event<> LateSuccess;

 private:
  Task<> Settle(Task<Network::WebResult> call);

  Inject<ProfileUpdateWebCommand> _command{this};
  std::optional<Task<Network::WebResult>> _underway;
  int _waiting = 0;
};

class ChangeNameTask final : public Object {
 public:
  Task<bool> Execute(std::string name);

 private:
  Inject<ChangeNameCommand> _command{this};
};

class ChangeAvatarTask final : public Object {
 public:
  Task<bool> Execute(int avatarId, int bundleId);

 private:
  Inject<ChangeAvatarWebCommand> _command{this};
};

class GetShopBundlesTask final : public Object, public IGetShopBundlesTask {
 public:
  Task<bool> Execute() override;

 private:
  Inject<GetShopBundlesWebCommand> _command{this};
};

struct LateUnlock {
  int bundleId = 0;
  Shop::CostBaseModel cost;
};

// An unlock that succeeds after its time-out has been applied by the command, and raises `Late`.
class UnlockAvatarBundleTask final : public Object, public IUnlockAvatarBundleTask {
 public:
  Task<UnlockAvatarBundleTaskResult> Execute(ShopAvatarBundleData bundle) override;

  Event<LateUnlock> Late;

 private:
  Task<UnlockAvatarBundleTaskResult> Unlock(int bundleId, Shop::CostBaseModel cost);
  Task<> HandOverLate(Task<Network::WebResult> call, LateUnlock unlock);
  Task<bool> Buy(std::string productId);

  Inject<UnlockAvatarBundleWebCommand> _command{this};
  Inject<Player::PlayerModel> _player{this};
};

}  // namespace Kelvo::Lumora::Profile
