#pragma once

#include "engine/core.h"

namespace Kelvo::KelvoLib::inline Persistence {
class IDataPersistenceWithDeletionList;
}

namespace Kelvo::Lumora::League {

// The tiered league's score and streak on this device, so that nothing earned offline is lost, and whether its join
// was reported, with the id of the league that they belong to. The stored score only grows within a league.
class ILeagueCacheHelper {
 public:
  virtual ~ILeagueCacheHelper() = default;

  virtual int GetScore() const = 0;
  virtual int GetMultiplier() const = 0;
  virtual void SaveScore(int newScore) = 0;
  virtual void SaveMultiplier(int newMultiplier) = 0;
  virtual void Reset() = 0;
  // Makes the store the league's of that id: one kept for another league is reset first.
  virtual void KeepFor(std::int64_t leagueId) = 0;
  virtual void MarkLeaderBoardJoinEventSend() = 0;
  virtual bool DidSendLeaderBoardJoinEvent() const = 0;
};

// Where a league keeps them, and the tag of its log lines.
struct LeagueCacheKeys {
  std::string_view score = "LeagueScore";
  std::string_view multiplier = "LeagueMultiplier";
  std::string_view join = "LeagueJoinEvent";
  std::string_view league = "LeagueScoreEventId";
  std::string_view logTag = "[League][Cache]";
};

// The tiered league's keys by default; another league derives it with its own.
class LeagueCacheHelper : public Object, public ILeagueCacheHelper {
 public:
  LeagueCacheHelper() = default;

  int GetScore() const override;
  int GetMultiplier() const override;
  void SaveScore(int newScore) override;
  void SaveMultiplier(int newMultiplier) override;
  void Reset() override;
  void KeepFor(std::int64_t leagueId) override;
  void MarkLeaderBoardJoinEventSend() override;
  bool DidSendLeaderBoardJoinEvent() const override;

 protected:
  explicit LeagueCacheHelper(LeagueCacheKeys keys) : _keys(keys) {}

 private:
  LeagueCacheKeys _keys;
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
};

}  // namespace Kelvo::Lumora::League
