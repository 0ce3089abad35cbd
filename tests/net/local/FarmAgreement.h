#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "tools/testserver/lib/TestServer.h"

namespace farmagreement {

// One field on which the client and the stand-in server disagree after a step.
struct Difference {
    std::string step;
    // "predicted <field>": the local copy's prediction, taken before any real
    // answer came, against the server's state once it executed the step.
    // "<field>": the client after the real answers, against the server's state.
    // Fields: "coins", "ruby", "level", "exp", "inventory.<item>", "map.<key>"
    // (held on one side only), "map.<key>.<field>", "orders.list.<slot>.<field>",
    // "orders.pool", "orders.pool[<i>].<field>", "wallet.<exp|level>" (what
    // the player is shown; "wallet.<coins|ruby>" after a load), "storage.<item>" (the storages, after
    // a reload), "answer.status", "answer.Drop.<item>" ("answer.Drop.exp" for
    // experience), "settled".
    std::string field;
    std::string mirror;
    std::string server;
};
std::ostream& operator<<(std::ostream& os, const Difference& difference);

class FarmAgreement;

// One row of a scripted sequence: what the player does, and the fields known
// to differ (each with the reason in the row's comment), named exactly or by
// a pattern ("map.*.rdrop"). A new kind of action
// is a new row; the comparison is the same for every row.
struct Step {
    std::string name;
    std::function<void(FarmAgreement&)> act;
    // Fields the local prediction gets wrong, which the real answers correct.
    std::vector<std::string> predicted = {};
    // Fields that differ still after the real answers (and so in the prediction too).
    std::vector<std::string> after = {};
    // Fields that may differ or agree, in the prediction and after the answers.
    std::vector<std::string> tolerated = {};
    // Whether the builders' callbacks hear the local answer; without one
    // (the copy cannot answer), they hear the real answer instead.
    bool local = true;
};

// A side's state, field by field.
using Fields = std::map<std::string, std::string>;

// Runs farm actions through the client's local answer road against the
// stand-in server. After each, the local copy's prediction (storage counts,
// every map item field, coins, rubies, level, experience, order slots and
// pool) is compared field by field with the server's state, the local
// answer's "status" and "Drop" with the real answer's, and, once the real
// answers are in, the copy, the storages and the wallet with the server's state.
class FarmAgreement {
public:
    // Frames until the condition holds, false when its bound passes first.
    using Pumping = std::function<bool(const std::function<bool()>&)>;

    FarmAgreement(testserver::TestServer& server, std::string uid, Pumping pump);

    // The client's copy made from the stand-in's state, as a
    // re-synchronisation makes it, and the catalogue as the farm loads it.
    bool Synchronise();
    bool LoadCatalogue();
    // The order board read as the board window reads it.
    bool LoadOrders();
    // Client ids for the server keys the animal builders are given.
    std::uint64_t MapIdOf(const std::string& serverKey);

    // --- actions, each through the builder the client uses ------------------
    void HarvestFields(const std::vector<std::string>& keys);
    void HarvestTrees(const std::vector<std::string>& keys);
    void Feed(const std::string& key);
    void Collect(const std::string& key);
    void Exchange(const std::string& key);
    void OrderBonus(int slotIndex);
    void CancelOrder(int slotIndex);
    // The storages reloaded as a window that shows the holdings reloads them.
    void ReloadStorage();
    // Any other action of the road, with its request name and the values its builder sends.
    void Road(const std::string& requestName, const std::vector<std::string>& values);
    // Frames (the transfers progressing) until the condition holds.
    bool Pump(const std::function<bool()>& done) { return pump_(done); }
    // A request sent for real only (its local handler is not this tree's);
    // false when neither an answer nor a refusal came.
    bool SendReal(const std::vector<std::string>& values);
    // Both clocks move on together.
    void AdvanceTime(long long seconds);

    // Runs the rows in order; every difference a row did not expect, and
    // every expected one that did not show, named by step and field.
    std::vector<Difference> Run(const std::vector<Step>& steps);
    // The local copy's fields, and the server's, as they stand now.
    Fields MirrorFields() const;
    Fields ServerFields() const;
    // What the player is shown and holds outside the copy: wallet and storages.
    Fields ClientFields() const;
    // The differences of the state as it stands now.
    std::vector<Difference> Compare(const std::string& step) const;
    // Nothing sent, held, waiting to be resent or to hear its local answer.
    bool Settled() const;

    // The answers the builders heard during the current step, and whether each was local.
    std::vector<engine::JSONNode> heard;
    std::vector<bool> heardLocal;
    const std::string& uid() const { return uid_; }

private:
    std::function<void(const engine::JSONNode&)> Recorder();
    std::vector<Difference> CompareAnswers(const std::string& step, std::size_t answeredBefore) const;

    testserver::TestServer& server_;
    std::string uid_;
    Pumping pump_;
    int sent_ = 0;
    int answered_ = 0;
    // The current step reloaded the storages.
    bool storagesReloaded_ = false;
    // The wallet was loaded since the last comparison.
    bool walletLoaded_ = false;
    std::map<std::string, std::uint64_t> mapIds_;
};

// The fields on which two sides differ, named by step; a field one side
// lacks counts as "0" for counts and "absent" otherwise.
std::vector<Difference> Differences(const std::string& step, const Fields& mirror, const Fields& server,
                                    const std::string& prefix = "");

}  // namespace farmagreement
