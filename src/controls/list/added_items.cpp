#include "controls/list/added_items.h"

#include "controls/binding/data_binding.h"
#include "controls/list/list_core.h"
#include "controls/list/selected_item.h"
#include "controls/properties/refresh_methods.h"
#include "controls/window/deferred_events.h"
#include "framework/util/pending_work.h"
#include "framework/win32/characters.h"
#include "framework/win32/scope_exit.h"
#include "resources/dispids.h"
#include "resources/errors.h"

namespace vtl {
namespace {

/// A script counts columns with 16 bits.
constexpr size_t MostFields = SHRT_MAX;

std::vector<std::string_view> SplitFields(std::string_view item, std::string_view separator) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t at = 0; !separator.empty() && at < item.size();) {
        if (item.substr(at).starts_with(separator)) {
            fields.push_back(item.substr(start, at - start));
            start = at += separator.size();
        } else {
            // The second byte of a character may look like a separator.
            at += CharacterLength(item.substr(at));
        }
    }
    fields.push_back(item.substr(start));
    return fields;
}

HRESULT MakeEmpty(TabulonArray& array) { return ReDimArray(array, 0, -1, 0, -1); }

/// An array that the application has supplied may begin anywhere.
LONG LowerBound(TabulonArray& array, LONG dimension) {
    LONG bound = 0;
    return SUCCEEDED(array.LowerBound(dimension, &bound)) ? bound : 0;
}

HRESULT InsertRow(TabulonArray& array, LONG index, std::span<const std::string_view> fields) {
    const LONG row = LowerBound(array, RowDimension) + index;
    LONG column = LowerBound(array, ColumnDimension);
    LONG columns = 0;
    VTL_RETURN_IF_FAILED(array.Count(ColumnDimension, &columns));
    if (const auto needed = static_cast<LONG>(fields.size()); needed > columns) {
        VTL_RETURN_IF_FAILED(array.ReDimension(ColumnDimension, column, column + needed - 1));
    }

    VTL_RETURN_IF_FAILED(array.Insert(RowDimension, row));
    ScopeExit takeBack([&] { array.Delete(RowDimension, row); });
    for (const std::string_view field : fields) VTL_RETURN_IF_FAILED(PutElement(array, row, column++, Variant(field)));
    takeBack.Dismiss();
    return S_OK;
}

}  // namespace

InterfacePtr<TabulonArray> AddedItems::Array() const {
    return list_.Binding().DataMode() == vnlAddItem ? list_.Binding().array : nullptr;
}

LONG AddedItems::Count() const {
    const auto array = Array();
    LONG rows = 0;
    return array && SUCCEEDED(array->Count(RowDimension, &rows)) ? rows : 0;
}

HRESULT AddedItems::EnsureArray() {
    InterfacePtr<TabulonArray>& array = list_.Binding().array;
    if (!array) {
        VTL_RETURN_IF_FAILED(CoCreateInstance(ArrayClassId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(array.Put())));
    }
    LONG rows = 0;
    return SUCCEEDED(array->Count(RowDimension, &rows)) ? S_OK : MakeEmpty(*array);
}

HRESULT AddedItems::AddItem(std::string_view item, LONG index) {
    if (list_.Binding().DataMode() != vnlAddItem) return S_OK;
    const LONG count = Count();
    if (index > count) return list_.SetError(error::InvalidIndex);
    if (index < 0) index = count;
    const std::vector<std::string_view> fields = SplitFields(item, separator);
    if (fields.size() > MostFields) return list_.SetError(error::InvalidColumnIndex);

    VTL_RETURN_IF_FAILED(list_.SetError(EnsureArray()));
    const auto array = Array();
    VTL_RETURN_IF_FAILED(list_.SetError(InsertRow(*array, index, fields)));
    // A row that the list will never show again is not added: a caller told of the failure must not find it later.
    ScopeExit takeBack([&] { array->Delete(RowDimension, LowerBound(*array, RowDimension) + index); });
    RebindAfterItems();
    takeBack.Dismiss();
    // Bookmarks are row numbers here, so one that was kept could now name another row.
    if (index < count) list_.Item().Clear();
    return S_OK;
}

void AddedItems::RebindAfterItems() {
    const AutoObject* const owner = &list_;
    const bool waited = PendingWork::IsWaiting(owner);
    PendingWork::Defer(owner, dispid::control::AddItem, [&list = list_] {
        const auto alive = list.KeepAlive();
        // The items are in whatever the rows show: a list that cannot show them yet does at the next rebinding.
        (void)ReBind(list);
    });
    // Without a call or a message to the control, its window's queue is the next thing that it sees.
    if (!waited) list_.Deferred().Post(msg::SettlePendingWork);
}

HRESULT AddedItems::RemoveItem(LONG index) {
    const auto array = Array();
    if (!array) return S_OK;
    if (index < 0 || index >= Count()) return list_.SetError(error::InvalidIndex);
    VTL_RETURN_IF_FAILED(list_.SetError(array->Delete(RowDimension, LowerBound(*array, RowDimension) + index)));
    list_.Item().Clear();
    // As after added items, the rows follow at the next rebinding when they cannot now.
    (void)ReBind(list_);
    return S_OK;
}

HRESULT AddedItems::Clear() {
    const auto array = Array();
    if (!array) return S_OK;
    VTL_RETURN_IF_FAILED(list_.SetError(MakeEmpty(*array)));
    list_.Item().Clear();
    (void)ReBind(list_);
    return S_OK;
}

}  // namespace vtl
