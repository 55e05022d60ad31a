#pragma once

#include <string>

#include "engine/runtime/inject.h"
#include "foundation/net/web_request.h"
#include "protocol/transport/web_reply.h"

namespace Kelvo::Lumora::Player {
class UserCredentialsModel;
}

namespace Kelvo::Lumora::Network {

class IFlatWebService;
class RemoteHost;

// The base of a server call. A command has one `Send`, which takes the call's arguments, reads its models, posts,
// applies the reply and only then ends. Failures are results, never exceptions; nothing is retried; and a time-out is
// the caller's (`SucceedsWithin`). Its .cpp includes "protocol/messages.h" and "protocol/transport/web_call.h":
//
//   Task<WebResult> ChangeNameCommand::Send(std::string name) {
//     Wire::ChangeNameRequestT request;
//     request.name = name;
//     const auto reply = co_await Post<Wire::ChangeNameResponseT>("/change-name", request);
//     if (reply) _player->UpdateName(name);
//     co_return reply;
//   }
class AbstractWebCommand : public Object {
 protected:
  // Succeeds with a verified table of the kind `Response`. Tables inside it that the server left out are null.
  template <class Response, class Request>
  Task<WebReply<Response>> Post(std::string path, Request request);
  // The same for a request that the server may sit on until it has news.
  template <class Response, class Request>
  Task<WebReply<Response>> PostLongPoll(std::string path, Request request);
  // Any success status succeeds, even one that carries the server's error table.
  template <class Request>
  Task<WebResult> PostRaw(std::string path, Request request);

  // Logs and refuses a reply that lacks a table which the command cannot do without.
  static FlatWebFailure Incomplete(std::string_view missingTable);
  // "[ClassName] success" or "[ClassName] failed".
  void LogOutcome(const WebResult& result) const;

  Inject<Player::UserCredentialsModel> _credentials{this};

 private:
  using Envelope = Wire::WebRequestDataTypeUnion;

  template <class Request>
  static Envelope Wrap(Request request);
  template <class Response>
  Task<WebReply<Response>> Exchange(Envelope request, std::string path, bool isLongPoll);
  Task<WebReply<Wire::ResponseDataUnion>> SendEnvelope(const Envelope& request, std::string_view path, bool isLongPoll,
                                                       Wire::ResponseData expected);
  Task<WebResult> SendEnvelopeRaw(const Envelope& request, std::string_view path);
  WebReply<WebRequest> CreateWebRequest(const Envelope& request, std::string_view path) const;

  Inject<IFlatWebService> _flatWebService{this};
  Inject<RemoteHost> _remoteHost{this};
};

}  // namespace Kelvo::Lumora::Network
