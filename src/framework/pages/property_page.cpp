#include "framework/pages/property_page.h"

#include "framework/automation/coercion.h"
#include "framework/automation/member_table.h"
#include "framework/server/class_info.h"
#include "framework/server/resource_context.h"
#include "framework/server/resource_module.h"
#include "framework/server/server_module.h"
#include "framework/util/byte_reader.h"
#include "framework/win32/com_text.h"
#include "framework/win32/edit_box.h"
#include "framework/win32/gdi.h"
#include "framework/win32/guard.h"
#include "framework/win32/screen_dc.h"
#include "framework/win32/task_memory.h"

namespace vtl {
namespace {

/// A page's own notification code: a drop-down list has opened, and its list is on the screen now.
constexpr int DroppedDown = 99;
constexpr UINT RefusalBox = MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL;

HMODULE PageModule() { return IsResourceModuleEnabled() ? ResourceModule() : ServerModule(); }

/// The version 1 and the 0xFFFF that open an extended dialog template, read as one little-endian word.
constexpr std::uint32_t ExtendedTemplateMarker = 0xFFFF0001;

/// The font that a template names, or the one that a dialog without DS_SETFONT uses.
struct TemplateFont {
    int points = 10;
    std::wstring face = L"System";
};

/// Skips a menu, class or title field: an ordinal after 0xFFFF, or a terminated UTF-16 text.
bool SkipNameField(ByteReader& reader) {
    const auto first = reader.Read<std::uint16_t>();
    if (first == 0xFFFF) {
        reader.Skip(2);
    } else {
        for (std::uint16_t unit = first; unit != 0 && !reader.Failed();) unit = reader.Read<std::uint16_t>();
    }
    return !reader.Failed();
}

/// The template's size in dialog units, and its font. Only a template that ends early gives nothing.
std::optional<std::pair<SIZE, TemplateFont>> ReadTemplate(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    // DLGTEMPLATE: style, extended style, item count, x, y. An extended template, which a language module may hold,
    // begins with its version and a marker, then has a help id and its styles the other way round.
    auto style = reader.Read<std::uint32_t>();
    const bool extended = style == ExtendedTemplateMarker;
    if (extended) {
        reader.Skip(4 + 4);
        style = reader.Read<std::uint32_t>();
        reader.Skip(2 + 2 + 2);
    } else {
        reader.Skip(4 + 2 + 2 + 2);
    }
    const auto cx = reader.Read<std::int16_t>();
    const auto cy = reader.Read<std::int16_t>();
    if (!SkipNameField(reader) || !SkipNameField(reader) || !SkipNameField(reader)) return std::nullopt;
    TemplateFont font;
    if (style & DS_SETFONT) {
        font = {reader.Read<std::uint16_t>(), {}};
        // Weight, italic and character set, which the measuring font does not take.
        if (extended) reader.Skip(2 + 1 + 1);
        for (auto unit = reader.Read<std::uint16_t>(); unit != 0; unit = reader.Read<std::uint16_t>()) {
            font.face.push_back(static_cast<wchar_t>(unit));
        }
        if (reader.Failed()) return std::nullopt;
    }
    return std::pair{SIZE{cx, cy}, std::move(font)};
}

/// Dialog base units for the font, measured as the dialog manager measures them.
SIZE BaseUnitsOf(const TemplateFont& font) {
    const WindowDC screen(nullptr);
    const GdiObject<HFONT> made(
        CreateFontW(-MulDiv(font.points, GetDeviceCaps(screen.Get(), LOGPIXELSY), PointsPerInch), 0, 0, 0, FW_BOLD, 0,
                    0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, font.face.c_str()));
    if (!made) {
        const LONG units = GetDialogBaseUnits();
        return {LOWORD(units), HIWORD(units)};
    }
    const SelectedObject selected(screen.Get(), made.Get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.Get(), &metrics);
    SIZE base{metrics.tmAveCharWidth, metrics.tmHeight + metrics.tmExternalLeading + 2};
    // The bit's name says the opposite of what it means: set, the font is of variable pitch.
    if (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) {
        constexpr wchar_t letters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        SIZE extent{};
        GetTextExtentPoint32W(screen.Get(), letters, 52, &extent);
        base.cx = (extent.cx / 26 + 1) / 2;
    }
    return base;
}

bool IsTabStop(HWND child) {
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    return (style & WS_TABSTOP) && !(style & WS_DISABLED) && (style & WS_VISIBLE);
}

/// The first or last tab stop among the dialog's children, or null.
HWND EdgeTabStop(HWND dialog, bool last) {
    HWND found = nullptr;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsTabStop(child)) continue;
        found = child;
        if (!last) break;
    }
    return found;
}

/// Gives the focus back to the control whose value was refused, with its text selected for retyping.
void SelectRefused(HWND control) {
    SetFocus(control);
    SendMessageW(control, EM_SETSEL, EndOfText, 0);
    SendMessageW(control, EM_SCROLLCARET, 0, 0);
}

PropertyPagePart* PartOf(HWND dialog) {
    return reinterpret_cast<PropertyPagePart*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

}  // namespace

BoundKind BoundKindOf(HWND control) {
    wchar_t name[64] = {};
    GetClassNameW(control, name, 64);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    if (lstrcmpiW(name, L"EDIT") == 0) return BoundKind::Edit;
    if (lstrcmpiW(name, L"BUTTON") == 0)
        return (style & BS_TYPEMASK) == BS_CHECKBOX ? BoundKind::CheckBox : BoundKind::None;
    // A combo box's type is its two lowest bits, of which the drop-down list sets both.
    if (lstrcmpiW(name, L"COMBOBOX") == 0)
        return (style & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST ? BoundKind::DropDownList : BoundKind::ComboBox;
    return BoundKind::None;
}

INT_PTR CALLBACK PropertyPageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return TRUE;
    PropertyPagePart* part = PartOf(dialog);
    if (!part) return FALSE;
    return GuardOr<INT_PTR>(FALSE, [&]() -> INT_PTR {
        // What a page calls may release it; it lives until the message is done.
        const InterfacePtr<IPropertyPage2> alive(part);
        PropertyPage& page = part->Page();
        switch (message) {
            case WM_COMMAND: {
                const bool handled = page.OnCommand(HIWORD(wParam), static_cast<std::int16_t>(LOWORD(wParam)));
                if (!handled) part->ReportStatusChange();
                return handled;
            }
            case WM_NOTIFY: {
                LRESULT result = 0;
                const bool handled = page.OnNotify(reinterpret_cast<NMHDR*>(lParam), wParam, result);
                if (!handled) {
                    part->ReportStatusChange();
                } else if (result != GetWindowLongPtrW(dialog, DWLP_MSGRESULT)) {
                    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result);
                }
                return handled;
            }
            case WM_CTLCOLORMSGBOX:
            case WM_CTLCOLOREDIT:
            case WM_CTLCOLORLISTBOX:
            case WM_CTLCOLORBTN:
            case WM_CTLCOLORDLG:
            case WM_CTLCOLORSCROLLBAR:
            case WM_CTLCOLORSTATIC:
                return reinterpret_cast<INT_PTR>(
                    page.CtlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
            case WM_COMPAREITEM: return page.OnCompareItem(wParam, lParam);
            case WM_DRAWITEM: return page.OnDrawItem(wParam, lParam);
            case WM_MEASUREITEM: return page.OnMeasureItem(wParam, lParam);
            case WM_DELETEITEM: return page.OnDeleteItem(wParam, lParam);
            case WM_PAINT: page.Paint(wParam); return FALSE;
            case WM_CLOSE: EndDialog(dialog, 1); return TRUE;
            default: return FALSE;
        }
    });
}

// The part

PropertyPagePart::~PropertyPagePart() {
    DestroyDialog(false);
    if (template_) FreeResource(template_);
}

template <class Body>
HRESULT PropertyPagePart::Run(Body body) {
    const InterfacePtr<IPropertyPage2> alive(this);
    return Guard(body);
}

HRESULT PropertyPagePart::LoadTemplate() {
    HMODULE module = PageModule();
    // 5 is RT_DIALOG, which the headers give only as a narrow text.
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(owner_.GetDialogId()), MAKEINTRESOURCEW(5));
    // A language module may translate the texts alone; the page then keeps the server's own dialog.
    if (!resource && module != ServerModule()) {
        module = ServerModule();
        resource = FindResourceW(module, MAKEINTRESOURCEW(owner_.GetDialogId()), MAKEINTRESOURCEW(5));
    }
    const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return E_FAIL;
    const auto read = ReadTemplate({static_cast<const std::uint8_t*>(bytes), SizeofResource(module, resource)});
    if (!read) return E_FAIL;
    if (template_) FreeResource(template_);
    template_ = loaded;
    templateModule_ = module;
    const SIZE base = BaseUnitsOf(read->second);
    size_ = {MulDiv(read->first.cx, base.cx, 4), MulDiv(read->first.cy, base.cy, 8)};
    return S_OK;
}

void PropertyPagePart::SetDirty(bool dirty) {
    if (dirty_ == dirty) return;
    dirty_ = dirty;
    ReportStatusChange();
}

void PropertyPagePart::ReportStatusChange() {
    if (active_ && site_) site_->OnStatusChange(PROPPAGESTATUS_DIRTY | PROPPAGESTATUS_VALIDATE);
}

void PropertyPagePart::DestroyDialog(bool keepShown) {
    active_ = false;
    // What the page shows is kept for its next dialog, or for an Apply while it has none.
    if (keepShown && dialog_) owner_.OnDeactivating();
    if (const HWND dialog = std::exchange(dialog_, nullptr)) {
        owner_.dialog_ = nullptr;
        SetWindowLongPtrW(dialog, DWLP_USER, 0);
        DestroyWindow(dialog);
    }
}

STDMETHODIMP PropertyPagePart::SetPageSite(IPropertyPageSite* site) {
    return Run([&] { site_.Assign(site); });
}

STDMETHODIMP PropertyPagePart::Activate(HWND parent, LPCRECT rect, BOOL) {
    if (!rect) return E_POINTER;
    return Run([&]() -> HRESULT {
        if (!template_) return E_FAIL;
        DestroyDialog(true);
        const auto* dialogTemplate = static_cast<const DLGTEMPLATE*>(LockResource(template_));
        SetLastError(ERROR_SUCCESS);
        const HWND dialog =
            CreateDialogIndirectParamW(templateModule_, dialogTemplate, parent, PropertyPageDialogProc, 0);
        // A dialog that fails without saying why is still a page that cannot be shown.
        if (!dialog) return GetLastError() != ERROR_SUCCESS ? HRESULT_FROM_WIN32(GetLastError()) : E_FAIL;
        dialog_ = owner_.dialog_ = dialog;
        SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
        MoveWindow(dialog, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, FALSE);
        if (AutoObject* first = FirstObject()) {
            // A page that cannot show its object leaves no empty dialog behind in the frame.
            if (const HRESULT result = owner_.SetObject(*first); FAILED(result)) {
                DestroyDialog(false);
                return result;
            }
        }
        active_ = true;
        return S_OK;
    });
}

STDMETHODIMP PropertyPagePart::Deactivate() {
    return Run([&] { DestroyDialog(true); });
}

STDMETHODIMP PropertyPagePart::GetPageInfo(PROPPAGEINFO* info) {
    if (!info) return E_POINTER;
    return Run([&] {
        const RcString title = owner_.GetTitle();
        *info = {.cb = sizeof(PROPPAGEINFO), .size = size_};
        if (!title.IsEmpty()) {
            auto copy = TaskMemory<wchar_t>::Allocate(title.WideLength() + 1);
            title.CopyWideTo(copy.Get());
            info->pszTitle = copy.Detach();
        }
        return owner_.AdjustPageInfo(*info);
    });
}

STDMETHODIMP PropertyPagePart::SetObjects(ULONG count, IUnknown** objects) {
    if (count && !objects) return E_POINTER;
    return Run([&]() -> HRESULT {
        objects_.clear();
        std::vector<InterfacePtr<AutoObject>> taken;
        for (ULONG index = 0; index < count; ++index) {
            auto object = AutoObject::From(objects[index]);
            if (!object) return E_NOINTERFACE;
            taken.push_back(std::move(object));
        }
        objects_ = std::move(taken);
        // Without objects there is nothing to show; the controls keep what they had until the next ones come.
        if (dialog_ && !objects_.empty()) return owner_.SetObject(*objects_.front());
        return S_OK;
    });
}

STDMETHODIMP PropertyPagePart::Show(UINT command) {
    return Run([&] {
        if (!dialog_) return;
        ShowWindow(dialog_, static_cast<int>(command));
        if (command == SW_SHOWNORMAL) SetFocus(dialog_);
    });
}

STDMETHODIMP PropertyPagePart::Move(LPCRECT rect) {
    if (!rect) return E_POINTER;
    return Run([&] {
        if (dialog_)
            MoveWindow(dialog_, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
    });
}

STDMETHODIMP PropertyPagePart::IsPageDirty() { return dirty_ ? S_OK : S_FALSE; }

STDMETHODIMP PropertyPagePart::Apply() {
    return Run([&] {
        AutoObject* first = FirstObject();
        return first ? owner_.Apply(*first) : S_OK;
    });
}

STDMETHODIMP PropertyPagePart::Help(LPCOLESTR helpDirectory) {
    return Run([&] { return owner_.Help(RcString::FromWide(helpDirectory)); });
}

STDMETHODIMP PropertyPagePart::EditProperty(DISPID dispid) {
    return Run([&] { return owner_.SelectProperty(dispid); });
}

STDMETHODIMP PropertyPagePart::TranslateAccelerator(MSG* message) {
    if (!message) return E_POINTER;
    return Run([&]() -> HRESULT {
        if (owner_.PreTranslateMessage(*message)) return S_OK;
        if (!dialog_) return S_FALSE;
        const bool key = message->message >= WM_KEYFIRST && message->message <= WM_SYSDEADCHAR;
        const bool mouse = message->message >= WM_MOUSEMOVE && message->message <= WM_MBUTTONDBLCLK;
        if (message->message == WM_KEYDOWN && message->wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
            if (const HRESULT result = TranslateTab(*message); result != S_FALSE) return result;
        }
        if (!key && !mouse) return S_FALSE;
        const bool enterOrEscape = key && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE);
        const bool inside = message->hwnd == dialog_ || IsChild(dialog_, message->hwnd);
        if (!inside && (message->message == WM_SYSKEYDOWN || (message->message == WM_KEYDOWN && !enterOrEscape))) {
            MSG forwarded = *message;
            forwarded.hwnd = GetWindow(dialog_, GW_CHILD);
            if (forwarded.hwnd && IsDialogMessageW(dialog_, &forwarded)) return S_OK;
        }
        // Enter and Esc are the frame's: they press its buttons.
        if (enterOrEscape && message->message == WM_KEYDOWN) return S_FALSE;
        return IsDialogMessageW(dialog_, message) ? S_OK : S_FALSE;
    });
}

HRESULT PropertyPagePart::TranslateTab(const MSG& message) {
    const bool backwards = GetKeyState(VK_SHIFT) < 0;
    if (message.hwnd == dialog_ || IsChild(dialog_, message.hwnd)) {
        // The last tab stop in the direction of travel hands the focus to the frame.
        const HWND focus = GetFocus();
        const HWND edge = EdgeTabStop(dialog_, !backwards);
        const bool atEdge = focus && edge && (focus == edge || IsChild(edge, focus));
        // Asked about this key, as the dialog manager asks: a control may want some keys and not Tab.
        MSG asked = message;
        const LRESULT code =
            focus ? SendMessageW(focus, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&asked)) : 0;
        if (atEdge && !(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) && site_) {
            MSG copy = message;
            if (site_->TranslateAccelerator(&copy) == S_OK) return S_OK;
        }
        return S_FALSE;
    }
    const HWND target = EdgeTabStop(dialog_, backwards);
    if (!target) return S_FALSE;
    SetFocus(dialog_);
    SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
    return S_OK;
}

// The page

IUnknown* PropertyPage::FindInterface(REFIID iid) {
    if (iid == IID_IUnknown || iid == IID_AutoObject) return this;
    if (iid == IID_IPropertyPage || iid == IID_IPropertyPage2) return &part_;
    return nullptr;
}

void PropertyPage::SetModified(bool modified) {
    if (!modified) {
        for (Binding& binding : bindings_) binding.changed = false;
    }
    part_.SetDirty(modified);
}

PropertyPage::Binding* PropertyPage::FindBinding(int controlId) {
    const auto found =
        std::ranges::find_if(bindings_, [controlId](const Binding& b) { return ControlIdOf(b.dispid) == controlId; });
    return found != bindings_.end() ? &*found : nullptr;
}

bool PropertyPage::IsBound(int controlId) const {
    return std::ranges::any_of(bindings_, [controlId](const Binding& b) { return ControlIdOf(b.dispid) == controlId; });
}

bool PropertyPage::IsChanged(int controlId) const {
    return std::ranges::any_of(
        bindings_, [controlId](const Binding& b) { return ControlIdOf(b.dispid) == controlId && b.changed; });
}

void PropertyPage::MarkChanged(Binding& binding) {
    binding.changed = true;
    SetModified(true);
}

void PropertyPage::FillEnumList(HWND combo, const MemberEntry& member) {
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (int index = 0; index < std::ssize(member.result.constants); ++index) {
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(member.result.GetEnumText(index).Text()));
    }
}

bool PropertyPage::OnCommand(int code, int controlId) {
    Binding* binding = FindBinding(controlId);
    if (!binding) return false;
    switch (code) {
        case BN_CLICKED:
            CheckDlgButton(dialog_, controlId, IsDlgButtonChecked(dialog_, controlId) ? BST_UNCHECKED : BST_CHECKED);
            MarkChanged(*binding);
            return true;
        case CBN_SELCHANGE:
        case CBN_EDITCHANGE:
        case EN_CHANGE: MarkChanged(*binding); return true;
        case EN_SETFOCUS:
        case EN_KILLFOCUS: return true;
        case CBN_DROPDOWN: PostMessageW(dialog_, WM_COMMAND, MAKEWPARAM(controlId, DroppedDown), 0); return true;
        case DroppedDown:
            if (!OnDropDown(controlId)) SetFocus(GetDlgItem(dialog_, controlId));
            return true;
        default: return false;
    }
}

void PropertyPage::LoadControl(HWND control, const MemberEntry& member, AutoObject& object) {
    if (BoundKindOf(control) == BoundKind::DropDownList) FillEnumList(control, member);
    Variant value;
    if (SUCCEEDED(object.GetProperty(member.dispid, value))) ShowValue(control, member, value);
}

void PropertyPage::ShowValue(HWND control, const MemberEntry& member, const Variant& value) {
    const BoundKind kind = BoundKindOf(control);
    if (kind == BoundKind::CheckBox) {
        if (Variant flag; SUCCEEDED(CoerceVariant(flag, value, VT_BOOL))) {
            SendMessageW(control, BM_SETCHECK, flag.boolVal ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    } else if (kind == BoundKind::DropDownList) {
        const auto& constants = member.result.constants;
        const auto found = std::ranges::find_if(
            constants, [&](const EnumConstant& constant) { return CompareVariants(constant.value, value) == 0; });
        if (found != constants.end()) SendMessageW(control, CB_SETCURSEL, found - constants.begin(), 0);
    } else if (Variant text; SUCCEEDED(CoerceVariant(text, value, VT_BSTR))) {
        SetWindowTextW(control, text.bstrVal ? text.bstrVal : L"");
    }
}

HRESULT PropertyPage::SetObject(AutoObject& object) {
    bindings_.clear();
    const MemberTable* members = object.GetClassInfo().GetMemberTable();
    if (members && dialog_) {
        for (const MemberEntry& member : members->Entries()) {
            const HWND control = GetDlgItem(dialog_, ControlIdOf(member.dispid));
            if (!control || FindBinding(ControlIdOf(member.dispid))) continue;
            if (BoundKindOf(control) == BoundKind::None) continue;
            bindings_.push_back({member.dispid});
            LoadControl(control, member, object);
        }
    }
    SetModified(false);
    // Shown again for the same object, the page shows what the user had changed and not applied, still to apply.
    const std::vector<KeptValue> kept = std::exchange(kept_, {});
    if (members && dialog_ && keptFor_ == &object) {
        for (const KeptValue& each : kept) {
            Binding* binding = FindBinding(ControlIdOf(each.dispid));
            const MemberEntry* member = members->Find(each.dispid);
            if (!binding || !member) continue;
            ShowValue(GetDlgItem(dialog_, ControlIdOf(each.dispid)), *member, each.value);
            MarkChanged(*binding);
        }
    }
    keptFor_ = nullptr;
    return S_OK;
}

void PropertyPage::OnDeactivating() {
    kept_.clear();
    keptFor_ = FirstObject();
    const MemberTable* members = keptFor_ ? keptFor_->GetClassInfo().GetMemberTable() : nullptr;
    if (!members || !dialog_) return;
    for (const Binding& binding : bindings_) {
        const MemberEntry* member = members->Find(binding.dispid);
        const HWND control = GetDlgItem(dialog_, ControlIdOf(binding.dispid));
        if (binding.changed && member && control) kept_.push_back({binding.dispid, ReadControl(control, *member)});
    }
}

HRESULT PropertyPage::ApplyKept(AutoObject& object) {
    if (&object != keptFor_) return S_OK;
    while (!kept_.empty()) {
        const KeptValue& each = kept_.front();
        if (!each.value.IsEmpty()) {
            if (const HRESULT result = object.PutPropertyAs(each.dispid, each.value); FAILED(result)) {
                // Without a dialog there is no control to give the focus to; the value stays to be applied.
                ShowRefusal(object.GetResourceContext().get());
                return result;
            }
            OnPropertyApplied(each.dispid);
        }
        kept_.erase(kept_.begin());
    }
    return S_OK;
}

Variant PropertyPage::ReadControl(HWND control, const MemberEntry& member) const {
    switch (BoundKindOf(control)) {
        case BoundKind::Edit:
        case BoundKind::ComboBox: return Variant(WindowTextOf(control).View());
        case BoundKind::CheckBox: return Variant(SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
        case BoundKind::DropDownList: break;
        case BoundKind::None: return {};
    }
    const auto selected = SendMessageW(control, CB_GETCURSEL, 0, 0);
    const auto& constants = member.result.constants;
    return selected >= 0 && selected < std::ssize(constants) ? constants[static_cast<size_t>(selected)].value
                                                             : Variant();
}

HRESULT PropertyPage::Apply(AutoObject& object) {
    if (!dialog_) VTL_RETURN_IF_FAILED(ApplyKept(object));
    const MemberTable* members = object.GetClassInfo().GetMemberTable();
    if (members && dialog_) {
        for (const MemberEntry& member : members->Entries()) {
            const int id = ControlIdOf(member.dispid);
            const Binding* binding = FindBinding(id);
            const HWND control = GetDlgItem(dialog_, id);
            // A property with a get and a put function has two entries; it is written once.
            if (!binding || !binding->changed || binding->dispid != member.dispid || !control) continue;
            if (members->Find(member.dispid) != &member) continue;
            const Variant value = ReadControl(control, member);
            if (value.IsEmpty()) continue;
            if (const HRESULT result = object.PutPropertyAs(member.dispid, value); FAILED(result)) {
                ShowRefusal(object.GetResourceContext().get());
                SelectRefused(control);
                return result;
            }
            OnPropertyApplied(member.dispid);
        }
    }
    SetModified(false);
    return S_OK;
}

void PropertyPage::ShowRefusal(const ResourceContext* resources, RcString text) {
    MessageBeep(MB_ICONEXCLAMATION);
    // The general message names no property: its placeholder stays empty.
    if (text.IsEmpty()) text = (resources ? *resources : ResourceContext()).GetString(InvalidSettingMessage, "");
    MessageBoxW(nullptr, text.GetWide(), GetTitle().GetWide(), RefusalBox);
}

}  // namespace vtl
