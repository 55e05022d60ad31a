#include "app/services/store/purchase_service.h"
#include "kit/store/buy_purchase_item_task.h"
#include "platform/desktop/desktop_store.h"
#include "tests/app/services/services_test.h"

namespace Kelvo::Lumora::Services {

namespace {

// Answers when the test says so.
struct Verification final : Object, IReceiptVerificationService {
  Task<VerificationResult> VerifyReceipt(VerificationItem item) override {
    offerIds.push_back(item.offerId);
    co_await mayAnswer;
    // As when the server cannot be reached: the store keeps the sale open.
    const bool isAnswered = unansweredCount-- <= 0;
    co_return VerificationResult{item.retry, item.item, isAnswered, isAnswered && !refuses};
  }

  Completion<> mayAnswer;
  std::vector<std::int64_t> offerIds;
  int unansweredCount = 0;
  // The server turns every receipt down.
  bool refuses = false;
};

class StoreTest : public ServicesTest {
 protected:
  // Ends the former run abruptly, and starts the store in a new one.
  void Launch() {
    if (run) Finish(run->Close());
    run = scope.CreateChild("Run");
    run->Bind<Verification, IReceiptVerificationService>();
    run->Bind<PurchaseService, IPurchaseService>();
    run->Build();
    results.clear();
    Service().OnResult.Subscribe(probe.Get(), [this](const PurchaseResult& result) {
      results.push_back(result);
      wasOpenWhenReported = HasOpenPurchase();
    });
    ASSERT_EQ(Finish(Service().Initialize({"coins", "bundle"}))->size(), 2u);
    host.Step(2);
  }
  IPurchaseService& Service() { return run->Resolve<IPurchaseService>(); }
  void Verify() { run->Resolve<Verification>().mayAnswer.Resolve(); }
  bool HasOpenPurchase() {
    return std::ranges::any_of(scope.Resolve<Platform::IStore>().Products(),
                               [](const auto& product) { return !product.receipt.empty(); });
  }

  std::shared_ptr<Scope> run;
  std::vector<PurchaseResult> results;
  bool wasOpenWhenReported = false;
};

TEST_F(StoreTest, APurchaseCutOffByAKillIsRedeliveredOnceAndPaysForNothingElse) {
  Launch();
  Service().Purchase("coins");
  Tap("Buy");
  host.Step(3);
  Launch();

  const Task<bool> other = run->Make<BuyPurchaseItemTask>("bundle")->Execute();
  Verify();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].isSuccess && results[0].isRetry);
  EXPECT_EQ(results[0].sku, "coins");
  EXPECT_TRUE(wasOpenWhenReported) << "confirmed before the rewards could be saved";
  Tap("Cancel");
  EXPECT_FALSE(Finish(other));

  Launch();
  Verify();
  EXPECT_TRUE(results.empty());
}

TEST_F(StoreTest, EachOutcomeIsReported) {
  using enum KelvoPurchaseFailureReason;
  Launch();
  Verify();
  for (const auto& [choice, reason] : {std::pair{"Cancel", UserCancelled}, {"Decline", PaymentFailed}, {"Buy", None}}) {
    const auto task = run->Make<BuyPurchaseItemTask>("coins");
    const Task<bool> purchase = task->Execute();
    Tap(choice);
    EXPECT_EQ(Finish(purchase), reason == None);
    EXPECT_EQ(task->GetPurchaseResult().failReason, reason);
    EXPECT_FALSE(Service().PurchaseInitiated() || HasOpenPurchase());
  }
  EXPECT_FALSE(Finish(run->Make<BuyPurchaseItemTask>("pass")->Execute()));
  EXPECT_EQ(Finish(Service().Initialize({"coins", "bundle", "pass"}))->size(), 3u);
}

TEST_F(StoreTest, ASaleThatTheServerDidNotAcceptIsVerifiedAgainRatherThanSoldTwice) {
  Launch();
  Verify();
  run->Resolve<Verification>().unansweredCount = 1;
  const Task<bool> first = run->Make<BuyPurchaseItemTask>("coins")->Execute();
  Tap("Buy");
  EXPECT_FALSE(Finish(first));
  ASSERT_TRUE(HasOpenPurchase());

  const Task<bool> again = run->Make<BuyPurchaseItemTask>("coins")->Execute();
  host.Step(2);
  EXPECT_FALSE(host.FindVisible("Buy")) << "the store is asked to sell it a second time";
  EXPECT_TRUE(Finish(again));
  EXPECT_FALSE(results.front().isRefused) << "a sale left open can still be granted";
  EXPECT_FALSE(results.back().isRetry);
  EXPECT_FALSE(HasOpenPurchase());
  const auto ledger =
      Platform::DesktopStore::ReadLedger(dynamic_cast<const Object&>(scope.Resolve<Platform::IStore>()));
  EXPECT_EQ(ledger.sold, 1u);
}

// The server counts an offer's sale in the offer's round, which may have ended by the time a later start delivers it.
TEST_F(StoreTest, AnOffersSaleNamesItsOfferEachTimeItIsDelivered) {
  Launch();
  Service().Purchase("coins", 42);
  Tap("Buy");
  host.Step(3);
  EXPECT_EQ(run->Resolve<Verification>().offerIds, std::vector<std::int64_t>{42});
  Launch();
  Verify();
  EXPECT_EQ(run->Resolve<Verification>().offerIds, std::vector<std::int64_t>{42});
  ASSERT_EQ(results.size(), 1u);
  ASSERT_TRUE(results[0].isSuccess);

  // Once closed, the offer is forgotten: the next sale of the product, from the shop, names none.
  Service().Purchase("coins");
  Tap("Buy");
  host.Step(3);
  EXPECT_EQ(run->Resolve<Verification>().offerIds, (std::vector<std::int64_t>{42, 0}));
}

// A sale that the server turned down is closed at the store, and told as refused, not as one to try again.
TEST_F(StoreTest, ASaleThatTheServerRefusesIsClosedAndToldAsRefused) {
  Launch();
  Verify();
  run->Resolve<Verification>().refuses = true;
  const Task<bool> purchase = run->Make<BuyPurchaseItemTask>("coins")->Execute();
  Tap("Buy");
  EXPECT_FALSE(Finish(purchase));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].isRefused);
  EXPECT_EQ(results[0].failReason, KelvoPurchaseFailureReason::VerificationFailed);
  EXPECT_FALSE(HasOpenPurchase());
}

}  // namespace

}  // namespace Kelvo::Lumora::Services
