// Answering the grid's requests for rows, which is where the ends of the data are found.

#include <algorithm>

#include "controls/binding/data_binding.h"
#include "controls/binding/display_refresh.h"
#include "controls/cells/row_edits.h"
#include "controls/window/bound_control.h"
#include "controls/window/control_state.h"
#include "data/binding/control_cursor.h"
#include "framework/win32/scope_exit.h"

namespace vtl {

/// Fits one request to the data.
class DisplayRefresh::RequestAdjuster {
public:
    RequestAdjuster(DisplayRefresh& refresh, DataCursor& cursor, RowWindow& request)
        : refresh_(refresh),
          edits_(refresh.control_.Edits()),
          addNewOffered_(refresh.control_.State().addNewOffered),
          cursor_(cursor),
          request_(request) {}

    /// True when the request has changed.
    bool Run() {
        if (!FitTop() || !FitBottom()) ShowNoRows();
        return changed_;
    }

private:
    /// How much the range grows at an end where the data has turned out to go on.
    static constexpr int Extension = LeastVirtualRowCount / 2;

    /// These two answer false when the cursor fails.
    bool FitTop() {
        if (!refresh_.refreshFromTop || (edits_.addingNewRow && edits_.addingRow)) return true;
        const int above = request_.topRow - 1;
        if (FAILED(cursor_.MoveToDisplayRow(above))) return false;
        if (cursor_.anchorRow > above) {
            refresh_.refreshFromTop = false;
            Renumber(1 - cursor_.anchorRow);
            request_.topRow = 1;
        } else if (cursor_.anchorRow < 1 && CanGrow()) {
            Renumber(Extension);
        }
        return true;
    }

    bool FitBottom() {
        if (!refresh_.refreshFromBottom) return true;
        const int below = request_.topRow + request_.visibleRows + 1;
        if (FAILED(cursor_.MoveToDisplayRow(below))) return false;
        const int reached = cursor_.anchorRow;
        // The grid does not ask about its last page, so the range must grow well before that is reached.
        if (reached == below && request_.rowCount - below < Extension / 2 && CanGrow()) {
            request_.rowCount += Extension;
            changed_ = true;
        }
        const bool onAddNewRow = addNewOffered_ && reached < request_.currentRow;
        return reached >= below - 1 || onAddNewRow || EndAt(reached);
    }

    bool EndAt(int lastRow) {
        refresh_.refreshFromBottom = false;
        const int addNewRows = addNewOffered_ && cursor_.IsUpdatable() ? 1 : 0;
        const int lastTopRow = lastRow + addNewRows - request_.visibleRows + 1;
        if (request_.rowCount == lastRow + addNewRows && request_.topRow <= std::max(lastTopRow, 1)) return true;

        changed_ = true;
        request_.rowCount = lastRow + addNewRows + (edits_.addingRow ? 1 : 0);
        if (!edits_.addingNewRow) request_.currentRow = std::min(request_.currentRow, lastRow);
        if (request_.topRow <= lastTopRow) return true;
        // The last page may begin before the first row.
        request_.topRow = std::clamp(lastTopRow, 1, std::max(lastRow, 1));
        return FitTop();
    }

    void Renumber(int shift) {
        cursor_.anchorRow += shift;
        request_.shift += shift;
        request_.topRow += shift;
        request_.rowCount += shift;
        if (request_.currentRow != 0) request_.currentRow = std::max(request_.currentRow + shift, 1);
        if (edits_.editedRow != 0) edits_.editedRow += shift;
        changed_ = true;
    }

    void ShowNoRows() {
        refresh_.refreshFromTop = refresh_.refreshFromBottom = false;
        cursor_.anchorRow = 0;
        request_.topRow = 1;
        request_.rowCount = request_.currentRow = addNewOffered_ ? 1 : 0;
        changed_ = true;
    }

    bool CanGrow() const { return request_.rowCount < MostVirtualRowCount; }

    DisplayRefresh& refresh_;
    RowEdits& edits_;
    const bool addNewOffered_;
    DataCursor& cursor_;
    RowWindow& request_;
    bool changed_ = false;
};

bool DisplayRefresh::AdjustRefreshRequest(RowWindow& request) {
    const auto cursor = control_.Binding().Cursor();
    if (control_.IsDesignTime() || (!refreshFromTop && !refreshFromBottom)) return false;
    if (!cursor || !cursor->GetDataSource() || control_.Binding().Host().PostponeRepaint()) return false;
    return RequestAdjuster(*this, *cursor, request).Run();
}

Blob DisplayRefresh::GetDisplayRowBookmark(RowWindow request) {
    const auto cursor = control_.Binding().Cursor();
    Blob former;
    if (!cursor || control_.Binding().InDataEvent() || FAILED(cursor->GetBookmark(former))) return {};

    // The grid will not hear of this request, so whatever it renumbers or finds out must be forgotten again.
    const ScopedValue anchor(cursor->anchorRow, cursor->anchorRow);
    const ScopedValue editedRow(control_.Edits().editedRow, control_.Edits().editedRow);
    const ScopedValue top(refreshFromTop, refreshFromTop);
    const ScopedValue bottom(refreshFromBottom, refreshFromBottom);
    AdjustRefreshRequest(request);
    Blob bookmark;
    if (FAILED(cursor->MoveToDisplayRow(request.topRow)) || FAILED(cursor->GetBookmark(bookmark))) bookmark.Clear();
    cursor->MoveTo(former, 0);
    return bookmark;
}

}  // namespace vtl
