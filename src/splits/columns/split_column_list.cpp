/*
 * Maps the grid's columns to the positions at which a split shows them, and keeps one record of
 * presentation settings per column. Each record carries its column's index in the table's full
 * numbering; `positions_` is the reverse map, built on demand. Whatever changes the indexes, the
 * order or the numbering must either patch that map or empty it, and must reset the count of
 * visible records when that may change. Reads go through a record's link where links are followed.
 * Records that are removed are passed to the owner grid.
 */
#include "splits/columns/split_column_list.h"

#include <algorithm>
#include <utility>

#include "grid/model/column_table.h"
#include "grid/window/grid.h"
#include "splits/columns/split_column_record.h"
#include "splits/split.h"

namespace vtl {

void SplitColumn::CopyFrom(const SplitColumn& source) {
    link = source.link;
    columnIndex = source.columnIndex;
    flags = source.flags;
    // Only the value is taken, so the width keeps the unit that `SetUp` bound to its own split's
    // character width, not the source's.
    width.SetValue(source.width.Value());
    editMode = source.editMode;
    dividerStyle = source.dividerStyle;
    vertColor = source.vertColor;
    dividerColor = source.dividerColor;
}

SplitColumnList::SplitColumnList(Split& split) : split_(split) {}

// Defined here, where `Record` is a complete type; the header only declares it.
SplitColumnList::~SplitColumnList() = default;

int SplitColumnList::GetCount() const { return records_.GetCount(); }

const SplitColumn& SplitColumnList::GetAt(int position) const {
    // A missing position yields the shared default record, so readers need no check of their own.
    const SplitColumn* record = records_.GetAt(position);
    return record ? *record : default_;
}

SplitColumn* SplitColumnList::Find(int position) { return records_.GetAt(position); }

const SplitColumn& SplitColumnList::GetEffective(int position) const {
    const SplitColumn* record = FindEffective(position);
    return record ? *record : default_;
}

bool SplitColumnList::FollowsLinks() const { return !split_.OwnerGrid().options.linksNotFollowed; }

SplitColumnList::Record* SplitColumnList::FindLinked(const SplitColumn& record) const {
    // Links are in the full numbering, whichever numbering is on. Callers take null to mean that
    // the record is not linked.
    return records_.GetFullAt(record.link);
}

SplitColumnList::Record* SplitColumnList::FindEffective(int position) const {
    Record* record = records_.GetAt(position);
    // One step only: a link that the linked record has itself is not followed. A link that leads
    // nowhere falls back to the position's own record.
    Record* linked = record && FollowsLinks() ? FindLinked(*record) : nullptr;
    return linked ? linked : record;
}

const GridStyle& SplitColumnList::GetStyle(int position, ColumnPart part) const {
    // Generic because it picks from a record's styles and from the split's own, by the same member
    // names.
    const auto pick = [part](const auto& styles) -> const GridStyle& {
        switch (part) {
            case ColumnPart::Heading: return styles.heading;
            case ColumnPart::Footer: return styles.footer;
            case ColumnPart::Editor: return styles.editor;
            default: return styles.normal;
        }
    };
    const Record* record = FindEffective(position);
    return record ? pick(record->styles) : pick(split_.Styles());
}

// For a linked position this hands out the styles of the record linked to, so a change shows in
// every position that follows it; `FindOwnStyles` avoids that.
ColumnStyles* SplitColumnList::FindStyles(int position) {
    Record* record = FindEffective(position);
    return record ? &record->styles : nullptr;
}

ColumnStyles* SplitColumnList::FindOwnStyles(int position) {
    Record* record = records_.GetAt(position);
    return record ? &record->styles : nullptr;
}

// Position 0 appends. `positions_` is left alone here, so the caller has to extend or empty it.
SplitColumnList::Record& SplitColumnList::InsertRecord(int position) {
    Record& record = records_.InsertAt(position, split_.OwnerGrid().AllStyles(), split_.Styles());
    SetUp(record);
    visibleCount_.reset();
    return record;
}

void SplitColumnList::SetUp(Record& record) const {
    record.width = Extent(&split_.metrics.averageCharWidth, record.width.Value());
    record.flags.editAlways = split_.OwnerGrid().view.editAlways;
    record.vertColor = split_.options.columnDividerColor;
}

void SplitColumnList::CopyFrom(const SplitColumnList& source) {
    RemoveAll();
    // With the alternate numbering off, `GetAt` here and `GetFullAt` in the source mean the same
    // place. The source's setting is taken over last, which also empties the map.
    records_.SetAlternate(false);
    const int count = source.records_.GetFullCount();
    for (int position = 1; position <= count; ++position) InsertRecord(0);

    // The records are all there first, because an insertion would renumber the links that point past it.
    for (int position = 1; position <= count; ++position) {
        Record& record = *records_.GetAt(position);
        record.CopyWithStyles(*source.records_.GetFullAt(position));
        records_.SetLink(position, record.link);
        if (split_.OwnerGrid().view.cardView) record.styles.heading.SetAlignment(CellAlignment::Left);
    }
    SetAlternate(source.records_.IsAlternate());
}

void SplitColumnList::CopyRecordKeepingColumn(int to, int from) {
    Record* destination = records_.GetAt(to);
    const Record* source = records_.GetAt(from);
    if (!destination || !source || to == from) return;
    // The copy overwrites the index as well, so it is put back. As the index at each position
    // stays the same, the map remains valid unless the numbering changes.
    const int columnIndex = destination->columnIndex;
    destination->CopyWithStyles(*source);
    destination->columnIndex = columnIndex;
    records_.SetLink(to, destination->link);
    // A change of link can renumber the records while the alternate numbering is on.
    if (records_.IsAlternate()) positions_.clear();
    visibleCount_.reset();
}

int SplitColumnList::InsertColumn(int index) {
    const int count = records_.GetFullCount();
    const bool appends = index > count;
    const int displaced = appends ? 0 : PositionOfIndex(index);
    // The map has one slot per column plus an unused slot 0. With three columns its size is 4, so
    // a column appended at index 4 fits by one push and the map need not be rebuilt.
    const bool extendsPositions = appends && std::ssize(positions_) == index;
    // What may run out of memory comes first, so that a failure leaves the columns and their positions as they were.
    // Room for one more at a time would copy the positions at every insertion; it doubles, as the vector itself would.
    if (extendsPositions && positions_.size() == positions_.capacity())
        positions_.reserve(std::max<std::size_t>(2 * positions_.capacity(), 16));
    Record& inserted = InsertRecord(displaced);
    for (int place = 1; place <= count + 1 && !appends; ++place) {
        Record& record = *records_.GetFullAt(place);
        // Inserting at 2 among columns 1, 2 and 3 turns the old ones into 1, 3 and 4, wherever the
        // split shows them.
        if (&record != &inserted && record.columnIndex >= index) ++record.columnIndex;
    }
    inserted.columnIndex = index;

    if (extendsPositions) {
        positions_.push_back(GetCount());
    } else {
        positions_.clear();
    }
    return displaced != 0 ? displaced : GetCount();
}

SplitColumnList::NewColumns::NewColumns() = default;
SplitColumnList::NewColumns::NewColumns(NewColumns&&) noexcept = default;
SplitColumnList::NewColumns::~NewColumns() = default;

SplitColumnList::NewColumns SplitColumnList::PrepareColumns(std::span<const int> indexes) {
    NewColumns columns;
    columns.indexes_.assign(indexes.begin(), indexes.end());
    // Each record goes before the one that shows the column now at its index, as `InsertColumn` would place it; those
    // for one place keep their order.
    const int count = records_.GetFullCount();
    // Pairs of the position to insert before and the place in `indexes`; an appended column gets
    // the position after the last.
    std::vector<std::pair<int, int>> order;
    order.reserve(indexes.size());
    for (int n = 0; n < std::ssize(indexes); ++n) {
        const int displaced = indexes[n] > count ? 0 : PositionOfIndex(indexes[n]);
        order.emplace_back(displaced != 0 ? displaced : count + 1, n);
    }
    std::ranges::stable_sort(order, {}, &std::pair<int, int>::first);

    columns.positions_.reserve(order.size());
    columns.records_.reserve(order.size());
    const Grid& grid = split_.OwnerGrid();
    for (const auto& [position, n] : order) {
        auto record = std::make_unique<Record>(grid.AllStyles(), split_.Styles());
        SetUp(*record);
        // The final index, as the n columns inserted earlier push this one up: before-indexes 2, 2
        // and 4 become 2, 3 and 6. It depends on the order in `indexes`, not on the sorted
        // positions.
        record->columnIndex = indexes[n] + n;
        columns.positions_.push_back(position);
        columns.records_.push_back(std::move(record));
    }
    // Room is made while nothing has been changed yet, so running out of memory here leaves the
    // list as it was.
    records_.Reserve(static_cast<int>(order.size()));
    return columns;
}

void SplitColumnList::InsertColumns(NewColumns&& columns, int& current) {
    // Only the existing records are renumbered, before the new ones join them, because those
    // already carry their final indexes.
    for (int place = 1; place <= records_.GetFullCount(); ++place) {
        int& shown = records_.GetFullAt(place)->columnIndex;
        shown += CountUpTo(columns.indexes_, shown);
    }
    // Counted in the positions from before the insertion: with records going to 2, 3 and 5, a
    // current position of 3 becomes 5, since one placed at 3 goes before it.
    current += CountUpTo(columns.positions_, current);
    records_.InsertFull(columns.positions_, columns.records_);
    positions_.clear();
    visibleCount_.reset();
}

int SplitColumnList::RemoveColumn(int index) {
    const int position = PositionOfIndex(index);
    if (position == 0) return 0;
    // Looked up before the extraction, because the link is in the record that goes away.
    Record* target = FindLinked(*records_.GetAt(position));
    split_.OwnerGrid().Retire(records_.Extract(position));
    // The column that the removed record showed is shown in its own place again, once nothing else shows it.
    if (target && !IsLinkTarget(*target)) target->flags.linkTarget = false;
    for (int place = 1; place <= records_.GetFullCount(); ++place) {
        int& shown = records_.GetFullAt(place)->columnIndex;
        if (shown > index) --shown;
    }
    positions_.clear();
    visibleCount_.reset();
    return position;
}

void SplitColumnList::RemoveColumns(std::span<const int> indexes, int& current) {
    const auto removed = [indexes](const SplitColumn& record) {
        // The binary search relies on the indexes being in ascending order.
        return std::ranges::binary_search(indexes, record.columnIndex);
    };
    std::vector<int> places;
    std::vector<const Record*> targets;
    for (int place = 1; place <= records_.GetFullCount(); ++place) {
        const Record& record = *records_.GetFullAt(place);
        if (!removed(record)) continue;
        places.push_back(place);
        // A target that is itself being removed is left out, so `targets` holds only records that
        // stay in the list.
        if (const Record* target = FindLinked(record); target && !removed(*target)) targets.push_back(target);
    }
    std::ranges::sort(targets);

    // Only places before the current one count. With 2 and 5 removed, a current position of 6
    // becomes 4, and 5 also becomes 4, the record that followed it.
    current -= CountUpTo(places, current - 1);
    for (auto& record : records_.ExtractFull(places)) split_.OwnerGrid().Retire(std::move(record));
    for (int place = 1; place <= records_.GetFullCount(); ++place) {
        Record& record = *records_.GetFullAt(place);
        record.columnIndex -= CountUpTo(indexes, record.columnIndex - 1);
        // A column that the removed records showed is shown in its own place again, once nothing else shows it.
        if (std::ranges::binary_search(targets, &record)) record.flags.linkTarget = false;
    }
    for (int place = 1; place <= records_.GetFullCount(); ++place) {
        const Record* target = FindLinked(*records_.GetFullAt(place));
        if (target && std::ranges::binary_search(targets, target)) records_.GetFullAt(place)->flags.linkTarget = true;
    }
    positions_.clear();
    visibleCount_.reset();
}

void SplitColumnList::RemoveAll() {
    for (auto& record : records_.ExtractAll()) split_.OwnerGrid().Retire(std::move(record));
    positions_.clear();
    visibleCount_.reset();
}

void SplitColumnList::Swap(int first, int second) {
    if (!Contains(first) || !Contains(second)) return;
    // Done before the records are exchanged, while each position still gives its old column index.
    // An empty map needs no patch.
    if (!positions_.empty()) std::swap(positions_[GetAt(first).columnIndex], positions_[GetAt(second).columnIndex]);
    records_.Swap(first, second);
}

void SplitColumnList::SwapColumns(int firstColumn, int secondColumn) {
    SplitColumn* first = Find(FindColumn(firstColumn));
    SplitColumn* second = Find(FindColumn(secondColumn));
    if (!first || !second) return;
    std::swap(first->columnIndex, second->columnIndex);
    // `FindColumn` has filled the map by now, so both slots exist. The records stay where they are
    // and only the columns they show change places.
    std::swap(positions_[first->columnIndex], positions_[second->columnIndex]);
}

void SplitColumnList::SetLink(int position, int link) {
    // Fetched before the link is set, because that can renumber the positions while the alternate
    // numbering is on. Position 0 has no record, and then the target's flag is cleared below.
    SplitColumn* record = Find(position);
    if (position >= 1 && !record) return;
    records_.SetLink(position, link);
    if (SplitColumn* target = records_.GetFullAt(link)) {
        if (record) record->flags.linkTarget = false;
        target->flags.linkTarget = record != nullptr;
    }
    if (records_.IsAlternate()) positions_.clear();
    visibleCount_.reset();
}

bool SplitColumnList::IsLinkTarget(const SplitColumn& record) const {
    // Goes through the full numbering, so links from records without a position in the alternate
    // numbering count too.
    for (int place = 1; place <= records_.GetFullCount(); ++place) {
        if (FindLinked(*records_.GetFullAt(place)) == &record) return true;
    }
    return false;
}

void SplitColumnList::SetAlternate(bool on) {
    records_.SetAlternate(on);
    // Both caches were worked out in the numbering that was on before.
    positions_.clear();
    visibleCount_.reset();
}

int SplitColumnList::PositionOfIndex(int index) const {
    if (positions_.empty()) {
        positions_.resize(records_.GetFullCount() + 1);
        // Columns shown in the order 3, 1, 2 give slots 1 to 3 the values 2, 3, 1. An index with
        // no position in the current numbering keeps the 0 from the resize, which reads as none.
        for (int position = 1; position <= GetCount(); ++position) positions_[GetAt(position).columnIndex] = position;
    }
    return index >= 1 && index < std::ssize(positions_) ? positions_[index] : 0;
}

int SplitColumnList::FindColumn(int column) const {
    // The map is keyed by full index, so the column number is converted first.
    return PositionOfIndex(split_.OwnerGrid().Columns().FullIndex(column));
}

int SplitColumnList::GetColumnNumber(int position) const {
    return Contains(position) ? split_.OwnerGrid().Columns().UnlinkedOrdinal(GetAt(position).columnIndex) : 0;
}

const GridColumn& SplitColumnList::GridColumnOf(const SplitColumn* record) const {
    // One blank column serves every failed lookup, so callers always get a valid reference.
    static const GridColumn blank;
    const GridColumn* column = record ? split_.OwnerGrid().Columns().GetFullAt(record->columnIndex) : nullptr;
    return column ? *column : blank;
}

const GridColumn& SplitColumnList::GetGridColumn(int position) const {
    // Follows the link even when the grid's option turns links off; `GetHeaderGridColumn` obeys
    // that option through `FindEffective`.
    const SplitColumn* linked = FindLinked(GetAt(position));
    return linked ? GridColumnOf(linked) : GetGridColumnAt(position);
}

const GridColumn& SplitColumnList::GetCurrentGridColumn() const { return GetGridColumn(split_.current.column); }

const GridColumn& SplitColumnList::GetHeaderGridColumn(int position) const {
    return GridColumnOf(FindEffective(position));
}

const GridColumn& SplitColumnList::GetGridColumnAt(int position) const {
    return GridColumnOf(records_.GetAt(position));
}

GridColumn* SplitColumnList::FindGridColumn(int position) {
    const SplitColumn& record = GetAt(position);
    const SplitColumn* linked = FindLinked(record);
    // Answers null rather than the blank column, so that a change cannot land in the shared one.
    return split_.OwnerGrid().Columns().GetFullAt((linked ? *linked : record).columnIndex);
}

}  // namespace vtl
