/*
 * Posts the amount unchanged and hands the reply back whether or not it succeeded; a failure is
 * logged here as well, so the caller still has to check the result.
 */
#include "devtools/car_race_cheat_command.h"

#include "foundation/log/kelvo_logger.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Devtools {

Task<Network::WebResult> CarRaceCheatCommand::Send(int amount) {
  KelvoLogger::Info("[CarRace] CarRaceCheatCommand Send {0}", amount);
  Wire::CarRaceCheatRequestT request;
  request.amount = amount;
  const auto reply = co_await PostRaw("/car-race/cheat", request);
  if (!reply) KelvoLogger::Error("[CarRace] CarRaceCheatCommand Failed. {0}", reply.Failure().resultString);
  co_return reply;
}

}  // namespace Kelvo::Lumora::Devtools
