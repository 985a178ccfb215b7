#include "data/cursor/fetch_window.h"

#include <algorithm>
#include <cstdint>

#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"

namespace vtl {
namespace {

constexpr int BeforeFirstRow = -1;

int RowCount(const FetchedBlock& block) { return static_cast<int>(block.rows.size()); }

}  // namespace

void FetchWindow::SetSize(int capacity, int rowsPerBlock) {
    capacity = std::max(capacity, 1);
    rowsPerBlock = std::max(rowsPerBlock, 1);
    if (capacity == capacity_ && rowsPerBlock == rowsPerBlock_) return;
    capacity_ = capacity;
    rowsPerBlock_ = rowsPerBlock;
    ReleaseAll();
}

void FetchWindow::ReleaseAll() {
    // Releasing rows calls the provider, which must find the window empty already if it calls back. The blocks change
    // places with a list kept empty for them, since a new list takes memory and this runs where nothing may throw, as
    // at a scope's exit. A call back that empties the window again clears it where it is.
    const bool nested = std::exchange(releasing_, true);
    if (nested) {
        blocks_.clear();
    } else {
        blocks_.swap(released_);
    }
    totalRows_ = 0;
    current_ = BeforeFirstRow;
    atStart_ = atEnd_ = false;
    ++generation_;
    if (nested) return;
    released_.clear();
    releasing_ = false;
}

HRESULT FetchWindow::SyncFetchPosition() { return IsEmpty() ? S_FALSE : owner_.FetchAt(CurrentPlace(), 0); }

HRESULT FetchWindow::LoadFirst() {
    ReleaseAll();
    FetchedBlock block;
    const HRESULT fetched = owner_.FetchBlock(rowsPerBlock_, block);
    VTL_RETURN_IF_FAILED(fetched);
    if (block.rows.empty()) return S_OK;
    // Whether the holes of the move that got here lie before the first row or after it, the rowset counts them.
    block.rows.front().holesBefore += owner_.SteppedHoles();
    Append(std::move(block), fetched == DB_S_ENDOFROWSET);
    current_ = 0;
    return S_OK;
}

HRESULT FetchWindow::Seek(const Blob& bookmark, int offset) {
    const std::int64_t reach = std::int64_t{capacity_ - 1} * rowsPerBlock_;
    if (IsEmpty() || std::abs(std::int64_t{offset}) > reach) return OutOfReach;
    const std::optional<int> start = StartOfSeek(bookmark);
    if (!start) return OutOfReach;

    const std::int64_t target = std::int64_t{*start} + offset;
    // The rowset counts a hole that a delete left in a keyset, and the window does not hold it: a move across one
    // is left to the rowset, so that it lands where it would with the window empty.
    if (target > *start ? CrossesHole(*start + 1, target) : CrossesHole(target + 1, *start)) return OutOfReach;
    if (target < 0) return SeekBeforeWindow(-target);
    if (target >= totalRows_) return SeekAfterWindow(target - totalRows_ + 1);
    return StandAt(target);
}

std::optional<int> FetchWindow::StartOfSeek(const Blob& bookmark) const {
    if (bookmark.Length() > STD_BOOKMARKLENGTH) return IndexOf(bookmark);
    if (bookmark.IsCurrentBookmark()) return current_;
    if (bookmark.IsFirstBookmark() && atStart_) return BeforeFirstRow;
    if (bookmark.IsLastBookmark() && atEnd_) return totalRows_;
    return std::nullopt;
}

HRESULT FetchWindow::SeekBeforeWindow(std::int64_t distance) {
    if (atStart_) return StandAt(BeforeFirstRow);
    if (distance > rowsPerBlock_) return OutOfReach;
    const HRESULT fetched = FetchPrior();
    if (fetched == DB_S_ENDOFROWSET) return StandAt(BeforeFirstRow);
    if (fetched != S_OK) return fetched;
    return StandAt(RowCount(blocks_.front()) - distance);
}

HRESULT FetchWindow::SeekAfterWindow(std::int64_t distance) {
    if (atEnd_) return StandAt(totalRows_);
    if (distance > rowsPerBlock_) return OutOfReach;
    // A provider may bring fewer rows than asked for before the end, so that it takes more than one block. The blocks
    // that they push out are kept until the seek is over: when a later block brings nothing or fails, the window goes
    // back to the blocks and the place that it had.
    const Extent before{std::ssize(blocks_), totalRows_, current_, atStart_, atEnd_, moves_};
    std::deque<FetchedBlock> pushedOut;
    const auto outer = std::exchange(pushedOut_, &pushedOut);
    const ScopeExit restorePushedOut([&] { pushedOut_ = outer; });
    unsigned settled = generation_;
    for (int fetches = 0;; ++fetches) {
        const HRESULT fetched = FetchNext();
        if (fetched == DB_S_ENDOFROWSET) return StandAt(totalRows_);
        if (fetched != S_OK) {
            // A window that an event handler changed meanwhile is the handler's.
            if (fetches > 0 && generation_ == settled) Restore(before, pushedOut);
            return fetched;
        }
        settled = generation_;
        const int added = RowCount(blocks_.back());
        const int first = totalRows_ - added;
        if (CrossesHole(first, first + distance - 1)) {
            Restore(before, pushedOut);
            return OutOfReach;
        }
        if (distance <= added || atEnd_) return StandAt(first + distance - 1);
        distance -= added;
    }
}

void FetchWindow::Restore(const Extent& before, std::deque<FetchedBlock>& pushedOut) {
    // The blocks pushed out, in their order, followed by the window, begin with the blocks that it had.
    int putBack = 0;
    while (!pushedOut.empty()) {
        putBack += RowCount(pushedOut.back());
        blocks_.push_front(std::move(pushedOut.back()));
        pushedOut.pop_back();
    }
    // An event handler may have stood on another row meanwhile, which keeps its place among the rows put back.
    const int moved = current_ + putBack;
    current_ = moves_ != before.moves && current_ >= 0 && moved < before.totalRows ? moved : before.current;
    // Released only when the window is whole again, since releasing rows calls the provider.
    std::deque<FetchedBlock> fetched;
    while (std::ssize(blocks_) > before.blocks) {
        fetched.push_front(std::move(blocks_.back()));
        blocks_.pop_back();
    }
    totalRows_ = before.totalRows;
    atStart_ = before.atStart;
    atEnd_ = before.atEnd;
    ++generation_;
}

HRESULT FetchWindow::StandAt(std::int64_t index) {
    ++moves_;
    current_ = static_cast<int>(std::clamp<std::int64_t>(index, BeforeFirstRow, totalRows_));
    return HasCurrentRow() ? S_OK : DB_S_ENDOFROWSET;
}

HRESULT FetchWindow::FetchNext() {
    const unsigned generation = generation_;
    const HRESULT positioned = owner_.FetchAt(Blob(blocks_.back().rows.back().bookmark), 1);
    VTL_RETURN_IF_FAILED(positioned);
    const int holes = owner_.SteppedHoles();
    FetchedBlock block;
    HRESULT fetched = positioned;
    if (positioned != DB_S_ENDOFROWSET) fetched = owner_.FetchBlock(rowsPerBlock_, block);
    VTL_RETURN_IF_FAILED(fetched);
    if (generation != generation_) return OutOfReach;

    // Only the rowset's own word ends it: a block may be cut short by a row that could not be read.
    if (block.rows.empty()) {
        blocks_.back().holesAfter += holes;
        if (fetched == DB_S_ENDOFROWSET) atEnd_ = true;
        return fetched == DB_S_ENDOFROWSET ? fetched : OutOfReach;
    }
    block.rows.front().holesBefore += holes;
    Append(std::move(block), fetched == DB_S_ENDOFROWSET);
    return S_OK;
}

HRESULT FetchWindow::FetchPrior() {
    const unsigned generation = generation_;
    int wanted = rowsPerBlock_;
    int holes = 0;
    const HRESULT positioned = PositionForPrior(Blob(blocks_.front().rows.front().bookmark), wanted, holes);
    VTL_RETURN_IF_FAILED(positioned);
    // Rows counted across a hole would not end where the window begins: the rowset itself moves over one. A block
    // that holds one is cut short, below.
    if (holes > 0 && positioned != DB_S_ENDOFROWSET) return OutOfReach;
    FetchedBlock block;
    if (positioned != DB_S_ENDOFROWSET) VTL_RETURN_IF_FAILED(owner_.FetchBlock(wanted, block));
    if (generation != generation_) return OutOfReach;

    if (positioned == DB_S_ENDOFROWSET) {
        atStart_ = true;
        // Only holes lie before the window's first row, which the rowset counts from its start.
        blocks_.front().rows.front().holesBefore += holes;
        return positioned;
    }
    // A block that was cut short does not reach the window's first row, and would leave a gap.
    if (RowCount(block) != wanted) return OutOfReach;
    Prepend(std::move(block));
    return S_OK;
}

HRESULT FetchWindow::PositionForPrior(const Blob& first, int& wanted, int& holes) {
    const auto fetchAt = [&](const Blob& bookmark, int offset) {
        const HRESULT step = owner_.FetchAt(bookmark, offset);
        holes += owner_.SteppedHoles();
        return step;
    };
    HRESULT step = fetchAt(first, -wanted);
    if (step != DB_S_ENDOFROWSET) return step;

    // Less than a block lies before the window: count those rows by stepping back until the rowset ends.
    step = fetchAt(first, -1);
    if (step != S_OK) return step;
    for (wanted = 0; step == S_OK && wanted < rowsPerBlock_; ++wanted) step = fetchAt(BookmarkCurrent, -1);
    VTL_RETURN_IF_FAILED(step);
    return fetchAt(BookmarkCurrent, 1);
}

void FetchWindow::Append(FetchedBlock block, bool reachesEnd) {
    FetchedBlock dropped;
    if (std::ssize(blocks_) >= capacity_) {
        dropped = std::move(blocks_.front());
        blocks_.pop_front();
        atStart_ = false;
    }
    atEnd_ = reachesEnd;
    totalRows_ += RowCount(block) - RowCount(dropped);
    blocks_.push_back(std::move(block));
    ++generation_;
    if (pushedOut_ && !dropped.rows.empty()) pushedOut_->push_back(std::move(dropped));
}

void FetchWindow::Prepend(FetchedBlock block) {
    FetchedBlock dropped;
    if (std::ssize(blocks_) >= capacity_) {
        dropped = std::move(blocks_.back());
        blocks_.pop_back();
        atEnd_ = false;
    }
    atStart_ = RowCount(block) < rowsPerBlock_;
    totalRows_ += RowCount(block) - RowCount(dropped);
    blocks_.push_front(std::move(block));
    ++generation_;
}

int FetchWindow::HolesBefore(int index) const {
    if (index < 0 || index > totalRows_ || IsEmpty()) return 0;
    int holes = 0;
    for (const FetchedBlock& block : blocks_) {
        if (index < RowCount(block)) return holes + block.rows[index].holesBefore;
        index -= RowCount(block);
        // The holes after a block lie before the next one's first row.
        holes = index == 0 ? block.holesAfter : 0;
    }
    return holes;
}

bool FetchWindow::CrossesHole(std::int64_t first, std::int64_t last) const {
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, totalRows_);
    for (std::int64_t index = first; index <= last; ++index) {
        if (HolesBefore(static_cast<int>(index)) > 0) return true;
    }
    return false;
}

const FetchedRow* FetchWindow::RowAt(int index) const {
    if (index < 0) return nullptr;
    for (const FetchedBlock& block : blocks_) {
        if (index < RowCount(block)) return &block.rows[index];
        index -= RowCount(block);
    }
    return nullptr;
}

std::optional<int> FetchWindow::IndexOf(const Blob& bookmark) const {
    int index = 0;
    for (const FetchedBlock& block : blocks_) {
        for (const FetchedRow& row : block.rows) {
            if (row.bookmark == bookmark) return index;
            ++index;
        }
    }
    return std::nullopt;
}

bool FetchWindow::FindBookmark(const Blob& bookmark, int offset) const {
    const std::optional<int> index = IndexOf(bookmark);
    return index && offset >= -*index && offset < totalRows_ - *index;
}

bool FetchWindow::GetWindowBookmark(Blob& out, int index) const {
    const FetchedRow* row = RowAt(index);
    if (row) out = row->bookmark;
    return row != nullptr;
}

HRESULT FetchWindow::CurrentBookmark(Blob& out) const { return GetWindowBookmark(out, current_) ? S_OK : E_FAIL; }

Blob FetchWindow::CurrentPlace() const {
    if (IsEmpty()) return {};
    if (const FetchedRow* row = RowAt(current_)) return row->bookmark;
    return current_ == BeforeFirstRow ? BookmarkFirst : BookmarkLast;
}

FetchedCell* FetchWindow::CurrentCell(int column) {
    auto* row = const_cast<FetchedRow*>(RowAt(current_));
    return row && column >= 0 && column < std::ssize(row->cells) ? &row->cells[column] : nullptr;
}

}  // namespace vtl
