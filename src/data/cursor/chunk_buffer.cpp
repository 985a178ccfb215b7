/*
 * Walks the tagged unbound columns of a fetched block row by row: AddChunk comes first, then
 * TagChunk, then Next until it answers nothing.
 */
#include "data/cursor/chunk_buffer.h"

#include <algorithm>

namespace vtl {
namespace {

constexpr int Untagged = 0;

}  // namespace

void ChunkBuffer::AddChunk(int column) { chunks_.push_back({Untagged, column}); }

void ChunkBuffer::TagChunk(int tag, int column) {
    const auto chunk = std::ranges::find(chunks_, column, &Chunk::column);
    if (chunk == chunks_.end()) return;
    chunk->tag = tag;
    std::rotate(chunk, chunk + 1, chunks_.end());
}

std::optional<ChunkBuffer::Cell> ChunkBuffer::Next() {
    // The first call drops the untagged chunks. With 3 left, visited_ 4 means row 1, chunk 1; with
    // none left, the next test returns before the division by zero.
    if (visited_ == 0) std::erase_if(chunks_, [](const Chunk& chunk) { return chunk.tag == Untagged; });
    if (visited_ >= rows_.size() * chunks_.size()) return std::nullopt;
    FetchedRow& row = rows_[visited_ / chunks_.size()];
    const Chunk& chunk = chunks_[visited_ % chunks_.size()];
    ++visited_;
    return Cell{row.bookmark, chunk.tag, row.cells[chunk.column].value};
}

}  // namespace vtl
