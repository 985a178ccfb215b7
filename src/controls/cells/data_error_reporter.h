#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class BoundControl;

/// Tells the application, and unless it objects the user, of a failure to read or write data.
class DataErrorReporter {
public:
    explicit DataErrorReporter(BoundControl& control) : control_(control) {}

    /// Does nothing for a success. The text is that of the control error `fallback`, unless there is none or
    /// `askCursor` is set, and the cursor has one.
    void ReportDataError(HRESULT failure, HRESULT fallback = S_OK, bool askCursor = false);

private:
    BoundControl& control_;
};

}  // namespace vtl
