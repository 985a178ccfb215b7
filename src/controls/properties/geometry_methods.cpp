// The methods that relate a control's rows, columns and splits to positions in container units.

#include "controls/binding/data_binding.h"
#include "controls/properties/control_members.h"
#include "controls/properties/member_router.h"
#include "controls/window/column_access.h"
#include "controls/window/control_state.h"
#include "controls/window/display_rows.h"
#include "framework/automation/picture_holder.h"
#include "framework/win32/guard.h"
#include "grid/api/grid_messages.h"
#include "grid/api/split_messages.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

namespace id = dispid::control;

constexpr int NoIndex = -1;

int PixelArgument(BoundControl& control, const Variant& argument, Coordinate coordinate) {
    return control.ContainerToPixelsValue(FromPropertyValue<float>(argument), coordinate);
}

/// The first two arguments.
POINT PointArgument(BoundControl& control, const Arguments& arguments) {
    return {PixelArgument(control, arguments[0], Coordinate::X), PixelArgument(control, arguments[1], Coordinate::Y)};
}

int ColumnIndexAt(BoundControl& control, POINT point) {
    return std::max(control.Port().Perform(msg::ColumnFromPoint, point), 0) - 1;
}

int RowIndexAt(BoundControl& control, POINT point) {
    const int row = control.Port().Perform(msg::RowFromPoint, point);
    return row < 1 ? NoIndex : row - control.Rows().FirstVisibleRow();
}

/// In pixels; 0 when the row shows no cell.
int TopOfRow(BoundControl& control, int rowIndex) {
    return control.Columns().GetColumnCellPosition(ColumnAccess::FirstInView, rowIndex).value_or(RECT{}).top;
}

void ColContaining(BoundControl& control, const Arguments& arguments, Variant& result) {
    const int position = PixelArgument(control, arguments[0], Coordinate::X);
    const DataViewKind view = control.State().dataView;
    const bool rowsRunAcross = view == DataViewKind::Card || view == DataViewKind::Transposed;
    result = ColumnIndexAt(control, rowsRunAcross ? POINT{0, position} : POINT{position, TopOfRow(control, 0)});
}

POINT PointOnRow(BoundControl& control, int position) {
    switch (control.State().dataView) {
        case DataViewKind::Transposed: return {position, 0};
        case DataViewKind::Card: return {position, control.Port().Perform(msg::GetCardTop) + 1};
        default: return {0, position};
    }
}

void RowContaining(BoundControl& control, const Arguments& arguments, Variant& result) {
    result = RowIndexAt(control, PointOnRow(control, PixelArgument(control, arguments[0], Coordinate::Y)));
}

void SplitContaining(BoundControl& control, const Arguments& arguments, Variant& result) {
    result = control.Port().Perform(msg::SplitFromPoint, PointArgument(control, arguments)) - 1;
}

HRESULT CellContaining(BoundControl& control, const Arguments& arguments, Variant& result) {
    const Variant& rowAt = arguments[2];
    const Variant& columnAt = arguments[3];
    if (rowAt.vt != (VT_BYREF | VT_I4) || columnAt.vt != (VT_BYREF | VT_I2)) return DISP_E_TYPEMISMATCH;
    if (!rowAt.plVal || !columnAt.piVal) return E_POINTER;

    const POINT point = PointArgument(control, arguments);
    *rowAt.plVal = RowIndexAt(control, point);
    *columnAt.piVal = static_cast<short>(ColumnIndexAt(control, point));
    result = *rowAt.plVal >= 0 && *columnAt.piVal >= 0;
    return S_OK;
}

void PointAt(BoundControl& control, const Arguments& arguments, Variant& result) {
    result = ToPropertyValue(control.Port().Perform(msg::PointAt, PointArgument(control, arguments)));
}

HRESULT RowTop(BoundControl& control, const Arguments& arguments, Variant& result) {
    int row = arguments.Long(0);
    VTL_RETURN_IF_FAILED(control.Rows().RowIndexToDisplayRow(row));
    result = control.PixelsToContainerValue(TopOfRow(control, arguments.Long(0)), Coordinate::Y);
    return S_OK;
}

HRESULT RowBookmark(BoundControl& control, const Arguments& arguments, Variant& result) {
    if (!control.Binding().Cursor()) return S_OK;
    int row = arguments.Long(0);
    VTL_RETURN_IF_FAILED(control.Rows().RowIndexToDisplayRow(row));
    Blob bookmark;
    result =
        control.Rows().GetRowBookmark(row, bookmark) ? control.Binding().BookmarkToVariant(bookmark) : Variant::Null();
    return S_OK;
}

HRESULT Scroll(BoundControl& control, const Arguments& arguments) {
    const int columns = arguments.Long(0);
    const int rows = arguments.Long(1);
    return control.Rows().ScrollBy(rows, columns);
}

void CaptureImage(BoundControl& control, const Arguments&, Variant& result) {
    result = Variant::Null();
    OwnedMetafile metafile = control.DrawToMetafile();
    const SIZE twips = control.TwipsPerPixel();
    const SIZE place = control.PlaceSize();
    const SIZE extent{place.cx * twips.cx, place.cy * twips.cy};
    PictureHolder picture;
    if (!metafile || FAILED(picture.CreateFromMetafile(metafile.Get(), extent, true))) return;
    static_cast<void>(metafile.Detach());
    result = Query<IDispatch>(picture.Get()).Get();
}

}  // namespace

void AddGeometryMethods(MemberRouter& router) {
    router.On(id::ColContaining).Call(ColContaining);
    router.On(id::RowContaining).Call(RowContaining);
    router.On(id::SplitContaining).Call(SplitContaining);
    router.On(id::CellContaining).Call(CellContaining);
    router.On(id::PointAt).Call(PointAt);
    router.On(id::RowTop).Call(RowTop);
    router.On(id::RowBookmark).Call(RowBookmark);
    router.On(id::Scroll).Call(Scroll);
    router.On(id::CaptureImage).Call(CaptureImage);
}

}  // namespace vtl
