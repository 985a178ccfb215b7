#pragma once

#include <span>
#include <string>
#include <vector>

#include "framework/win32/variant.h"
#include "objects/printing/report_interfaces.h"

namespace vtl {

/// A row that a walker has stood on and can go back to.
struct RowPlace {
    std::vector<std::uint8_t> bookmark;
    /// Among the rows that the selector names, from 0.
    size_t index = 0;
};

/// Walks the rows that a selector names, and keeps the provider's data open for as long as it lives. It does not
/// count the control. Rows that cannot be read end the operation with `ReportFailure`.
class RowWalker {
public:
    /// Stands on the first row.
    RowWalker(ReportDataProvider& provider, int selector);

    bool HasRow() const { return hasRow_; }
    void MoveNext();
    const RowPlace& Place() const { return place_; }
    /// False when the row has gone.
    [[nodiscard]] bool MoveTo(const RowPlace& place);

    /// The column counts from 0.
    std::string CellText(int column) const { return data_->GetCellText(column + 1); }
    /// In the application's form.
    Variant Bookmark() const;

private:
    struct Closer {
        void operator()(ReportDataProvider* provider) const { provider->CloseData(); }
    };

    void Arrive(bool onRow);
    bool MoveToChosenRow();
    bool WasLastRow();

    const std::unique_ptr<ReportDataProvider, Closer> data_;
    /// The bookmarks to visit, unless all rows are.
    std::optional<std::vector<Variant>> chosen_;
    RowPlace place_;
    bool hasRow_ = false;
};

}  // namespace vtl
