/*
 * Joins a list core and an edit into one control of three windows: a host that draws the frame and
 * the button, the edit, and the grid's list. The host keeps a pointer to the combo in its window
 * data, and the subclassed edit finds the combo through its parent. WindowProc offers a message to
 * the host's handler, then to the router for posted work, then to the list core. The host's end
 * takes the edit and the list with it. Changes of size and style go through Geometry first, as the
 * parts are placed from its rectangles.
 */
#include "controls/combo/vtl_combo.h"

#include "controls/binding/data_binding.h"
#include "controls/combo/combo_drop_down.h"
#include "controls/combo/combo_edit_input.h"
#include "controls/combo/combo_edit_link.h"
#include "controls/combo/combo_geometry.h"
#include "controls/combo/combo_messages.h"
#include "controls/combo/combo_painter.h"
#include "controls/combo/text_matching.h"
#include "controls/list/row_search.h"
#include "controls/list/selected_item.h"
#include "controls/window/control_messages.h"
#include "controls/window/control_state.h"
#include "controls/window/deferred_events.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_port.h"
#include "framework/automation/font_holder.h"
#include "framework/persistence/prop_section.h"
#include "framework/win32/edit_box.h"
#include "framework/win32/guard.h"
#include "framework/win32/rect.h"
#include "framework/win32/scope_exit.h"
#include "framework/win32/screen_dc.h"
#include "grid/api/control_ids.h"
#include "grid/api/message_router.h"
#include "grid/api/messages.h"
#include "objects/drag_drop/control_drag_drop.h"
#include "resources/dispids.h"
#include "resources/events.h"
#include "resources/saved_dispids.h"

namespace vtl {
namespace {

constexpr int HostWindowId = 3;
// WM_COMMAND carries the id in 16 bits, so it has to stay below 65536.
constexpr int EditWindowId = 60666;
constexpr DWORD ChildStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
// WS_VISIBLE is left out: ShowControl shows the edit at run time, and RecreateEdit passes the bit
// itself if the old edit was visible. ES_NOHIDESEL keeps the selection in sight while another
// window has the focus.
constexpr DWORD EditStyle = WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL | ES_NOHIDESEL;
constexpr SIZE DefaultSize{81, 66};

// Answers null for a host whose pointer is not yet stored or has been cleared at its end.
VtlCombo* ComboOf(HWND host) { return host ? reinterpret_cast<VtlCombo*>(GetWindowLongPtrA(host, 0)) : nullptr; }

// The combo is read before WM_NCDESTROY clears the pointer, so it still gets that last message.
// Messages that come while the list does not exist, as during creation, go to the system's
// default.
LRESULT CALLBACK ComboHostWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    VtlCombo* const combo = ComboOf(window);
    if (message == WM_NCDESTROY) SetWindowLongPtrA(window, 0, 0);
    return combo && combo->ListWindow() ? combo->CallWindowProc(window, message, wParam, lParam)
                                        : DefWindowProcA(window, message, wParam, lParam);
}

bool IsDoubleClick(UINT message) {
    return message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
}

// The button messages are numbered in one run from WM_LBUTTONDOWN to WM_MBUTTONDBLCLK, which
// leaves out WM_MOUSEMOVE just before it and WM_MOUSEWHEEL just after.
bool IsButtonMessage(UINT message) { return message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK; }

/// The edit's own procedure lies in its user data, so that it can still be reached while the combo is going.
WNDPROC OwnProcedureOf(HWND edit) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(edit, GWLP_USERDATA)); }

// Gives the combo's input handler the first say; a message it does not answer goes on to the
// edit's own procedure.
LRESULT CALLBACK EditSubclassProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC own = OwnProcedureOf(edit);
    VtlCombo* const combo = ComboOf(GetParent(edit));
    if (!own) return DefWindowProcA(edit, message, wParam, lParam);
    // DestroyEdit clears the combo's handle before it destroys the window, so the messages of that
    // destruction fail this test and bypass the input handler.
    if (combo && combo->EditWindow() == edit) {
        // Held for the whole call, since handling the message may release the last outside
        // reference.
        const InterfacePtr<ControlBase> alive(combo);
        const auto answer = GuardOr<std::optional<LRESULT>>(
            std::optional<LRESULT>(0), [&] { return combo->Input().OnEditMessage(message, wParam, lParam); });
        if (answer) return *answer;
    }
    const LRESULT result = CallWindowProcA(own, edit, message, wParam, lParam);
    // The edit would otherwise wait for a release that the combo has taken.
    if (IsDoubleClick(message)) CallWindowProcA(own, edit, WM_LBUTTONUP, wParam, lParam);
    return result;
}

// One router serves all combos, so the handlers take the combo as an argument and must capture
// nothing.
MessageRouter<VtlCombo> BuildPostedRouter() {
    MessageRouter<VtlCombo> router;
    router.On(msg::ShowRowText,
              [](VtlCombo& combo, RowTextRequest request, int row) { combo.Matching().OnRowText(request, row); });
    router.On(msg::MatchEditText, [](VtlCombo& combo, bool typed) { combo.Matching().MatchEditText(typed); });
    router.On(msg::FireOpenState, [](VtlCombo& combo, OpenState state) {
        state == OpenState::Opened ? event::Open.Fire(combo) : event::Close.Fire(combo);
    });
    // The selected item follows the rows that the user chooses, not the current row.
    router.On(msg::CurrentCellChanged, [](VtlCombo&, Notification, bool) {});
    return router;
}

}  // namespace

bool RegisterComboWindowClass(HINSTANCE module) {
    WNDCLASSA windowClass{};
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_SAVEBITS | CS_BYTEALIGNCLIENT;
    windowClass.lpfnWndProc = ComboHostWndProc;
    // Room for the combo's pointer, which is stored at offset 0.
    windowClass.cbWndExtra = sizeof(LONG_PTR);
    windowClass.hInstance = module;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = ComboWindowClass;
    return RegisterClassA(&windowClass) != 0;
}

// The system refuses this while a window of the class still exists, so the controls have to go
// first.
void UnregisterComboWindowClass(HINSTANCE module) { UnregisterClassA(ComboWindowClass, module); }

// The helpers receive a combo that is still being built: they may keep the reference but must not
// call through it in their constructors.
VtlCombo::VtlCombo(ClassInfo& classInfo)
    : ListCore(classInfo),
      geometry_(std::make_unique<ComboGeometry>(*this)),
      painter_(std::make_unique<ComboPainter>(*this)),
      dropDown_(std::make_unique<ComboDropDown>(*this)),
      input_(std::make_unique<ComboEditInput>(*this)),
      matching_(std::make_unique<TextMatching>(*this)) {}

// Defined here, where the helpers' headers are included, because unique_ptr needs complete types
// to delete them.
VtlCombo::~VtlCombo() = default;

HRESULT VtlCombo::Init() {
    VTL_RETURN_IF_FAILED(ControlBase::Init());
    // Made after the base has succeeded; until then QueryInterface does not offer the edit link.
    editLink_ = std::make_unique<ComboEditLink>(*this);
    extent_ = DefaultSize;
    return S_OK;
}

STDMETHODIMP VtlCombo::QueryInterface(REFIID iid, void** out) {
    if (out && iid == __uuidof(ComboEditLinkInterface) && editLink_) {
        *out = static_cast<ComboEditLinkInterface*>(editLink_.get());
        // The reference is counted on the combo, which owns the link object and has to outlive the
        // pointer handed out.
        AddRef();
        return S_OK;
    }
    return ListCore::QueryInterface(iid, out);
}

// Does nothing for a combo that is not hosted in a grid.
void VtlCombo::TellHostingGrid() {
    if (!hostingGrid.window) return;
    // What the grid's own edit would send on a change.
    activity.modified = true;
    // The combo poses as the grid's editor: the notification carries that editor's id, but the
    // host window's handle.
    SendMessageA(hostingGrid.window, WM_COMMAND, MAKEWPARAM(control_id::EditEditor, EN_UPDATE),
                 reinterpret_cast<LPARAM>(HostWindow()));
    WindowTarget(hostingGrid.window).Send(msg::MarkEditing, 0);
}

HWND VtlCombo::ListWindow() const { return Port().GridWindow(); }

HFONT VtlCombo::EditFont() const { return editFont_ ? editFont_->GetHFont() : nullptr; }

InterfacePtr<IDispatch> VtlCombo::EditFontObject() const {
    return editFont_ ? editFont_->GetDispatch() : InterfacePtr<IDispatch>();
}

// The combo's own parts go first, under a guard, so that trouble there does not stop the list core
// from finishing its release.
void VtlCombo::OnFinalRelease() {
    GuardVoid([&] {
        ReplaceEditFont(nullptr);
        Painter().ForgetBrushes();
        hostingGrid = {};
    });
    ListCore::OnFinalRelease();
}

// At design time and in the simple style the list is a child below the edit. Otherwise it is a
// popup, which may reach beyond the container's window.
DWORD VtlCombo::GetWindowStyle() const { return IsDesignTime() || settings.IsSimple() ? ChildStyle : WS_POPUP; }

// For a popup CreateWindowEx reads this argument as a menu handle, so it must be 0; a child uses
// it as its id.
int VtlCombo::GetControlId() const { return GetWindowStyle() == WS_POPUP ? 0 : 1; }

LRESULT VtlCombo::Perform(UINT message, WPARAM wParam, LPARAM lParam) { return SendToList(message, wParam, lParam); }

// Without a grid the answer is NoWindow, which callers must tell apart from a real result.
LRESULT VtlCombo::SendToList(UINT message, WPARAM wParam, LPARAM lParam) const {
    return Port().HasGrid() ? Port().Direct().Deliver(message, wParam, lParam) : NoWindow;
}

// Goes straight to the edit's own procedure, so the combo's input handler does not see the message
// a second time. Answers 0 when there is no edit.
LRESULT VtlCombo::CallEditProc(UINT message, WPARAM wParam, LPARAM lParam) const {
    const WNDPROC own = edit_ ? OwnProcedureOf(edit_) : nullptr;
    return own ? ::CallWindowProcA(own, edit_, message, wParam, lParam) : 0;
}

HWND VtlCombo::HasFocusInside() {
    const HWND focus = GetFocus();
    // The null test comes first because a missing edit or list would otherwise equal a missing
    // focus.
    if (focus && (focus == edit_ || focus == ListWindow())) return focus;
    return ListCore::HasFocusInside();
}

// Unlike HasFocusInside, this counts the host window itself and does not ask the list core.
bool VtlCombo::HasFocusInCombo() const {
    const HWND focus = GetFocus();
    return focus && (focus == edit_ || focus == HostWindow() || focus == ListWindow());
}

void VtlCombo::SetEditText(const RcString& text) {
    if (!edit_) {
        // Kept until CreateEdit makes an edit and moves the text into it; EditText answers with it
        // meanwhile.
        textWithoutEdit_ = text;
        return;
    }
    // Any EN_CHANGE that arrives while the flag is up fires no Change event and does not mark the
    // combo as modified. The scope puts the former value back, so calls may nest.
    const ScopedValue setting(activity.settingText, true);
    SetWindowTextA(edit_, text.Text());
}

RcString VtlCombo::EditText() const {
    if (!edit_) return textWithoutEdit_;
    // One more than the length, for the terminator: "abc" needs 4 bytes, and the resize to the 3
    // characters copied drops the spare one.
    std::string text(static_cast<size_t>(GetWindowTextLengthA(edit_)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(edit_, text.data(), static_cast<int>(text.size()))));
    return RcString(text);
}

void VtlCombo::Redraw() const {
    if (const HWND host = HostWindow()) InvalidateRect(host, nullptr, FALSE);
    if (edit_) InvalidateRect(edit_, nullptr, FALSE);
}

// The windows

HRESULT VtlCombo::CreateControlWindow(HWND& window, HINSTANCE module, HWND parent, RECT position) {
    // Without a parent there is no host and no edit, just the window that the list core makes.
    if (!parent) return ListCore::CreateControlWindow(window, module, parent, position);
    const HWND host = CreateWindowExA(WS_EX_TOOLWINDOW, ComboWindowClass, nullptr, ChildStyle, position.left,
                                      position.top, Width(position), Height(position), parent,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(HostWindowId)), module, nullptr);
    if (!host) return E_FAIL;
    // From here the window procedure can find the combo, though it passes nothing on until the
    // list exists as well.
    SetWindowLongPtrA(host, 0, reinterpret_cast<LONG_PTR>(this));
    // Set before the children are made, because CreateEdit takes HostWindow() as the edit's
    // parent.
    window = host;

    HWND list = nullptr;
    // The list starts with no height; PlaceChildList or the drop-down gives it one.
    HRESULT made = ListCore::CreateControlWindow(list, module, host, RECT{0, 0, Width(position), 0});
    if (SUCCEEDED(made)) made = CreateEdit(module, 0);
    if (FAILED(made)) {
        // The combo is all three windows or none; the window's end takes the others with it.
        DestroyWindow(host);
        window = nullptr;
        return made;
    }
    // Needs the edit's handle, so it comes after CreateEdit; RecreateEdit has to send it again for
    // the new handle.
    Port().Perform(msg::SetForwardedInput, true, edit_);
    Port().Perform(msg::SetAlwaysReportRow, true);
    Port().Perform(msg::SetRowTracking, settings.rowTracking);
    Geometry().Layout({Width(position), Height(position)});
    Geometry().MoveEdit();
    if (IsDesignTime() || settings.IsSimple()) PlaceChildList();
    return S_OK;
}

HRESULT VtlCombo::CreateEdit(HINSTANCE module, DWORD extraStyle) {
    const DWORD style =
        EditStyle | extraStyle | (settings.IsReadOnly() ? ES_READONLY : 0) | (settings.rightToLeft ? ES_RIGHT : 0);
    const HWND edit = CreateWindowExA(0, "EDIT", nullptr, style, 0, 0, 0, 0, HostWindow(),
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(EditWindowId)), module, nullptr);
    if (!edit) return E_FAIL;
    // The user data must hold the original procedure before the subclass goes in, since
    // EditSubclassProc reads it with every message and would use the system default without it.
    SetWindowLongPtrA(edit, GWLP_USERDATA, GetWindowLongPtrA(edit, GWLP_WNDPROC));
    SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditSubclassProc));
    edit_ = edit;
    // The edit's font outlives the edit. It is taken from the control's font the first time, and
    // if that fails EditFont answers null, for which WM_SETFONT picks the system font.
    if (!editFont_) {
        Variant font;
        if (SUCCEEDED(ListCore::GetProperty(DISPID_FONT, font)) && font.vt == VT_DISPATCH && font.pdispVal) {
            std::unique_ptr<FontHolder> holder;
            if (SUCCEEDED(FontHolder::Create(dispid::control::EditFont, font.pdispVal, this, holder))) {
                editFont_ = std::move(holder);
            }
        }
    }
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(EditFont()), FALSE);
    // The height measured with the former font no longer holds, and the edit portion's height may
    // rest on it.
    Geometry().ForgetFontHeight();
    // What was set before there was an edit, or kept from the last one.
    if (!textWithoutEdit_.IsEmpty()) SetEditText(std::exchange(textWithoutEdit_, {}));
    return S_OK;
}

void VtlCombo::DestroyEdit() {
    if (!edit_) return;
    // Read while the window still exists, so the text survives the edit and goes into the next
    // one.
    textWithoutEdit_ = EditText();
    // The focus would fall to the control window from a window that is no longer the edit, which the control
    // window would take for the focus coming from outside and tell the site; it moves while the edit is still known.
    if (GetFocus() == edit_ && HostWindow()) SetFocus(HostWindow());
    // Cleared before the window is destroyed, so that nothing called from the destruction uses a
    // dying handle.
    const HWND edit = std::exchange(edit_, nullptr);
    if (GetCapture() == edit) ReleaseCapture();
    // The edit gets its own procedure back, and its last messages no longer pass through the
    // combo.
    SetWindowLongPtrA(edit, GWLP_WNDPROC, GetWindowLongPtrA(edit, GWLP_USERDATA));
    DestroyWindow(edit);
}

// Alignment is fixed by the style the edit is created with, so a change of direction needs a new
// window.
HRESULT VtlCombo::RecreateEdit() {
    if (!edit_) return S_OK;
    // The new edit is the old one turned round: its text, selection and state go with it.
    const RcString text = EditText();
    const auto [start, end] = EditSelectionOf(edit_);
    const bool enabled = IsWindowEnabled(edit_);
    const bool visible = IsWindowVisible(edit_);
    const bool focused = GetFocus() == edit_;
    const auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(edit_, GWLP_HINSTANCE));
    DestroyEdit();
    // If this fails the combo has no edit, and the text stays where DestroyEdit put it.
    VTL_RETURN_IF_FAILED(CreateEdit(module, visible ? WS_VISIBLE : 0));
    SetEditText(text);
    EnableWindow(edit_, enabled);
    // The edit selects all its text as it takes the focus, so the old selection comes after.
    if (focused) SetFocus(edit_);
    SendMessageA(edit_, EM_SETSEL, start, static_cast<LPARAM>(end));
    // The old edit held the capture of an open drop-down, which a click outside must still close.
    if (activity.open) SetCapture(edit_);
    // The grid still holds the old edit's handle until this call.
    Port().Perform(msg::SetForwardedInput, true, edit_);
    Geometry().Layout();
    Geometry().MoveEdit();
    Port().Perform(msg::SetRightToLeft, settings.rightToLeft);
    Port().Relayout();
    Redraw();
    return S_OK;
}

// Applies to a list with the child style; a popup list is placed by the drop-down.
void VtlCombo::PlaceChildList() const {
    const HWND list = ListWindow();
    if (!list || (GetWindowLongA(list, GWL_STYLE) & WS_CHILD) == 0) return;
    const ComboGeometry& at = *geometry_;
    // The window has the size that the site gave last, which the extent may not have caught up with.
    RECT control = at.control;
    if (HostWindow()) GetClientRect(HostWindow(), &control);
    const int top = at.editPortion.bottom + at.GapHeight();
    // The simple style gives the list what is left: in a control 200 high with a top of 24 it gets
    // 176. A control that ends above the list's top gives a negative number, which becomes 0
    // below. Other styles take the height of maxItems rows.
    const int height = settings.IsSimple() ? control.bottom - top : at.ListHeight(settings.maxItems);
    MoveWindow(list, 0, top, Width(control), std::max(height, 0), TRUE);
}

void VtlCombo::ShowControl() {
    ListCore::ShowControl();
    // At design time the edit stays hidden, so the name that the painter draws in its place can be
    // seen.
    if (!IsDesignTime() && edit_) ShowWindow(edit_, SW_SHOWNA);
    if (settings.IsSimple() && ListWindow()) ShowWindow(ListWindow(), SW_SHOWNA);
}

// The drop-down is closed first, while its windows are still showing.
void VtlCombo::HideWindow(HWND window) {
    DropDown().Close(true);
    ListCore::HideWindow(window);
    if (edit_) ShowWindow(edit_, SW_HIDE);
    if (ListWindow()) ShowWindow(ListWindow(), SW_HIDE);
}

void VtlCombo::MoveControlWindow(HWND window, const RECT& given, bool redraw) {
    // A copy, because the argument may refer to the control's own position, as it does from
    // OnExtentChanged, and the site can change that during TellSite.
    const RECT position = given;
    // In these cases the window takes the whole place; otherwise it is cut down to the closed
    // combo.
    const bool fullHeight = settings.IsSimple() || (IsDesignTime() && IsUIActive()) || hostingGrid.window;
    RECT placed = position;
    if (!fullHeight) {
        const int wanted = Geometry().EditPortionHeight();
        // The place last asked from is remembered, so a site that refuses is not asked again for
        // the same rectangle, and askingSite_ stops a request from within a request.
        if (wanted > Height(position) && !askingSite_ && !EqualRect(&askedFrom_, &position)) {
            askedFrom_ = position;
            TellSite(wanted);
            // A site that grants the height has placed the control anew meanwhile.
            if (!EqualRect(&Position(), &position)) return;
        }
        placed.bottom = placed.top + ClosedHeight(Height(position));
    }
    // The layout works from the size the site gave, not from the shortened window.
    Geometry().Layout({Width(position), Height(position)});
    ListCore::MoveControlWindow(window, placed, redraw);
    Geometry().MoveEdit();
    if (IsDesignTime() || settings.IsSimple()) PlaceChildList();
    if (activity.open) DropDown().Place();
}

// Asks the site for another height at the same top left corner. The site may place the control
// again before this call returns, so callers must read position and layout anew. Without a site,
// or during a request, it does nothing.
void VtlCombo::TellSite(int height) {
    const auto site = InPlaceSite();
    if (!site || askingSite_) return;
    RECT position = Position();
    position.bottom = position.top + height;
    // The site may let go of the control while it answers.
    const auto alive = KeepAlive();
    const ScopedValue asking(askingSite_, true);
    site->OnPosRectChange(&position);
}

// The height wanted, but no more than the place offers: with 21 wanted, a place of 60 gives 21 and
// one of 15 gives 15. A place without height sets no limit.
int VtlCombo::ClosedHeight(int placeHeight) {
    const int wanted = Geometry().EditPortionHeight();
    return placeHeight > 0 ? std::min(wanted, placeHeight) : wanted;
}

void VtlCombo::OnExtentChanged() {
    ListCore::OnExtentChanged();
    // The window has taken the new size whole; the parts follow it.
    if (IsInPlaceActive() && HostWindow()) MoveControlWindow(HostWindow(), Position(), true);
}

// The layout is computed again after the site has been asked, because the answer can change the
// control's size before the edit and the list are moved.
void VtlCombo::Relayout() {
    ComboGeometry& at = Geometry();
    at.Layout();
    if (settings.IsSimple()) {
        const int edit = settings.editHeight > 0 ? settings.editHeight : at.FontEditHeight();
        // The simple style asks for room for all its parts: an edit of 21, a list of 130 and a gap
        // of 3 make 154.
        TellSite(edit + at.ListHeight(settings.maxItems) + at.GapHeight());
        if (ListWindow()) ShowWindow(ListWindow(), SW_SHOWNA);
    } else if (IsDesignTime()) {
        // In the designer the list shows while the control is UI active, so it is hidden here in
        // any other state.
        if (!IsUIActive() && ListWindow()) ShowWindow(ListWindow(), SW_HIDE);
        TellSite(at.EditPortionHeight());
    } else {
        TellSite(at.EditPortionHeight());
        at.Layout();
        if (const HWND host = HostWindow()) {
            // The window gets the closed height itself, whether or not the site has granted the
            // request.
            SetWindowPos(host, nullptr, 0, 0, Width(at.editPortion), ClosedHeight(PlaceSize().cy),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    at.Layout();
    at.MoveEdit();
    if (IsDesignTime() || settings.IsSimple()) PlaceChildList();
    Redraw();
}

// Adjusts a size that a designer gives the control. While loading, and at run time, the size is
// left as it is.
void VtlCombo::AdjustExtent(SIZE& pixels) {
    if (!IsDesignTime() || IsLoading()) return;
    ComboGeometry& at = Geometry();
    at.Layout(pixels);
    if (settings.IsSimple()) {
        if (!integralHeight) return;
        // A horizontal bar covers the rows above it, so they fit in what it leaves.
        const int above = at.EditPortionHeight() + at.GapHeight() + at.HorizontalBarHeight();
        // Rounds the height down to whole rows: 110 with 24 above the list leaves 86, and the
        // control ends after the last row that fits in it. If no row fits, maxItems rows are taken
        // instead.
        const int rows = at.RowsFitting(pixels.cy - above);
        pixels.cy = above + at.ListHeight(rows > 0 ? rows : settings.maxItems);
    } else if (settings.autoSize) {
        pixels.cy = at.EditPortionHeight();
    } else {
        // Without automatic sizing the height given becomes the height of the edit, and the extent
        // stays as asked.
        settings.editHeight = pixels.cy;
    }
}

// In the designer an active combo shows its list below the edit. The host window grows for it
// directly, without asking the site, so the control's own extent does not change.
void VtlCombo::OnUIActivate() {
    if (!IsDesignTime() || settings.IsSimple() || !HostWindow()) return;
    const SIZE place = PlaceSize();
    const int height = place.cy + Geometry().ListHeight(settings.maxItems);
    SetWindowPos(HostWindow(), nullptr, 0, 0, place.cx, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceChildList();
    if (ListWindow()) ShowWindow(ListWindow(), SW_SHOWNA);
}

void VtlCombo::OnUIDeactivate() {
    ListCore::OnUIDeactivate();
    if (!IsDesignTime() || settings.IsSimple() || !HostWindow()) return;
    // Back to the closed height; the list is a child of the host and is cut off with the part that
    // goes.
    SetWindowPos(HostWindow(), nullptr, 0, 0, PlaceSize().cx, ClosedHeight(PlaceSize().cy),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void VtlCombo::SetBorderStyle(WORD style, HWND window) {
    // With no window given the style goes to the list. The edit portion's border is painted by the
    // host, hence the redraw.
    ListCore::SetBorderStyle(style, window ? window : ListWindow());
    Redraw();
}

// Draws the combo into a foreign context, where the edit and a simple list cannot paint
// themselves.
void VtlCombo::PaintWindowToDC(HWND window, HDC dc) {
    if (window != HostWindow()) return ListCore::PaintWindowToDC(window, dc);
    Painter().PaintWithText(dc);
    if (!settings.IsSimple() || !ListWindow()) return;
    const SavedDC saved(dc);
    const int top = Geometry().editPortion.bottom + Geometry().GapHeight();
    // The list draws from its own origin, so the origin moves down to where the list stands; the
    // saved state undoes this.
    OffsetViewportOrgEx(dc, 0, top, nullptr);
    ListCore::PaintWindowToDC(ListWindow(), dc);
}

// Null drops the font, as the final release does, and an edit that still exists then falls back to
// the system font.
void VtlCombo::ReplaceEditFont(std::unique_ptr<FontHolder> font) {
    editFont_ = std::move(font);
    Geometry().ForgetFontHeight();
    if (edit_) SendMessageA(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(EditFont()), TRUE);
}

void VtlCombo::OnChildChanged(DISPID property, DISPID member) {
    // The edit's font is the combo's own affair and is kept from the list core. A change of the
    // control's font goes to both, as it also renews the edit's font below.
    if (property != dispid::control::EditFont) ListCore::OnChildChanged(property, member);
    if (property != dispid::control::EditFont && property != DISPID_FONT) return;
    if (!editFont_) return;
    // The old handle is dropped so that EditFont answers with one for the changed font.
    editFont_->ReleaseHFont();
    Geometry().ForgetFontHeight();
    if (edit_) SendMessageA(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(EditFont()), TRUE);
    SetModified(true);
    Relayout();
}

HRESULT VtlCombo::OnAmbientPropertyChange(DISPID ambient) {
    VTL_RETURN_IF_FAILED(ListCore::OnAmbientPropertyChange(ambient));
    // DISPID_UNKNOWN stands for any number of them.
    const bool any = ambient == DISPID_UNKNOWN;
    if (any || ambient == DISPID_AMBIENT_BACKCOLOR) Painter().ForgetAmbientBrush();
    // A designer who renames the control sees the new name.
    if (any || ambient == DISPID_AMBIENT_DISPLAYNAME) caption = {};
    Redraw();
    return S_OK;
}

// Messages

LRESULT VtlCombo::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The handle is tested as well, because HostWindow() is null before the window exists.
    if (window == HostWindow() && window) {
        if (const auto answer = OnHostMessage(window, message, wParam, lParam)) return *answer;
    }
    // Built with the first message that gets this far and shared by all combos from then on.
    static const MessageRouter<VtlCombo> posted = BuildPostedRouter();
    // Routed before the list core is reached, because the list gives the number of ShowRowText
    // another meaning.
    if (const auto answer = posted.Route(*this, message, wParam, lParam)) return *answer;
    if (window == ListWindow() && window) {
        // A locked list does not follow the pointer; an open one is followed, and reported, by the edit.
        if (message == WM_MOUSEMOVE && settings.locked) return 0;
        if (message == WM_MOUSEMOVE && activity.open) return SendToList(message, wParam, lParam);
        const auto alive = KeepAlive();
        const LRESULT result = ListCore::WindowProc(window, message, wParam, lParam);
        // The check comes first because the release may have fired events that ended the control.
        if (message == WM_LBUTTONUP && alive->Window()) AfterListRelease();
        return result;
    }
    return ListCore::WindowProc(window, message, wParam, lParam);
}

// An empty answer lets WindowProc carry the message on to the router and the list core; a value
// ends it here.
std::optional<LRESULT> VtlCombo::OnHostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            if (IsDesignTime()) State().loaded = true;
            PAINTSTRUCT paint{};
            const HDC dc = BeginPaint(window, &paint);
            Painter().Paint(dc);
            EndPaint(window, &paint);
            if (settings.IsSimple() && ListWindow()) InvalidateRect(ListWindow(), nullptr, FALSE);
            // Fired after EndPaint, so the handler runs outside the paint and what it invalidates
            // is painted next time.
            if (!IsDesignTime()) event::Paint.Fire(*this);
            return 0;
        }
        // The painter fills the whole control itself, and erasing first would just flicker.
        case WM_ERASEBKGND: return 1;
        // MoveControlWindow and Relayout place the parts, so a change of size needs nothing here.
        case WM_SIZE: return 0;
        case WM_CTLCOLOREDIT:
        // A read-only or disabled edit asks for its colours with this message instead of
        // WM_CTLCOLOREDIT.
        case WM_CTLCOLORSTATIC:
            if (reinterpret_cast<HWND>(lParam) != edit_) return std::nullopt;
            return reinterpret_cast<LRESULT>(Painter().ColourEdit(reinterpret_cast<HDC>(wParam)));
        case WM_COMMAND:
            if (LOWORD(wParam) == EditWindowId && HIWORD(wParam) == EN_CHANGE) {
                if (!activity.settingText) {
                    activity.modified = true;
                    const auto alive = KeepAlive();
                    event::Change.Fire(*this);
                    if (!alive->Window()) return 0;
                }
                // Reported for text set by the program too, unlike the Change event above.
                Matching().NotifyBoundText();
                return 0;
            }
            return std::nullopt;
        case WM_GETDLGCODE: return Input().DialogCode(wParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS: Input().OnControlFocus(message == WM_SETFOCUS, reinterpret_cast<HWND>(wParam)); return 0;
        case WM_SETCURSOR:
            // Text cannot be typed in the list style, so the arrow replaces the edit's text
            // cursor; answering 1 stops the edit from setting its own.
            if (settings.IsList() && reinterpret_cast<HWND>(wParam) == edit_) {
                SetCursor(LoadCursor(nullptr, IDC_ARROW));
                return 1;
            }
            return std::nullopt;
        case WM_DESTROY:
            // The drop-down closes while the edit and the list still exist. Then both are
            // destroyed, and the empty answer lets the list core finish its own part.
            DropDown().Close(true);
            DestroyEdit();
            if (const HWND list = ListWindow()) DestroyWindow(list);
            return std::nullopt;
        default: return std::nullopt;
    }
}

void VtlCombo::FireMouseMove(HWND window, short buttons, short shift, POINT point) {
    const HWND list = ListWindow();
    if (!list || window != list || !HostWindow()) return ListCore::FireMouseMove(window, buttons, shift, point);
    // An open drop-down reports nothing; the simple style's list is a part of the control, in its coordinates.
    if (!settings.IsSimple()) return;
    // With the list at 24 below the host's top, a point at 10,5 in the list is reported as 10,29.
    MapWindowPoints(list, HostWindow(), &point, 1);
    ListCore::FireMouseMove(HostWindow(), buttons, shift, point);
}

LRESULT VtlCombo::DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window == HostWindow() && window && message == WM_KEYDOWN) {
        // Keys come to the host only while it has the focus itself; those of the edit arrive
        // through EditSubclassProc.
        if (const auto answer = Input().OnControlKey(wParam)) return *answer;
    }
    // Here, after the mouse events have fired: a press on the button is a press on the control like any other.
    if (window == HostWindow() && window && (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) &&
        Input().OnControlButton(message, PointFromLParam(lParam))) {
        return 0;
    }
    // A locked list fires its mouse events, and its grid never sees the buttons, which would choose a row.
    if (window == ListWindow() && window && settings.locked && IsButtonMessage(message)) return 0;
    return ListCore::DefWindowProc(window, message, wParam, lParam);
}

void VtlCombo::AfterListRelease() {
    // A press on the list gave the grid the capture, which the combo needs to see the next click outside.
    if (activity.open && edit_ && GetCapture() != edit_) SetCapture(edit_);
    // The release ends the click. One that chose a row has its text waiting, which closes the list and takes the
    // mark itself; any other, on a heading or on the row that was chosen already, leaves nothing to close for.
    MSG waiting;
    const UINT rowText = msg::ShowRowText.number;
    // This only looks at the queue: the message stays there for OnRowText, which closes the list
    // when it finds listClicked set.
    if (!PeekMessageA(&waiting, HostWindow(), rowText, rowText, PM_NOREMOVE)) activity.listClicked = false;
}

// What the list core asks of the combo

void VtlCombo::OnInit() {
    // The combo's own steps belong to the first call; later ones go straight to the list core.
    if (State().initialized) return ListCore::OnInit();
    const auto alive = KeepAlive();
    ListCore::OnInit();
    if (!alive->Window()) return;
    if (!settings.IsSimple() && !IsDesignTime()) DropDown().Place();
    if (!settings.locked) Port().Perform(msg::SetExtendedSelection, true);
    if (Item().IsEmpty()) return;
    // Selecting the item again makes its row current and shows its text.
    if (Binding().DataMode() == vnlUnboundSt && comboIndex >= 0) {
        static_cast<void>(StoreProperty(dispid::control::SelectedItem, Variant(comboIndex)));
        return;
    }
    // Set beforehand, so that an OnRowText for this same row finds it committed and fires no
    // ItemChange.
    committed = Item().Bookmark();
    static_cast<void>(StoreProperty(dispid::control::SelectedItem, Item().ToVariant()));
}

bool VtlCombo::OnRowChanging(int row, bool) {
    // Posted so that the text is shown once the grid has finished changing rows. The second
    // message, with row 0, comes behind it and just reports the bound text.
    Deferred().Post(msg::ShowRowText, RowTextRequest::Choose, row);
    Deferred().Post(msg::ShowRowText, RowTextRequest::Choose, 0);
    return false;
}

// Posted like a row the user chose; with no current row the number is 0 and only the bound text is
// reported.
void VtlCombo::OnBoundTextFound() { Deferred().Post(msg::ShowRowText, RowTextRequest::Choose, Rows().CurrentRow()); }

// Also used by OnRowText to show a row's text. If the user is in a combo that takes typing, the
// whole text is selected, so the next key replaces it.
void VtlCombo::OnBoundTextMissing(const RcString& text) {
    SetEditText(text);
    if (HasFocusInCombo() && !settings.IsList()) {
        SendMessageA(edit_, EM_SETSEL, 0, -1);
        SendMessageA(edit_, EM_SCROLLCARET, 0, 0);
    }
}

// Without a cursor or a bound column there is no list value to look up, and the edit's text is the
// bound text.
HRESULT VtlCombo::GetBoundText(Variant& value) {
    if (Binding().Cursor() && !Item().boundColumn.IsEmpty()) return ListCore::GetBoundText(value);
    value = EditText().View();
    return S_OK;
}

HRESULT VtlCombo::InsertDroppedText(POINT screen, const Variant& text) {
    // Without an edit, or while this control is itself the source of a drag, the drop is declined.
    if (!edit_ || DragDrop().IsDragging()) return S_FALSE;
    POINT point = screen;
    ScreenToClient(edit_, &point);
    const RcString current = EditText();
    // The low word of the answer is the character's index and the high word its line, hence the
    // LOWORD below.
    const LRESULT found = SendMessageA(edit_, EM_CHARFROMPOS, 0, MAKELPARAM(point.x, point.y));
    // Outside the text the edit answers -1; the drop then goes to the nearest end.
    const auto position = found < 0 ? current.Length() : std::min<size_t>(LOWORD(found), current.Length());
    const RcString dropped = TextOf(text);
    // Dropping "XY" at position 3 of "London" gives "LonXYdon", and the selection set afterwards
    // runs from 3 to 5, over the dropped part.
    std::string joined(current.View().substr(0, position));
    joined += dropped.View();
    joined += current.View().substr(position);
    SetWindowTextA(edit_, joined.c_str());
    SetFocus(edit_);
    SendMessageA(edit_, EM_SETSEL, position, static_cast<LPARAM>(position + dropped.Length()));
    return S_OK;
}

// Persistence

HRESULT VtlCombo::SaveExtraProperties(PropSection& section) {
    VTL_RETURN_IF_FAILED(ListCore::SaveExtraProperties(section));
    // Saved in hundredths of a millimetre, so the width does not depend on the screen's
    // resolution: 96 pixels at 96 dpi are stored as 2540.
    const SIZE himetric = ScreenDC().DeviceToHimetric(SIZE{settings.dropDownWidth, 0});
    section.SetNamedValue(saved_dispid::ComboDropDownWidth, "_DropdownWidth", static_cast<LONG>(himetric.cx));
    return S_OK;
}

HRESULT VtlCombo::LoadExtraProperties(AutoObject& source) {
    VTL_RETURN_IF_FAILED(ListCore::LoadExtraProperties(source));
    // A form without the value keeps the width already set.
    if (Variant width; SUCCEEDED(source.GetProperty(saved_dispid::ComboDropDownWidth, width)) && !width.IsEmpty()) {
        settings.dropDownWidth = ScreenDC().HimetricToDevice(SIZE{LongOf(width), 0}).cx;
    }
    // Older forms kept the drop-down's height, which now stands for as many rows as fit in it.
    if (Variant height; SUCCEEDED(source.GetProperty(saved_dispid::ComboDropDownHeight, height)) && !height.IsEmpty()) {
        const int pixels = ScreenDC().HimetricToDevice(SIZE{0, LongOf(height)}).cy;
        // At least one row, even for a height smaller than a row, and no more than a short can
        // hold.
        settings.maxItems = static_cast<short>(std::clamp(Geometry().RowsFitting(pixels), 1, 32767));
        settings.maxItemsFromHeight = true;
    }
    return S_OK;
}

InterfacePtr<AutoObject> CreateVtlCombo(ClassInfo& classInfo) { return CreateControl<VtlCombo>(classInfo); }

}  // namespace vtl
