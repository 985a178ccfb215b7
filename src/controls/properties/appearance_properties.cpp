// The properties of a control's colours, frame, captions, pointer and tips.

#include <algorithm>

#include "controls/properties/control_members.h"
#include "controls/properties/member_router.h"
#include "controls/window/control_state.h"
#include "framework/automation/picture_holder.h"
#include "framework/win32/unique_handle.h"
#include "grid/api/messages.h"
#include "resources/dispids.h"
#include "resources/enumerations.h"
#include "resources/errors.h"

namespace vtl {
namespace {

namespace id = dispid::control;

constexpr size_t LongestCaption = 255;

// Colours

/// A designer sees the colour of the control's own style, and a program that of the current split.
template <class ControlMessage, class SplitMessage>
auto ColorByMode(ControlMessage atDesignTime, SplitMessage atRunTime) {
    return [=](BoundControl& control) {
        return control.IsDesignTime() ? control.Port().Perform(atDesignTime) : control.Port().Perform(atRunTime);
    };
}

void AddColors(MemberRouter& router) {
    using namespace msg;
    router.On(id::BackColor).Get(ColorByMode(GetBackColor, GetSplitBackColor)).Store(SetBackColor).ChangesView();
    router.On(id::ForeColor).Get(ColorByMode(GetForeColor, GetSplitForeColor)).Store(SetForeColor).ChangesView();
    router.On(id::DeadAreaBackColor).Get(GetDeadAreaColor).Store(SetDeadAreaColor).ChangesView();
    router.On(id::RowDividerColor).Get(GetRowDividerColor).Store(SetRowDividerColor).ChangesView();
    router.On(id::RowSubDividerColor).Get(GetRowSubDividerColor).Store(SetRowSubDividerColor).ChangesView();
    router.On(id::EditBackColor)
        .Get(ColorByMode(GetEditorBackColor, GetSplitEditorBackColor))
        .StoreInAllSplits(SetEditorBackColor)
        .ChangesView();
    router.On(id::EditForeColor)
        .Get(ColorByMode(GetEditorForeColor, GetSplitEditorForeColor))
        .StoreInAllSplits(SetEditorForeColor)
        .ChangesView();
}

// The window and its frame

auto CaptionThrough(GridMessage<void(Unused, Text)> message) {
    return [message](BoundControl& control, const Variant& value) {
        const RcString text = TextOf(value);
        if (text.WideLength() > LongestCaption) return control.SetError(error::CaptionTooLong);
        control.Port().Perform(message, text.View());
        return S_OK;
    };
}

AppearanceConstants GetAppearance(BoundControl& control) {
    return control.Port().Perform(msg::GetViewOptions).threeD ? vnl3D : vnlFlat;
}

void StoreAppearance(BoundControl& control, const Variant& value) {
    ViewOptions options = control.Port().Perform(msg::GetViewOptions);
    options.threeD = LongOf(value) == vnl3D;
    options.mixedAppearance = LongOf(value) != vnlFlat;
    control.Port().Perform(msg::SetViewOptions, options);
    control.SetBorderStyle(control.BorderStyle());
    control.Port().Relayout();
}

void StoreRightToLeft(BoundControl& control, const Variant& value) {
    if (!GetSystemMetrics(SM_MIDEASTENABLED)) return;
    control.Port().Perform(msg::SetRightToLeft, BoolOf(value));
    control.Port().Relayout();
}

void StoreEnabled(BoundControl& control, const Variant& value) {
    control.SetEnabled(BoolOf(value));
    if (control.RealWindow() && !control.IsDesignTime()) EnableWindow(control.RealWindow(), control.IsEnabled());
}

void AddFrame(MemberRouter& router) {
    router.On(id::hWnd).Get([](BoundControl& control) { return HandleToLong(control.RealWindow()); });
    router.On(id::Enabled).Get([](BoundControl& control) { return control.IsEnabled(); }).Store(StoreEnabled);
    router.On(id::Appearance).Get(GetAppearance).Store(StoreAppearance).ChangesView();
    router.On(id::BorderStyle)
        .Get([](BoundControl& control) { return LONG{control.BorderStyle()}; })
        .Store(
            [](BoundControl& control, const Variant& value) { control.SetBorderStyle(FromPropertyValue<WORD>(value)); })
        .ChangesView();
    router.On(id::RightToLeft).Get(msg::GetRightToLeft).Store(StoreRightToLeft);
    router.On(id::Caption).Get(msg::GetCaption).Store(CaptionThrough(msg::SetCaption)).ChangesView();
    router.On(id::GroupByCaption).Get(msg::GetGroupAreaText).Store(CaptionThrough(msg::SetGroupAreaText)).ChangesView();
}

// The pointer

void StoreMousePointer(BoundControl& control, const Variant& value) {
    control.Port().Perform(msg::SetMousePointer, FromPropertyValue<MousePointer>(value));
    control.Port().Perform(msg::UpdateCursor);
}

Variant GetMouseIcon(BoundControl& control) {
    if (!control.Port().HasGrid()) return {};
    const HICON icon = control.Port().Perform(msg::GetMouseIcon);
    if (IsBeingBrowsed(control)) return icon ? "(Icon)" : "(None)";

    // The picture may outlive the grid's icon.
    OwnedIcon copy(icon ? CopyIcon(icon) : nullptr);
    PictureHolder picture;
    if (!copy || FAILED(picture.CreateFromIcon(copy.Get(), true))) return 0;
    static_cast<void>(copy.Detach());
    return Query<IDispatch>(picture.Get()).Get();
}

bool MeansNoPicture(const Variant& value) {
    const bool isObject = value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN;
    return isObject ? !ObjectOf(value) : value.IsEmpty() || value.IsNull() || (value.vt == VT_I4 && value.lVal == 0);
}

HRESULT StoreMouseIcon(BoundControl& control, const Variant& value) {
    if (!control.Port().HasGrid()) return DISP_E_TYPEMISMATCH;
    OLE_HANDLE icon = 0;
    if (!MeansNoPicture(value)) {
        const auto picture = Query<IPicture>(ObjectOf(value));
        short type = PICTYPE_NONE;
        if (!picture || FAILED(picture->get_Type(&type)) || type != PICTYPE_ICON) return DISP_E_TYPEMISMATCH;
        if (FAILED(picture->get_Handle(&icon))) return S_OK;
    }
    control.Port().Perform(msg::SetMouseIcon, static_cast<HICON>(LongToHandle(static_cast<LONG>(icon))));
    control.Port().Perform(msg::UpdateCursor);
    return S_OK;
}

// Tips and animation

CellTipSettings& TipsOf(BoundControl& control) { return control.State().cellTips; }

void ShowCellTips(BoundControl& control) {
    if (control.IsRunTime()) control.Port().ApplyCellTips();
}

void StoreCellTips(BoundControl& control, const Variant& value) {
    TipsOf(control).mode = FromPropertyValue<CellTipMode>(value);
    if (TipsOf(control).mode == CellTipMode::None) control.Port().Perform(msg::DisableCellTips);
    ShowCellTips(control);
}

HRESULT StoreCellTipsDelay(BoundControl& control, const Variant& value) {
    const auto delay = MillisecondsOf(control, value);
    if (!delay) return CTL_E_INVALIDPROPERTYVALUE;
    TipsOf(control).delay = *delay;
    ShowCellTips(control);
    return S_OK;
}

float GetCellTipsWidth(BoundControl& control) {
    return control.PixelsToContainerValue(TipsOf(control).width, Coordinate::Width);
}

HRESULT StoreCellTipsWidth(BoundControl& control, const Variant& value) {
    const auto width = control.ContainerToPixelsLength(DoubleOf(value), Coordinate::Width);
    if (!width) return CTL_E_INVALIDPROPERTYVALUE;
    TipsOf(control).width = *width;
    ShowCellTips(control);
    return S_OK;
}

void AddTips(MemberRouter& router) {
    router.On(id::CellTips).Get([](BoundControl& control) { return TipsOf(control).mode; }).Store(StoreCellTips);
    router.On(id::CellTipsDelay)
        .Get([](BoundControl& control) { return TipsOf(control).delay; })
        .Store(StoreCellTipsDelay);
    router.On(id::CellTipsWidth).Get(GetCellTipsWidth).Store(StoreCellTipsWidth);
    router.On(id::ScrollTips).Get(msg::GetScrollTips).Store(msg::SetScrollTips);
}

MemberRoute& AddAnimationSetting(MemberRouter& router, DISPID property, int AnimationSettings::*field) {
    return router.On(property)
        .Get([field](BoundControl& control) { return control.State().animation.*field; })
        .Store(
            [field](BoundControl& control, const Variant& value) { control.State().animation.*field = LongOf(value); });
}

HRESULT StoreAnimationTime(BoundControl& control, const Variant& value) {
    const auto milliseconds = MillisecondsOf(control, value, ControlState::LongestAnimationTime);
    if (!milliseconds) return CTL_E_INVALIDPROPERTYVALUE;
    control.State().animation.milliseconds = *milliseconds;
    return S_OK;
}

}  // namespace

void AddAppearanceProperties(MemberRouter& router) {
    AddColors(router);
    AddFrame(router);
    router.On(id::MousePointer).Get(msg::GetMousePointer).Store(StoreMousePointer);
    router.On(id::MouseIcon).Get(GetMouseIcon).Store(StoreMouseIcon).TakesNull();
    AddTips(router);
    AddAnimationSetting(router, id::AnimateWindow, &AnimationSettings::effect);
    AddAnimationSetting(router, id::AnimateWindowDirection, &AnimationSettings::direction);
    AddAnimationSetting(router, id::AnimateWindowTime, &AnimationSettings::milliseconds).Store(StoreAnimationTime);
    AddAnimationSetting(router, id::AnimateWindowClose, &AnimationSettings::closing);
}

}  // namespace vtl
