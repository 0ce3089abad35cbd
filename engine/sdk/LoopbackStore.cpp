/*
 * Fetches a product catalogue and makes purchases by posting forms to one HTTP endpoint, with the
 * url_path field choosing the action. Both requests are static steps that carry their own copies
 * of the base URL, the callback and the tries left, and hold the store only weakly. A failed step
 * waits a second on the store's waits_, returns to the main thread and calls itself with one try
 * fewer. The caller's callback, if given, is called once, when the chain ends.
 */
#include <chrono>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/data/JSONNode.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpForm.h"
#include "engine/sdk/ScriptedStore.h"

namespace engine {

namespace loopback_store {

// The stand-in's store speaks through its game endpoint, unsigned: the
// store is the device's, not the game's.
constexpr const char* kEndpoint = "over_http.php";

// Keeps the order of the answer's rows but may return fewer products than there are rows, so an
// index here is not a row number there.
std::vector<StoreProduct> ReadCatalogue(const JSONNode& answer) {
    std::vector<StoreProduct> products;
    const JSONNode list = answer["products"];
    for (std::size_t i = 0; i < list.Count(); ++i) {
        const JSONNode row = list[static_cast<int>(i)];
        StoreProduct product;
        product.id = row["id"].Value();
        // A product is bought by its id, so a row without one could not be ordered.
        if (product.id.empty()) {
            continue;
        }
        product.title = row["title"].Value();
        product.price = row["price"].AsDouble();
        product.priceText = row["price_text"].Value();
        product.currencyCode = row["currency_code"].Value();
        products.push_back(std::move(product));
    }
    return products;
}

}  // namespace loopback_store

LoopbackStore::LoopbackStore(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {
    // The endpoint name is appended directly, so a base ending in "game" becomes "game/" and then
    // "game/over_http.php". An empty base stays empty.
    if (!baseUrl_.empty() && baseUrl_.back() != '/') {
        baseUrl_ += '/';
    }
}

void LoopbackStore::Initialize(CatalogueReady ready) {
    std::weak_ptr<LoopbackStore> self = weak_from_this();
    // Not held by a shared pointer: asked once, no tries after.
    const int tries = self.expired() ? 1 : kCatalogueTries;
    AskCatalogue(std::move(self), baseUrl_, std::move(ready), tries);
}

// Static, so a late answer touches the store only after locking self. With triesLeft 2, a first
// failure asks again with 1, and a second failure reports an empty list.
void LoopbackStore::AskCatalogue(std::weak_ptr<LoopbackStore> self, std::string baseUrl, CatalogueReady ready,
                                 int triesLeft) {
    HttpForm form;
    form.AddField("url_path", "Store/catalogue");
    HttpRequestOptions options;
    options.timeoutSeconds = kTimeoutSeconds;
    options.onDone = [self, baseUrl, ready = std::move(ready), triesLeft](HttpRequest& request) mutable {
        const JSONNode answer = request.Succeeded() ? JSONNode::Parse(request.Text()) : JSONNode();
        // A good answer is delivered even if the store has gone meanwhile, since reading it needs
        // nothing from the store.
        if (answer["status"].AsBool()) {
            if (ready) {
                ready(loopback_store::ReadCatalogue(answer));
            }
            return;
        }
        // The lock also keeps the store alive while waits_ is used below.
        const std::shared_ptr<LoopbackStore> alive = self.lock();
        if (triesLeft <= 1 || !alive) {
            Log::Warning("store: no catalogue after ", kCatalogueTries, " tries; nothing is priced");
            if (ready) {
                ready({});
            }
            return;
        }
        // A second apart, so a stand-in that is still starting gets its time.
        alive->waits_.Start([self, baseUrl, ready = std::move(ready), triesLeft]() mutable {
            // The pause sits inside the task given to waits_, and only the next request is posted
            // to the main thread, which therefore never sleeps.
            std::this_thread::sleep_for(std::chrono::seconds(1));
            MainThread::Post([self, baseUrl, ready = std::move(ready), triesLeft]() mutable {
                if (self.expired()) {
                    // The store went while it waited: nothing is priced.
                    if (ready) {
                        ready({});
                    }
                    return;
                }
                AskCatalogue(self, std::move(baseUrl), std::move(ready), triesLeft - 1);
            });
        });
    };
    HttpClient::Post(baseUrl + loopback_store::kEndpoint, form, std::move(options));
}

// Without a shared owner the weak pointer is empty, so an unanswered purchase is reported after
// the first try.
void LoopbackStore::Purchase(const PurchaseRequest& request, PurchaseDone done) {
    AskPurchase(weak_from_this(), baseUrl_, request, std::move(done), kPurchaseTries);
}

// The request travels by value through every try, so account, product and purchase id stay the
// same. A new id on a retry would count as another purchase.
void LoopbackStore::AskPurchase(std::weak_ptr<LoopbackStore> self, std::string baseUrl, PurchaseRequest request,
                                PurchaseDone done, int triesLeft) {
    HttpForm form;
    form.AddField("url_path", "Store/purchase");
    form.AddField("uid", request.account);
    form.AddField("product_id", request.productId);
    form.AddField("purchase_id", request.purchaseId);
    HttpRequestOptions options;
    options.timeoutSeconds = kTimeoutSeconds;
    options.onDone = [self, baseUrl, request, done = std::move(done), triesLeft](HttpRequest& answered) mutable {
        const JSONNode answer = answered.Succeeded() ? JSONNode::Parse(answered.Text()) : JSONNode();
        // Starts as Failed, so only the confirming branch below has to change the result.
        StorePurchase purchase{request.productId, request.purchaseId, StorePurchase::Result::Failed, {}, false, {},
                               false};
        // The echoed id must match too: a true status for another purchase confirms nothing and
        // ends in the last branch as an error.
        if (answer["status"].AsBool() && answer["purchase_id"].Value() == request.purchaseId) {
            purchase.result = StorePurchase::Result::Confirmed;
            purchase.repeated = answer["repeated"].AsBool();
            purchase.answer = answered.Text();
        } else if (!answered.Succeeded() || !answer.Exists()) {
            // No answer, or none that reads: the store may have taken the
            // money. Asked again under the same id it pays nothing twice.
            const std::shared_ptr<LoopbackStore> alive = self.lock();
            if (triesLeft > 1 && alive) {
                Log::Warning("store: purchase ", request.purchaseId, " not answered (",
                             HttpResultName(answered.Result()), "); asking again");
                alive->waits_.Start([self, baseUrl, request, done = std::move(done), triesLeft]() mutable {
                    std::this_thread::sleep_for(std::chrono::seconds(1));
                    MainThread::Post([self, baseUrl, request, done = std::move(done), triesLeft]() mutable {
                        AskPurchase(self, std::move(baseUrl), std::move(request), std::move(done), triesLeft - 1);
                    });
                });
                return;
            }
            purchase.error = answered.Succeeded() ? "unreadable answer" : HttpResultName(answered.Result());
            // Sets an unknown outcome apart from a refusal: the result is Failed in both, but here
            // the money may have been taken.
            purchase.unanswered = true;
        } else {
            // A readable answer that does not confirm is final and is not asked again. The error
            // text is never left empty.
            purchase.error = answer["error"].Value();
            if (purchase.error.empty()) {
                purchase.error = "refused";
            }
        }
        if (done) {
            done(purchase);
        }
    };
    HttpClient::Post(baseUrl + loopback_store::kEndpoint, form, std::move(options));
}

}  // namespace engine
