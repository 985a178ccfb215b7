#include "grid/window/owner_link.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "framework/win32/scope_exit.h"
#include "grid/api/editing_messages.h"
#include "grid/model/column_table.h"
#include "grid/window/grid.h"
#include "splits/drop_down/drop_down_list.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// Of a list, a cell shows one value with at most one more beside it.
CellText FirstAndLast(const CellText& list) {
    CellText value = list.GetItem(0);
    if (list.ItemCount() > 1) value.Append(list.GetItem(list.ItemCount() - 1));
    return value;
}

CellText ItemOf(const TypedDataList& list, int index) {
    std::uint32_t kind = 0;
    std::uint32_t length = 0;
    const std::uint8_t* const data = list.GetAt(index, kind, length);
    return {data, length, static_cast<CellKind>(static_cast<std::int32_t>(kind))};
}

CellText FirstAndLast(const TypedDataList& list) {
    CellText value = ItemOf(list, 0);
    if (list.Count() > 1) value.Append(ItemOf(list, list.Count() - 1));
    return value;
}

bool Translates(const Grid& grid, const GridColumn& column) {
    return !grid.options.translationOff && (column.ValueItems() || column.translatesThroughLookup);
}

/// Gives a column that translates through its lookup window alone a list for that window's answers.
void StartLookupItems(GridColumn& column) {
    ValueItemFlags flags = column.GetValueItemFlags();
    flags.Set(ValueItemFlags::Translate, true);
    column.SetValueItemFlags(flags);
    column.GetOrCreateValueItems();
}

/// The value of the item that a shown text stands for.
std::optional<CellText> FindValue(const GridColumn& column, const CellText& display) {
    const ValueItemList* const items = column.ValueItems();
    const int index = items ? items->FindByDisplay(display) : ValueItemList::NoItem;
    if (index == ValueItemList::NoItem) return std::nullopt;
    return items->Items()[index].value;
}

/// The most bytes taken from a lookup window for either side of a pair, far more than any shown value needs.
constexpr std::int32_t MostLookupBytes = 0x10000;

msg::LookupSide SideOf(const CellText& value) {
    const std::span<const std::uint8_t> bytes = value.Bytes();
    const auto length = std::min<std::size_t>(bytes.size(), MostLookupBytes);
    return {static_cast<std::int32_t>(value.Kind()), static_cast<std::int32_t>(length), bytes.data()};
}

/// What a lookup window wrote, read within the length that it gives; a side that cannot be a value is no answer. A
/// text may come with its terminating NUL or without it.
std::optional<CellText> ReadSide(const msg::LookupSide& side) {
    const auto kind = static_cast<CellKind>(side.kind);
    if (kind == CellKind::List || kind == CellKind::None || !side.bytes) return std::nullopt;
    if (side.length < 0 || side.length > MostLookupBytes) return std::nullopt;
    const auto length = static_cast<std::size_t>(side.length);
    if (kind != CellKind::Text) return CellText{side.bytes, length, kind};
    const auto* const text = static_cast<const char*>(side.bytes);
    return CellText::FromText({text, static_cast<std::size_t>(std::find(text, text + length, '\0') - text)});
}

/// True when the column's lookup window knew the pair, which the column's items then hold.
bool AskLookupWindow(GridColumn& column, const CellText& known, bool toValue) {
    const CellText given = toValue ? CellText::FromText(known.GetText()) : known.GetItem(0);
    msg::LookupRecord record;
    (toValue ? record.display : record.value) = SideOf(given);
    if (!WindowTarget{column.lookupWindow}.Send(msg::TranslateLookup, record)) return false;
    const std::optional<CellText> found = ReadSide(toValue ? record.value : record.display);
    if (!found) return false;
    const ValueItem pair = toValue ? ValueItem{*found, given} : ValueItem{given, *found};

    ValueItemList& items = column.GetOrCreateValueItems();
    const auto isSamePair = [&](const ValueItem& item) {
        return item.value.Compare(pair.value) == 0 && item.display.CompareDeep(pair.display) == 0;
    };
    if (std::ranges::none_of(items.Items(), isSamePair)) items.InsertAt(items.Count(), pair);
    return true;
}

CellText DisplayOf(GridColumn& column, const CellText& value) {
    // A column that only has a lookup window starts with an empty list, which shows a value it does not know as the
    // value itself, whether or not this is the first fetch.
    if (!column.ValueItems()) StartLookupItems(column);
    CellText display = column.ValueItems()->Translate(value);
    const bool untranslated = display.IsEmpty() || display.Compare(value) == 0;
    if (untranslated && column.translatesThroughLookup && AskLookupWindow(column, value, false)) {
        display = column.ValueItems()->Translate(value);
    }
    return display.IsEmpty() ? CellText::FromText("") : display;
}

CellText ValueOf(GridColumn& column, const CellText& display) {
    if (!column.ValueItems()) StartLookupItems(column);
    std::optional<CellText> value = FindValue(column, display);
    if (!value && column.translatesThroughLookup && AskLookupWindow(column, display, true)) {
        value = FindValue(column, display);
    }
    return value.value_or(display.IsText() ? display : CellText{});
}

}  // namespace

void OwnerLink::ForgetCallbacks() {
    cellTextCallback = nullptr;
    storeCallback = nullptr;
    checkCallback = nullptr;
    bookmarkCallback = nullptr;
    editorCallback = nullptr;
    eventCallback = nullptr;
    groupOutlineCallback = nullptr;
}

bool OwnerLink::FireEvent(GridEvent event, int a, int b) {
    return eventCallback && eventCallback(grid_.Window(), event, a, b);
}

LRESULT OwnerLink::SendSelf(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    SendSelfEx(message, wParam, lParam, result);
    return result;
}

bool OwnerLink::SendSelfEx(UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result) {
    SelfSent sent{message, wParam, lParam};
    const ScopedValue inFlight{selfSent_, &sent};
    result = grid_.OwnWindow().Deliver(message, wParam, lParam);
    return sent.cameBack;
}

bool OwnerLink::TakeBack(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!selfSent_ || selfSent_->message != message) return false;
    selfSent_->cameBack = true;
    selfSent_->wParam = wParam;
    selfSent_->lParam = lParam;
    return true;
}

CellText OwnerLink::FetchCellText(int column, int row, bool raw) {
    GridColumn* const record = grid_.Columns().GetAt(column);
    if (!cellTextCallback || !record) return {};

    CellText value;
    if (row != rows::FilterBar) {
        const GridColumn& master = *grid_.Columns().GetMaster(column);
        // The owner may replace the editor while it formats with it.
        const auto editor = master.externalEditor;
        const CellAnswer answer =
            cellTextCallback(grid_.Window(), column, row, raw, raw ? nullptr : master.GetFormatObject());
        if (const TypedDataList* const list = answer.List()) return FirstAndLast(*list);
        value = answer.Value();
    } else if (!record->filterText.empty()) {
        value = CellText::FromText(record->filterText);
    }
    if (value.IsList()) return FirstAndLast(value);
    // An owner that has no value for the cell gets none back: the default item stands for values that match no item.
    if (value.IsEmpty()) return value;
    return Translates(grid_, *record) ? DisplayOf(*record, value) : value;
}

CellText OwnerLink::FetchBookmark(int row) {
    return bookmarkCallback ? bookmarkCallback(grid_.Window(), row) : CellText{};
}

bool OwnerLink::StoreCellValue(int column, int row, const CellText& value) {
    if (!storeCallback) return true;
    GridColumn* const record = grid_.Columns().GetAt(column);
    const CellText stored = record && Translates(grid_, *record) ? ValueOf(*record, value) : value;
    return storeCallback && storeCallback(grid_.Window(), column, row, stored.GetText());
}

bool OwnerLink::CheckCellValue(int column, int row, const CellText& value, std::string& text) {
    if (!checkCallback) return true;
    DropDownList& dropDown = grid_.CurrentSplit().DropDown();
    const bool fromLookupWindow = dropDown.ExternalWindow() != nullptr;
    dropDown.CloseDropDown(true);

    // A text that was chosen rather than typed is checked as a copy, so that the owner cannot replace it.
    std::optional<std::string> chosen;
    const GridColumn* const record = grid_.Columns().GetAt(column);
    if (record && record->ValueItems() && !grid_.options.translationOff) {
        if (const auto itemValue = FindValue(*record, value)) {
            chosen = itemValue->GetText();
        } else if (record->GetValueItemFlags().Has(ValueItemFlags::Validate)) {
            grid_.NotifyOwner(Notification::ValidationFailed);
            return false;
        }
    } else if (fromLookupWindow) {
        chosen = text;
    }
    return checkCallback && checkCallback(grid_.Window(), column, row, chosen ? *chosen : text);
}

void OwnerLink::TranslateThroughLookupWindow(int column, const CellText& known, bool toValue) {
    if (GridColumn* const record = grid_.Columns().GetAt(column)) AskLookupWindow(*record, known, toValue);
}

}  // namespace vtl
