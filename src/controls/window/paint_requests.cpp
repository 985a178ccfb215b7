// What the grid asks while it paints: colours, styles, tips and cells that the application draws.

#include "controls/binding/data_binding.h"
#include "controls/binding/display_refresh.h"
#include "controls/window/bound_control.h"
#include "controls/window/control_router.h"
#include "controls/window/control_state.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_port.h"
#include "grid/api/appearance_messages.h"
#include "grid/api/owner_requests.h"
#include "objects/styles/event_style.h"
#include "resources/events.h"

namespace vtl {
namespace {

COLORREF Translate(OLE_COLOR color) {
    COLORREF translated = 0;
    OleTranslateColor(color, nullptr, &translated);
    return translated;
}

HBRUSH PrepareColors(BoundControl& control, HDC dc, HWND) {
    GridPort& port = control.Port();
    const bool design = control.IsDesignTime();
    const COLORREF back = Translate(design ? port.Perform(msg::GetBackColor) : port.Perform(msg::GetSplitBackColor));
    SetTextColor(dc, Translate(port.Perform(design ? msg::GetForeColor : msg::GetSplitForeColor)));
    SetBkColor(dc, back);
    return port.BackgroundBrush(back);
}

std::optional<Variant> BookmarkOfRow(BoundControl& control, int row) {
    Blob bookmark;
    if (!control.Rows().GetRowBookmark(row, bookmark)) return std::nullopt;
    return control.Binding().BookmarkToVariant(bookmark);
}

bool DrawCell(BoundControl& control, const OwnerDrawRequest& request) {
    const auto bookmark = control.IsDesignTime() ? std::nullopt : BookmarkOfRow(control, request.row);
    if (!bookmark) return false;
    const RECT& cell = request.cell;
    short done = 0;
    event::OwnerDrawCell.Fire(control, HandleToLong(request.dc), *bookmark, request.split - 1, request.column - 1,
                              cell.left, cell.top, cell.right, cell.bottom, &done);
    return done != 0;
}

/// Lends `style` to the handlers of an event, as a `Style` object.
template <class Fire>
void OfferStyle(BoundControl& control, StyleAttributes& style, Fire fire) {
    const auto object = CreateEventStyle(control, style);
    if (!object) return;
    fire(object.Get());
    style = ReadEventStyle(*object);
}

std::optional<Variant> BookmarkToStyle(BoundControl& control, const FetchStyleRequest& request) {
    if (!control.Events().CanDeliver()) return std::nullopt;
    return request.bookmark ? Variant(*request.bookmark) : BookmarkOfRow(control, request.row);
}

void FireFetchRowStyle(BoundControl& control, FetchStyleRequest& request) {
    const auto bookmark = BookmarkToStyle(control, request);
    if (!bookmark) return;
    OfferStyle(control, request.style,
               [&](IDispatch* style) { event::FetchRowStyle.Fire(control, request.split - 1, *bookmark, style); });
}

void FireFetchCellStyle(BoundControl& control, FetchStyleRequest& request) {
    const auto bookmark = BookmarkToStyle(control, request);
    if (!bookmark) return;
    OfferStyle(control, request.style, [&](IDispatch* style) {
        event::FetchCellStyle.Fire(control, request.condition, request.split - 1, *bookmark, request.column - 1, style);
    });
}

/// Lends the text and the style of a tip to the handlers of an event. A tip whose text they empty is not shown.
template <class Fire>
void OfferTip(BoundControl& control, TipContent& tip, Fire fire) {
    Bstr text(tip.text.value_or(""));
    OfferStyle(control, tip.style, [&](IDispatch* style) { fire(text.InOut(), style); });
    tip.text = text.IsEmpty() ? std::nullopt : std::optional(text.Ansi());
}

int RowIndexOfTip(BoundControl& control, const CellTipRequest& tip) {
    if (tip.row <= 0) return tip.row;
    return tip.row == tip.rowCount && control.State().addNewOffered ? vnlOnAddNew : tip.row - tip.topRow;
}

void FireFetchCellTips(BoundControl& control, CellTipRequest& tip) {
    if (!control.Events().CanDeliver()) return;
    OfferTip(control, tip, [&](BSTR* text, IDispatch* style) {
        event::FetchCellTips.Fire(control, tip.split - 1, tip.columnIndex, RowIndexOfTip(control, tip), text,
                                  tip.fullyDisplayed, style);
    });
}

Blob TopRowOfTip(BoundControl& control, const ScrollTipRequest& tip) {
    Blob bookmark(tip.target.bookmark.Bytes());
    if (!bookmark.IsEmpty()) return bookmark;
    if (tip.vertical) return control.Refresh().GetDisplayRowBookmark(tip.target.rows);
    return control.Rows().GetRowBookmark(control.Rows().FirstVisibleRow(), bookmark) ? bookmark : Blob();
}

void FireFetchScrollTips(BoundControl& control, ScrollTipRequest& tip) {
    if (!control.Events().CanDeliver()) return;
    const Variant bookmark = control.Binding().BookmarkToVariant(TopRowOfTip(control, tip));
    OfferTip(control, tip, [&](BSTR* text, IDispatch* style) {
        event::FetchScrollTips.Fire(control, tip.leftColumnIndex, bookmark, tip.vertical ? vnlVertical : vnlHorizontal,
                                    text, style);
    });
}

}  // namespace

void AddPaintRequests(ControlMessages& router) {
    for (auto request = msg::GetBackgroundBrush; request.number <= msg::GetStaticBrush.number; ++request.number) {
        router.On(request, PrepareColors);
    }
    router.On(msg::GetAnimation, [](BoundControl& control) { return control.State().animation; });
    router.On(msg::DrawCell, DrawCell);
    router.On(msg::FetchRowStyle, FireFetchRowStyle);
    router.On(msg::FetchRowStyleByBookmark, FireFetchRowStyle);
    router.On(msg::FetchCellStyle, FireFetchCellStyle);
    router.On(msg::FetchCellStyleByBookmark, FireFetchCellStyle);
    router.On(msg::FetchCellTip, FireFetchCellTips);
    router.On(msg::FetchScrollTip, FireFetchScrollTips);
}

}  // namespace vtl
