/*
 * Turns a bound grid control into a list box: it gives the grid list-like settings and owns the
 * helpers for the selected item, searching, multiple selection and added rows. Window messages go
 * through a router first; what that does not answer goes to the base class, and notification codes
 * are acted on after the base class has seen them. Bound text that cannot be applied at once stays
 * pending, and is tried again at the end of initialisation and after a rebinding.
 */
#include "controls/list/list_core.h"

#include <utility>

#include "controls/list/added_items.h"
#include "controls/list/list_metrics.h"
#include "controls/list/multi_selection.h"
#include "controls/list/row_search.h"
#include "controls/list/selected_item.h"
#include "controls/window/control_messages.h"
#include "controls/window/control_state.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_port.h"
#include "controls/window/row_selection.h"
#include "data/cursor/cursor_notification.h"
#include "framework/server/resource_module.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/message_router.h"
#include "grid/api/messages.h"
#include "objects/styles/named_style_access.h"
#include "resources/dispids.h"
#include "resources/events.h"
#include "resources/string_ids.h"

namespace vtl {
namespace {

constexpr ViewOptions ListView{
    .threeD = true,
    .columnSelection = true,
    .partialRows = true,
    .editAlways = true,
    .noSelectionMargin = true,
    .noErase = true,
    .fetchCellStyles = true,
    .listBoxPaging = true,
};

void MakeGridLikeListBox(const GridPort& port) {
    port.Perform(msg::SetViewOptions, ListView);
    port.Perform(msg::SetRowDividerStyle, DividerStyle::None);
    port.Perform(msg::SetNotifyParent, false);
    port.Perform(msg::SetRowCount, 1);
    port.Perform(msg::SetColumnCount, DefaultColumnCount);
    // Grid columns count from 1, so the loop includes DefaultColumnCount.
    for (int column = 1; column <= DefaultColumnCount; ++column) port.Perform(msg::SetColumnWrapText, column, false);
    port.ApplyListSplitDefaults();
    port.Perform(msg::SetEditingAllowed, true);
    port.Perform(msg::SetAllowRowSizing, false);
    port.Perform(msg::SetEditorOwnerWord, 1);
    port.Perform(msg::SetForwardedInput, true, nullptr);
    port.Perform(msg::SetBroadcast, false);
}

void HighlightLikeSelection(BoundControl& control) {
    const auto selected = control.NamedStyles().ReadStyle({style_id::Selected});
    auto highlight = control.NamedStyles().ReadStyle({style_id::HighlightRow});
    if (!selected || !highlight) return;
    highlight->backColor = selected->backColor;
    highlight->foreColor = selected->foreColor;
    // The mask is replaced, not extended: it names just the two colours that were copied, whatever
    // was read with the style.
    highlight->mask = style_mask::BackColor | style_mask::ForeColor;
    control.Port().Perform(msg::SetStyle, *highlight);
}

void OnCurrentCellChanged(ListCore& list, Notification change, bool /*leftAddNewRow*/) {
    // A move between columns stays on the same row, so it neither changes the item nor fires
    // RowChange.
    if (list.IsDesignTime() || change == Notification::ColumnChanged) return;
    // The item is taken before the event fires, so that a handler already finds the new row
    // selected.
    list.Item().TakeFromRow(list.Rows().CurrentRow());
    event::RowChange.Fire(list);
}

MessageRouter<ListCore> BuildRouter() {
    MessageRouter<ListCore> router;
    router.On(msg::CurrentCellChanged, OnCurrentCellChanged);
    router.On(msg::SelectRow, [](ListCore& list, int /*column*/, int row) {
        if (!list.IsDesignTime()) list.MultiSelect().OnRowClick(row);
    });
    router.On(msg::SelectRowByKey, [](ListCore& list, int key, int row) {
        if (!list.IsDesignTime()) list.MultiSelect().OnRowKey(key, row);
    });
    return router;
}

}  // namespace

ListCore::ListCore(ClassInfo& classInfo)
    : BoundControl(classInfo),
      appearance(vnl3D),
      item_(std::make_unique<SelectedItem>(*this)),
      search_(std::make_unique<RowSearch>(*this)),
      multiSelect_(std::make_unique<MultiSelection>(*this)),
      added_(std::make_unique<AddedItems>(*this)) {
    State().dataFieldFollowsCaption = true;
}

ListCore::~ListCore() = default;

void ListCore::ApplyGridDefaults() {
    MakeGridLikeListBox(Port());
    NamedStyles().CreateNormalStyle();
    HighlightLikeSelection(*this);
    if (!IsDesignTime()) Port().Perform(msg::SetIgnoreLinks, true);
    groupCaptionWaits_ = true;
}

HRESULT ListCore::ApplyAmbientProperties() {
    VTL_RETURN_IF_FAILED(BoundControl::ApplyAmbientProperties());
    // The new window's caption is taken only now, once the container's locale has picked the language module:
    // before, the module is the one of the last control that was made, whatever its language.
    if (std::exchange(groupCaptionWaits_, false)) {
        // Without a text the grid keeps the caption it has. The flag is down by then, so there is
        // no second try until grid defaults are applied again.
        if (const RcString caption = LoadStringFromResourceModule(string_id::GroupAreaCaption); !caption.IsEmpty()) {
            Port().Perform(msg::SetGroupAreaText, caption.View());
        }
    }
    return S_OK;
}

void ListCore::OnInit() {
    // A later call has only the pending text to apply. When the call comes from within the first
    // one, even that is left to the outer call, which does it once the setup below is complete.
    if (State().initialized) {
        if (!initializing_) Item().ApplyPendingBoundText();
        return;
    }
    const auto alive = KeepAlive();
    const ScopedValue initializing(initializing_, true);
    BoundControl::OnInit();
    // Storing the value again runs StoreIntegralHeight, which sets the grid's option and refits
    // the height. AdjustExtent leaves the height alone while the control is loading.
    StoreProperty(dispid::control::IntegralHeight, integralHeight);
    Item().ApplyPendingBoundText();
    // The rows have just been shown again from the row that the data source is on, which nobody has selected.
    if (!IsDesignTime()) Item().Show();
}

void ListCore::OnRunModeChanged() {
    BoundControl::OnRunModeChanged();
    // Linked columns show their masters' settings to a designer, as a new control's do.
    if (Port().HasGrid()) Port().Perform(msg::SetIgnoreLinks, !IsDesignTime());
}

void ListCore::OnCurrentRowChanged() {
    // Only the first call leaves no row current; the exchange makes later ones do nothing.
    if (!std::exchange(firstCurrentRowCleared_, true)) Item().LeaveNoRowCurrent();
}

bool ListCore::OnRowChanging(int row, bool) {
    Item().TakeFromRow(row);
    // While no row was current, the first one had the focus rectangle.
    if (Port().Perform(msg::GetReportedRow) == 0) Port().Perform(msg::RefreshRow, 1);
    // Comes after TakeFromRow, so that the notification concerns the new row's value.
    Item().NotifyBoundText();
    return false;
}

void ListCore::AfterRebind() { Item().ApplyPendingBoundText(); }

HRESULT ListCore::Rebind(DISPID source, DataCursor* cursor, CursorCode code, const VARIANT* bookmark) {
    // Its bookmark would name some other row of the next source.
    if (code == CursorCode::Closing) Item().Clear();
    return BoundControl::Rebind(source, cursor, code, bookmark);
}

HRESULT ListCore::GetBoundText(Variant& value) { return Item().GetBoundValue(value); }

void ListCore::AdjustExtent(SIZE& pixels) {
    if (!integralHeight || IsLoading()) return;
    const ListMetrics metrics(*this);
    // The borders come out of the proposed height too, so that the list never grows beyond it.
    const int rows = metrics.RowsFitting(pixels.cy - metrics.scrollBar);
    // With borders of 4, a heading of 20, rows of 16, no footer and a scroll bar of 17, a proposed
    // 150 leaves 133: (133 - 24) / 16 gives 6 rows, and the height becomes 24 + 96 + 17 = 137. At
    // least one row is kept.
    pixels.cy = metrics.HeightOf(std::max(rows, 1)) + metrics.scrollBar;
}

LRESULT ListCore::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Built at the first message and shared by every list, which is why the handlers take the list
    // as an argument and hold no state.
    static const MessageRouter<ListCore> router = BuildRouter();
    if (const auto answer = router.Route(*this, message, wParam, lParam)) return *answer;

    const LRESULT result = BoundControl::WindowProc(window, message, wParam, lParam);
    if (message == msg::Notify.number) OnNotification(NotificationOf(wParam));
    return result;
}

void ListCore::OnNotification(Notification code) {
    switch (code) {
        case Notification::FocusGained: return ShowFocus(true);
        case Notification::FocusLost: return ShowFocus(false);
        case Notification::MoveAccepted: return MultiSelect().BeforeMove();
        case Notification::HeadingClicked: return OnHeadingClicked();
        default: return;
    }
}

void ListCore::ShowFocus(bool focused) {
    // The options are read, changed and sent back as a whole, so that the others keep their
    // values.
    ViewOptions options = Port().Perform(msg::GetViewOptions);
    options.rowFocusRect = focused;
    Port().Perform(msg::SetViewOptions, options);
    const int row = Rows().CurrentRow();
    // Row 0 means that none is current. The first visible row is then repainted, as it shows the
    // focus rectangle instead.
    Port().Perform(msg::RefreshRow, row != 0 ? row : Rows().FirstVisibleRow());
}

void ListCore::OnHeadingClicked() {
    if (IsDesignTime()) return;
    const int column = Port().Perform(msg::GetClickedColumn).column;
    // Check boxes stay ticked when a heading is clicked. Otherwise the selection and the item go
    // before the event, so that a handler sees them gone.
    if (MultiSelect().Mode() != vnlMultiSelectCheckbox && HeadingClickClearsSelection()) {
        Selection().Clear();
        Item().Deselect();
    }
    // The event counts columns from 0 and the grid from 1: a click on grid column 3 is reported as
    // 2.
    event::HeadClick.Fire(*this, column - 1);
}

}  // namespace vtl
