#pragma once

#include "framework/util/blob.h"
#include "resources/enumerations.h"

namespace vtl {

class ListCore;

/// What clicks and keys do to the set of selected rows, in each `MultiSelect` mode. Rows are display rows.
class MultiSelection {
public:
    explicit MultiSelection(ListCore& list) : list_(list) {}

    MultiSelectConstants Mode() const { return mode_; }
    void SetMode(MultiSelectConstants mode);

    /// The current row is about to move, which drops the selection in the modes where a plain move does.
    void BeforeMove();
    /// Lets the selection outlast the next move, which extends it.
    void KeepOnNextMove() { keepOnMove_ = true; }

    void OnRowClick(int row);
    /// The key has made the row current.
    void OnRowKey(int key, int row);

private:
    void ToggleClickedRow(const Blob& bookmark);
    void SelectFromAnchor(const Blob& bookmark, bool upwards);
    void ExtendByRow(const Blob& bookmark, const Blob& previous);
    void ExtendByPage(const Blob& bookmark, const Blob& previous, bool downwards);

    ListCore& list_;
    MultiSelectConstants mode_ = vnlMultiSelectNone;
    Blob rowBeforeMove_;  ///< Not its number, which scrolling may change.
    bool keepOnMove_ = false;
};

}  // namespace vtl
