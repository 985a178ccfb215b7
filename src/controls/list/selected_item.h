#pragma once

#include <optional>

#include "framework/util/blob.h"
#include "framework/util/rc_string.h"
#include "framework/win32/variant.h"

namespace vtl {

class ListCore;
class OleDbCursor;

/// The row that a list has selected, and the two values that are read from it.
class SelectedItem {
public:
    explicit SelectedItem(ListCore& list) : list_(list) {}

    /// Empty when no row is selected.
    const Blob& Bookmark() const { return bookmark_; }
    bool IsEmpty() const { return bookmark_.IsEmpty(); }

    /// These three leave the grid's current row alone. A row without a bookmark changes nothing.
    void Set(Blob bookmark) { bookmark_ = std::move(bookmark); }
    void TakeFromRow(int row);
    void Clear() { bookmark_.Clear(); }

    /// These two move the grid's current row as well.
    void Select(Blob bookmark);
    void Deselect();
    /// Makes the item's row current, or none when there is no item. A row that is out of view is fetched.
    void Show();
    void LeaveNoRowCurrent() const;
    /// Shows the rows from the first one, with none of them current.
    void ShowTopWithoutCurrentRow() const;

    /// Takes an application's bookmark. In a non-bound mode, Empty and Null select nothing.
    [[nodiscard]] HRESULT Store(const Variant& bookmark);
    /// Null when no row is selected.
    Variant ToVariant() const;
    /// The bookmark that lies so many rows from the item, which becomes the data source's current row.
    [[nodiscard]] HRESULT GetRelativeBookmark(int offset, Variant& bookmark) const;

    /// A property of the `listField` column, or of the first one, in the current row; an empty text without that row.
    [[nodiscard]] HRESULT ReadListColumn(DISPID property, Variant& value) const;
    /// The item's `boundColumn` field; an empty text when there is none.
    [[nodiscard]] HRESULT GetBoundValue(Variant& value) const;
    /// Selects the row that has this bound value. While the rows cannot be searched, the text is kept pending.
    void StoreBoundText(const RcString& text);
    void ApplyPendingBoundText();
    void DropPendingBoundText() { pendingBoundText_.reset(); }
    /// Tells a container that binds `BoundText` that it has changed.
    void NotifyBoundText() const;

    RcString listField;
    RcString boundColumn;
    /// The text that the program gave a combo last. While there is one, a pending bound text gives way to it.
    RcString comboText;

private:
    /// Whether a bookmark can be checked against the rows now.
    bool CanCheckRows(const OleDbCursor& cursor) const;
    bool CanSearch() const;
    int ListColumn() const;

    ListCore& list_;
    Blob bookmark_;
    std::optional<RcString> pendingBoundText_;
};

}  // namespace vtl
