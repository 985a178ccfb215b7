#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/container/saved_state.h"
#include "support/container/script.h"

namespace vtl::test {

/// One round of a loop that damages saved bytes. Each round has a generator of its own, so that a failure can be
/// run again from its seed and round alone. While the round lives, a crash report names them, and the damage done.
class DamageRound {
public:
    DamageRound(unsigned seed, int round);
    DamageRound(const DamageRound&) = delete;
    DamageRound& operator=(const DamageRound&) = delete;
    ~DamageRound();

    /// A copy with a few bytes changed at random places, with bytes inserted at one, or cut at a random length.
    Bytes Damaged(const Bytes& sound);
    std::string Damaged(const std::string& sound);

    /// A number from 0 to `count` - 1.
    size_t Pick(size_t count);

    /// Adds to the account of the damage done.
    void Note(const std::string& what);
    /// The seed, the round and the damage done so far, for a failure's message.
    const std::string& Name() const { return name_; }

private:
    std::mt19937 random_;
    std::string name_;
    std::string testName_;
};

/// The rounds of a loop: first those that once found a fault, then as many as `Rounds(quick)` gives.
std::vector<int> RoundsToRun(int quick, std::initializer_list<int> fixed = {});

/// The entries of a saved property bag with some removed, and others given a damaged value: damaged bytes, a damaged
/// text, or a number of any size, as a form file written by hand holds.
std::map<std::string, Value> DamagedBag(std::map<std::string, Value> entries, DamageRound& damage);

/// Whether a failed call says why: with a description, or with a code that names its reason.
bool IsExplained(const Outcome& failure);

}  // namespace vtl::test
