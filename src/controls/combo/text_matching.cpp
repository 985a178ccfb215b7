/*
 * Keeps the edit's text, the selected item and the committed row in step. MatchEditText runs after
 * the text has changed, OnRowText when a row is chosen or the text is to be committed, and
 * StoreText when the program sets the text. Flags in the combo's activity, raised for the length
 * of a scope, tell nested calls what is under way. Event handlers may end the control, which is
 * why it is held with KeepAlive and its window looked at again.
 */
#include "controls/combo/text_matching.h"

#include "controls/binding/data_binding.h"
#include "controls/combo/combo_drop_down.h"
#include "controls/combo/vtl_combo.h"
#include "controls/list/selected_item.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_port.h"
#include "data/cursor/data_cursor.h"
#include "framework/win32/bstr.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/messages.h"
#include "resources/dispids.h"
#include "resources/events.h"

namespace vtl {

void TextMatching::NotifyBoundText() const { combo_.Item().NotifyBoundText(); }

// During a commit a match is only reported and the selected item stays as it is; otherwise the row
// found becomes the selected item.
bool TextMatching::SearchTypedText(TextMatch match) {
    const RcString& typed = combo_.Search().typedText;
    if (auto row = combo_.Search().FindText(typed, match)) {
        if (!combo_.activity.committing) combo_.Item().Select(std::move(*row));
        return true;
    }
    return false;
}

HRESULT TextMatching::FindEditText(TextMatch match) {
    VtlCombo& combo = combo_;
    ComboActivity& activity = combo.activity;
    // Text that the program is setting counts as found, with no search and no events. StoreText
    // relies on this.
    if (activity.settingText) return S_OK;
    // Reset before the early returns, so an answer from an earlier Mismatch does not linger.
    // Emptying the edit therefore makes MatchEditText drop the current row.
    activity.repositionAfterMismatch = true;
    RowSearch& search = combo.Search();
    const RcString text = combo.EditText();
    if (text.IsEmpty() && !combo.settings.IsList()) return E_FAIL;
    // In the list style typedText is used as it stands, because the edit shows a whole row's text
    // and not what was typed.
    if (!combo.settings.IsList()) search.typedText = text;
    if (search.typedText.IsEmpty()) return E_FAIL;

    const auto alive = combo.KeepAlive();
    // If the drop-down is open, an OnRowText that arrives during the search stops once it has set
    // the item, and so leaves the typed text alone.
    const ScopedValue searching(activity.searchingOpen, activity.open);
    bool found = SearchTypedText(match);
    if (!found && combo.settings.limitToList && activity.committing && !activity.inNotInList && !activity.inMismatch) {
        Bstr entry(search.typedText.View());
        short retry = 0;
        {
            const ScopedValue inEvent(activity.inNotInList, true);
            event::NotInList.Fire(combo, entry.InOut(), &retry);
        }
        if (!alive->Window()) return E_FAIL;
        // The handler may have added the entry, which the retry then finds and makes current.
        if (retry != 0) {
            // With committing lowered the retry selects the row it finds. It also accepts a
            // prefix, so "Lon" finds a newly added "London".
            const ScopedValue current(activity.committing, false);
            found = SearchTypedText(TextMatch::Prefix);
        }
    }
    if (!found && combo.settings.limitToList && !activity.inNotInList && !activity.inMismatch) {
        Bstr entry(search.typedText.View());
        // A handler that sets this to 0 makes MatchEditText leave the current row where it is.
        short reposition = 1;
        {
            const ScopedValue inEvent(activity.inMismatch, true);
            event::Mismatch.Fire(combo, entry.InOut(), &reposition);
        }
        activity.repositionAfterMismatch = reposition != 0;
    }
    // A failed text is dropped, which also keeps MatchEditText from completing it.
    if (!found) search.typedText.Clear();
    return found ? S_OK : E_FAIL;
}

void TextMatching::MatchEditText(bool typed) {
    VtlCombo& combo = combo_;
    ComboActivity& activity = combo.activity;
    const auto alive = combo.KeepAlive();
    // Taken before the search, which may already select another row; the comparison below needs
    // the old one.
    const Blob former = combo.Item().Bookmark();
    if (!combo.Binding().Cursor()) return NotifyBoundText();

    const bool found = SUCCEEDED(FindEditText(TextMatch::Prefix));
    if (!alive->Window()) return;
    if (found) {
        combo.committed = combo.Item().Bookmark();
        if (combo.Item().Bookmark() != former) {
            NotifyBoundText();
            event::ItemChange.Fire(combo);
            if (!alive->Window()) return;
            combo.TellHostingGrid();
        }
    } else if (activity.repositionAfterMismatch) {
        combo.Item().ShowTopWithoutCurrentRow();
        combo.committed.Clear();
    }
    if (combo.settings.autoDropdown && !activity.open && typed) combo.DropDown().Open();
    const bool completes = combo.settings.IsList() || combo.settings.autoCompletion;
    // After a backspace completion would put back what was just deleted: "Londo" would at once be
    // "London" again.
    if (completes && !activity.backspaceTyped && !activity.settingText && !combo.Search().typedText.IsEmpty()) {
        Complete();
    }
    activity.backspaceTyped = false;
}

void TextMatching::Complete() {
    Variant text;
    if (FAILED(combo_.Item().ReadListColumn(dispid::column::Text, text))) return;
    const RcString whole = TextOf(text);
    if (whole.IsEmpty()) return;
    combo_.SetEditText(whole);
    if (combo_.settings.IsList()) return;
    const auto typedLength = static_cast<LPARAM>(combo_.Search().typedText.Length());
    // The selection runs backwards from the end to the typed part. For "Lo" completed to "London"
    // it goes from 6 to 2, so "ndon" is selected, the caret stands after "Lo", and the next key
    // replaces the completion.
    SendMessageA(combo_.EditWindow(), EM_SETSEL, whole.Length(), typedLength);
    SendMessageA(combo_.EditWindow(), EM_SCROLLCARET, 0, 0);
}

void TextMatching::OnRowText(RowTextRequest request, int row) {
    VtlCombo& combo = combo_;
    ComboActivity& activity = combo.activity;
    // A commit checks the edit's text and ignores the row argument.
    if (request == RowTextRequest::Commit && !activity.inMismatch) {
        HRESULT found = S_OK;
        {
            const ScopedValue committing(activity.committing, true);
            found = FindEditText(TextMatch::Whole);
        }
        // Text that is not in the list leaves no current row, provided the control still has its
        // window after the events.
        if (FAILED(found) && combo.Window()) combo.Port().Perform(msg::SetCurrentRow, 0);
        return;
    }
    const auto cursor = combo.Binding().Cursor();
    // Row 0 names no row and just reports the bound text; OnRowChanging posts it behind the chosen
    // row.
    if (row == 0 || !cursor) return NotifyBoundText();
    Blob bookmark;
    if (!combo.Rows().GetRowBookmark(row, bookmark)) return;
    combo.Item().Set(bookmark);
    if (activity.searchingOpen) return;

    const auto alive = combo.KeepAlive();
    if (combo.Rows().CurrentRow() != row) combo.Port().Perform(msg::SetCurrentRow, row);
    Variant text;
    if (FAILED(combo.Item().ReadListColumn(dispid::column::Text, text))) return;
    combo.OnBoundTextMissing(TextOf(text));
    // Comparing with the committed row keeps ItemChange from firing again when the same row is
    // chosen twice.
    if (request == RowTextRequest::Choose && combo.committed != combo.Item().Bookmark()) {
        combo.committed = combo.Item().Bookmark();
        event::ItemChange.Fire(combo);
        if (!alive->Window()) return;
    }
    if (request == RowTextRequest::Choose) combo.TellHostingGrid();
    // The mark is taken and cleared in one step, so one click closes the list once.
    if (std::exchange(activity.listClicked, false)) combo.DropDown().Close(true);
}

void TextMatching::StoreText(const RcString& text) {
    VtlCombo& combo = combo_;
    combo.Search().typedText = text;
    combo.Item().comboText = text;
    {
        // The flag spans the match as well as the change of text, so FindEditText returns at once
        // and raises no NotInList or Mismatch.
        const ScopedValue setting(combo.activity.settingText, true);
        combo.SetEditText(text);
        WindowTarget(combo.HostWindow()).Send(msg::MatchEditText, false);
    }
    const auto row = text.IsEmpty() ? std::nullopt : combo.Search().FindText(text, TextMatch::Whole);
    // An empty text, or one that no row matches whole, passes an empty bookmark here, while the
    // edit keeps the text.
    combo.Item().Select(row.value_or(Blob()));
    combo.committed = combo.Item().Bookmark();
}

}  // namespace vtl
