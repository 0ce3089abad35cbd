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

// One field on which the client's local copy and the stand-in server's state
// (or the local and the real answer) disagree after a step.
struct Difference {
    std::string step;
    // "coins", "ruby", "level", "exp", "inventory.<item>", "map.<key>" (held
    // on one side only), "map.<key>.<field>", "answer.status",
    // "answer.Drop.<item>" ("answer.Drop.exp" for experience), "settled".
    std::string field;
    std::string mirror;
    std::string server;
};
std::ostream& operator<<(std::ostream& os, const Difference& difference);

class FarmAgreement;

// One row of a scripted sequence: what the player does, and the fields known
// to differ afterwards (each with the reason in the row's comment). A new kind
// of action is a new row; the comparison is the same for every row.
struct Step {
    std::string name;
    std::function<void(FarmAgreement&)> act;
    std::vector<std::string> expected = {};
};

// Runs farm actions through the client's local answer road against the
// stand-in server and, after each, compares the local copy's prediction
// (storage counts, every map item field the server's map section carries for
// its kind, coins, rubies, level, experience) field by field with the
// server's own state, and the local answer's "status" and "Drop" with the
// real answer's.
class FarmAgreement {
public:
    // Frames until the condition holds, false when its bound passes first.
    using Pumping = std::function<bool(const std::function<bool()>&)>;

    FarmAgreement(testserver::TestServer& server, std::string uid, Pumping pump);

    // The client's copy made from the stand-in's state, as a
    // re-synchronisation makes it, and the catalogue as the farm loads it.
    bool Synchronise();
    bool LoadCatalogue();
    // Client ids for the server keys the animal builders are given.
    std::uint64_t MapIdOf(const std::string& serverKey);

    // --- actions, each through the builder the client uses ------------------
    void HarvestFields(const std::vector<std::string>& keys);
    void HarvestTrees(const std::vector<std::string>& keys);
    void Feed(const std::string& key);
    void Collect(const std::string& key);
    void Exchange(const std::string& key);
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
    int level_ = 0;
    int sent_ = 0;
    int answered_ = 0;
    std::map<std::string, std::uint64_t> mapIds_;
};

}  // namespace farmagreement
