#include "design/values_page.h"

#include "controls/properties/control_help.h"
#include "controls/properties/prop_snapshot.h"
#include "controls/window/bound_control.h"
#include "controls/window/grid_port.h"
#include "design/open_file_dialog.h"
#include "design/page_classes.h"
#include "framework/automation/member_table.h"
#include "framework/graphics/bitmap_file.h"
#include "framework/graphics/bitmap_record.h"
#include "framework/server/resource_context.h"
#include "framework/server/resource_module.h"
#include "framework/win32/global_memory.h"
#include "framework/win32/guard.h"
#include "grid/api/messages.h"
#include "objects/control_object.h"
#include "objects/line_settings.h"
#include "resources/dispids.h"
#include "resources/errors.h"
#include "resources/string_ids.h"
#include "resources/values_dialog.h"

namespace vtl {
namespace {

constexpr int ValueColumn = 1;
constexpr int DisplayColumn = 2;

/// The page's own notification codes from the list: a row is to be appended, or the rows past the items trimmed.
constexpr WORD AppendRowCode = 99;
constexpr WORD TrimRowsCode = 98;

constexpr UINT_PTR ListSubclassId = 1300;

/// The grid's style word of the list: 3-D headings, no empty rows below the last, no selection margin, the default
/// item drawn as a pressed record selector, backgrounds painted with the cells, and no beeps.
constexpr ViewOptions ListView{
    .threeD = true,
    .noEmptyRows = true,
    .noSelectionMargin = true,
    .detailedRowState = true,
    .noErase = true,
    .quiet = true,
};

/// The presentations that the page offers, as entries of its combo box.
constexpr ValuePresentation OfferedPresentations[] = {ValuePresentation::Normal, ValuePresentation::RadioButtons,
                                                      ValuePresentation::CheckBox};
/// Their constants among those of `ValueItems.Presentation`.
constexpr LONG OfferedConstants[] = {0, 1, 4};

/// The entry of the combo box for a column's flags, or -1 for a presentation that the page does not offer.
int PresentationEntry(ValueItemFlags flags) {
    const auto found = std::ranges::find(OfferedPresentations, flags.Presentation());
    return found != std::end(OfferedPresentations) ? static_cast<int>(found - std::begin(OfferedPresentations)) : -1;
}

GridTarget ListOf(HWND list) { return GridTarget(list); }

ValuesPage* PageOfList(HWND list) { return static_cast<ValuesPage*>(ListOf(list).Send(msg::GetOwner)); }

CellAnswer ListCellText(HWND list, int column, int row, bool, ExternalEditorWrapper*) {
    return GuardOr(CellAnswer(), [&] {
        const ValuesPage* page = PageOfList(list);
        return page ? page->CellValue(column, row) : CellText();
    });
}

bool ListStore(HWND list, int column, int row, std::string_view text) {
    return GuardOr(false, [&] {
        ValuesPage* page = PageOfList(list);
        if (page) page->StoreCell(column, row, text);
        return page != nullptr;
    });
}

LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* page = reinterpret_cast<ValuesPage*>(data);
    return GuardOr<LRESULT>(0, [&] { return page->ListMessage(list, message, wParam, lParam); });
}

CellText TextCell(std::string_view text) { return CellText(text.data(), text.size() + 1, CellKind::Text); }

}  // namespace

// The page

HRESULT CreateValuesPage(InterfacePtr<ValuesPage>& page, PropertyPageClassInfo& descriptor) {
    page = MakeCom<ValuesPage>(descriptor);
    if (const HRESULT result = page->Init(); FAILED(result)) {
        page.Clear();
        return result;
    }
    return S_OK;
}

ValuesPage::ValuesPage(PropertyPageClassInfo& descriptor)
    : CollectionItemPage(descriptor, IDC_VALUES_COLUMN, dispid::control::Columns), descriptor_(descriptor) {}

void ValuesPage::OnFinalRelease() {
    rows_.Clear();
    if (const HWND list = List()) RemoveWindowSubclass(list, ListProc, ListSubclassId);
    ReleaseControl();
    CollectionItemPage::OnFinalRelease();
}

void ValuesPage::ReleaseControl() {
    if (const auto control = std::move(control_)) control->Snapshot().End();
}

RcString ValuesPage::GetTitle() { return descriptor_.GetTitle(); }
UINT ValuesPage::GetDialogId() { return descriptor_.GetDialogId(); }

HRESULT ValuesPage::Help(const RcString& directory) {
    if (control_) ShowHelp(*control_, directory, static_cast<int>(descriptor_.GetHelpContext()));
    return S_OK;
}

HRESULT ValuesPage::AdjustPageInfo(PROPPAGEINFO& info) {
    return vtl::AdjustPageInfo(info, descriptor_.GetHelpContext());
}

HWND ValuesPage::List() const { return Dialog() ? GetDlgItem(Dialog(), IDC_VALUES_LIST) : nullptr; }

bool ValuesPage::IsChecked(int id) const { return Dialog() && IsDlgButtonChecked(Dialog(), id) == BST_CHECKED; }

HRESULT ValuesPage::SetObject(AutoObject& object) {
    auto control = ObjectAs<BoundControl>(&object);
    const bool same = control && control == control_;
    if (control != control_) {
        ReleaseControl();
        control_ = std::move(control);
        if (control_) control_->Snapshot().Begin();
    }
    // Shown again after its dialog went, the page shows what it showed then: its rows and options are the user's
    // until they are applied or the pages are cancelled.
    const std::optional<Shown> kept = same && IsDirty() ? kept_ : std::nullopt;
    kept_.reset();
    column_ = 0;
    if (!kept) rows_.Clear();
    VTL_RETURN_IF_FAILED(CollectionItemPage::SetObject(object));
    if (kept && Dialog()) {
        const HWND combo = GetDlgItem(Dialog(), IDC_VALUES_COLUMN);
        for (LRESULT entry = 0, count = SendMessageW(combo, CB_GETCOUNT, 0, 0); entry < count; ++entry) {
            if (SendMessageW(combo, CB_GETITEMDATA, entry, 0) != kept->item) continue;
            SendMessageW(combo, CB_SETCURSEL, entry, 0);
            (void)SelectItem(kept->item);
            break;
        }
    }
    const Shown* shown = kept ? &*kept : nullptr;
    if (setUpList_ && setUpList_ == List()) {
        LoadColumn(shown);
    } else {
        SetUpList(shown);
    }
    if (kept) SetModified(true);
    return S_OK;
}

ValuesPage::Shown ValuesPage::Showing() const {
    if (!Dialog()) return kept_.value_or(Shown{});
    Shown shown{
        .translate = IsChecked(IDC_VALUES_TRANSLATE),
        .annotate = IsChecked(IDC_VALUES_ANNOTATE),
        .presentation = static_cast<int>(SendDlgItemMessageW(Dialog(), IDC_VALUES_PRESENTATION, CB_GETCURSEL, 0, 0))};
    const HWND combo = GetDlgItem(Dialog(), IDC_VALUES_COLUMN);
    if (const auto entry = SendMessageW(combo, CB_GETCURSEL, 0, 0); entry >= 0) {
        shown.item = static_cast<LONG>(SendMessageW(combo, CB_GETITEMDATA, entry, 0));
    }
    return shown;
}

void ValuesPage::OnDeactivating() {
    // A value still being typed belongs to its row.
    FinishEdit();
    kept_ = Showing();
}

void ValuesPage::SetUpList(const Shown* kept) {
    if (!kept) rows_.Clear();
    const HWND list = List();
    if (!list || !control_) return;
    // Each activation of the page makes a new dialog, and with it a new list.
    if (list != setUpList_) SetWindowSubclass(list, ListProc, ListSubclassId, reinterpret_cast<DWORD_PTR>(this));
    setUpList_ = list;

    const GridTarget grid = ListOf(list);
    grid.Send(msg::SetViewOptions, ListView);
    grid.Send(msg::SetRecordSelectors, GetSystemMetrics(SM_CXSIZE) + 1, RecordSelectorMode::Show);
    grid.Send(msg::SetSelectionMargin, true);
    grid.Send(msg::SetCellTextCallback, ListCellText);
    grid.Send(msg::SetStoreCallback, ListStore);
    grid.Send(msg::SetEditingAllowed, true);
    grid.Send(msg::SetColumnHeaders, true);
    grid.Send(msg::SetSimpleRowDivider, SimpleDivider::Line);
    grid.Send(msg::SetRowLineColor, DividerGray);
    grid.Send(msg::SetMarquee, MarqueeKind::DottedCell);
    grid.Send(msg::SetSizingLocked, true);
    grid.Send(msg::SetAllowColumnSizing, false);
    grid.Send(msg::SetAllowRowSizing, false);
    grid.Send(msg::SetColumnCount, 2);
    grid.Send(msg::SetRightToLeft, control_->Port().Perform(msg::GetRightToLeft));
    PostMessageW(list, WM_SIZE, 0, 0);
    grid.Send(msg::SetColumnCaption, ValueColumn, LoadResString(string_id::ValueHeading).View());
    grid.Send(msg::SetColumnCaption, DisplayColumn, LoadResString(string_id::DisplayValueHeading).View());

    // The offered presentations, named as the ValueItems object names its constants.
    const HWND presentations = GetDlgItem(Dialog(), IDC_VALUES_PRESENTATION);
    SendMessageW(presentations, CB_RESETCONTENT, 0, 0);
    Variant items;
    InterfacePtr<AutoObject> valueItems;
    if (CurrentItem() && SUCCEEDED(CurrentItem()->GetProperty(dispid::column::ValueItems, items))) {
        valueItems = AutoObject::From(ObjectOf(items));
    }
    const MemberTable* members = valueItems ? valueItems->GetClassInfo().GetMemberTable() : nullptr;
    const MemberEntry* presentation = members ? members->Find(dispid::value_items::Presentation) : nullptr;
    for (const LONG constant : OfferedConstants) {
        RcString text = std::to_string(constant);
        if (presentation) {
            const auto& constants = presentation->result.constants;
            for (int index = 0; index < std::ssize(constants); ++index) {
                if (LongOf(constants[static_cast<size_t>(index)].value) == constant) {
                    text = presentation->result.GetEnumText(index);
                }
            }
        }
        SendMessageA(presentations, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.Text()));
    }
    LoadColumn(kept);
}

void ValuesPage::LoadColumn(const Shown* kept) {
    if (!kept) rows_.Clear();
    const HWND list = List();
    const HWND combo = Dialog() ? GetDlgItem(Dialog(), IDC_VALUES_COLUMN) : nullptr;
    const auto selected = combo ? SendMessageW(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
    if (!list || !control_ || selected < 0) return;
    column_ = static_cast<int>(SendMessageW(combo, CB_GETITEMDATA, selected, 0)) + 1;

    const GridPort& port = control_->Port();
    Shown shown = kept ? *kept : Shown{};
    if (!kept) {
        const int count = port.Perform(msg::GetValueItemCount, column_);
        for (int index = 0; index < count; ++index) {
            ValueItemRecord record{.index = index};
            if (port.Perform(msg::GetValueItem, column_, record) != Status::Ok) continue;
            rows_.Make(rows_.Count() + 1) = {record.value, record.display};
        }
        rows_.SetDefaultRow(port.Perform(msg::GetDefaultValueItem, column_) + 1);
        const ValueItemFlags flags = port.Perform(msg::GetValueItemFlags, column_);
        shown = {.translate = flags.Has(ValueItemFlags::Translate),
                 .annotate = flags.Has(ValueItemFlags::Pictures),
                 .presentation = PresentationEntry(flags)};
    }
    filling_ = true;
    CheckDlgButton(Dialog(), IDC_VALUES_TRANSLATE, shown.translate ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(Dialog(), IDC_VALUES_ANNOTATE, shown.annotate ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessageW(Dialog(), IDC_VALUES_PRESENTATION, CB_SETCURSEL, static_cast<WPARAM>(shown.presentation), 0);
    filling_ = false;

    // The list's rows are as high as the control's, as far as the list has room for one below its headings.
    const GridTarget grid = ListOf(list);
    const RECT client = grid.Send(msg::GetGridClientRect);
    const RECT firstRow = grid.Send(msg::GetCellRect, VisibleCell{ValueColumn, 0});
    const int room = std::max(1, static_cast<int>(client.bottom - firstRow.top));
    grid.Send(msg::SetRowHeight, std::min(port.Perform(msg::GetRowHeight), room));
    ShowDisplayColumn();
    grid.Send(msg::SetRowCount, std::max(1, rows_.Count()));
    grid.Send(msg::SetCurrentRow, 1);
    grid.Send(msg::RefreshAll);
    grid.Send(msg::SetOwner, this);
    EnableButtons();
}

void ValuesPage::ShowDisplayColumn() {
    const bool shown = IsChecked(IDC_VALUES_TRANSLATE) || IsChecked(IDC_VALUES_ANNOTATE);
    const GridTarget grid = ListOf(List());
    grid.Send(msg::SetColumnVisible, DisplayColumn, shown);
    if (!shown) grid.Send(msg::SetCurrentColumn, ValueColumn);
}

void ValuesPage::EnableButtons() {
    const GridTarget grid = ListOf(List());
    const int row = grid.Send(msg::GetCurrentRow);
    const int column = grid.Send(msg::GetCurrentColumn);
    const bool pastItems = row > rows_.Count();
    EnableWindow(GetDlgItem(Dialog(), IDC_VALUES_APPEND), TRUE);
    EnableWindow(GetDlgItem(Dialog(), IDC_VALUES_INSERT), !pastItems);
    EnableWindow(GetDlgItem(Dialog(), IDC_VALUES_PICTURE), column == DisplayColumn);
    EnableWindow(GetDlgItem(Dialog(), IDC_VALUES_REMOVE), !(pastItems && row < 2));
}

void ValuesPage::FinishEdit() const {
    if (const HWND list = List(); list && ListOf(list).Send(msg::GetEditorWindow)) {
        SendMessageW(list, WM_CHAR, VK_RETURN, 0);
    }
}

CellText ValuesPage::CellValue(int column, int row) const {
    const ValueRow& each = rows_.At(row);
    if (column == ValueColumn && !each.value.IsEmpty()) return each.value;
    if (!each.display.IsEmpty()) return each.display;
    return TextCell("");
}

void ValuesPage::StoreCell(int column, int row, std::string_view text) {
    if (row < 1) return;
    ValueRow& each = rows_.Make(row);
    (column == ValueColumn ? each.value : each.display) = TextCell(text);
    SetModified(true);
}

void ValuesPage::AppendRow() {
    const GridTarget grid = ListOf(List());
    const int count = grid.Send(msg::GetRowCount);
    if (count <= rows_.Count()) grid.Send(msg::SetRowCount, count + 1);
    grid.Send(msg::SetCurrentRow, grid.Send(msg::GetRowCount));
}

void ValuesPage::TrimRows() {
    const GridTarget grid = ListOf(List());
    const int wanted = std::max(1, rows_.Count());
    if (grid.Send(msg::GetCurrentRow) <= wanted && grid.Send(msg::GetRowCount) > wanted) {
        grid.Send(msg::SetRowCount, wanted);
    }
}

void ValuesPage::InsertRow(int row) {
    if (row > rows_.Count()) return;
    const GridTarget grid = ListOf(List());
    const int count = grid.Send(msg::GetRowCount);
    rows_.InsertBefore(row);
    grid.Send(msg::SetRowCount, count + 1);
    for (int each = row; each <= count + 1; ++each) grid.Send(msg::RefreshRow, each);
    SetModified(true);
}

void ValuesPage::RemoveRow(int row) {
    const GridTarget grid = ListOf(List());
    const int count = grid.Send(msg::GetRowCount);
    if (row > rows_.Count()) {
        if (row > 1) grid.Send(msg::SetRowCount, row - 1);
        return;
    }
    rows_.Remove(row);
    if (count == 1) {
        grid.Send(msg::RefreshRow, 0);
    } else {
        grid.Send(msg::SetRowCount, count - 1);
        for (int each = row; each < count; ++each) grid.Send(msg::RefreshRow, each);
    }
    SetModified(true);
}

void ValuesPage::ToggleDefault(int row) {
    const GridTarget grid = ListOf(List());
    const int old = rows_.DefaultRow();
    rows_.SetDefaultRow(old == row ? 0 : row);
    if (old) grid.Send(msg::RefreshRow, old);
    grid.Send(msg::RefreshRow, row);
    grid.Send(msg::SetCurrentRow, row);
    PostMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(IDC_VALUES_LIST, static_cast<WORD>(Notification::EditTextChanged)),
                 reinterpret_cast<LPARAM>(List()));
}

LRESULT ValuesPage::ListMessage(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    static const UINT keyPress = RegisterWindowMessageA(msg::KeyPressName);
    const InterfacePtr<AutoObject> alive(this);
    const GridTarget grid = ListOf(list);
    if (message == keyPress) {
        DefSubclassProc(list, message, wParam, lParam);
        return static_cast<LRESULT>(wParam);
    }
    switch (message) {
        case WM_CLOSE: return 0;
        case WM_GETDLGCODE: {
            // Enter, Insert, Delete and the arrows are the list's; Tab moves on from it, as from any control, so
            // that a keyboard user can leave it.
            const auto* key = reinterpret_cast<const MSG*>(lParam);
            const bool tab = key && key->message == WM_KEYDOWN && key->wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0;
            return tab ? DLGC_WANTARROWS | DLGC_WANTCHARS : DLGC_WANTALLKEYS;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(list, ListProc, ListSubclassId);
            if (list == setUpList_) setUpList_ = nullptr;
            break;
        case WM_KEYDOWN: {
            // Enter in the last item's row, or in the row after it once a value is typed there, appends a row:
            // unless it is to go on to the display first.
            if (wParam == VK_RETURN) {
                const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
                if (grid.Send(msg::GetCurrentRow) == rows_.Count() &&
                    (grid.Send(msg::GetCurrentColumn) == DisplayColumn ||
                     !(IsChecked(IDC_VALUES_TRANSLATE) || IsChecked(IDC_VALUES_ANNOTATE)))) {
                    grid.Send(msg::SetCurrentColumn, ValueColumn);
                    PostMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(IDC_VALUES_LIST, AppendRowCode),
                                 reinterpret_cast<LPARAM>(list));
                }
                return result;
            }
            if (grid.Send(msg::GetEditorWindow)) break;
            const int row = grid.Send(msg::GetCurrentRow);
            if (wParam == VK_INSERT) InsertRow(row);
            if (wParam == VK_DELETE) RemoveRow(row);
            break;
        }
        default:
            if (message == msg::SelectRow.number) {
                ToggleDefault(static_cast<int>(lParam));
                return 0;
            }
            if (message == msg::QueryRowState.number) {
                return static_cast<int>(lParam) == rows_.DefaultRow() ? owner_row::Selected : 0;
            }
            break;
    }
    return DefSubclassProc(list, message, wParam, lParam);
}

bool ValuesPage::OnCommand(int code, int controlId) {
    if (filling_) return true;
    if (List() && List() != setUpList_) SetUpList(nullptr);
    const HWND list = List();
    const auto notify = [&](WORD notification) {
        PostMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(IDC_VALUES_LIST, notification), reinterpret_cast<LPARAM>(list));
    };
    switch (controlId) {
        case IDC_VALUES_COLUMN: {
            if (code != CBN_SELCHANGE) return false;
            FinishEdit();
            const bool wasDirty = IsDirty() && FirstObject();
            if (wasDirty) (void)Apply(*FirstObject());
            CollectionItemPage::OnCommand(code, controlId);
            LoadColumn(nullptr);
            // Loading the chosen column makes the page clean; the frame keeps its Apply for what was written.
            if (wasDirty) SetModified(true);
            return true;
        }
        case IDC_VALUES_TRANSLATE:
        case IDC_VALUES_ANNOTATE:
            if (code != BN_CLICKED) return false;
            FinishEdit();
            CheckDlgButton(Dialog(), controlId, IsChecked(controlId) ? BST_UNCHECKED : BST_CHECKED);
            ShowDisplayColumn();
            SetModified(true);
            return true;
        case IDC_VALUES_PRESENTATION:
            if (code != CBN_SELCHANGE) return false;
            SetModified(true);
            return true;
        case IDC_VALUES_APPEND:
            if (code != BN_CLICKED) return false;
            FinishEdit();
            AppendRow();
            ListOf(list).Send(msg::SetCurrentColumn, ValueColumn);
            SetFocus(list);
            SetModified(true);
            return true;
        case IDC_VALUES_INSERT:
            if (code != BN_CLICKED) return false;
            ListOf(list).Send(msg::SetCurrentColumn, ValueColumn);
            PostMessageW(list, WM_KEYDOWN, VK_INSERT, 0);
            SetFocus(list);
            return true;
        case IDC_VALUES_REMOVE:
            if (code != BN_CLICKED) return false;
            PostMessageW(list, WM_KEYDOWN, VK_DELETE, 0);
            SetFocus(list);
            return true;
        case IDC_VALUES_PICTURE:
            if (code != BN_CLICKED) return false;
            ChoosePicture();
            return true;
        case IDC_VALUES_LIST:
            switch (code) {
                case AppendRowCode: AppendRow(); break;
                case TrimRowsCode: TrimRows(); break;
                case static_cast<WORD>(Notification::RowChanged):
                case static_cast<WORD>(Notification::ColumnChanged):
                case static_cast<WORD>(Notification::RowAndColumnChanged):
                    EnableButtons();
                    notify(TrimRowsCode);
                    break;
                case static_cast<WORD>(Notification::PastLastRow): notify(AppendRowCode); break;
                case static_cast<WORD>(Notification::EditTextChanged): SetModified(true); break;
                default: return false;
            }
            return true;
        default: return CollectionItemPage::OnCommand(code, controlId);
    }
}

void ValuesPage::ChoosePicture() {
    const GridTarget grid = ListOf(List());
    const auto path = ChooseFileToOpen(Dialog(), {.filter = string_id::BitmapFilter, .extension = "bmp"});
    if (!path) return;

    const GlobalMemory file = LoadBitmapFile(path->c_str());
    const GlobalView view(file.Get());
    const BitmapRecord record = view.Bytes().empty() ? BitmapRecord() : DibToRecord(view.Bytes());
    if (record.empty()) {
        MessageBeep(MB_ICONEXCLAMATION);
        const auto& resources = control_ ? control_->GetResourceContext() : nullptr;
        const RcString text =
            (resources ? *resources : ResourceContext()).GetString(HRESULT_CODE(error::BitmapTooLarge));
        MessageBoxW(Dialog(), text.GetWide(), GetTitle().GetWide(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const int row = grid.Send(msg::GetCurrentRow);
    const int column = grid.Send(msg::GetCurrentColumn);
    ValueRow& each = rows_.Make(std::max(1, row));
    const CellText picture(record.data(), record.size(), CellKind::Picture);
    if (column == ValueColumn) {
        each.value = picture;
    } else {
        each.display = picture;
    }
    grid.Send(msg::RefreshCell, column, row);
    SetFocus(List());
    SetModified(true);
}

HRESULT ValuesPage::Apply(AutoObject&) {
    if (!column_ || !control_) return S_OK;
    FinishEdit();
    const GridPort& port = control_->Port();
    port.Perform(msg::ClearValueItems, column_);
    int defaultIndex = -1;
    for (const ValueItemRecord& record : rows_.Records(defaultIndex)) port.Perform(msg::SetValueItem, column_, record);
    port.Perform(msg::SetDefaultValueItem, column_, defaultIndex);

    // The page sets the presentation that it shows: the chosen entry, or the normal one when none is chosen (a
    // drop-down, which the page does not offer, with its order). The grid's other options, validation and cycling among
    // them, are kept.
    const Shown shown = Showing();
    ValueItemFlags flags = port.Perform(msg::GetValueItemFlags, column_);
    flags.bits &= ~(ValueItemFlags::PresentationBits | ValueItemFlags::Sorted);
    if (shown.presentation >= 0 && shown.presentation < std::ssize(OfferedPresentations)) {
        flags.bits |= static_cast<std::uint32_t>(OfferedPresentations[shown.presentation]);
    }
    // None of the offered presentations has a button; it goes from every split.
    {
        const AllSplitsScope allSplits(port, true);
        port.Perform(msg::SetColumnButton, column_, false);
    }
    flags.Set(ValueItemFlags::Translate, shown.translate);
    flags.Set(ValueItemFlags::Pictures, shown.annotate);
    port.Perform(msg::SetValueItemFlags, column_, flags);

    if (IsDirty()) control_->SetModified(true);
    (void)control_->Snapshot().Save();
    SetModified(false);
    return S_OK;
}

void ValuesPage::OnPropertyApplied(DISPID dispid) {
    CollectionItemPage::OnPropertyApplied(dispid);
    if (control_) control_->FireOnChanged(dispid);
}

}  // namespace vtl
