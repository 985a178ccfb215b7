#pragma once

#include <string>

#include "framework/win32/platform.h"
#include "grid/api/callbacks.h"
#include "grid/api/cell_text.h"
#include "grid/api/message.h"

namespace vtl {

class Grid;

/// The ways in which the grid reaches its owner besides requests to its own window (`GridWnd::OwnWindow`): callbacks,
/// events, and messages that come back to the grid. Any of them may change or destroy anything; once the grid is gone
/// they reach nobody.
class OwnerLink final {
public:
    explicit OwnerLink(Grid& grid) : grid_(grid) {}

    /// True when the owner cancels.
    bool FireEvent(GridEvent event, int a = 0, int b = 0);

    /// Sends a message to the grid's window; if the owner passes it on, it gets default handling.
    LRESULT SendSelf(UINT message, WPARAM wParam, LPARAM lParam);
    /// As `SendSelf`; true when the owner passed the message on, and then the parameters are those that it passed.
    bool SendSelfEx(UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result);
    /// True, and noted, when the message is the one that `SendSelf` has in flight and the owner has passed it on.
    bool TakeBack(UINT message, WPARAM wParam, LPARAM lParam);
    void ForgetCallbacks();

    /// The value to show in a cell, translated through the column's value items. `raw` bypasses the format object.
    CellText FetchCellText(int column, int row, bool raw);
    CellText FetchBookmark(int row);
    /// The owner may replace `text`.
    bool CheckCellValue(int column, int row, const CellText& value, std::string& text);
    bool StoreCellValue(int column, int row, const CellText& value);
    /// Asks the column's lookup window for the other half of a pair, and adds the pair to the column's value items.
    void TranslateThroughLookupWindow(int column, const CellText& known, bool toValue);

    /// Opaque to the engine.
    void* owner = nullptr;
    CellTextCallback cellTextCallback = nullptr;
    StoreCallback storeCallback = nullptr;
    CheckCallback checkCallback = nullptr;
    BookmarkCallback bookmarkCallback = nullptr;
    EditorCallback editorCallback = nullptr;
    EventCallback eventCallback = nullptr;
    GroupOutlineCallback groupOutlineCallback = nullptr;

private:
    struct SelfSent {
        UINT message;
        WPARAM& wParam;
        LPARAM& lParam;
        bool cameBack = false;
    };

    Grid& grid_;
    SelfSent* selfSent_ = nullptr;
};

}  // namespace vtl
