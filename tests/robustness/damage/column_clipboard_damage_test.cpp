#include <doctest.h>

#include "damage.h"
#include "design/design_menu.h"
#include "framework/win32/global_memory.h"
#include "grid/api/messages.h"
#include "rich_controls.h"
#include "support/controls/combo_fixture.h"
#include "support/harness/dialogs.h"

namespace vtl::test {
namespace {

const CLIPFORMAT ColumnsFormat = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Vantle List Columns"));

void RunCommand(const ControlFixture& control, WORD command) {
    SendMessageA(control.Window(), WM_COMMAND, command, 0);
    control.Settle();
}

Bytes ClipboardBytes() {
    REQUIRE(OpenClipboard(nullptr));
    const HANDLE data = GetClipboardData(ColumnsFormat);
    const Bytes bytes = data ? Bytes(GlobalView(data).Bytes().begin(), GlobalView(data).Bytes().end()) : Bytes();
    CloseClipboard();
    return bytes;
}

void PutOnClipboard(const Bytes& bytes) {
    REQUIRE(OpenClipboard(nullptr));
    EmptyClipboard();
    GlobalMemory memory(bytes);
    if (SetClipboardData(ColumnsFormat, memory.Get())) (void)memory.Detach();
    CloseClipboard();
}

/// Captions and widths, as "A:600 B:750".
std::string ColumnsOf(const ScriptObject& control) {
    std::string text;
    for (int column = 0; column < control.Get("Columns.Count").Int(); ++column) {
        const std::string path = "Columns(" + std::to_string(column) + ")";
        text += control.Get(path + ".Caption").Text() + ":" + control.Get(path + ".Width").Text() + " ";
    }
    return text;
}

/// What the design menu copies of every column of a rich list.
Bytes CopiedColumns() {
    RichControl from(ControlKind::List);
    from.SetAmbient(DISPID_AMBIENT_USERMODE, false);
    const WindowTarget grid(from.Window());
    for (int column = 1; column <= grid.Send(msg::GetColumnCount); ++column) grid.Send(msg::SelectColumn, column, true);
    RunCommand(from, design_command::Copy);
    return ClipboardBytes();
}

/// Pastes into a control in design mode; what it then has must work, unless it was left as it was.
void PasteInto(ControlFixture& to, const std::string& round) {
    to.SetAmbient(DISPID_AMBIENT_USERMODE, false);
    const std::string before = ColumnsOf(to);
    ExpectedDialogs dialogs;
    RunCommand(to, design_command::Paste);
    // A column that cannot take what it was given is reported; the columns pasted before it stay.
    for (const auto& shown : dialogs.shown) CHECK(!shown.text.empty());
    if (dialogs.shown.empty() && ColumnsOf(to) == before) return;
    CheckWorking(to, round);
}

void PasteDamaged(ControlKind kind, const Bytes& sound, unsigned seed, const std::vector<int>& rounds) {
    for (const int round : rounds) {
        DamageRound damage(seed, round);
        damage.Note(std::string(" into a ") + NameOf(kind));
        PutOnClipboard(damage.Damaged(sound));
        INFO(damage.Name());
        if (kind == ControlKind::List) {
            ListFixture to{{"Apple;10", "Cherry;30"}};
            PasteInto(to, damage.Name());
        } else {
            ComboFixture to;
            PasteInto(to, damage.Name());
        }
    }
}

TEST_CASE("damage: damaged columns on the clipboard paste into a working list or combo, or change nothing") {
    const Bytes sound = CopiedColumns();
    REQUIRE(sound.size() > 4);
    // A column that refuses a value, with an error that has no text of the control's own.
    PasteDamaged(ControlKind::List, sound, 700, RoundsToRun(6, {39}));
    PasteDamaged(ControlKind::Combo, sound, 710, RoundsToRun(6));
    PutOnClipboard({});
}

}  // namespace
}  // namespace vtl::test
