// The properties that arrange a control's rows, columns, bands and scroll bars.

#include <cmath>

#include "controls/properties/control_members.h"
#include "controls/properties/member_router.h"
#include "controls/window/column_access.h"
#include "controls/window/control_state.h"
#include "grid/api/messages.h"
#include "objects/line_settings.h"
#include "resources/dispids.h"
#include "resources/enumerations.h"
#include "resources/errors.h"

namespace vtl {
namespace {

namespace id = dispid::control;

// The kind of view

HRESULT CheckDataView(BoundControl& control, DataViewKind view) {
    // StoreDataView asks this before it changes anything. The order of the tests matters: the
    // hierarchical view is settled first and the normal view next, so the tests further down deal
    // only with the remaining kinds.
    const ControlState& state = control.State();
    const bool hierarchical = view == DataViewKind::Hierarchical;
    // Once the control is loaded at run time the hierarchical view can be neither entered nor
    // left. Storing Hierarchical over Hierarchical is refused there as well.
    if ((hierarchical || state.dataView == DataViewKind::Hierarchical) && IsLoadedAtRunTime(control)) {
        return CTL_E_SETNOTSUPPORTED;
    }
    if (hierarchical) return state.addNewOffered ? error::DataViewWithAddNewRow : S_OK;
    if (view == DataViewKind::Normal) return S_OK;

    const bool grouped = view == DataViewKind::Group;
    // Wrapped rows and the group view exclude each other. StoreMultipleLines guards the same rule
    // from the other side, so a change to one test needs a change to the other.
    if (grouped && control.Port().Perform(msg::GetMultipleLines)) return error::GroupViewWithMultipleLines;
    // A group view keeps its grouped columns in a second split.
    const bool maySplit = grouped && control.IsLoading();
    // With two splits a card view is refused even while a form loads, whereas a group view is let
    // through during loading and refused afterwards. With one split both pass.
    return control.Columns().GetSplitCount() > 1 && !maySplit ? error::DataViewWithSplits : S_OK;
}

HRESULT StoreDataView(BoundControl& control, const Variant& value) {
    const auto view = FromPropertyValue<DataViewKind>(value);
    // A refusal returns here, with the kept view and the grid's options still as they were.
    if (const HRESULT refusal = CheckDataView(control, view); FAILED(refusal)) return control.SetError(refusal);

    const GridPort& port = control.Port();
    DataViewKind& kept = control.State().dataView;
    // This must come before the new view is written through the reference, because the old kind is
    // needed to see that a group view is being left. Storing Group over Group keeps the grouped
    // columns.
    if (kept == DataViewKind::Group && view != DataViewKind::Group) port.Perform(msg::ClearGroupColumns);
    kept = view;

    // The options are read, changed and written back as a whole, so that settings such as
    // noEmptyRows and scrollTrack, which belong to other properties, survive. At most one of the
    // three flags ends up true; the normal and hierarchical views clear them all.
    ViewOptions options = port.Perform(msg::GetViewOptions);
    options.groupView = view == DataViewKind::Group;
    options.cardView = view == DataViewKind::Card;
    options.transposedView = view == DataViewKind::Transposed;
    port.Perform(msg::SetViewOptions, options);
    if (view != DataViewKind::Normal) port.Perform(msg::SetSizingLocked, true);
    return S_OK;
}

// Two switches of the grid are folded into one constant. The fixed switch counts only while
// wrapping is on, so a grid that does not wrap reads as vnlDisabled whatever that switch says.
MultipleLinesConstants GetMultipleLines(BoundControl& control) {
    if (!control.Port().Perform(msg::GetMultipleLines)) return vnlDisabled;
    return control.Port().Perform(msg::GetFixedLines) ? vnlFixed : vnlVariable;
}

bool AnySplitIsSizedByColumns(BoundControl& control) {
    const int count = control.Columns().GetSplitCount();
    // Splits are counted from 1. A lone split is never asked for its size, so a control with one
    // split gives false even if that split is sized by columns.
    for (int split = 1; count > 1 && split <= count; ++split) {
        const auto size = control.Port().Perform(msg::GetSplitSize, split);
        if (size && size->mode == SplitSizeMode::NumberOfColumns) return true;
    }
    return false;
}

HRESULT StoreMultipleLines(BoundControl& control, const Variant& value) {
    // Any number except vnlDisabled turns wrapping on, and only vnlFixed makes the lines fixed, so
    // a number that is neither acts like vnlVariable.
    const bool wraps = LongOf(value) != vnlDisabled;
    // The card and transposed views can be chosen after this setting, so a saved form may hold both.
    const bool viewForbids =
        control.IsLoading() ? control.State().dataView == DataViewKind::Group : !control.IsNormalView();
    // While loading, only the group view stands in the way; later any view but the normal one
    // does. Turning wrapping off skips both tests and so works in every view.
    if (wraps && viewForbids) return control.SetError(error::InvalidInDataView);
    if (wraps && AnySplitIsSizedByColumns(control)) return control.SetError(error::MultipleLinesWithColumnCountSize);

    control.Port().Perform(msg::SetFixedLines, LongOf(value) == vnlFixed);
    // The grid's answer is compared with the value just sent, and the view change is fired only
    // when they differ. This property is registered without ChangesView(), so the call here is
    // what announces it.
    if (control.Port().Perform(msg::SetMultipleLines, wraps) != wraps) control.FireViewChange();
    return S_OK;
}

/// A property that is true while the option has the value `whenTrue`.
MemberRoute& AddViewOption(MemberRouter& router, DISPID property, bool ViewOptions::*option, bool whenTrue) {
    // The comparison with `whenTrue` serves for reading and writing alike. EmptyRows passes false
    // for noEmptyRows: storing True sets the option to (true == false), which is false, and
    // reading it gives (false == false), which is True again.
    return router.On(property)
        .Get([=](BoundControl& control) {
            // Without a grid there are no options to ask for, and the property reads False, even
            // one whose option is inverted.
            return control.Port().HasGrid() && control.Port().Perform(msg::GetViewOptions).*option == whenTrue;
        })
        .Store([=](BoundControl& control, const Variant& value) {
            ViewOptions options = control.Port().Perform(msg::GetViewOptions);
            options.*option = BoolOf(value) == whenTrue;
            control.Port().Perform(msg::SetViewOptions, options);
        });
}

// Sizes

void AddLineCount(MemberRouter& router, DISPID property, GridMessage<int(Unused, Unused)> get,
                  GridMessage<void(int, Unused)> set) {
    constexpr float HundredthsPerLine = 100;
    // The nearest float to 0.53 lies just below it.
    constexpr double Tolerance = 0.001;
    router.On(property)
        .Get([get](BoundControl& control) {
            return static_cast<float>(control.Port().Perform(get)) / HundredthsPerLine;
        })
        .Store([set](BoundControl& control, const Variant& value) {
            // No count of lines is negative, and the grid holds hundredths of a line in 16 bits.
            const double hundredths = DoubleOf(value) * HundredthsPerLine + Tolerance;
            // The test is phrased as a negation so that NaN, which fails every comparison, is
            // refused too. The largest count that passes is 327.67, sent as 32767; 327.68 gives
            // 32768.001 and is refused.
            if (!(hundredths >= 0 && hundredths < SHRT_MAX + 1)) return CTL_E_INVALIDPROPERTYVALUE;
            // The cast cuts off the fraction, which is why the tolerance is added first. A float
            // 0.53 is about 0.52999997 and gives 52.999997, which would be cut to 52; with the
            // tolerance it is 53.000997 and becomes 53.
            control.Port().Perform(set, static_cast<int>(hundredths));
            return S_OK;
        })
        .ChangesView();
}

float GetRowHeight(BoundControl& control) {
    return control.PixelsToContainerValue(control.Columns().GetRowHeight(), Coordinate::Height);
}

void StoreRowHeight(BoundControl& control, const Variant& value) {
    constexpr std::uint32_t OneLine = RawExtentInUnits | 1;
    const auto height = FromPropertyValue<float>(value);
    // Zero is no height in pixels but a request for one line, so it goes to the grid as a setting
    // in units and skips the conversion from the container's scale.
    if (height == 0) return control.Columns().SetRowHeightSetting(OneLine);
    control.Columns().SetRowHeight(control.ContainerToPixelsValue(height, Coordinate::Height));
}

// The width is kept in HIMETRIC and converted at each read, so the kept value does not depend on
// the scale the container uses at the moment.
float GetDefColWidth(BoundControl& control) {
    return control.HimetricToContainerValue(control.State().defaultColumnWidth, Coordinate::Width);
}

/// Widths and heights are measured from nothing: a negative one means nothing, and none is larger than a column.
bool IsSize(BoundControl& control, double value, Coordinate coordinate) {
    // The conversion gives an empty result for a length that is out of bounds, and only its
    // presence is tested here. NaN fails the first comparison.
    return value >= 0 && control.ContainerToPixelsLength(value, coordinate);
}

HRESULT StoreDefColWidth(BoundControl& control, const Variant& value) {
    double width = DoubleOf(value);
    // A form saved before widths were bounded may hold a larger one, and still loads.
    if (control.IsLoading() && width >= 0) {
        // Only the upper bound is relaxed for a loading form. A width of -5 does not enter this
        // branch and is refused below, loading or not.
        width = std::fmin(width, control.PixelsToContainerValue(LargestLengthInPixels, Coordinate::Width));
    }
    if (!IsSize(control, width, Coordinate::Width)) return CTL_E_INVALIDPROPERTYVALUE;
    control.State().defaultColumnWidth = control.ContainerToHimetricValue(static_cast<float>(width), Coordinate::Width);
    return S_OK;
}

void AddScrollBarSize(MemberRouter& router, DISPID property, Coordinate coordinate,
                      GridMessage<int(NonZero, Unused)> get, GridMessage<void(Selector<0>, int)> set) {
    router.On(property)
        .Get([=](BoundControl& control) {
            return control.PixelsToContainerValue(control.Port().Perform(get), coordinate);
        })
        .Store([=](BoundControl& control, const Variant& value) {
            // Scripts have come to know this store by the error of a read.
            if (control.IsDesignTime()) return CTL_E_GETNOTSUPPORTED;
            const double size = DoubleOf(value);
            if (!IsSize(control, size, coordinate)) return CTL_E_INVALIDPROPERTYVALUE;
            // The result can be dereferenced without a test because IsSize has just made the same
            // conversion with the same value and coordinate. Keep the two calls alike.
            control.Port().Perform(set, *control.ContainerToPixelsLength(size, coordinate));
            return S_OK;
        })
        .ReadAtRunOnly();
}

void AddSizes(MemberRouter& router) {
    AddLineCount(router, id::HeadLines, msg::GetHeadLines, msg::SetHeadLines);
    AddLineCount(router, id::FootLines, msg::GetFootLines, msg::SetFootLines);
    router.On(id::RowHeight).Get(GetRowHeight).Store(StoreRowHeight);
    router.On(id::DefColWidth).Get(GetDefColWidth).Store(StoreDefColWidth);
    AddScrollBarSize(router, id::VScrollWidth, Coordinate::Width, msg::GetVScrollWidth, msg::SetVScrollWidth);
    AddScrollBarSize(router, id::HScrollHeight, Coordinate::Height, msg::GetHScrollHeight, msg::SetHScrollHeight);
}

// What the splits hold

LONG GetRowDividerStyle(BoundControl& control) {
    // The grid holds the divider's style and its line colour apart, while the property is one
    // number. DividerConstantOf joins them for reading, and DividerLookOf takes them apart again
    // for the store.
    const GridPort& port = control.Port();
    return DividerConstantOf({port.Perform(msg::GetRowDividerStyle), port.Perform(msg::GetRowLineColor)});
}

HRESULT StoreRowDividerStyle(BoundControl& control, const Variant& value) {
    // The number is looked up before the first grid call, so an unknown one changes neither the
    // style nor the colour.
    const auto look = DividerLookOf(LongOf(value));
    if (!look) return CTL_E_INVALIDPROPERTYVALUE;
    control.Port().GridCallQuiet(msg::SetRowDividerStyle, look->style);
    control.Port().GridCallQuiet(msg::SetRowLineColor, look->lineColor);
    return S_OK;
}

LONG GetScrollBars(BoundControl& control) {
    const GridPort& port = control.Port();
    return ScrollBarsConstantOf({port.Perform(msg::GetHScrollMode), port.Perform(msg::GetVScrollMode)});
}

HRESULT StoreScrollBars(BoundControl& control, const Variant& value) {
    // Both modes come from a single lookup, so an invalid constant leaves both scroll bars alone.
    // Unlike the divider style, the refusal is also recorded as the control's error.
    const auto modes = ScrollBarModesOf(LongOf(value));
    if (!modes) return control.SetError(error::InvalidScrollBars);
    control.Port().GridCallQuiet(msg::SetVScrollMode, modes->vertical);
    control.Port().GridCallQuiet(msg::SetHScrollMode, modes->horizontal);
    return S_OK;
}

bool GetSpringMode(BoundControl& control) {
    // The scope needs a name: an unnamed temporary would end with its own statement, before the
    // grid is asked. As it stands, the answer is fetched first and the scope ends afterwards.
    const AllSplitsScope currentSplitOnly(control.Port(), false);
    return control.Port().Perform(msg::GetSpringMode);
}

void AddSplitSettings(MemberRouter& router) {
    // The getter may be a grid message or a function such as GetSpringMode, which is why the
    // parameters are generic. The route is returned by reference so that each line below can add
    // its own restrictions to it.
    const auto add = [&](DISPID property, auto get, auto set) -> MemberRoute& {
        return router.On(property).Get(get).StoreInAllSplits(set);
    };
    add(id::ColumnHeaders, msg::GetColumnHeaders, msg::SetColumnHeaders).ChangesView();
    add(id::ColumnFooters, msg::GetColumnFooters, msg::SetColumnFooters).ChangesView();
    add(id::ExtendRightColumn, msg::GetExtendRightColumn, msg::SetExtendRightColumn).RunOnly();
    add(id::PartialRightColumn, msg::GetPartialRightColumn, msg::SetPartialRightColumn).RunOnly();
    add(id::AnchorRightColumn, msg::GetAnchorRightColumn, msg::SetAnchorRightColumn).RunOnly();
    add(id::SpringMode, GetSpringMode, msg::SetSpringMode).RunOnly();
    add(id::FetchRowStyle, msg::GetFetchRowStyle, msg::SetFetchRowStyle).RunOnly();
    add(id::AlternatingRowStyle, msg::GetAlternatingRowStyle, msg::SetAlternatingRowStyle).RunOnly();
    add(id::AllowRowSizing, msg::GetAllowRowSizing, msg::SetAllowRowSizing).DesignLocked();
    add(id::AllowColSelect, msg::GetAllowColSelect, msg::SetAllowColSelect).DesignLocked();
    add(id::AllowColMove, msg::GetAllowColMove, msg::SetAllowColMove).DesignLocked();
    // These two properties each stand for a pair of grid settings, so they bring their own store
    // functions in place of the single message that StoreInAllSplits takes.
    router.On(id::ScrollBars).Get(GetScrollBars).Store(StoreScrollBars).DesignLocked().ChangesView();
    router.On(id::RowDividerStyle).Get(GetRowDividerStyle).Store(StoreRowDividerStyle).ChangesView();
}

}  // namespace

void AddViewProperties(MemberRouter& router) {
    router.On(id::DataView)
        .Get([](BoundControl& control) { return control.State().dataView; })
        .Store(StoreDataView)
        .ChangesView();
    router.On(id::MultipleLines).Get(GetMultipleLines).Store(StoreMultipleLines);
    AddViewOption(router, id::EmptyRows, &ViewOptions::noEmptyRows, false).ChangesView();
    AddViewOption(router, id::ScrollTrack, &ViewOptions::scrollTrack, true);
    router.On(id::ExposeCellMode).Get(msg::GetExposeCellMode).Store(msg::SetExposeCellMode);
    AddSizes(router);
    AddSplitSettings(router);
}

}  // namespace vtl
