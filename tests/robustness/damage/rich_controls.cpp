/*
 * Builds list and combo controls with a rich state, keeps what they save as the sound data for
 * damage, and checks that a loaded control still works. The full constructor opens and fills the
 * control before setting it up, because the setup addresses columns that must exist by then.
 * SavedFormsOf makes one such control per kind on first use and hands out the same saved forms
 * afterwards. CheckWorking closes the circle by saving a control and loading the result into a
 * fresh one.
 */
#include "rich_controls.h"

#include <doctest.h>

#include "controls/properties/sample_settings.h"
#include "framework/win32/global_memory.h"
#include "resources/guids.h"

namespace vtl::test {
namespace {

/// What reading a property that exists only at run time answers at design time.
constexpr long RunOnlyAtDesignTime = 394;

// The item comes from the control's own server and gets its value and display before it joins the
// collection. The display may be a text or a picture.
void AddValueItem(const ControlFixture& control, const ScriptObject& items, Variant value, Variant display) {
    const ScriptObject item(control.server.Create(clsid::ValueItem).Get());
    item.Put("Value", std::move(value));
    item.Put("DisplayValue", std::move(display));
    items.Call("Add", {item.Dispatch()});
}

void SetUp(const ControlFixture& control, ControlKind kind) {
    for (const Setting& setting : SavedSettings()) {
        // The combo lacks a few of the list's properties.
        const Outcome put = control.TryPut(setting.path, setting.value);
        // Only an unknown name is forgiven, and only for the combo; any other refusal stops the
        // setup and names the setting's path.
        if (kind == ControlKind::Combo && put.result == DISP_E_UNKNOWNNAME) continue;
        Require(put.result, setting.path);
    }
    // Put after the loop, so that it holds whatever the sample settings did to it.
    control.Put("Enabled", true);
    // The indexes continue from the split that the control starts with, which gives splits 0, 1
    // and 2.
    control.Call("Splits.Add", {1});
    control.Call("Splits.Add", {2});
    control.Put("Splits(1).Caption", "Middle");
    control.Put("Splits(2).Caption", "Right");
    control.Put("Splits(2).AlternatingRowStyle", true);

    // Adding at the current count appends the column, so the indexes 0 and 1 used below still mean
    // the columns that were there before.
    const ScriptObject unbound = control.Object("Columns").Object("Add", {control.Get("Columns.Count")});
    unbound.Put("Caption", "Unbound");
    unbound.Put("Visible", true);
    unbound.Put("NumberFormat", "0.00");
    unbound.Put("FooterText", "Sum");
    unbound.Put("Tag", "kept");
    unbound.Put("Width", 1200);

    const ScriptObject items = control.Object("Columns(1).ValueItems");
    AddValueItem(control, items, "1", "One");
    AddValueItem(control, items, "2", BitmapPicture(6, 5).Get());
    AddValueItem(control, items, "3", "Three");
    items.Put("DefaultItem", 2);
    items.Put("Translate", true);

    // The style must exist under its name before the column and the regular-expression cell style
    // refer to it.
    const ScriptObject warm = control.Object("Styles").Object("Add", {"Warm"});
    warm.Put("ForeColor", 0x2040C0);
    warm.Put("BackColor", 0xE0F0FF);
    warm.Put("Font.Bold", true);
    warm.Put("BackgroundPicture", BitmapPicture(6, 5).Get());
    control.Put("Columns(0).Style", "Warm");
    control.Call("Columns(0).AddRegexCellStyle", {1, "Warm", "^R"});
    control.Put("MouseIcon", WarningIconPicture().Get());
    control.Put("MousePointer", 99);

    if (kind == ControlKind::List) {
        const ScriptObject report = control.Object("PrintInfos").Object("Add", {"Report"});
        report.Put("PageHeader", "Stock");
        report.Put("PageFooterFont.Name", "Liberation Mono");
        report.Put("PreviewInitZoom", 150);
        report.Put("Default", true);
    }
    control.Settle();
}

void OpenAndFill(RichControl& control) {
    control.Open();
    if (control.kind == ControlKind::List) {
        control.Bind(12);
    } else {
        control.Fill(ComboFixture::Fruit);
    }
}

}  // namespace

RichControl::RichControl(ControlKind kind, Unopened)
    : ControlFixture(kind == ControlKind::List ? clsid::VtlList : clsid::VtlCombo), kind(kind) {}

// The delegated constructor sets kind first, which OpenAndFill reads. As it has then completed, an
// exception from the filling or the setup still runs the destructor.
RichControl::RichControl(ControlKind kind) : RichControl(kind, NotOpened) {
    OpenAndFill(*this);
    SetUp(*this, kind);
}

const char* NameOf(ControlKind kind) { return kind == ControlKind::List ? "list" : "combo"; }

// The returned reference stays valid when the other kind is added later, since a map does not move
// its elements.
const SavedForms& SavedFormsOf(ControlKind kind) {
    static std::map<ControlKind, SavedForms> saved;
    if (const auto found = saved.find(kind); found != saved.end()) return found->second;
    const RichControl control(kind);
    // The right side is evaluated before the entry is created, so a save that throws leaves no
    // empty entry for the next call to find.
    return saved[kind] = {.stream = SaveToBytes(control.Unknown()),
                          .storage = SaveToStorageBytes(control.Unknown()),
                          .bag = SaveToBag(control.Unknown())->entries,
                          .textBag = SaveToBag(control.Unknown(), true)->entries};
}

InterfacePtr<IStorage> StorageOver(const Bytes& file) {
    InterfacePtr<ILockBytes> memory;
    // TRUE makes the lock bytes free the memory on their last release, which is why the handle is
    // detached from its owner here.
    Require(CreateILockBytesOnHGlobal(GlobalMemory(file).Detach(), TRUE, memory.Put()), "memory for a storage");
    InterfacePtr<IStorage> storage;
    const HRESULT opened = StgOpenStorageOnILockBytes(memory.Get(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                                      nullptr, 0, storage.Put());
    // Bytes that do not open answer null, for the caller to test, while a failure to get the
    // memory is raised above.
    return SUCCEEDED(opened) ? storage : nullptr;
}

// A script error from any of these calls is recorded as a failed check under the round's name, and
// the test goes on.
void CheckWorking(const ControlFixture& control, const std::string& round) {
    INFO(round);
    control.Settle();
    try {
        const int columns = control.Get("Columns.Count").Int();
        for (int column = 0; column < columns; ++column) {
            const std::string path = "Columns(" + std::to_string(column) + ")";
            control.Get(path + ".Caption");
            control.Get(path + ".Width");
            control.Get(path + ".Style.Font.Name");
            control.Get(path + ".ValueItems.Count");
        }
        const int splits = control.Get("Splits.Count").Int();
        for (int split = 0; split < splits; ++split) control.Get("Splits(" + std::to_string(split) + ").Caption");
        control.Get("Styles.Count");
        control.Get("Caption");
        // The class is asked of the control itself, since the fixture passed in does not tell its
        // kind; it also chooses the class of the second control below.
        CLSID classId{};
        Require(Query<IPersist>(control.Unknown())->GetClassID(&classId), "asking for the class");
        // The combo's text is its edit box's, which only a running combo has.
        if (const Outcome text = control.TryGet("Text"); FAILED(text.result)) {
            // A refused text is accepted only from a combo and only with this error; a list must
            // always answer.
            CHECK(classId == clsid::VtlCombo);
            CHECK(text.Error() == RunOnlyAtDesignTime);
        }
        control.Call("Refresh");
        control.Settle();
        const Bytes saved = SaveToBytes(control.Unknown());
        // The second control is sited but never filled, so what it holds can come only from the
        // saved bytes.
        ControlFixture again(classId);
        again.Site();
        CHECK_MESSAGE(LoadFrom(again.Unknown(), saved) == S_OK, "what it saves does not load again");
    } catch (const ScriptError& error) {
        FAIL_CHECK("a control that loaded with success fails: " << std::string(error.what()));
    }
}

}  // namespace vtl::test
