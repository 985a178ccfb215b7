#pragma once

#include <string>
#include <vector>

#include "grid/model/split_broadcast.h"
#include "splits/editors/edit_session.h"
#include "splits/split_fixture.h"

namespace vtl::test {

/// A quiet grid whose cells may be edited.
struct EditingFixture : SplitFixture {
    using Results = std::vector<EditResult>;

    EditingFixture() {
        Send(msg::SetEditingAllowed, true);
        ChangeView([](ViewOptions& view) { view.quiet = true; });
        Pump();
        calls.clear();
    }

    HWND Editor() const { return Send(msg::GetEditorWindow); }
    std::string Text() const { return split.Editing().Editor() ? split.Editing().Editor()->GetText() : "(no editor)"; }
    std::string Cell(int column = 1, int row = 1) const {
        const auto cell = cells.find({column, row});
        return cell != cells.end() ? cell->second.GetText() : "(nothing)";
    }
    RECT EditorRect() const {
        RECT rect{};
        GetWindowRect(Editor(), &rect);
        return MapRect(rect, nullptr, Window());
    }
    /// How the edits so far have ended.
    Results Endings() const {
        Results results;
        for (const OwnerCall& call : calls.Only({msg::EditEnded})) results.push_back(static_cast<EditResult>(call.a));
        return results;
    }

    /// Has the first column keep its editor, over a cell with this text.
    void PlaceResident(std::string_view text) {
        cells[{1, 1}] = CellText::FromText(text);
        Send(msg::SetColumnEditAlways, 1, true);
        grid.AllSplits().ForEachOtherSplitReset(nullptr);
        Send(msg::PlaceEditor, 0);
        Pump();
        calls.clear();
    }

    /// Has the owner answer every typed character with this one.
    void AnswerKeysWith(UINT character) {
        const GridMessage<UINT(WPARAM, LPARAM)> keyPress{RegisterWindowMessageA(msg::KeyPressName)};
        owner.On(keyPress, [=](GridFixture& self, WPARAM typed, LPARAM data) {
            GridWindowProc(self.Window(), keyPress.number, typed, data);
            return character;
        });
    }
};

}  // namespace vtl::test
