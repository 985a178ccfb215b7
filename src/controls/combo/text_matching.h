#pragma once

#include "controls/combo/combo_messages.h"
#include "controls/list/row_search.h"

namespace vtl {

class VtlCombo;

/// Matches the edit's text against the list: as the user types, when the program sets it, and when the user commits
/// it, where a text that is not in the list raises `NotInList` and `Mismatch`.
class TextMatching {
public:
    explicit TextMatching(VtlCombo& combo) : combo_(combo) {}

    /// Selects the row that the text names. S_OK when one does.
    [[nodiscard]] HRESULT FindEditText(TextMatch match);
    /// After the edit's text has changed.
    void MatchEditText(bool typed);
    /// Shows a row's text in the edit, or checks the text against the list.
    void OnRowText(RowTextRequest request, int row);
    /// The text that the program sets.
    void StoreText(const RcString& text);
    /// Tells the container that binds `BoundText` that it may have changed.
    void NotifyBoundText() const;

private:
    bool SearchTypedText(TextMatch match);
    void Complete();

    VtlCombo& combo_;
};

}  // namespace vtl
