/*
 * Keeps the avatar model in step with the player's record and with the sprite bundles that the
 * provider loads. The player's start and both load completions rebuild the catalogue, while a
 * change of the player's avatar only updates the choice. Nothing is built before the player is
 * ready, and OnAvatarModelUpdated is raised only when the model differed from the record.
 */
#include "app/player/player_model.h"
#include "engine/runtime/scope.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/profile/i_avatar_controller.h"
#include "meta/profile/model/avatar_model.h"
#include "meta/profile/model/player_info_provider.h"
#include "ui/avatars/avatar_provider.h"

namespace Kelvo::Lumora::Profile {
namespace {

class AvatarController final : public Object, public IAvatarController, public IInitializable {
 public:
  void Initialize() override;
  void AddressableInitialized() override { _provider->ConfigureRemoteAvatar().RunSilent(); }
  Task<> GetAllAvatarBundlesDownloadedAwaiter() override { return _remoteBundlesLoaded.GetTask(); }
  void SetupAvatarModel() override;

 private:
  void UpdateAvatarModel();
  bool IsModelCurrent(const Player::PlayerAvatarData& record) const;

  Inject<AvatarModel> _model{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Ui::IAvatarProvider> _provider{this};
  Completion<> _remoteBundlesLoaded;
  bool _playerInitialized = false;
};

void AvatarController::Initialize() {
  // Before the first login, which would otherwise take the server's older name and avatar.
  Make<PlayerInfoProvider>()->KeepUnsentChanges();
  _provider->Initialize();
  _player->OnPlayerAvatarUpdated.Subscribe(this, &AvatarController::UpdateAvatarModel);
  _provider->OnLocalAvatarLoadCompleted.Subscribe(this, &AvatarController::SetupAvatarModel);
  _provider->OnRemoteAvatarLoadCompleted.Subscribe(this, [this] {
    // Whoever awaits the remote bundles is released even if the player is not ready yet; only the
    // catalogue waits for that.
    _remoteBundlesLoaded.Resolve();
    SetupAvatarModel();
  });
  _player->OnInit.Subscribe(this, [this] {
    _playerInitialized = true;
    SetupAvatarModel();
  });
}

void AvatarController::SetupAvatarModel() {
  // A load may finish before the player is ready. It is skipped here, and OnInit later builds from
  // what the provider holds by then.
  if (!_playerInitialized) return;
  KelvoLogger::Info("AvatarController SetupAvatarModel");
  std::vector<AvatarBundle> catalogue;
  for (const Ui::AvatarBundleInstance& instance : _provider->Avatars()) {
    AvatarBundle bundle{.id = instance.bundleId, .title = instance.bundleTitle};
    // Ids start again from 0 in each bundle, so three sprites give 0, 1 and 2, and an avatar is
    // identified only together with its bundle's id.
    for (int id = 0; id < instance.spriteCount; ++id) bundle.avatars.push_back({id, bundle.id, bundle.title});
    catalogue.push_back(std::move(bundle));
  }
  _model->Initialize(std::move(catalogue));
  UpdateAvatarModel();
}

// Compares the same three values that UpdateAvatarModel writes. A value added there belongs here
// too, or a change in it alone would go unnoticed.
bool AvatarController::IsModelCurrent(const Player::PlayerAvatarData& record) const {
  return _model->Holds(record.avatarId, record.bundleId, record.playerAvatarBundleIds);
}

void AvatarController::UpdateAvatarModel() {
  const Player::PlayerAvatarData& record = _player->AvatarData();
  if (IsModelCurrent(record)) return;
  _model->Update(record.avatarId, record.bundleId, record.playerAvatarBundleIds);
  KelvoLogger::Info("[AvatarController] OnAvatarModelUpdated -> playerAvatarId:{0}, playerAvatarBundleId:{1}",
                    record.avatarId, record.bundleId);
  OnAvatarModelUpdated.Raise();
}

}  // namespace

void InstallAvatars(Scope& scope) {
  scope.Bind<AvatarModel>();
  scope.Bind<Ui::AvatarProvider, Ui::IAvatarProvider>();
  scope.Bind<AvatarController, IAvatarController>();
  scope.Bind<Ui::PMProfilePictureProvider, Ui::IPMProfilePictureProvider>();
}

}  // namespace Kelvo::Lumora::Profile
