#pragma once

#include <span>
#include <vector>

#include "data/cursor/fetched_row.h"

namespace vtl {

/// Hands freshly fetched rows to the cursor's owner, which tags the unbound columns that it will fill and then
/// walks them, row by row.
class ChunkBuffer {
public:
    /// One value to fill.
    struct Cell {
        const Blob& bookmark;
        int tag;
        Variant& value;
    };

    explicit ChunkBuffer(std::span<FetchedRow> rows) : rows_(rows) {}

    void AddChunk(int column);
    /// Has the walk visit the column under a non-zero tag, after the columns tagged before. A column that is no
    /// chunk is ignored.
    void TagChunk(int tag, int column);
    /// The next value of a tagged column; nothing once every row has been visited.
    std::optional<Cell> Next();

private:
    struct Chunk {
        int tag;
        int column;
    };

    std::span<FetchedRow> rows_;
    std::vector<Chunk> chunks_;
    size_t visited_ = 0;
};

}  // namespace vtl
