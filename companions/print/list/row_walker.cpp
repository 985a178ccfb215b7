#include "companions/print/list/row_walker.h"

#include "companions/print/list/automated.h"
#include "companions/print/report_failure.h"
#include "resources/dispids.h"
#include "resources/enumerations.h"

namespace vtl {
namespace {

std::optional<std::vector<Variant>> ChosenRows(const Automated& list, int selector) {
    switch (selector) {
        case vnlSelectedRows: return list.Object(dispid::control::SelBookmarks).Values();
        case vnlCurrentRow: return std::vector{list.TryGet(dispid::control::Bookmark)};
        default: return std::nullopt;
    }
}

}  // namespace

RowWalker::RowWalker(ReportDataProvider& provider, int selector) : data_(&provider) {
    const bool hasRows = provider.OpenData();
    Ensure(hasRows || provider.isDataOpen(), ReportResult::CannotInitialize);
    chosen_ = ChosenRows(Automated(provider.GetOwner()), selector);
    Arrive(chosen_ ? MoveToChosenRow() : hasRows);
}

void RowWalker::MoveNext() {
    ++place_.index;
    if (chosen_) return Arrive(MoveToChosenRow());
    const bool moved = data_->MoveNext();
    // The provider answers alike at the end of the rows and when it cannot read on.
    Ensure(moved || WasLastRow(), ReportResult::Unspecified);
    Arrive(moved);
}

bool RowWalker::MoveTo(const RowPlace& place) {
    place_ = place;
    hasRow_ = data_->MoveToBookmarkBytes(place.bookmark.data(), static_cast<std::uint32_t>(place.bookmark.size()));
    return hasRow_;
}

Variant RowWalker::Bookmark() const {
    Variant bookmark;
    return data_->GetBookmarkVariant(&bookmark) ? bookmark : Variant::Null();
}

void RowWalker::Arrive(bool onRow) {
    hasRow_ = onRow;
    if (!onRow) return;
    std::uint32_t size = 0;
    Ensure(data_->GetBookmarkSize(&size), ReportResult::BadBookmark);
    place_.bookmark.resize(size);
    Ensure(data_->GetBookmarkData(place_.bookmark.data()), ReportResult::BadBookmark);
}

/// Passes over rows that have been deleted since they were selected.
bool RowWalker::MoveToChosenRow() {
    for (; place_.index < chosen_->size(); ++place_.index) {
        if (data_->MoveToBookmark(&(*chosen_)[place_.index])) return true;
    }
    return false;
}

/// Rows that cannot be read from their end are given the benefit of the doubt.
bool RowWalker::WasLastRow() { return MoveTo(place_) && (!data_->FindLastRow() || data_->IsAtLastRow()); }

}  // namespace vtl
