/*
 * Presents one record of print settings as an automation object. Reading or storing a property
 * tries the plain fields first, then the printer's settings, which the print library holds, and
 * then the cases with rules of their own. Printing, previewing and page setup go through a report
 * that is made when first needed. Fonts are copied into the record and handed out through holders,
 * whose changes come back through OnChildChanged. The record is shared, so views of the same one
 * see each other's changes.
 */
#include "objects/printing/print_info_object.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "framework/automation/font_holder.h"
#include "framework/persistence/prop_section.h"
#include "framework/win32/guard.h"
#include "objects/object_class.h"
#include "objects/printing/print_dll.h"
#include "objects/printing/print_info_list.h"
#include "resources/dispids.h"
#include "resources/errors.h"
#include "resources/saved_dispids.h"

namespace vtl {
namespace {

namespace id = dispid::print_info;

// These bits are saved with the properties, so their values must stay as they are. A record with
// both fonts set has the flags 3.
constexpr LONG FooterFontSet = 0x1;
constexpr LONG HeaderFontSet = 0x2;

PropertyRows PrintInfoProperties() {
    using namespace id;
    // The defaults for the number of copies, the switches and the page text repeat the initial
    // values in `PrintInfoData`, and the two places have to be changed together.
    PropertyRows rows;
    rows.Add({Name}, SavedSetting.Default(L"DefaultPrintInfo"));
    rows.Add({PageHeader, PageFooter, PreviewCaption}, SavedSetting.Default(L""));
    rows.Add({PreviewPageOf}, SavedSetting.Default(LR"(Page \p of \P)"));
    rows.Add({PageHeaderFont, PageFooterFont}, SavedSetting.Type(VT_DISPATCH).Browse({.font = true}));
    rows.Add({Default}, SavedSetting.Default(true));
    rows.Add({Draft, RepeatListHeader, RepeatSplitHeaders, RepeatColumnHeaders, RepeatColumnFooters, VariableRowHeight,
              Collate, PreviewMaximize, PageHeaderOwnerDraw, PageFooterOwnerDraw, NeedTotalPageCount, NoClipping,
              PreviewAllowFileOps},
             SavedSetting.Default(false));
    rows.Add({NumberOfCopies}, SavedSetting.Default(1));
    rows.Add({PageHeaderHeight, PageFooterHeight, PreviewInitZoom, PreviewInitPosX, PreviewInitPosY, PreviewInitWidth,
              PreviewInitHeight, PreviewInitScreenFill},
             SavedSetting);
    return rows;
}

ClassInfo& PrintInfoClassInfo() {
    // The rows are static because the class description is built on their table, and they stand
    // first so that they exist when `classInfo` is made.
    static const PropertyRows properties = PrintInfoProperties();
    static ClassInfo classInfo(
        DescribeObjectClass({"Quentara Vantle PrintInfo", "Vantle List PrintInfo", "VantleListPrintInfo"},
                            iid::PrintInfo, properties.Table()));
    return classInfo;
}

// The properties that are nothing but a field of the record. Each function answers null for any other.

RcString* TextField(PrintInfoData& record, DISPID dispid) {
    switch (dispid) {
        case id::PageHeader: return &record.pageHeader;
        case id::PageFooter: return &record.pageFooter;
        case id::PreviewCaption: return &record.previewCaption;
        case id::PreviewPageOf: return &record.previewPageOf;
        case id::RangeOfPages: return &record.rangeOfPages;
        default: return nullptr;
    }
}

bool* SwitchField(PrintInfoData& record, DISPID dispid) {
    switch (dispid) {
        case id::Draft: return &record.draft;
        case id::RepeatListHeader: return &record.repeatListHeader;
        case id::RepeatSplitHeaders: return &record.repeatSplitHeaders;
        case id::RepeatColumnHeaders: return &record.repeatColumnHeaders;
        case id::RepeatColumnFooters: return &record.repeatColumnFooters;
        case id::VariableRowHeight: return &record.variableRowHeight;
        case id::Collate: return &record.collate;
        case id::PreviewMaximize: return &record.previewMaximize;
        case id::PageHeaderOwnerDraw: return &record.pageHeaderOwnerDraw;
        case id::PageFooterOwnerDraw: return &record.pageFooterOwnerDraw;
        case id::NeedTotalPageCount: return &record.needTotalPageCount;
        case id::NoClipping: return &record.noClipping;
        case id::PreviewAllowFileOps: return &record.previewAllowFileOps;
        default: return nullptr;
    }
}

// The number of copies is not here: it is a short with a lower bound, so GetProperty and
// StoreProperty handle it themselves.
LONG* NumberField(PrintInfoData& record, DISPID dispid) {
    switch (dispid) {
        case id::PageHeaderHeight: return &record.pageHeaderHeight;
        case id::PageFooterHeight: return &record.pageFooterHeight;
        case id::PreviewInitZoom: return &record.previewInitZoom;
        case id::PreviewInitPosX: return &record.previewInitPosX;
        case id::PreviewInitPosY: return &record.previewInitPosY;
        case id::PreviewInitWidth: return &record.previewInitWidth;
        case id::PreviewInitHeight: return &record.previewInitHeight;
        case id::PreviewInitScreenFill: return &record.previewInitScreenFill;
        default: return nullptr;
    }
}

// An empty optional means that the property is no plain field and the caller must look further. A
// field that holds an empty text still gives a value.
std::optional<Variant> GetField(PrintInfoData& record, DISPID dispid) {
    if (const RcString* text = TextField(record, dispid)) return text->View();
    if (const bool* on = SwitchField(record, dispid)) return *on;
    if (const LONG* number = NumberField(record, dispid)) return *number;
    return std::nullopt;
}

// The answer tells only whether such a field exists, so StoreProperty can go on to its other cases
// when it is false.
bool StoreField(PrintInfoData& record, DISPID dispid, const Variant& value) {
    if (RcString* text = TextField(record, dispid)) {
        *text = TextOf(value);
    } else if (bool* on = SwitchField(record, dispid)) {
        *on = BoolOf(value);
    } else if (LONG* number = NumberField(record, dispid)) {
        *number = LongOf(value);
    } else {
        return false;
    }
    return true;
}

/// Null for an index that is no menu item's.
RcString* MenuText(PrintInfoData& record, LONG index) {
    // The array has `vnlMenuWholePage + 1` entries, so that constant is itself the last valid
    // index.
    return index >= 0 && index < std::ssize(record.menuTexts) ? &record.menuTexts[index] : nullptr;
}

/// A script's array holds Variants: each element must be a byte, or a number that one holds. None for an array
/// that has any other element.
std::optional<std::vector<std::uint8_t>> BytesOfElements(SAFEARRAY& array) {
    VARTYPE type = VT_EMPTY;
    LONG lower = 0, upper = -1;
    if (FAILED(SafeArrayGetVartype(&array, &type)) || FAILED(SafeArrayGetLBound(&array, 1, &lower)) ||
        FAILED(SafeArrayGetUBound(&array, 1, &upper))) {
        return std::nullopt;
    }
    // Elements that a Variant holds in its own few bytes; any other is no byte.
    constexpr VARTYPE Scalars[] = {VT_I1, VT_UI1, VT_I2, VT_UI2, VT_I4, VT_UI4, VT_INT, VT_UINT, VT_R4, VT_R8, VT_BOOL};
    if (type != VT_VARIANT && std::ranges::find(Scalars, type) == std::end(Scalars)) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    // The bounds are the array's own and need not start at 0. An empty array has its upper bound
    // one below its lower, so the loop does not run and the result is an empty list rather than a
    // refusal.
    for (LONG index = lower; index <= upper; ++index) {
        Variant element;
        if (type == VT_VARIANT) {
            // An array of Variants fills the whole element, type included, which is why this case
            // does not set `vt`.
            if (FAILED(SafeArrayGetElement(&array, &index, element.Put()))) return std::nullopt;
        } else if (FAILED(SafeArrayGetElement(&array, &index, &element.llVal))) {
            return std::nullopt;
        } else {
            // The read put only the raw value into the union, through its eight-byte member, which
            // is wide enough for a VT_R8. The type is added once the read has succeeded.
            element.vt = type;
        }
        Variant byte;
        // One element that does not fit refuses the whole array: 255 is stored, but 256 overflows.
        if (FAILED(CoerceVariant(byte, element, VT_UI1))) return std::nullopt;
        bytes.push_back(byte.bVal);
    }
    return bytes;
}

// Relies on the identifiers of the printer's settings being consecutive. A new one has to be
// numbered between these two, and no other property may be.
bool IsPrinterSetting(DISPID dispid) { return dispid >= id::SettingsDeviceName && dispid <= id::SettingsPaperBin; }

// The record gets a font of its own, so later changes to the caller's object do not reach it. The
// clone is made in a local first, and `target` keeps its old font when cloning fails.
HRESULT CloneFont(IUnknown* font, InterfacePtr<IFont>& target) {
    const auto original = Query<IFont>(font);
    if (!original) return DISP_E_TYPEMISMATCH;
    InterfacePtr<IFont> clone;
    VTL_RETURN_IF_FAILED(original->Clone(clone.Put()));
    target = std::move(clone);
    return S_OK;
}

}  // namespace

// The report gets this object as its settings. The object is still under construction here, but
// OwnedReport only stores the pointer until the report is made.
PrintInfoObject::PrintInfoObject(BoundControl& owner, std::shared_ptr<PrintInfoData> record)
    : ControlObject(PrintInfoClassInfo(), &owner), record_(std::move(record)), report_(owner, this) {}

// Has to stand where `FontHolder` is a complete type, because the holders' unique pointers delete
// it.
PrintInfoObject::~PrintInfoObject() = default;

RcString PrintInfoObject::GetDisplayName() { return record_->name; }

RcString PrintInfoObject::GetUserTypeName() { return record_->name; }

// Every use of the report passes through here, so even reading a printer setting may load the
// library. `call` runs only when there is a report, and its result is mapped to a control error.
template <class Call>
HRESULT PrintInfoObject::WithReport(Call call) {
    return SetError(report_.EnsureReport() ? MapPrintDllError(call(*report_)) : error::CannotLoadPrintLibrary);
}

HRESULT PrintInfoObject::GetProperty(DISPID dispid, Variant& value) {
    if (auto field = GetField(*record_, dispid)) {
        value = std::move(*field);
        return S_OK;
    }
    if (IsPrinterSetting(dispid)) {
        return WithReport([&](TabReport& report) { return report.GetSetting(dispid, value.Put()); });
    }
    switch (dispid) {
        case id::Name: value = record_->name.View(); return S_OK;
        // Asks the list instead of the record, since being the default depends on the other
        // records. A record that was removed from the list answers false.
        case id::Default: value = Owner().PrintInfos().IsDefault(*record_); return S_OK;
        case id::NumberOfCopies: value = record_->numberOfCopies; return S_OK;
        case id::PageSetupCancelled: value = record_->pageSetupCancelled; return S_OK;
        case id::Settings: value = Variant(SafeArray::FromBytes(record_->settings), VT_UI1); return S_OK;
        case saved_dispid::PrintStateFlags: value = GetStateFlags(); return S_OK;
        case id::PageHeaderFont:
        case id::PageFooterFont: return GetFont(dispid, value);
        case id::UnitsPerInch:
            return WithReport([&](TabReport& report) {
                value = report.UnitsPerInch();
                // Reading the units reports no result of its own, so success is supplied for
                // WithReport to map.
                return ReportResult::Ok;
            });
        default: return ControlObject::GetProperty(dispid, value);
    }
}

HRESULT PrintInfoObject::StoreProperty(DISPID dispid, const Variant& value) {
    if (StoreField(*record_, dispid, value)) return S_OK;
    if (IsPrinterSetting(dispid)) {
        return WithReport([&](TabReport& report) { return report.PutSetting(dispid, &value); });
    }
    switch (dispid) {
        case id::Name:
            return Owner().PrintInfos().Rename(*record_, TextOf(value)) ? S_OK
                                                                        : SetError(error::DuplicatePrintInfoName);
        case id::Default: Owner().PrintInfos().SetDefault(*record_, BoolOf(value)); return S_OK;
        case id::NumberOfCopies:
            // Takes only an Integer; RefuseConversion gives the same error for a value that could
            // not be turned into one.
            if (value.vt != VT_I2) return DISP_E_TYPEMISMATCH;
            // Zero and negative numbers become one copy instead of an error: -5 is stored as 1.
            record_->numberOfCopies = std::max<short>(value.iVal, 1);
            return S_OK;
        case id::Settings: return StoreSettings(value);
        case id::PageHeaderFont:
        case id::PageFooterFont:
            VTL_RETURN_IF_FAILED(StoreFont(dispid, ObjectOf(value)));
            // The old holder wraps the previous font. Without it the next read makes a holder for
            // the new one. When storing fails, the return above leaves both font and holder in
            // place.
            HolderOf(dispid).reset();
            return S_OK;
        default: return ControlObject::StoreProperty(dispid, value);
    }
}

// Takes an empty string, which clears the settings, or an array of one dimension. A byte array is
// copied as it is, and any other goes through BytesOfElements element by element.
HRESULT PrintInfoObject::StoreSettings(const Variant& value) {
    if (value.vt == VT_BSTR && BstrView(value.bstrVal).empty()) {
        record_->settings.clear();
        return S_OK;
    }
    // The pointer is tested before the dimensions are read, and both before the array is handed on
    // by reference.
    if (!(value.vt & VT_ARRAY) || !value.parray || value.parray->cDims != 1) return DISP_E_TYPEMISMATCH;
    if (value.vt == ByteArrayType) {
        const auto bytes = ElementsOf<std::uint8_t>(value.parray);
        record_->settings.assign(bytes.begin(), bytes.end());
        return S_OK;
    }
    // The bytes are gathered completely before the record is touched, so a refused array leaves
    // the old settings.
    auto bytes = BytesOfElements(*value.parray);
    if (!bytes) return DISP_E_TYPEMISMATCH;
    record_->settings = std::move(*bytes);
    return S_OK;
}

// A number of copies that no Integer holds is of the wrong type, like any other value that is not one.
HRESULT PrintInfoObject::RefuseConversion(DISPID dispid, HRESULT failure) {
    return dispid == id::NumberOfCopies ? DISP_E_TYPEMISMATCH : ControlObject::RefuseConversion(dispid, failure);
}

HRESULT PrintInfoObject::InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) {
    const HWND window = Owner().RealWindow();
    switch (dispid) {
        case id::PrintData:
            return WithReport([&](TabReport& report) { return report.Print(window, RowSelectorOf(arguments[0])); });
        case id::PrintPreview:
            return WithReport([&](TabReport& report) { return report.Preview(window, RowSelectorOf(arguments[0])); });
        case id::PageSetup: return PageSetup();
        case id::SetMenuText: return SetMenuText(arguments);
        case id::GetMenuText: {
            const RcString* text = MenuText(*record_, arguments.Long(0));
            // An index outside the menu reads as an empty text, whereas SetMenuText reports an
            // error for it.
            result = (text ? *text : EmptyString).View();
            return S_OK;
        }
        case id::SubstituteFont: return SubstituteFont(arguments);
        case id::GetSubstituteFont:
            // An argument that is not a string comes back unchanged, as does the name of a font
            // without a substitute.
            result = arguments[0].vt == VT_BSTR ? record_->GetSubstituteFont(arguments.Text(0)).View() : arguments[0];
            return S_OK;
        default: return ControlObject::InvokeMethod(dispid, arguments, result);
    }
}

HRESULT PrintInfoObject::PageSetup() {
    bool cancelled = false;
    VTL_RETURN_IF_FAILED(
        WithReport([&](TabReport& report) { return report.PageSetup(Owner().RealWindow(), &cancelled); }));
    // Reached only when the dialog call succeeded; after a failure the property still tells how
    // the previous one ended.
    record_->pageSetupCancelled = cancelled;
    return S_OK;
}

HRESULT PrintInfoObject::SetMenuText(const Arguments& arguments) {
    // The type is checked before the index, so a call that has both wrong reports the type
    // mismatch.
    if (arguments[1].vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
    RcString* const text = MenuText(*record_, arguments.Long(0));
    if (!text) return SetError(CTL_E_INVALIDPROPERTYVALUE);
    *text = arguments.Text(1);
    return S_OK;
}

HRESULT PrintInfoObject::SubstituteFont(const Arguments& arguments) {
    const Variant& substitute = arguments[1];
    // Empty and Null are accepted beside a string, so that a script can end a substitution without
    // passing an empty text.
    if (substitute.vt != VT_BSTR && !substitute.IsEmpty() && !substitute.IsNull()) return DISP_E_TYPEMISMATCH;
    if (arguments.Text(0).IsEmpty()) return E_FAIL;
    record_->SubstituteFont(arguments.Text(0), TextOf(substitute));
    return S_OK;
}

// Any property other than the header's font is taken for the footer's, so callers must pass one of
// the two. HolderOf chooses in the same way, which keeps a font and its holder paired.
PageFont& PrintInfoObject::FontOf(DISPID property) const {
    return property == id::PageHeaderFont ? record_->pageHeaderFont : record_->pageFooterFont;
}

std::unique_ptr<FontHolder>& PrintInfoObject::HolderOf(DISPID property) {
    return property == id::PageHeaderFont ? headerFont_ : footerFont_;
}

HRESULT PrintInfoObject::GetFont(DISPID property, Variant& value) {
    PageFont& page = FontOf(property);
    // Until the font is set, each read copies the control's font again, which is how the record
    // follows it. `wasSet` stays false here, so the next read does the same. A control without a
    // font object leaves the record's font as it was.
    if (!page.wasSet) {
        Variant controlFont;
        VTL_RETURN_IF_FAILED(
            TakeError(Owner().GetProperty(DISPID_FONT, controlFont), static_cast<AutoObject*>(&Owner())));
        if (ObjectOf(controlFont)) VTL_RETURN_IF_FAILED(CloneFont(ObjectOf(controlFont), page.font));
    }
    // A holder would keep this view, and so the control, alive until the control is closed.
    if (!page.font || Owner().IsSaving()) {
        value = page.font.As<IDispatch>().Get();
        return S_OK;
    }
    // A font that the application still holds must go on reporting its changes.
    auto& holder = HolderOf(property);
    // A holder that nobody else uses is replaced, because `page.font` may be a newer copy than the
    // one it wraps.
    if (!holder || !holder->IsShared())
        VTL_RETURN_IF_FAILED(FontHolder::Create(property, page.font.Get(), this, holder));
    value = holder->GetDispatch().Get();
    return S_OK;
}

HRESULT PrintInfoObject::StoreFont(DISPID property, IUnknown* font) {
    PageFont& page = FontOf(property);
    VTL_RETURN_IF_FAILED(CloneFont(font, page.font));
    // Marked only after the copy succeeded. From then on GetFont no longer takes over the
    // control's font.
    page.wasSet = true;
    return S_OK;
}

// Runs when a font that GetFont handed out is changed. The record holds a separate copy, so the
// changed font is stored again, which also marks it as set and stops it following the control. The
// holder is kept, unlike in StoreProperty, because the application is still using its font.
void PrintInfoObject::OnChildChanged(DISPID property, DISPID member) {
    if (const auto& holder = HolderOf(property))
        SetModified(SUCCEEDED(StoreFont(property, holder->GetDispatch().Get())));
    ControlObject::OnChildChanged(property, member);
}

LONG PrintInfoObject::GetStateFlags() const {
    return (record_->pageFooterFont.wasSet ? FooterFontSet : 0) | (record_->pageHeaderFont.wasSet ? HeaderFontSet : 0);
}

// The flags tell a font that the application chose from one that was merely copied from the
// control, which the saved fonts alone cannot show. CopyProperties reads them back.
HRESULT PrintInfoObject::SaveExtraProperties(PropSection& section) {
    section.SetNamedValue(saved_dispid::PrintStateFlags, "_StateFlags", GetStateFlags());
    return S_OK;
}

HRESULT PrintInfoObject::CopyProperties(IUnknown* source, bool useDefaults) {
    // Both fonts are always saved, and storing them marks them as set: the flags must have the last word.
    Variant flags;
    const auto from = From(source);
    // Read before the base class copies anything, while `hasFlags` records whether the source
    // knows them at all.
    const bool hasFlags = from && SUCCEEDED(from->GetProperty(saved_dispid::PrintStateFlags, flags));
    VTL_RETURN_IF_FAILED(ControlObject::CopyProperties(source, useDefaults));
    if (hasFlags) {
        // With flags of 2, both fonts arrive marked as set; the footer's mark is then taken away
        // and it follows the control again, while the header's stays. Without flags the marks
        // remain as the copying left them.
        record_->pageFooterFont.wasSet = LongOf(flags) & FooterFontSet;
        record_->pageHeaderFont.wasSet = LongOf(flags) & HeaderFontSet;
    }
    return S_OK;
}

}  // namespace vtl
