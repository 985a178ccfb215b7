#pragma once

#include "framework/win32/ole_db.h"

namespace vtl {

/// Sums up a method that works on several rows or columns, each of which can fail by itself.
class ItemResults {
public:
    /// Answers its argument.
    bool Count(bool succeeded) {
        (succeeded ? anySucceeded_ : anyFailed_) = true;
        return succeeded;
    }

    /// Counts a row, and tells its status to a caller that passed an array for it.
    void CountRow(DBROWSTATUS* statuses, size_t index, DBROWSTATUS status) {
        Count(status == DBROWSTATUS_S_OK);
        if (statuses) statuses[index] = status;
    }

    HRESULT Overall() const { return !anyFailed_ ? S_OK : anySucceeded_ ? DB_S_ERRORSOCCURRED : DB_E_ERRORSOCCURRED; }

private:
    bool anySucceeded_ = false;
    bool anyFailed_ = false;
};

}  // namespace vtl
