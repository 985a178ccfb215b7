#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "data/cursor/fetched_row.h"

namespace vtl {

/// Where a fetch window gets its rows.
class BlockSource {
public:
    /// Sets the fetch position. DB_S_ENDOFROWSET when it lies before the first or after the last row.
    virtual HRESULT FetchAt(const Blob& bookmark, int offset) = 0;
    /// Reads up to `count` rows from the fetch position on. Fewer rows are the end of the rowset only with
    /// DB_S_ENDOFROWSET.
    [[nodiscard]] virtual HRESULT FetchBlock(int count, FetchedBlock& block) = 0;
    /// The holes that a delete left in a keyset, which the last FetchAt stepped over in either direction.
    virtual int SteppedHoles() const { return 0; }

protected:
    ~BlockSource() = default;
};

/// A few neighbouring blocks of fetched rows with a current row, so that painting reads from memory.
class FetchWindow {
public:
    /// What Seek answers for a target that is too far away.
    static constexpr HRESULT OutOfReach = S_FALSE;

    explicit FetchWindow(BlockSource& owner) : owner_(owner) {}

    int Capacity() const { return capacity_; }
    int RowsPerBlock() const { return rowsPerBlock_; }
    /// Empties the window when either number changes.
    void SetSize(int capacity, int rowsPerBlock);
    void ReleaseAll();

    /// Makes the current place the owner's fetch position. S_FALSE when the window is empty.
    HRESULT SyncFetchPosition();
    /// Starts again with one block from the owner's fetch position.
    [[nodiscard]] HRESULT LoadFirst();
    /// Moves the current place, fetching at most one block. Answers S_OK, DB_S_ENDOFROWSET (the place is then before
    /// the first or after the last row), OutOfReach or the owner's error; the last two leave the place alone.
    [[nodiscard]] HRESULT Seek(const Blob& bookmark, int offset);

    bool IsEmpty() const { return blocks_.empty(); }
    bool HasCurrentRow() const { return current_ >= 0 && current_ < totalRows_; }
    int TotalRows() const { return totalRows_; }
    /// Whether the window holds the row and also the row `offset` rows from it.
    bool FindBookmark(const Blob& bookmark, int offset = 0) const;
    /// The bookmark of the row with that 0-based index; false outside the window.
    bool GetWindowBookmark(Blob& out, int index) const;
    /// E_FAIL without a current row.
    [[nodiscard]] HRESULT CurrentBookmark(Blob& out) const;
    /// The bookmark of the current row, BookmarkFirst or BookmarkLast; empty when the window is.
    Blob CurrentPlace() const;
    /// Null without a current row or for a column outside it. Valid until the window moves.
    FetchedCell* CurrentCell(int column);

private:
    static constexpr int DefaultCapacity = 3;
    static constexpr int DefaultRowsPerBlock = 10;

    const FetchedRow* RowAt(int index) const;
    std::optional<int> IndexOf(const Blob& bookmark) const;
    std::optional<int> StartOfSeek(const Blob& bookmark) const;
    /// The holes of a keyset that lie just before the row with that index; at TotalRows, those after the last row.
    int HolesBefore(int index) const;
    /// Whether a move crosses a hole before any row with an index from `first` to `last`.
    bool CrossesHole(std::int64_t first, std::int64_t last) const;
    HRESULT SeekBeforeWindow(std::int64_t distance);
    HRESULT SeekAfterWindow(std::int64_t distance);
    HRESULT StandAt(std::int64_t index);

    /// What a seek may have to go back to.
    struct Extent {
        std::ptrdiff_t blocks;
        int totalRows;
        int current;
        bool atStart;
        bool atEnd;
        unsigned moves;
    };
    /// Puts back the blocks that a seek pushed out, and releases those that it fetched.
    void Restore(const Extent& before, std::deque<FetchedBlock>& pushedOut);

    /// Each answers S_OK when it added a block, DB_S_ENDOFROWSET at the end of the rowset, else OutOfReach or an error.
    HRESULT FetchNext();
    HRESULT FetchPrior();
    /// Adds to `holes` those that the moves stepped over.
    HRESULT PositionForPrior(const Blob& first, int& wanted, int& holes);
    /// `reachesEnd`: the owner answered DB_S_ENDOFROWSET, so that no row follows the block.
    void Append(FetchedBlock block, bool reachesEnd);
    void Prepend(FetchedBlock block);

    BlockSource& owner_;
    std::deque<FetchedBlock> blocks_;
    /// Empty but while ReleaseAll releases the blocks that it took out of the window.
    std::deque<FetchedBlock> released_;
    bool releasing_ = false;
    /// While a seek runs, takes the blocks that a new block pushes out of the window.
    std::deque<FetchedBlock>* pushedOut_ = nullptr;
    int capacity_ = DefaultCapacity;
    int rowsPerBlock_ = DefaultRowsPerBlock;
    int totalRows_ = 0;
    int current_ = -1;  ///< Counted over all blocks; -1 is before the first row and totalRows_ after the last.
    bool atStart_ = false;
    bool atEnd_ = false;
    /// Counts the changes of the block list: a fetch fires events, whose handlers may use the window themselves.
    unsigned generation_ = 0;
    /// Counts the changes of the current place.
    unsigned moves_ = 0;
};

}  // namespace vtl
