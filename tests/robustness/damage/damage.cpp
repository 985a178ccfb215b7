#include "damage.h"

#include <cstdio>
#include <cstdlib>

#include "framework/checked/failure_report.h"
#include "framework/win32/safe_array.h"
#include "robustness/rounds.h"

namespace vtl::test {

DamageRound::DamageRound(unsigned seed, int round) : random_(seed * 1'000'003u + static_cast<unsigned>(round)) {
    char test[256] = "";
    GetEnvironmentVariableA(checked::CurrentTestVariable, test, sizeof test);
    testName_ = test;
    Note("seed " + std::to_string(seed) + ", round " + std::to_string(round) + ":");
}

DamageRound::~DamageRound() { SetEnvironmentVariableA(checked::CurrentTestVariable, testName_.c_str()); }

void DamageRound::Note(const std::string& what) {
    name_ += what;
    SetEnvironmentVariableA(checked::CurrentTestVariable, (testName_ + " (" + name_ + ")").c_str());
    // A long run tells what each round does as it goes: a hang leaves no other trace of where it happened.
    if (std::getenv("VTL_ROUNDS_FACTOR")) {
        std::printf("%s\n", name_.c_str());
        std::fflush(stdout);
    }
}

size_t DamageRound::Pick(size_t count) {
    return count == 0 ? 0 : std::uniform_int_distribution<size_t>(0, count - 1)(random_);
}

Bytes DamageRound::Damaged(const Bytes& sound) {
    Bytes bytes = sound;
    if (bytes.empty()) return bytes;
    // A cut finds each place where a reader meets the end early, inserted bytes each offset that it follows blindly,
    // and changed bytes what it believes unchecked.
    if (Pick(4) == 0) {
        const size_t position = Pick(bytes.size());
        if (Pick(2) == 0) {
            bytes.resize(position);
            Note(" cut to " + std::to_string(position));
        } else {
            const size_t count = 1 + Pick(8);
            for (size_t added = 0; added < count; ++added) {
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(position),
                             static_cast<std::uint8_t>(Pick(256)));
            }
            Note(" " + std::to_string(count) + " inserted at " + std::to_string(position));
        }
        return bytes;
    }
    std::string changes;
    for (size_t change = 0, count = 1 + Pick(4); change < count; ++change) {
        const size_t position = Pick(bytes.size());
        bytes[position] = static_cast<std::uint8_t>(Pick(256));
        changes += " [" + std::to_string(position) + "]=" + std::to_string(bytes[position]);
    }
    Note(changes);
    return bytes;
}

std::string DamageRound::Damaged(const std::string& sound) {
    const Bytes bytes = Damaged(Bytes(sound.begin(), sound.end()));
    return {bytes.begin(), bytes.end()};
}

std::vector<int> RoundsToRun(int quick, std::initializer_list<int> fixed) {
    std::vector<int> rounds(fixed);
    for (int round = 0; round < Rounds(quick); ++round) rounds.push_back(round);
    return rounds;
}

bool IsExplained(const Outcome& failure) {
    if (!FAILED(failure.result)) return false;
    // The control's error numbers, and the codes of structured storage and of the system, name their reason
    // themselves; a bare E_FAIL says nothing.
    const int facility = HRESULT_FACILITY(failure.result);
    return !failure.description.empty() || facility == FACILITY_CONTROL || facility == FACILITY_STORAGE ||
           facility == FACILITY_WIN32;
}

namespace {

Variant DamagedValue(const Value& sound, DamageRound& damage) {
    if (sound.vt == (VT_ARRAY | VT_UI1)) {
        const auto* data = static_cast<const std::uint8_t*>(sound.parray->pvData);
        const Bytes bytes(data, data + sound.parray->rgsabound[0].cElements);
        return Variant(SafeArray::FromBytes(damage.Damaged(bytes)), VT_UI1);
    }
    if (sound.vt == VT_UNKNOWN || sound.vt == VT_DISPATCH) return "no object";
    // A form file written by hand holds any number, of any size.
    constexpr const char* Extremes[] = {"-1", "0", "32768", "-32769", "2147483647", "-2147483648", "1e300", ""};
    if (damage.Pick(3) == 0) {
        const char* extreme = Extremes[damage.Pick(std::size(Extremes))];
        damage.Note(std::string("=") + extreme);
        return extreme;
    }
    return damage.Damaged(sound.Text());
}

}  // namespace

std::map<std::string, Value> DamagedBag(std::map<std::string, Value> entries, DamageRound& damage) {
    for (size_t change = 0, count = 1 + damage.Pick(3); change < count && !entries.empty(); ++change) {
        const auto entry = std::next(entries.begin(), static_cast<std::ptrdiff_t>(damage.Pick(entries.size())));
        damage.Note(" " + entry->first);
        if (damage.Pick(5) == 0) {
            damage.Note(" removed");
            entries.erase(entry);
        } else {
            entry->second = DamagedValue(entry->second, damage);
        }
    }
    return entries;
}

}  // namespace vtl::test
