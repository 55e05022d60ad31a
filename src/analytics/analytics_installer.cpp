/*
 * Registers the session manager and the analytics loggers with the scopes they are to live in.
 * Sessions are bound by a function of their own because they go into a different scope from the
 * loggers. In a binding the concrete class comes first, followed by the interfaces it is offered
 * under, so that feature code can ask for an interface without knowing the logger.
 */
#include "analytics/analytics_installer.h"

#include "analytics/card_collection_analytics.h"
#include "analytics/duel_analytics.h"
#include "analytics/firebase_recommended_analytics.h"
#include "analytics/knights_challenge_analytics.h"
#include "analytics/lady_bug_analytics.h"
#include "analytics/monetization_analytics.h"
#include "analytics/popup_analytics.h"
#include "analytics/session_analytics.h"
#include "analytics/session_manager.h"
#include "analytics/town_analytics.h"
#include "analytics/tutorial_analytics.h"
#include "engine/runtime/scope.h"

namespace Kelvo::Lumora::Analytics {

void InstallSessions(Scope& scope) { scope.Bind<SessionManager, App::ISwitchListener>(); }

void InstallAnalytics(Scope& scope) {
  scope.Bind<AppAnalytics>();
  scope.Bind<SessionAnalytics>();
  // Bound under its own class, which is how the card collection logger injects it to report earned
  // currency.
  scope.Bind<FirebaseRecommendedAnalytics>();
  scope.Bind<MonetizationAnalytics>();
  scope.Bind<PopupAnalytics, IPopupAnalytics>();
  scope.Bind<TownAnalytics>();
  scope.Bind<CardCollectionAnalytics, Cards::ICardCollectionAnalytics, Cards::ICardCollectionTutorialAnalytics>()
      .Eager();
  scope.Bind<KnightsChallengeAnalytics, Knights::IKnightsChallengeAnalytics>();
  scope.Bind<DuelAnalytics, Duel::IDuelAnalytics>();
  scope.Bind<LadyBugAnalytics, LadyBug::ILadyBugAnalytics>();
  scope.Bind<TutorialAnalytics>();
  scope.Bind<LeaderboardTutorialAnalytics>();
  scope.Bind<ProfileAvatarTutorialAnalytics>();
  scope.Bind<FeatureUnlockAnalytics>();
}

}  // namespace Kelvo::Lumora::Analytics
