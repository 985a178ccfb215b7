#include <doctest.h>

#include <objsafe.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <set>

#include "framework/automation/coercion.h"
#include "framework/win32/scope_exit.h"
#include "hostile_call.h"
#include "interface_walk.h"
#include "resources/enumerations.h"
#include "resources/guids.h"
#include "robustness/rounds.h"
#include "support/container/foreign_data.h"
#include "support/container/script_host.h"
#include "support/controls/combo_fixture.h"
#include "support/harness/dialogs.h"

// Every member that the type library declares, called with every kind of bad argument: none may crash, hang, leak,
// fail without saying so or, once the container has asked for safety, write a file.

namespace vtl::test {
namespace {

/// The interfaces that only events hand out, with the rows or the dragged data that they carry. A drop gives the
/// last two, which a test of their own attacks.
const std::set<std::string> ReachedInEventsOnly{"RowBuffer", "DataObject", "DataObjectFiles"};

/// The members whose work is to show a dialog or a window of their own; any other that shows one fails.
const std::set<std::string> ShowDialogs{"AboutBox", "PrintPreview", "PageSetup", "PrintData"};

constexpr size_t MostKeptObjects = 200;
/// What a member that would write a file answers once the container has asked for safety.
constexpr HRESULT NotAllowedInSafeMode = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 6173);

/// A folder of its own is the current one while a test runs, so that any file written by name lands there; a file
/// written at an absolute path that an argument gave lands in the other folder that it watches.
class FileWatch {
public:
    FileWatch() {
        GetCurrentDirectoryA(sizeof former_, former_);
        for (const std::string& folder : folders_) CreateDirectoryA(folder.c_str(), nullptr);
        Clean();
        SetCurrentDirectoryA(folders_[0].c_str());
    }
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;
    ~FileWatch() {
        SetCurrentDirectoryA(former_);
        Clean();
        for (const std::string& folder : folders_) RemoveDirectoryA(folder.c_str());
    }

    /// The paths of the files in the folders.
    std::vector<std::string> Files() const {
        std::vector<std::string> paths;
        for (const std::string& folder : folders_) {
            WIN32_FIND_DATAA found{};
            const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
            if (search == INVALID_HANDLE_VALUE) continue;
            do {
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    paths.push_back(folder + "\\" + found.cFileName);
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
        return paths;
    }
    void Clean() const {
        for (const std::string& path : Files()) DeleteFileA(path.c_str());
    }

private:
    const std::string folders_[2] = {BesideProgram("hostile_files"), FolderOfFileNameElsewhere()};
    char former_[MAX_PATH] = "";
};

Bytes ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// A layout file of two layouts that a trusted control of the kind saved, outside the folders that a walk watches. A
/// control marked safe may read it, but neither add a layout to it nor remove one.
struct KeptLayoutFile {
    explicit KeptLayoutFile(bool combo) {
        char folder[MAX_PATH] = "";
        GetTempPathA(MAX_PATH, folder);
        path = std::string(folder) + "vtl_kept" + std::to_string(GetCurrentProcessId()) + (combo ? ".combo" : ".list") +
               ".lyt";
        DeleteFileA(path.c_str());
        ControlFixture author(combo ? clsid::VtlCombo : clsid::VtlList);
        author.Open();
        author.Fill({"Apple;10;Red", "Banana;20;Yellow"});
        author.Put("LayoutFileName", path);
        for (const char* name : {"Kept", "Other"}) author.Call("Layouts.Add", {name});
        author.Close();
        bytes = ReadFileBytes(path);
        REQUIRE(!bytes.empty());
    }
    KeptLayoutFile(const KeptLayoutFile&) = delete;
    KeptLayoutFile& operator=(const KeptLayoutFile&) = delete;
    ~KeptLayoutFile() { DeleteFileA(path.c_str()); }

    std::string path;
    Bytes bytes;
};

void MarkSafe(IUnknown* control) {
    const auto safety = Query<IObjectSafety>(control, IID_IObjectSafety);
    REQUIRE(safety);
    REQUIRE(safety->SetInterfaceSafetyOptions(IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                              INTERFACESAFE_FOR_UNTRUSTED_CALLER) == S_OK);
    REQUIRE(safety->SetInterfaceSafetyOptions(IID_IPersistStreamInit, INTERFACESAFE_FOR_UNTRUSTED_DATA,
                                              INTERFACESAFE_FOR_UNTRUSTED_DATA) == S_OK);
}

/// Gives a control something in each of its collections, so that the walk finds an object of every kind.
void Furnish(ControlFixture& control, const std::string& layoutFile = "hostile.layouts") {
    control.Fill({"Apple;10;Red", "Banana;20;Yellow", "Cherry;30;Red"});
    control.Call("Splits.Add", {0});
    control.Call("Columns(0).ValueItems.Add", {Variant(control.server.Create(clsid::ValueItem).Get())});
    control.Call("Styles.Add", {"Hostile"});
    if (control.TryGet("PrintInfos").Error() == 0) control.Call("PrintInfos.Add", {"Hostile"});
    // A combo without a window has no rows in view, and at design time no row can be selected.
    if (const Outcome first = control.TryCall("RowBookmark", {0});
        first.Error() == 0 && !control.site->options.designMode)
        control.Call("SelBookmarks.Add", {first.value});
    control.Put("LayoutFileName", layoutFile);
}

/// The objects a script can reach, and those that it kept from earlier calls.
struct Targets {
    std::vector<std::pair<std::string, InterfacePtr<IDispatch>>> objects;

    void Keep(const std::string& name, IDispatch* object) {
        if (object && objects.size() < MostKeptObjects) objects.emplace_back(name, InterfacePtr<IDispatch>(object));
    }
};

/// What a control cannot reach: the other control, and on the combo what only a list has.
std::set<std::string> UnreachedFrom(bool combo) {
    if (combo) return {"IVantleListCtrl", "GroupColumns", "PrintInfos", "PrintInfo"};
    return {"IVantleComboCtrl"};
}

Targets Reach(ControlFixture& control, bool combo) {
    const auto reached = ReachableObjects(*control.Dispatch());
    std::set<std::string> missing;
    for (const std::string& name : CallableInterfacesOfLibrary(*control.Dispatch())) {
        if (!reached.contains(name) && !ReachedInEventsOnly.contains(name)) missing.insert(name);
    }
    CHECK(missing == UnreachedFrom(combo));
    Targets targets;
    for (const auto& [name, object] : reached) targets.Keep(name, object.Get());
    for (const CLSID& standalone : {clsid::Style, clsid::ValueItem}) {
        const auto object = Query<IDispatch>(control.server.Create(standalone).Get());
        targets.Keep(InterfaceNameOf(*object) + " of its own", object.Get());
    }
    return targets;
}

/// Whether the control still answers and paints.
void CheckAlive(const ControlFixture& control) {
    control.Settle();
    CHECK(control.TryGet("Columns.Count").Error() == 0);
    CHECK(control.TryGet("Splits.Count").Error() == 0);
}

/// The array object leaves its calls to the platform's type information, which keeps a reference to an object
/// argument when there are more arguments than the member declares, or when it packs a list of variable length:
/// those leaks are not the array's, and such calls are left out.
bool LeaksInPlatformInvoke(IDispatch& object, const Member& member, const std::vector<size_t>& kinds) {
    if (!std::ranges::any_of(kinds, IsObjectKind)) return false;
    if (member.name != "ReDim" && std::ssize(kinds) <= member.parameters) return false;
    return InterfaceNameOf(object) == "ITabulonArray";
}

/// An object of this server that fits no argument, and belongs to no control.
InterfacePtr<IDispatch> Stranger(const ControlFixture& control) {
    return Query<IDispatch>(control.server.Create(clsid::Style).Get());
}

struct Attack {
    Targets& targets;
    InterfacePtr<IDispatch> stranger;
    std::string context;
    bool designTime = false;
    int calls = 0;

    /// Makes one call, and checks its answer and the dialogs that it showed.
    HRESULT Call(IDispatch& object, const std::string& objectName, const Member& member, WORD access,
                 const std::vector<size_t>& kinds) {
        if (LeaksInPlatformInvoke(object, member, kinds)) return S_FALSE;
        HostileArguments arguments(stranger.Get());
        for (size_t kind : kinds) arguments.Add(kind);
        std::string kindNames;
        for (size_t kind : kinds)
            kindNames += std::string(kindNames.empty() ? "" : ", ") + std::string(ArgumentKindName(kind));
        const ExpectedDialogs dialogs(IDCANCEL);
        const HostileOutcome outcome = CallHostile(object, member, access, arguments);
        ++calls;
        INFO(context << ": " << objectName << "." << member.name << " (access " << access << ") with [" << kindNames
                     << "] answered 0x" << std::hex << outcome.result);
        CHECK(outcome.fault.empty());
        if (!outcome.fault.empty()) MESSAGE(outcome.fault);
        if (!ShowDialogs.contains(member.name)) {
            for (const auto& shown : dialogs.shown) FAIL_CHECK("showed \"" << shown.title << "\": " << shown.text);
        }
        if (outcome.value.vt == VT_DISPATCH && outcome.value.pdispVal) {
            targets.Keep(objectName + "." + member.name, outcome.value.pdispVal);
        }
        return outcome.result;
    }

    /// Each kind of argument in every place of the member, one kind a call, and the member without its arguments.
    /// A property that took a value must give one back.
    void EveryKind(IDispatch& object, const std::string& objectName, const Member& member,
                   const Member* getter = nullptr) {
        const size_t places = std::max(member.parameters, 1);
        for (size_t kind = 0; kind < ArgumentKindCount(); ++kind) {
            const HRESULT result = Call(object, objectName, member, member.access, std::vector<size_t>(places, kind));
            if (getter && SUCCEEDED(result)) {
                HostileArguments none;
                const HRESULT readBack = CallHostile(object, *getter, DISPATCH_PROPERTYGET, none).result;
                INFO(objectName << "." << member.name << " took " << ArgumentKindName(kind) << ", and then answered 0x"
                                << std::hex << readBack);
                // At design time a property that is read only at run time may still take a value while loading.
                CHECK((SUCCEEDED(readBack) || (designTime && readBack == CTL_E_GETNOTSUPPORTED)));
            }
        }
        if (member.parameters > 0) Call(object, objectName, member, member.access, {});
    }
};

/// Calls each member of each object that was kept, as a script does that holds them after the control has gone. With
/// `everyKind` the first object of each interface takes every kind of argument (in a long run every object does), and
/// the others Empty and 0.
void CallKeptObjects(Attack& attack, bool everyKind) {
    const bool everyObject = everyKind && Rounds(1) > 1;
    std::set<std::string> attacked;
    const auto targets = attack.targets.objects;
    for (const auto& [name, object] : targets) {
        const bool firstOfInterface = attacked.insert(InterfaceNameOf(*object)).second;
        for (const Member& member : MembersOf(*object)) {
            if ((everyKind && firstOfInterface) || everyObject) {
                attack.EveryKind(*object, name + " (kept)", member);
                continue;
            }
            for (const size_t kind : {size_t{0}, size_t{6}}) {
                attack.Call(*object, name + " (kept)", member, member.access,
                            std::vector<size_t>(std::max(member.parameters, 1), kind));
            }
        }
    }
}

/// Closes the control, calls what the script kept, and lets them go: nothing of the server may stay alive.
void CloseAndRelease(ControlFixture& control, Attack& attack, bool everyKind = false) {
    control.Close();
    CallKeptObjects(attack, everyKind);
    attack.targets.objects.clear();
    attack.stranger = {};
    // The recorded arguments of events hold objects too, such as the data of a drag.
    control.events.Clear();
    Pump();
    CHECK(control.server.CanUnload());
}

/// Calls every member of the kept objects from `first` up to `end` with every kind of argument, and checks after
/// each member that the control still answers.
void AttackEveryMember(Attack& attack, size_t first, size_t end, const ControlFixture& control) {
    for (size_t index = first; index < end; ++index) {
        // A copy: the calls keep what they are given, and the list may move.
        const auto [name, object] = attack.targets.objects[index];
        const auto members = MembersOf(*object);
        for (const Member& member : members) {
            const auto getter = std::ranges::find_if(members, [&](const Member& other) {
                return other.id == member.id && other.access == DISPATCH_PROPERTYGET && other.parameters == 0;
            });
            const bool isPut = member.access != DISPATCH_METHOD && member.access != DISPATCH_PROPERTYGET;
            attack.EveryKind(*object, name, member,
                             isPut && member.parameters == 1 && getter != members.end() ? &*getter : nullptr);
            CheckAlive(control);
        }
    }
}

struct WalkMode {
    const char* name;
    bool designMode;
    bool window;
};
constexpr WalkMode WalkModes[] = {{"run mode", false, true},
                                  {"design mode", true, true},
                                  {"run mode without a window", false, false},
                                  {"design mode without a window", true, false}};

TEST_CASE("A hostile script: every member takes every kind of bad argument, and the control lives on") {
    const FileWatch files;
    for (const bool combo : {false, true}) {
        const KeptLayoutFile layoutFile(combo);
        for (const WalkMode& mode : WalkModes) {
            const std::string context = std::string(combo ? "combo" : "list") + " in " + mode.name;
            CAPTURE(context);
            const SiteOptions options{.designMode = mode.designMode};
            ControlFixture control(combo ? clsid::VtlCombo : clsid::VtlList, options);
            MarkSafe(control.Unknown());
            control.Site();
            control.InitNew();
            if (mode.window) {
                control.Connect();
                control.Show();
            }
            Furnish(control, layoutFile.path);
            REQUIRE(control.Get("Layouts.Count") == 2);

            Targets targets = Reach(control, combo);
            Attack attack{targets, Stranger(control), context, options.designMode};
            const size_t reached = targets.objects.size();
            for (size_t index = 0; index < reached; ++index) {
                // An earlier member may have named another file: each object meets the file that holds layouts.
                (void)control.TryPut("LayoutFileName", layoutFile.path);
                AttackEveryMember(attack, index, index + 1, control);
            }
            MESSAGE(context << ": " << attack.calls << " calls on " << reached << " objects");
            (void)control.TryPut("LayoutFileName", layoutFile.path);
            // What was kept outlives the control alike in every mode, so one mode is enough for every kind.
            CloseAndRelease(control, attack, &mode == &WalkModes[0]);
            CHECK(files.Files().empty());
            CHECK(ReadFileBytes(layoutFile.path) == layoutFile.bytes);
        }
    }
}

/// The storage of one call whose DISPPARAMS a careless or hostile caller made: the arguments stand last first, as
/// DISPPARAMS holds them, and references point into cells that the call owns.
struct ShapedCall {
    std::vector<Variant> arguments;
    std::vector<DISPID> named;
    /// Overrides the counts that the vectors give, for counts without the arrays behind them.
    std::optional<UINT> argumentCount, nameCount;
    bool withoutParameters = false;
    /// Whether no member may take the call.
    bool malformed = false;
    std::deque<Variant> cells;
    std::deque<DECIMAL> decimals;

    DISPPARAMS Parameters() {
        return {arguments.empty() ? nullptr : arguments.data(), named.empty() ? nullptr : named.data(),
                argumentCount.value_or(UINT(arguments.size())), nameCount.value_or(UINT(named.size()))};
    }

    /// An argument that refers to a cell of the type, which holds 1 or its like.
    Variant Reference(VARTYPE type) {
        Variant& cell = cells.emplace_back(1);
        Variant reference;
        reference.vt = VT_BYREF | type;
        if (type == VT_VARIANT) {
            reference.pvarVal = &cell;
        } else if (type == VT_DECIMAL) {
            VarDecFromI4(1, &decimals.emplace_back());
            reference.pdecVal = &decimals.back();
        } else if (type == VT_ERROR) {
            cell.vt = VT_ERROR;
            cell.scode = DISP_E_PARAMNOTFOUND;
            reference.pscode = &cell.scode;
        } else {
            if (type == (VT_ARRAY | VT_VARIANT)) cell = Variant(SafeArray(VT_VARIANT, 2), VT_VARIANT);
            if (type == VT_DISPATCH || type == VT_UNKNOWN) cell = Variant(static_cast<IDispatch*>(nullptr));
            REQUIRE(SUCCEEDED(VariantChangeType(&cell, &cell, 0, type)));
            // Every member of the union starts where the cell's value does.
            reference.byref = &cell.llVal;
        }
        return reference;
    }
};

using Shape = std::function<void(ShapedCall&, size_t places)>;

void FillWith(ShapedCall& call, size_t places, const Variant& value) { call.arguments.assign(places, value); }

Variant ArrayOfCount(VARTYPE type, size_t count) { return Variant(SafeArray(type, count), type); }

/// The shapes of a call that no script engine makes, and those that only a careless one does.
std::vector<std::pair<std::string, Shape>> CallShapes() {
    std::vector<std::pair<std::string, Shape>> shapes = {
        {"no DISPPARAMS", [](ShapedCall& call, size_t) { call.withoutParameters = true; }},
        {"arguments counted but not given",
         [](ShapedCall& call, size_t places) {
             call.argumentCount = UINT(places);
             call.malformed = true;
         }},
        {"more names than arguments",
         [](ShapedCall& call, size_t places) {
             FillWith(call, places, Variant(1));
             call.named.assign(places + 1, DISPID_PROPERTYPUT);
             call.malformed = true;
         }},
        {"names counted but not given",
         [](ShapedCall& call, size_t places) {
             FillWith(call, places, Variant(1));
             call.nameCount = 1;
             call.malformed = true;
         }},
        {"every argument named by its place",
         [](ShapedCall& call, size_t places) {
             FillWith(call, places, Variant(1));
             for (size_t place = 0; place < places; ++place) call.named.push_back(DISPID(place));
         }},
        {"every argument named as the value",
         [](ShapedCall& call, size_t places) {
             FillWith(call, places, Variant(1));
             call.named.assign(places, DISPID_PROPERTYPUT);
         }},
        {"an argument of an unknown name",
         [](ShapedCall& call, size_t places) {
             FillWith(call, places, Variant(1));
             call.named = {-12345};
         }},
        {"one argument too many", [](ShapedCall& call, size_t places) { FillWith(call, places + 1, Variant(1)); }},
        {"70 missing arguments", [](ShapedCall& call, size_t) { FillWith(call, 70, Variant::Missing()); }},
        {"70 arguments", [](ShapedCall& call, size_t) { FillWith(call, 70, Variant(1)); }},
    };
    for (const VARTYPE type : std::initializer_list<VARTYPE>{VT_I1,      VT_UI1,
                                                             VT_I2,      VT_UI2,
                                                             VT_I4,      VT_UI4,
                                                             VT_INT,     VT_UINT,
                                                             VT_I8,      VT_UI8,
                                                             VT_R4,      VT_R8,
                                                             VT_CY,      VT_DATE,
                                                             VT_BSTR,    VT_BOOL,
                                                             VT_ERROR,   VT_DECIMAL,
                                                             VT_VARIANT, VT_DISPATCH,
                                                             VT_UNKNOWN, VARTYPE(VT_ARRAY | VT_VARIANT)}) {
        shapes.emplace_back("a reference of type " + std::to_string(type), [type](ShapedCall& call, size_t places) {
            for (size_t place = 0; place < places; ++place) call.arguments.push_back(call.Reference(type));
        });
    }
    for (const size_t count : {size_t{0}, size_t{100'000}}) {
        for (const VARTYPE type : std::initializer_list<VARTYPE>{VT_VARIANT, VT_UI1, VT_I4, VT_BSTR}) {
            shapes.emplace_back(
                "an array of " + std::to_string(count) + " elements of type " + std::to_string(type),
                [=](ShapedCall& call, size_t places) { FillWith(call, places, ArrayOfCount(type, count)); });
        }
    }
    return shapes;
}

/// The ways a caller may ask for the member: as declared, and as a careless caller would.
std::vector<WORD> AccessesOf(const Member& member) {
    switch (member.access) {
        case DISPATCH_PROPERTYPUT: return {DISPATCH_PROPERTYPUT, DISPATCH_PROPERTYPUTREF};
        case DISPATCH_PROPERTYPUTREF: return {DISPATCH_PROPERTYPUTREF, DISPATCH_PROPERTYPUT};
        default: return {member.access, DISPATCH_METHOD | DISPATCH_PROPERTYGET};
    }
}

TEST_CASE("A hostile script: every member takes calls of every shape, without an index for a wrong argument") {
    const FileWatch files;
    const auto shapes = CallShapes();
    for (const bool combo : {false, true}) {
        CAPTURE(combo);
        ControlFixture control(combo ? clsid::VtlCombo : clsid::VtlList);
        MarkSafe(control.Unknown());
        control.Open();
        Furnish(control);
        Targets targets = Reach(control, combo);
        int calls = 0;
        for (size_t index = 0; index < targets.objects.size(); ++index) {
            const auto [name, object] = targets.objects[index];
            for (const Member& member : MembersOf(*object)) {
                for (const WORD access : AccessesOf(member)) {
                    const bool isPut = access & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
                    for (const auto& [shapeName, shape] : shapes) {
                        ShapedCall call;
                        shape(call, std::max(member.parameters, 1));
                        // A script names the value of a put, unless the shape names the arguments itself.
                        if (isPut && call.named.empty() && !call.nameCount && !call.arguments.empty())
                            call.named = {DISPID_PROPERTYPUT};
                        DISPPARAMS parameters = call.Parameters();
                        const ExpectedDialogs dialogs(IDCANCEL);
                        const HostileOutcome outcome =
                            InvokeHostile(*object, member.id, access, call.withoutParameters ? nullptr : &parameters,
                                          !isPut, nullptr);
                        ++calls;
                        INFO(name << "." << member.name << " (access " << access << ") with " << shapeName
                                  << " answered 0x" << std::hex << outcome.result);
                        CHECK(outcome.fault.empty());
                        if (!outcome.fault.empty()) MESSAGE(outcome.fault);
                        // Nothing to put is no put, and a count without its array is no call.
                        if (call.malformed || (isPut && call.withoutParameters)) CHECK(FAILED(outcome.result));
                        if (!ShowDialogs.contains(member.name)) {
                            for (const auto& shown : dialogs.shown)
                                FAIL_CHECK("showed \"" << shown.title << "\": " << shown.text);
                        }
                    }
                }
            }
            CheckAlive(control);
        }
        MESSAGE(std::string(combo ? "combo: " : "list: ")
                << std::dec << calls << " calls on " << targets.objects.size() << " objects");
        control.Close();
        targets.objects.clear();
        control.events.Clear();
        Pump();
        CHECK(control.server.CanUnload());
    }
    CHECK(files.Files().empty());
}

TEST_CASE("A hostile script in VBScript and JScript: arrays of every size, and Nothing, refuse or reach a member") {
    for (const bool combo : {false, true}) {
        CAPTURE(combo);
        ControlFixture control(combo ? clsid::VtlCombo : clsid::VtlList);
        MarkSafe(control.Unknown());
        control.Open();
        control.Fill({"Apple;10;Red", "Banana;20;Yellow", "Cherry;30;Red"});
        control.Put("Caption", "kept");
        control.Put("Columns(0).Caption", "First");
        ScriptHost basic;
        basic.Add("list", control.Dispatch());
        // Each line answers its error number, and an array of any size fits none of these members.
        basic.Run(R"(
Dim big(99999), texts(99999), grid(2, 2), r, c, x, answers
For i = 0 To 99999: texts(i) = "x": Next
On Error Resume Next
For Each v In Array(Array(), big, texts, grid)
    Err.Clear: list.Caption = v: answers = answers & Err.Number & ","
    Err.Clear: list.Text = v: answers = answers & Err.Number & ","
    Err.Clear: list.Bookmark = v: answers = answers & Err.Number & ","
    Err.Clear: list.Row = v: answers = answers & Err.Number & ","
    Err.Clear: x = list.Columns(v).Caption: answers = answers & Err.Number & ","
    Err.Clear: list.AddItem v: answers = answers & Err.Number & ","
    Err.Clear: list.AddItem "a", v: answers = answers & Err.Number & ","
    Err.Clear: list.RemoveItem v: answers = answers & Err.Number & ","
    Err.Clear: x = list.RowBookmark(v): answers = answers & Err.Number & ","
    Err.Clear: list.SelBookmarks.Add v: answers = answers & Err.Number & ","
    Err.Clear: r = v: c = v: x = list.CellContaining(1, 1, r, c): answers = answers & Err.Number & ","
    Err.Clear: list.Columns(0).Caption = v: answers = answers & Err.Number & ";"
Next
Err.Clear: Set list.Font = Nothing: answers = answers & Err.Number & ","
Err.Clear: Set list.Array = Nothing: answers = answers & Err.Number & ","
Err.Clear: Set list.RowSource = Nothing: answers = answers & Err.Number & ","
Err.Clear: list.Caption = Nothing: answers = answers & Err.Number & ","
Err.Clear: x = list.CellContaining(1, 1, 2): answers = answers & Err.Number & ","
Err.Clear: x = list.CellContaining(1, 1, r, c, c): answers = answers & Err.Number & ","
Err.Clear: x = list.CellContaining(): answers = answers & Err.Number
)");
        std::string refusals;
        for (int array = 0; array < 4; ++array) refusals += "13,13,6149,13,13,13,380,13,13,6149,13,13;";
        CHECK(basic.Global("answers") == refusals + "13,0,0,13,448,450,448");

        // JScript's arrays are objects, whose value is their text; its numbers are doubles.
        ScriptHost script("JScript");
        script.Add("list", control.Dispatch());
        script.Run(R"(
var big = new Array(100000), answers = [];
function Try(call) { try { call(); answers.push(0); } catch (e) { answers.push(e.number & 0xFFFF); } }
Try(function () { list.Columns(0).Caption = big; });
Try(function () { list.Columns(big).Caption; });
Try(function () { list.Row = big; });
Try(function () { list.RemoveItem(NaN); });
Try(function () { list.AddItem("a", Infinity); });
Try(function () { list.Columns(1.0).Caption = "Second"; });
answers = answers.join(",");
)");
        // Too long a caption, no column of that name, no row, and NaN or an infinity for a row's index.
        CHECK(script.Global("answers") == "6164,6147,5,10,380,0");
        CHECK(control.Get("Caption") == "kept");
        CHECK(control.Get("Columns(0).Caption") == "First");
        CHECK(control.Get("Columns(1).Caption") == "Second");
        CHECK(control.Get("Columns.Count") == 3);
    }
}

TEST_CASE("A hostile script: the members that write files write them only while the control is not marked safe") {
    const FileWatch files;
    const size_t path = [] {
        for (size_t kind = 0; kind < ArgumentKindCount(); ++kind)
            if (ArgumentKindName(kind) == "a file name") return kind;
        return ArgumentKindCount();
    }();
    REQUIRE(path < ArgumentKindCount());
    for (const bool combo : {false, true}) {
        for (const bool safe : {false, true}) {
            CAPTURE(combo);
            CAPTURE(safe);
            ControlFixture control(combo ? clsid::VtlCombo : clsid::VtlList);
            if (safe) MarkSafe(control.Unknown());
            control.Open();
            Furnish(control);
            Targets targets = Reach(control, combo);
            Attack attack{targets, Stranger(control), safe ? "safe" : "trusted"};
            // Each writes its file at the path that it is given, first of its arguments; a row export begins first.
            // Only the list exports.
            for (const char* writer : {"ExportToFile", "ExportToDelimitedFile", "ExportBegin", "ExportRows"}) {
                if (combo) break;
                if (writer == std::string("ExportBegin")) {
                    CHECK(control.TryCall(writer).Error() == 0);
                    continue;
                }
                const auto members = MembersOf(*control.Dispatch());
                const auto member = std::ranges::find(members, std::string(writer), &Member::name);
                REQUIRE(member != members.end());
                HostileArguments arguments;
                arguments.Add(path);
                for (int more = 1; more < member->parameters - member->optional; ++more) arguments.Add(6);
                const HostileOutcome outcome = CallHostile(*control.Dispatch(), *member, DISPATCH_METHOD, arguments);
                INFO(std::string(writer) << " answered 0x" << std::hex << outcome.result);
                CHECK((safe ? outcome.result == NotAllowedInSafeMode : SUCCEEDED(outcome.result)));
            }
            CHECK(control.TryCall("Layouts.Add", {"Hostile"}).result == (safe ? NotAllowedInSafeMode : S_OK));
            CHECK(files.Files().empty() == safe);
            CloseAndRelease(control, attack);
            files.Clean();
        }
    }
}

/// Keeps the data object that an event hands out, and its list of files when it has one, and attacks them there,
/// where a script meets them. Answers the interfaces that it attacked.
std::set<std::string> AttackDataObject(Attack& attack, const EventCall& call, const ControlFixture& control) {
    const auto data = Query<IDispatch>(ObjectOf(call[0]));
    REQUIRE(data);
    const size_t first = attack.targets.objects.size();
    attack.targets.Keep("DataObject", data.Get());
    // Only a dropped list of files has them.
    if (const Outcome list = ScriptObject(data.Get()).TryGet("Files"); list.result == S_OK) {
        attack.targets.Keep("DataObject.Files", Query<IDispatch>(ObjectOf(list.value)).Get());
    }
    const size_t end = attack.targets.objects.size();
    std::set<std::string> names;
    for (size_t index = first; index < end; ++index)
        names.insert(InterfaceNameOf(*attack.targets.objects[index].second));
    AttackEveryMember(attack, first, end, control);
    return names;
}

TEST_CASE("A hostile script: the data of a drag or a drop, and its list of files, take every kind of bad argument") {
    const FileWatch files;
    // Only the combo takes part in OLE drag and drop.
    ControlFixture combo(clsid::VtlCombo);
    MarkSafe(combo.Unknown());
    combo.Open();
    combo.Put("OLEDropMode", vnlOLEDropManual);
    Targets targets;
    Attack attack{targets, Stranger(combo), "combo"};

    std::set<std::string> dropped;
    combo.events.On("OLEDragDrop", [&](const EventCall& call) { dropped = AttackDataObject(attack, call, combo); });
    CHECK(DropOn(combo, *ForeignFiles({"C:\\one.txt", "C:\\folder\\two.txt"})) == S_OK);
    CHECK(dropped == std::set<std::string>{"DataObject", "DataObjectFiles"});

    // The data that a drag offers can be written to; a drag that allows no effect ends at once.
    std::set<std::string> offered;
    combo.events.On("OLEStartDrag", [&](const EventCall& call) {
        offered = AttackDataObject(attack, call, combo);
        call.Set("AllowedEffects", 0);
    });
    CHECK(SUCCEEDED(combo.TryCall("OLEDrag").result));
    CHECK(offered.contains("DataObject"));

    MESSAGE(attack.calls << " calls");
    CheckAlive(combo);
    // What the script kept is called again once the combo has gone.
    CloseAndRelease(combo, attack);
    CHECK(files.Files().empty());
}

/// Drops a list of files on the combo, and keeps the data object and the files that the drop handed out.
void KeepDropped(ControlFixture& combo, Targets& targets) {
    combo.Put("OLEDropMode", vnlOLEDropManual);
    combo.events.On("OLEDragDrop", [&](const EventCall& call) {
        const ScriptObject data(ObjectOf(call[0]));
        targets.Keep("DataObject", data.Dispatch());
        targets.Keep("DataObject.Files", data.Object("Files").Dispatch());
    });
    CHECK(DropOn(combo, *ForeignFiles({"C:\\one.txt", "D:\\two"})) == S_OK);
    combo.events.On("OLEDragDrop", {});
}

TEST_CASE("A hostile script: random calls on everything that it reached or was given, with a fixed seed") {
    const FileWatch files;
    constexpr unsigned Seed = 20261229;
    std::mt19937 random(Seed);
    const int rounds = Rounds(1500);
    for (const bool combo : {false, true}) {
        ControlFixture control(combo ? clsid::VtlCombo : clsid::VtlList);
        control.Open();
        Furnish(control);
        Targets targets = Reach(control, combo);
        if (combo) KeepDropped(control, targets);
        Attack attack{targets, Stranger(control), combo ? "combo" : "list"};
        // Reading an object's members from its type information costs more than most calls, and they stay the
        // same: each kept object's are read once, when it is first picked.
        std::vector<std::optional<std::vector<Member>>> membersOf;
        for (int round = 0; round < rounds; ++round) {
            INFO("seed " << Seed << ", round " << round);
            // A copy: the call may keep what it is given, and the list may move.
            const size_t picked = random() % targets.objects.size();
            const auto [name, object] = targets.objects[picked];
            membersOf.resize(targets.objects.size());
            if (!membersOf[picked]) membersOf[picked] = MembersOf(*object);
            const auto& members = *membersOf[picked];
            if (members.empty()) continue;
            const Member& member = members[random() % members.size()];
            const int required = member.parameters - member.optional;
            const int count = std::max(0, required - 1 + static_cast<int>(random() % (member.optional + 3)));
            std::vector<size_t> kinds(count);
            for (size_t& kind : kinds) kind = random() % ArgumentKindCount();
            attack.Call(*object, name, member, member.access, kinds);
            if (round % 20 == 19) CheckAlive(control);
        }
        CheckAlive(control);
        CloseAndRelease(control, attack);
        files.Clean();
    }
}

// Numbers that a script engine passes as doubles, which no property or argument of a number can take.

struct UnheldNumber {
    const char* name;
    double value;
};
constexpr UnheldNumber UnheldNumbers[] = {{"NaN", std::numeric_limits<double>::quiet_NaN()},
                                          {"+Infinity", HUGE_VAL},
                                          {"-Infinity", -HUGE_VAL},
                                          {"1e308", 1e308},
                                          {"-1e308", -1e308}};

/// A property's own refusal, the overflow of its type, or an invalid argument.
bool IsNumberRefusal(HRESULT result) {
    return result == CTL_E_INVALIDPROPERTYVALUE || result == DISP_E_OVERFLOW || result == CTL_E_ILLEGALFUNCTIONCALL;
}

/// A truth value is no number, yet NaN is neither true nor false; the hidden properties that carry saved blocks of
/// bytes are declared as numbers and take none.
bool IsRefusalOf(const Member& member, VARTYPE type, HRESULT result) {
    const bool isNoNumber = type == VT_BOOL || member.name.starts_with('_');
    // A print setting's number of copies answers any value that it cannot take as a type mismatch.
    const bool refusesAsMismatch = isNoNumber || member.name == "NumberOfCopies";
    return IsNumberRefusal(result) || (refusesAsMismatch && result == DISP_E_TYPEMISMATCH);
}

std::string HexOf(HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
    return text;
}

bool IsPut(const Member& member) { return member.access == DISPATCH_PROPERTYPUT; }

/// The arguments of a call with `value` in one place and whatever the others need to convert.
void PlaceValue(const Member& member, size_t place, const Variant& value, HostileArguments& arguments) {
    const size_t required = static_cast<size_t>(member.parameters - member.optional);
    const size_t count = IsPut(member) ? member.types.size() : std::max(place + 1, required);
    for (size_t index = 0; index < count; ++index) {
        const bool isObject = member.types[index] == VT_DISPATCH;
        arguments.values.push_back(index == place ? value
                                   : isObject     ? Variant(static_cast<IDispatch*>(nullptr))
                                                  : Variant(0));
    }
}

HostileOutcome CallWith(IDispatch& object, const Member& member, size_t place, const Variant& value) {
    HostileArguments arguments;
    PlaceValue(member, place, value, arguments);
    return CallHostile(object, member, member.access, arguments);
}

/// A getter's reading, at the index that `PlaceValue` gives the other places of a put.
HostileOutcome ReadBack(IDispatch& object, const Member& getter) {
    HostileArguments index;
    for (int place = 0; place < getter.parameters; ++place) {
        const bool isObject = getter.types[place] == VT_DISPATCH;
        index.values.push_back(isObject ? Variant(static_cast<IDispatch*>(nullptr)) : Variant(0));
    }
    return CallHostile(object, getter, DISPATCH_PROPERTYGET, index);
}

bool SameReading(const HostileOutcome& before, const HostileOutcome& after) {
    if (before.result != after.result) return false;
    // An object is made afresh for each read.
    if (ObjectOf(before.value) || ObjectOf(after.value)) return true;
    return before.value.vt == after.value.vt && CompareVariants(before.value, after.value) == 0;
}

/// The getter of a put's property, indexed as the put is.
const Member* GetterOf(const std::vector<Member>& members, const Member& put) {
    const auto found = std::ranges::find_if(members, [&](const Member& other) {
        return other.id == put.id && other.access == DISPATCH_PROPERTYGET && other.parameters == put.parameters - 1;
    });
    return found != members.end() ? &*found : nullptr;
}

/// Whether a property read back the number that it took, NaN as NaN, or a text property the text of that number.
bool ReadsBack(const HostileOutcome& read, double number) {
    if (FAILED(read.result)) return false;
    if (read.value.vt == VT_BSTR) return TextOf(read.value) == TextOf(Variant(number));
    Variant value;
    if (FAILED(CoerceVariant(value, read.value, VT_R8))) return false;
    if (std::isnan(number)) return std::isnan(value.dblVal);
    return value.dblVal == number || std::abs(value.dblVal - number) <= std::abs(number) * 1e-6;
}

/// The objects of this server that a script reaches, by the name of their interface.
std::vector<std::pair<std::string, InterfacePtr<IDispatch>>> OwnObjects(const Targets& targets,
                                                                        ControlFixture& control) {
    const auto library = CallableInterfacesOfLibrary(*control.Dispatch());
    const std::set<std::string> ours(library.begin(), library.end());
    std::vector<std::pair<std::string, InterfacePtr<IDispatch>>> objects;
    for (const auto& [name, object] : targets.objects)
        if (ours.contains(InterfaceNameOf(*object))) objects.emplace_back(name, object);
    return objects;
}

/// Runs `walk` on a furnished list and a furnished combo with what a script reaches of each, and checks that the
/// control lives on.
template <class Walk>
void ForEachFurnishedControl(Walk walk) {
    for (const bool combo : {false, true}) {
        CAPTURE(combo);
        ControlFixture control(combo ? clsid::VtlCombo : clsid::VtlList);
        control.Open();
        Furnish(control);
        const Targets targets = Reach(control, combo);
        walk(combo, control, targets);
        CheckAlive(control);
        control.Close();
    }
}

/// A colour, declared as an unsigned number, taken as VBScript spells it and as JScript does; one too large refused.
void CheckColourSpellings(IDispatch& object, const std::string& name, const Member& put, const Member& getter) {
    constexpr LONG SystemWindowColour = static_cast<LONG>(0x80000005);
    const HostileOutcome before = ReadBack(object, getter);
    INFO(name << "." << put.name);
    for (const Variant& spelt : {Variant(2147483653.0), Variant(SystemWindowColour)}) {
        if (CallWith(object, put, 0, spelt).result != S_OK) {
            FAIL_CHECK("refused the colour spelt as type " << spelt.vt);
            continue;
        }
        const HostileOutcome read = ReadBack(object, getter);
        CHECK(read.value.vt == VT_I4);
        CHECK(read.value.lVal == SystemWindowColour);
    }
    CHECK(IsNumberRefusal(CallWith(object, put, 0, Variant(4294967296.0)).result));
    CHECK(ReadBack(object, getter).value.lVal == SystemWindowColour);
    if (SUCCEEDED(before.result)) (void)CallWith(object, put, 0, before.value);
}

/// Every number that the members of the objects take, given what no such member can hold, or what a size cannot be.
struct NumberWalk {
    int values = 0, arguments = 0, truths = 0, colours = 0, variants = 0;

    void Walk(const std::string& name, IDispatch& object) {
        const auto members = MembersOf(object);
        for (const Member& member : members) {
            for (size_t place = 0; place < member.types.size(); ++place) {
                const bool isValue = IsPut(member) && place + 1 == member.types.size();
                WalkPlace(name, object, member, place, isValue, isValue ? GetterOf(members, member) : nullptr);
            }
        }
    }

    void WalkPlace(const std::string& name, IDispatch& object, const Member& member, size_t place, bool isValue,
                   const Member* getter) {
        const VARTYPE type = member.types[place];
        if (type == VT_UI4 && getter && getter->parameters == 0) {
            CheckColourSpellings(object, name, member, *getter);
            ++colours;
        }
        // A Variant of a member that shows a window or writes a file may be its subject: a test of its own has those.
        const bool isSubject = ShowDialogs.contains(member.name) || member.name.starts_with("Export");
        if (!IsNumberType(type) && type != VT_BOOL && (type != VT_VARIANT || isSubject)) return;
        const HostileOutcome before = getter ? ReadBack(object, *getter) : HostileOutcome{};
        const auto check = [&](const char* text, double number) {
            const HostileOutcome outcome = CallWith(object, member, place, Variant(number));
            INFO(name << "." << member.name << " (access " << member.access << ") with " << std::string(text)
                      << " in place " << place << " answered " << HexOf(outcome.result));
            CHECK(outcome.fault.empty());
            if (type == VT_VARIANT) {
                // A Variant takes anything, but what it took it keeps as it was given, and what it refused it leaves.
                if (getter && SUCCEEDED(outcome.result)) {
                    const HostileOutcome read = ReadBack(object, *getter);
                    INFO("read back " << std::string(TextOf(read.value).View()) << " of type " << read.value.vt);
                    CHECK(ReadsBack(read, number));
                    (void)CallWith(object, member, place, before.value);
                }
            } else {
                CHECK(IsRefusalOf(member, type, outcome.result));
            }
            if (getter && FAILED(outcome.result)) CHECK(SameReading(before, ReadBack(object, *getter)));
        };
        for (const auto& [text, number] : UnheldNumbers) {
            if (type != VT_BOOL || std::isnan(number)) check(text, number);
        }
        // A single holds 1e30, which is yet no size: a property takes it as it is or refuses it.
        if (type == VT_R4 && getter) {
            const HostileOutcome outcome = CallWith(object, member, place, Variant(1e30f));
            INFO(name << "." << member.name << " with 1e30 answered " << HexOf(outcome.result));
            if (SUCCEEDED(outcome.result)) {
                CHECK(ReadsBack(ReadBack(object, *getter), 1e30f));
                (void)CallWith(object, member, place, before.value);
            } else {
                CHECK(IsNumberRefusal(outcome.result));
                CHECK(SameReading(before, ReadBack(object, *getter)));
            }
        }
        ++(type == VT_BOOL ? truths : type == VT_VARIANT ? variants : isValue ? values : arguments);
    }
};

TEST_CASE(
    "Numbers: every number a member takes refuses NaN, the infinities and the largest doubles, and keeps its value") {
    const FileWatch files;
    const ExpectedDialogs dialogs(IDCANCEL);
    ForEachFurnishedControl([&](bool combo, ControlFixture& control, const Targets& targets) {
        NumberWalk walk;
        for (const auto& [name, object] : OwnObjects(targets, control)) walk.Walk(name, *object);
        if (combo) {
            Targets dropped;
            KeepDropped(control, dropped);
            for (const auto& [name, object] : dropped.objects) walk.Walk(name, *object);
        }
        MESSAGE(std::string(combo ? "combo: " : "list: ")
                << walk.values << " number properties, " << walk.arguments << " number arguments, " << walk.truths
                << " truth values, " << walk.colours << " colours, " << walk.variants << " Variants");
        CHECK(walk.values > 50);
        CHECK(walk.arguments > 10);
        CHECK(walk.truths > 30);
        CHECK(walk.colours > 10);
        CHECK(walk.variants > 10);
    });
    CHECK(dialogs.shown.empty());
    CHECK(files.Files().empty());
}

TEST_CASE("Numbers: the row buffer of an unbound list refuses NaN, the infinities and the largest doubles") {
    ControlFixture list(clsid::VtlList);
    list.Open();
    list.Put("Columns(0).DataField", "Name");
    list.Put("Columns(1).DataField", "Code");
    list.Call("HoldFields");
    list.Put("ApproxCount", 5);
    NumberWalk walk;
    bool walked = false;
    list.events.On("UnboundReadData", [&](const EventCall& call) {
        if (std::exchange(walked, true)) return;
        walk.Walk("RowBuffer", *Query<IDispatch>(ObjectOf(call[0])));
    });
    list.Put("DataMode", vnlUnbound);
    list.Settle();
    CHECK(walked);
    CHECK(walk.values + walk.arguments + walk.variants > 3);
    CheckAlive(list);
    // The recorded events hold the buffers, which hold the rows.
    list.Close();
    list.events.Clear();
    Pump();
    CHECK(list.server.CanUnload());
}

/// What JScript passes that VBScript cannot: its special numbers, its own objects, arrays and functions, null and
/// undefined. The first six are numbers that no number property may take. The largest doubles are written out:
/// Wine's engine knows no Number.MAX_VALUE.
constexpr const char* ScriptValues[] = {"NaN",
                                        "Infinity",
                                        "-Infinity",
                                        "1.7976931348623157e308",
                                        "-1.7976931348623157e308",
                                        "1e308",
                                        "-0",
                                        "5e-324",
                                        "0x80000005",
                                        "2147483648",
                                        "{}",
                                        "{length: 2, 0: 1}",
                                        "[1, 'two', null]",
                                        "function () { return 1; }",
                                        "null",
                                        "undefined",
                                        "'12'",
                                        "0",
                                        "-1",
                                        "true"};
constexpr size_t UnheldScriptValues = 6;

struct ScriptCall {
    std::string statement;
    /// Whether the call puts a number that no number property may take into one.
    bool putsUnheldNumber = false;
    std::string description;
};

/// One statement that calls the member with random values, and records in `took` whether the call succeeded.
std::optional<ScriptCall> MakeScriptCall(const std::string& object, const Member& member, int round,
                                         std::mt19937& random) {
    const auto value = [&] { return random() % std::size(ScriptValues); };
    const std::string record = " took += '" + std::to_string(round) + ",';";
    const std::string target = object + "." + member.name;
    // JScript writes neither an object by reference nor an indexed property.
    if (member.access == DISPATCH_PROPERTYPUTREF || (IsPut(member) && member.parameters != 1)) return std::nullopt;
    if (IsPut(member)) {
        // Half the puts give a number that no number property takes, which is what they must refuse.
        const size_t given = random() % 2 ? random() % UnheldScriptValues : value();
        const bool unheld = given < UnheldScriptValues && IsNumberType(member.types[0]);
        return ScriptCall{"try { " + target + " = " + ScriptValues[given] + ";" + record + " } catch (e) {}", unheld,
                          target + " = " + ScriptValues[given]};
    }
    if (member.access == DISPATCH_PROPERTYGET && member.parameters == 0)
        return ScriptCall{"try { var read = " + target + ";" + record + " } catch (e) {}", false, target};
    const int required = member.parameters - member.optional;
    const int count = std::max(0, required - 1 + static_cast<int>(random() % (member.optional + 3)));
    std::string arguments;
    for (int index = 0; index < count; ++index) arguments += std::string(index ? ", " : "") + ScriptValues[value()];
    const std::string call = target + "(" + arguments + ")";
    return ScriptCall{"try { var answer = " + call + ";" + record + " } catch (e) {}", false, call};
}

TEST_CASE("A hostile script in JScript: random calls with what only JScript passes, with a fixed seed") {
    const FileWatch files;
    constexpr unsigned Seed = 20261230;
    constexpr int CallsPerProgram = 50;
    std::mt19937 random(Seed);
    const int rounds = Rounds(600);
    ForEachFurnishedControl([&](bool combo, ControlFixture& control, const Targets& targets) {
        ScriptHost host("JScript");
        std::vector<std::vector<Member>> members;
        for (size_t index = 0; index < targets.objects.size(); ++index) {
            host.Add("o" + std::to_string(index), targets.objects[index].second.Get());
            members.push_back(MembersOf(*targets.objects[index].second));
        }
        std::vector<ScriptCall> calls;
        int took = 0;
        for (int round = 0; round < rounds; ++round) {
            const size_t picked = random() % targets.objects.size();
            if (members[picked].empty()) continue;
            const Member& member = members[picked][random() % members[picked].size()];
            if (ShowDialogs.contains(member.name)) continue;
            const std::string object = "o" + std::to_string(picked);
            auto call = MakeScriptCall(object, member, static_cast<int>(calls.size()), random);
            if (!call) continue;
            call->description = targets.objects[picked].first + call->description.substr(object.size());
            calls.push_back(std::move(*call));
            if (calls.size() % CallsPerProgram != 0 && round + 1 < rounds) continue;

            const size_t first =
                calls.size() - (calls.size() % CallsPerProgram ? calls.size() % CallsPerProgram : CallsPerProgram);
            std::string program = "var took = ',';\n";
            for (size_t index = first; index < calls.size(); ++index) program += calls[index].statement + "\n";
            {
                const ExpectedDialogs dialogs(IDCANCEL);
                INFO("seed " << Seed << ", calls from " << calls[first].description);
                host.Run(program);
                CHECK(dialogs.shown.empty());
            }
            const std::string succeeded(TextOf(host.Global("took")).View());
            for (size_t index = first; index < calls.size(); ++index) {
                if (succeeded.find("," + std::to_string(index) + ",") == std::string::npos) continue;
                ++took;
                if (calls[index].putsUnheldNumber) FAIL_CHECK("took " << calls[index].description);
            }
            CheckAlive(control);
        }
        MESSAGE(std::string(combo ? "combo: " : "list: ") << calls.size() << " calls, " << took << " succeeded");
        CHECK(took > 0);
        files.Clean();
    });
}

}  // namespace
}  // namespace vtl::test
