#include "design/column_clipboard.h"

#include "controls/window/bound_control.h"
#include "controls/window/grid_port.h"
#include "framework/persistence/prop_set.h"
#include "framework/server/class_info.h"
#include "framework/win32/guard.h"
#include "framework/win32/stream.h"
#include "grid/api/messages.h"
#include "objects/columns/column_object.h"
#include "objects/object_class.h"
#include "resources/dispids.h"
#include "resources/errors.h"
#include "resources/guids.h"

namespace vtl {
namespace {

/// The column settings that a saved form keeps with each split; a column that moves to another control takes them.
constexpr DISPID SplitSettings[] = {dispid::column::Width, dispid::column::Visible, dispid::column::Alignment,
                                    dispid::column::AllowSizing, dispid::column::DividerStyle};

class ClipboardClass final : public ClassInfo {
public:
    ClipboardClass()
        : ClassInfo(
              DescribeObjectClass({"Quentara Vantle Clipboard Columns", "Vantle List Columns", "VantleListClipColumns"},
                                  clsid::ColumnClipboard)) {}

    CLIPFORMAT GetClipboardFormat() const override {
        static const CLIPFORMAT format = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Vantle List Columns"));
        return format;
    }
};

ClassInfo& ClipColumnsClassInfo() {
    static ClipboardClass descriptor;
    return descriptor;
}

}  // namespace

ColumnClipboard::ColumnClipboard() : AutoObject(ClipColumnsClassInfo()) {}

ColumnClipboard::~ColumnClipboard() { Clear(); }

void ColumnClipboard::Clear() { sets_.clear(); }

HRESULT ColumnClipboard::AddColumn(BoundControl& control, int column) {
    InterfacePtr<ColumnObject> object;
    if (const HRESULT result = GetColumnObject(control, column, object); FAILED(result)) {
        return TakeError(result, &control);
    }
    auto set = MakeCom<PropSet>(iid::Column);
    if (const HRESULT result = set->CopyProperties(object.Get(), false); FAILED(result)) {
        return TakeError(result, set.Get());
    }
    // A saved form keeps these with the splits, so the column's own set leaves them out.
    if (PropSection* section = set->FindSection(ControlSectionId)) {
        for (const DISPID setting : SplitSettings) {
            Variant value;
            if (SUCCEEDED(object->GetProperty(setting, value))) section->SetValue(setting, std::move(value));
        }
    }
    sets_.push_back(std::move(set));
    return S_OK;
}

HRESULT ColumnClipboard::PasteColumns(BoundControl& control, int position) {
    if (!control.Window()) return E_FAIL;
    const GridPort& port = control.Port();
    // A full grid takes no new column, and the copy would then land on one that is there already.
    if (port.Perform(msg::GetColumnCount) + static_cast<long long>(Count()) > MaxColumnCount) {
        return control.SetError(error::InvalidColumnIndex);
    }
    for (int index = 0; index < Count(); ++index) {
        const int before = port.Perform(msg::GetColumnCount);
        port.Perform(msg::InsertColumn, position + index);
        if (port.Perform(msg::GetColumnCount) != before + 1) return control.SetError(error::InvalidColumnIndex);
        InterfacePtr<ColumnObject> object;
        if (const HRESULT result = GetColumnObject(control, position + index, object); FAILED(result)) {
            return TakeError(result, &control);
        }
        PropSet& set = *sets_[static_cast<size_t>(index)];
        if (const HRESULT result = object->CopyProperties(&set, false); FAILED(result)) {
            return TakeError(result, object.Get());
        }
        // The width counts the divider, whose style may have come after it and widened the column. One that the
        // column refuses was left out of the copy as well.
        const PropSection* section = set.FindSection(ControlSectionId);
        if (const Variant* width = section ? section->FindValue(dispid::column::Width) : nullptr) {
            if (const HRESULT result = object->PutProperty(dispid::column::Width, *width); result == E_OUTOFMEMORY) {
                return TakeError(result, object.Get());
            }
        }
    }
    port.Perform(msg::ClearColumnSelection);
    for (int index = 0; index < Count(); ++index) port.Perform(msg::SelectColumn, position + index, true);
    return S_OK;
}

HRESULT ColumnClipboard::SaveToStream(IStream& stream) {
    const auto count = static_cast<std::uint32_t>(sets_.size());
    std::uint8_t bytes[4];
    std::memcpy(bytes, &count, sizeof bytes);
    if (!WriteExactly(stream, bytes)) return E_FAIL;
    for (const auto& set : sets_) VTL_RETURN_IF_FAILED(set->Save(stream));
    return S_OK;
}

HRESULT ColumnClipboard::LoadFromStream(IStream& stream) {
    Clear();
    std::uint8_t bytes[4] = {};
    if (!ReadExactly(stream, bytes)) return E_FAIL;
    std::uint32_t count = 0;
    std::memcpy(&count, bytes, sizeof count);
    // The count comes from outside: the sets themselves must be there to be believed.
    for (std::uint32_t index = 0; index < count; ++index) {
        auto set = MakeCom<PropSet>(iid::Column);
        VTL_RETURN_IF_FAILED(set->Load(stream, DataTrust::Untrusted));
        sets_.push_back(std::move(set));
    }
    return S_OK;
}

}  // namespace vtl
