/*
 * Packs and unpacks messages to pin down which bytes are read, which are refused with a WireError,
 * and which bad parts are dropped while the rest survives. The bytes come either from the object
 * form, through PackRequest and PackResponse, or from a FlatBufferBuilder closed by Finish. Each
 * test builds its own messages and shares no state with the others.
 */
#include <gtest/gtest.h>

#include "protocol/messages.h"
#include "protocol/wire/envelope.h"

namespace Kelvo::Lumora::Wire {
namespace {

using flatbuffers::FlatBufferBuilder;
using flatbuffers::Offset;

// A reply as a peer might build it, which the object form could not.
Buffer Finish(FlatBufferBuilder& builder, ResponseData kind, Offset<void> body) {
  builder.Finish(CreateResponse(builder, kind, body));
  return {builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()};
}

TEST(Wire, ALongTravelsMisalignedAndIsStillRead) {
  // The level needs more than 32 bits, so a narrowed read would show.
  const Buffer bytes = PackRequest(SendReplayRequestT{.level = 1LL << 40, .log = "tap"});
  EXPECT_EQ(bytes.size() % 8, 4u);
  // The stock Verifier checks alignment too, and so refuses bytes that UnpackRequest must still
  // accept.
  EXPECT_FALSE(flatbuffers::Verifier(bytes.data(), bytes.size()).VerifyBuffer<Request>());
  const WebRequestDataTypeUnion request = UnpackRequest(bytes);
  EXPECT_EQ(static_cast<int>(request.type), 71);
  EXPECT_EQ(request.AsSendReplayRequest()->level, 1LL << 40);
}

TEST(Wire, RequiredFieldsAreCheckedWhenPacking) {
  EXPECT_THROW(PackRequest(WebRequestDataTypeUnion()), WireError);
  EXPECT_THROW(PackResponse(ResponseDataUnion()), WireError);
  EXPECT_THROW(PackRequest(AuthRequestT()), WireError);
  // One of the two fields is given each time, so either one missing is enough to throw.
  EXPECT_THROW(PackRequest(ProcessPaymentRequestT{.payload = "receipt"}), WireError);
  EXPECT_THROW(PackRequest(ProcessPaymentRequestT{.transaction_id = "1"}), WireError);
  // A feedback request with nothing set still passes: an empty table is no error in itself.
  EXPECT_NO_THROW(UnpackRequest(PackRequest(FeedbackRequestT())));
}

TEST(Wire, RefusesWhatIsNoMessage) {
  const Buffer good = PackResponse(ErrorResponseT{.message = "Out of order"});
  const std::string_view page = "<html><body>502 Bad Gateway</body></html>";
  Buffer oversized = good;
  // The good message stays whole at the front, followed by zeros, and the length ends one byte
  // past the limit.
  oversized.resize(MaxMessageSize + 1);
  FlatBufferBuilder builder;
  // The body is a well-formed table, which leaves the kind as the reason to refuse it.
  const Buffer retiredKind = Finish(builder, ResponseData{25}, CreateChangeAvatarResponse(builder).Union());

  for (const Buffer& bytes :
       {Buffer(), Buffer(good.begin(), good.end() - 8), Buffer(page.begin(), page.end()), oversized, retiredKind}) {
    EXPECT_THROW(UnpackResponse(bytes), WireError) << bytes.size();
  }
}

TEST(Wire, RefusesAMessageThatWouldUnpackToManyTimesItsSize) {
  FlatBufferBuilder builder;
  // The text is stored once and referred to 1000 times: about 4000 bytes of offsets and 4000 of
  // text would unpack to 4,000,000 characters.
  const std::vector urls(1000, builder.CreateString(std::string(4000, 'x')));
  const auto body = CreateFeedbackResponseDirect(builder, &urls);
  EXPECT_THROW(UnpackResponse(Finish(builder, ResponseData::FeedbackResponse, body.Union())), WireError);
}

TEST(Wire, AKindWithoutAValueReadsAsNone) {
  FlatBufferBuilder builder;
  // The first item names a kind but carries no value; the second has both.
  const std::vector items = {CreateItem(builder, ItemType::COIN, ItemData::Coin),
                             CreateItem(builder, ItemType::COIN, ItemData::Coin, CreateCoin(builder, 7).Union())};
  const auto body = CreateSwitchResponseDirect(builder, &items);
  const ResponseDataUnion response = UnpackResponse(Finish(builder, ResponseData::SwitchResponse, body.Union()));

  // A second trip shows that what was read can be packed again, the item without a value included.
  const ResponseDataUnion cached = UnpackResponse(PackResponse(response));
  const auto& reward = cached.AsSwitchResponse()->reward;
  ASSERT_EQ(reward.size(), 2u);
  EXPECT_EQ(reward[0]->data.type, ItemData::NONE);
  EXPECT_EQ(reward[1]->data.AsCoin()->amount, 7);
}

TEST(Wire, EventStatesOfNoKnownKindAreDropped) {
  FlatBufferBuilder builder;
  const std::vector kinds = {UserEventStateData{99}, UserEventStateData::InstantDuelUserEventState,
                             UserEventStateData::NONE};
  // The three entries share one valid value, so the kind alone decides which of them stay.
  const std::vector values(kinds.size(), CreateInstantDuelUserEventState(builder, 4).Union());
  const auto body = CreateMultipleUserEventStateResponseDirect(builder, &kinds, &values);
  const ResponseDataUnion response =
      UnpackResponse(Finish(builder, ResponseData::MultipleUserEventStateResponse, body.Union()));

  const auto& states = response.AsMultipleUserEventStateResponse()->event_state;
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0].AsInstantDuelUserEventState()->win_count, 4);
}

TEST(Wire, ADamagedRealtimeEntrySpoilsNoOther) {
  RealtimeEvent event{.id = 1LL << 33};
  event.update.Set(InstantDuelMoveT{.duel_id = "duel", .player_id = -5, .moves = {3, 1}});
  GetRealtimeUpdatesResponseT poll;
  // In order: an entry without bytes, one with 24 bytes of 0xff, and a sound one.
  for (const RealtimeUpdateEventFlatT& entry :
       {RealtimeUpdateEventFlatT(), RealtimeUpdateEventFlatT{.update = Buffer(24, 0xff)}, PackRealtimeEvent(event)}) {
    poll.updates.push_back(std::make_unique<RealtimeUpdateEventFlatT>(entry));
  }

  const ResponseDataUnion response = UnpackResponse(PackResponse(poll));
  const auto& entries = response.AsGetRealtimeUpdatesResponse()->updates;
  // The response around them has unpacked by now; damage shows only when its own entry is
  // unpacked.
  EXPECT_FALSE(UnpackRealtimeEvent(*entries[0]));
  EXPECT_FALSE(UnpackRealtimeEvent(*entries[1]));
  const RealtimeEvent received = UnpackRealtimeEvent(*entries[2]).value();
  EXPECT_EQ(received.id, event.id);
  EXPECT_EQ(received.update.AsInstantDuelMove()->moves, (std::vector{3, 1}));
}

}  // namespace
}  // namespace Kelvo::Lumora::Wire
