/*
 * Numbers pictures for saving, as packed DIBs, and on loading rebuilds bitmap records under the
 * stored numbers, from which styles fetch them.
 */
#include "grid/style/picture_cache.h"

#include "framework/graphics/bitmap_record.h"

namespace vtl {

namespace {

/// Earlier blocks hold the bitmap records themselves.
constexpr int FirstVersionWithDibs = 5;

}  // namespace

int PictureCache::Acquire(const CellText& picture) {
    if (!picture.IsPicture()) return NoPictureId;
    // Only pictures that share a block are taken as one; equal bytes in separate blocks get
    // separate numbers.
    for (const auto& [id, known] : pictures_) {
        if (known.SharesBlockWith(picture)) return id;
    }
    auto dib = RecordToDib(picture.Bytes());
    if (dib.empty()) return NoPictureId;
    const int id = static_cast<int>(stored_.size()) + 1;
    stored_.push_back({id, std::move(dib)});
    pictures_.emplace(id, picture);
    return id;
}

void PictureCache::CreatePicture(const StoredPicture& stored, int version) {
    const BitmapRecord record = version < FirstVersionWithDibs ? stored.bytes : DibToRecord(stored.bytes);
    if (stored.id == NoPictureId || !RecordBitmapSize(record)) return;
    // The first usable picture stored under a number keeps it; a later duplicate is dropped.
    pictures_.try_emplace(stored.id, record.data(), record.size(), CellKind::Picture);
}

CellText PictureCache::FindByHandle(int id) const {
    const auto found = pictures_.find(id);
    return found == pictures_.end() ? CellText{} : found->second;
}

}  // namespace vtl
