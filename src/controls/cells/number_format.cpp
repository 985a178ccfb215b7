/*
 * Formats a cell's value as text in the way that its column's number format selects. The
 * constructor settles the kind once, and Apply then goes to the FormatText event, the column's
 * external editor or the container's format service. Without a usable format the kind stays None,
 * and the value is merely converted to text. Values that come as text can first be brought to the
 * field's type.
 */
#include "controls/cells/number_format.h"

#include "controls/binding/data_binding.h"
#include "controls/window/bound_control.h"
#include "controls/window/column_access.h"
#include "controls/window/grid_port.h"
#include "data/cursor/column_list.h"
#include "framework/win32/guard.h"
#include "grid/api/column_messages.h"
#include "resources/events.h"

namespace vtl {
namespace {

constexpr char EventFormat[] = "FormatText Event";
constexpr char EditorFormat[] = "External Editor";

/// Null unless the column has an editor that can format.
std::shared_ptr<ExternalEditorWrapper> FormattingEditor(const BoundControl& control, int column) {
    const auto editor = control.Port().Perform(msg::GetColumnExternalEditor, column);
    return editor && editor->IsExtended() ? editor : nullptr;
}

HRESULT ConvertToText(Variant value, RcString& text) {
    // A Null cannot be changed to a string, but an Empty can, and gives an empty text.
    if (value.IsNull()) value.Clear();
    VTL_RETURN_IF_FAILED(value.ChangeType(VT_BSTR));
    text.AssignWide(value.bstrVal);
    return S_OK;
}

}  // namespace

Variant InFieldType(BoundControl& control, int column, const Variant& value) {
    // A cell without a value stays without one, where a change of type would make it a zero or an empty text.
    if (value.IsEmpty() || value.IsNull()) return value;
    const ColumnInfo* field = control.Binding().FieldOfColumn(column);
    // The change is made on a copy, so that a value that does not fit the field's type is answered
    // as it came.
    Variant typed = value;
    return field && field->type != VT_VARIANT && SUCCEEDED(typed.ChangeType(field->type)) ? typed : value;
}

NumberFormat::NumberFormat(BoundControl& control, int column) : control_(control), column_(column) {
    const ColumnFormatInfo* info = control.Columns().GetColumnFormatInfo(column);
    if (!info || info->numberFormat.IsEmpty()) return;
    format_ = info->numberFormat;
    // The two reserved names are tested first, so that they never reach the container as format
    // strings.
    if (_stricmp(format_.Text(), EventFormat) == 0) {
        kind_ = FormatKind::Event;
    } else if (format_ == EditorFormat) {
        if (FormattingEditor(control, column)) kind_ = FormatKind::ExternalEditor;
    } else if (control.GetFormatService() == S_OK) {
        kind_ = FormatKind::Container;
    }
}

HRESULT NumberFormat::Apply(Variant value, const Blob& bookmark, RcString& text) const {
    text.Clear();
    switch (kind_) {
        case FormatKind::Event: return FireFormatText(std::move(value), bookmark, text);
        case FormatKind::ExternalEditor: return FormatByEditor(value, text);
        case FormatKind::Container: return FormatByContainer(value, text);
        case FormatKind::None: break;
    }
    return ConvertToText(std::move(value), text);
}

HRESULT NumberFormat::FireFormatText(Variant value, const Blob& bookmark, RcString& text) const {
    if (control_.Events().CanDeliver()) {
        const Variant row = control_.Binding().BookmarkToVariant(bookmark);
        // Columns count from 1 here and from 0 in the event, so column 3 is passed as 2. The
        // handler gets the value by address, and what it leaves there becomes the text. If no
        // event can be delivered, the value is converted unchanged.
        VTL_RETURN_IF_FAILED(event::FormatText.Fire(control_, static_cast<short>(column_ - 1), &value, row));
    }
    return ConvertToText(std::move(value), text);
}

HRESULT NumberFormat::FormatByEditor(const Variant& value, RcString& text) const {
    Bstr formatted;
    // The editor is looked up anew, as the column may have lost it since the constructor ran.
    // Without an editor, or when it yields no string, the plain value is converted.
    if (const auto editor = FormattingEditor(control_, column_)) {
        editor->FormatValue(InFieldType(control_, column_, value), formatted.Put());
    }
    return ConvertToText(formatted.Get() ? Variant(formatted) : value, text);
}

HRESULT NumberFormat::FormatByContainer(const Variant& value, RcString& text) const {
    // Values that are read past the fetch window come as texts, whatever their field.
    return control_.FormatValue(value.vt == VT_BSTR ? InFieldType(control_, column_, value) : value, format_, text);
}

}  // namespace vtl
