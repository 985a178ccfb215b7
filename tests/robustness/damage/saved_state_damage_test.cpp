#include <doctest.h>

#include <algorithm>
#include <chrono>

#include "damage.h"
#include "rich_controls.h"

namespace vtl::test {
namespace {

constexpr ControlKind Kinds[] = {ControlKind::List, ControlKind::Combo};

using Load = std::function<HRESULT(ControlKind kind, IUnknown* control, DamageRound& damage)>;

/// What a load answered, with the description of the error info that it left on the thread.
Outcome LoadOutcome(const Load& load, ControlKind kind, IUnknown* control, DamageRound& damage) {
    SetErrorInfo(0, nullptr);
    Outcome outcome;
    outcome.result = load(kind, control, damage);
    InterfacePtr<IErrorInfo> error;
    if (GetErrorInfo(0, error.Put()) == S_OK && error) {
        Bstr description;
        if (SUCCEEDED(error->GetDescription(description.Put()))) outcome.description = description.Ansi();
    }
    return outcome;
}

/// A load's refusal says why with a code of structured storage, a control error number or a type mismatch in a value;
/// the persistence interfaces carry no error info of their own.
bool IsExplainedLoad(const Outcome& refusal) {
    return IsExplained(refusal) || HRESULT_FACILITY(refusal.result) == FACILITY_DISPATCH;
}

/// Loads damaged state into a new control of each kind in each round. A load that succeeds must leave a working
/// control; one that fails must fail cleanly, which the checking build watches for, and say why. The refusals are
/// counted by their answer, so that a run with an unexplained one shows every kind of refusal the loop met.
void LoadDamaged(unsigned seed, const std::vector<int>& rounds, const Load& load) {
    std::map<std::string, int> refusals;
    bool unexplained = false;
    for (const ControlKind kind : Kinds) {
        for (const int round : rounds) {
            DamageRound damage(seed + static_cast<unsigned>(kind), round);
            damage.Note(std::string(" ") + NameOf(kind));
            RichControl control(kind, NotOpened);
            control.Site();
            const Outcome outcome = LoadOutcome(load, kind, control.Unknown(), damage);
            if (FAILED(outcome.result)) {
                char code[16];
                std::snprintf(code, sizeof code, "0x%08lX ", static_cast<unsigned long>(outcome.result));
                ++refusals[code + outcome.description];
                unexplained = unexplained || !IsExplainedLoad(outcome);
                CHECK_MESSAGE(IsExplainedLoad(outcome), damage.Name()
                                                            << " refused with " << code << outcome.description);
                continue;
            }
            control.Connect();
            control.Show();
            CheckWorking(control, damage.Name());
        }
    }
    if (unexplained) {
        for (const auto& [refusal, count] : refusals) MESSAGE(count << " refused with " << refusal);
    }
}

HRESULT LoadDamagedBag(IUnknown* control, const std::map<std::string, Value>& sound, DamageRound& damage) {
    const auto bag = MakeCom<PropertyBag>();
    bag->entries = DamagedBag(sound, damage);
    const HRESULT result = LoadFrom(control, *bag);
    // A member that cannot be read is named in the error log.
    if (result == STG_E_READFAULT) {
        CHECK_MESSAGE(!bag->errors.empty(), damage.Name());
        for (const std::string& error : bag->errors) CHECK(error.starts_with("Error reading property "));
    }
    return result;
}

TEST_CASE("damage: a saved stream loads into a working control, or is refused") {
    LoadDamaged(100, RoundsToRun(6), [](ControlKind kind, IUnknown* control, DamageRound& damage) {
        return LoadFrom(control, damage.Damaged(SavedFormsOf(kind).stream));
    });
}

/// The storage that the control saved, with its contents damaged, missing, or a storage in place of a stream. The
/// compound file itself stays sound: it is the system's to read, and the system can loop forever over a damaged one.
InterfacePtr<IStorage> DamagedStorage(const Bytes& file, DamageRound& damage) {
    constexpr DWORD Exclusive = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    auto storage = StorageOver(file);
    REQUIRE(storage);
    InterfacePtr<IStream> contents;
    Require(storage->OpenStream(L"Contents", nullptr, Exclusive, 0, contents.Put()), "the contents");
    const Bytes sound = BytesOf(*contents);
    contents.Clear();
    switch (damage.Pick(6)) {
        case 0:
            damage.Note(" without contents");
            Require(storage->DestroyElement(L"Contents"), "removing the contents");
            break;
        case 1: {
            damage.Note(" with a storage for contents");
            Require(storage->DestroyElement(L"Contents"), "removing the contents");
            InterfacePtr<IStorage> inner;
            Require(storage->CreateStorage(L"Contents", STGM_CREATE | Exclusive, 0, 0, inner.Put()), "a storage");
            break;
        }
        default: {
            const Bytes bytes = damage.Damaged(sound);
            Require(storage->CreateStream(L"Contents", STGM_CREATE | Exclusive, 0, 0, contents.Put()), "the contents");
            Require(contents->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr), "writing the contents");
        }
    }
    return storage;
}

TEST_CASE("damage: a saved storage loads into a working control, or is refused") {
    LoadDamaged(200, RoundsToRun(3), [](ControlKind kind, IUnknown* control, DamageRound& damage) {
        return LoadFrom(control, *DamagedStorage(SavedFormsOf(kind).storage, damage));
    });
}

TEST_CASE("damage: a saved property bag loads into a working control, or is refused") {
    LoadDamaged(300, RoundsToRun(3), [](ControlKind kind, IUnknown* control, DamageRound& damage) {
        return LoadDamagedBag(control, SavedFormsOf(kind).bag, damage);
    });
    LoadDamaged(400, RoundsToRun(3), [](ControlKind kind, IUnknown* control, DamageRound& damage) {
        return LoadDamagedBag(control, SavedFormsOf(kind).textBag, damage);
    });
}

/// The entries of a bag that hold a count: the collections' own, and the first line of a split's columns.
std::vector<std::string> CountEntries(const std::map<std::string, Value>& bag) {
    std::vector<std::string> names;
    for (const auto& [name, value] : bag) {
        const bool columnsLine = name.ends_with("_ColumnProps(0)") && value.Text().starts_with("Columns.Count=");
        if (name.ends_with(".Count") || columnsLine) names.push_back(name);
    }
    return names;
}

TEST_CASE("damage: a count far beyond what follows it loads, or is refused, within a second") {
    // A split's count of columns stands without lines, up to the grid's limit of columns. Making that many takes
    // the checked build, whose allocator guards every block, somewhat more than a second.
#ifdef VTL_CHECKED
    constexpr auto Bound = std::chrono::seconds(3);
#else
    constexpr auto Bound = std::chrono::seconds(1);
#endif
    for (const ControlKind kind : Kinds) {
        const std::map<std::string, Value>& sound = SavedFormsOf(kind).textBag;
        const std::vector<std::string> names = CountEntries(sound);
        CHECK(std::ranges::count_if(names, [](const std::string& name) { return name.ends_with("_ColumnProps(0)"); }) >=
              (kind == ControlKind::List ? 2 : 1));
        for (const std::string& name : names) {
            for (const char* count : {"399999999999", "2147483647", "32767", "-1"}) {
                CAPTURE(NameOf(kind));
                CAPTURE(name);
                CAPTURE(std::string(count));
                const auto bag = MakeCom<PropertyBag>();
                bag->entries = sound;
                const bool columnsLine = bag->entries[name].Text().starts_with("Columns.Count=");
                bag->entries[name] = Variant((columnsLine ? std::string("Columns.Count=") : std::string()) + count);
                RichControl control(kind, NotOpened);
                control.Site();
                const auto start = std::chrono::steady_clock::now();
                const HRESULT result = LoadFrom(control.Unknown(), *bag);
                const auto took = std::chrono::steady_clock::now() - start;
                CHECK_MESSAGE(took < Bound, std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                                                << " ms");
                if (FAILED(result)) continue;
                control.Connect();
                control.Show();
                CheckWorking(control, name + " " + count);
            }
        }
    }
}

}  // namespace
}  // namespace vtl::test
