/*
 * Builds the names of the tutorial events from their steps, sends them and writes them to the log.
 */
#include "analytics/tutorial_analytics.h"

#include "analytics/analytics_helper.h"

namespace Kelvo::Lumora::Analytics {

void TutorialAnalytics::LogEvent(const std::string& step) {
  const std::string event = "tutorial_" + step;
  Send(event);
  Log("EventName: " + event);
}

void TutorialAnalytics::LogBoosterEvent(BoosterType type, const char* suffix) {
  const std::string booster =
      AnalyticsHelper::WordFor(type, {"", "undo", "shuffle", "magicWand", "extraSlot", "tileReturn"});
  // "undo" with "_claim" becomes "tutorial_undo_claim"; an empty word sends nothing.
  if (!booster.empty()) LogEvent(booster + suffix);
}

}  // namespace Kelvo::Lumora::Analytics
