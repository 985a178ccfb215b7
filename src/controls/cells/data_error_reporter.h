#pragma once

#include "framework/util/rc_string.h"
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
    /// Of the failure that is being reported; empty at any other time.
    const RcString& ErrorText() const { return errorText_; }

    /// Records "Data access error" as the control's error, with the name of the cursor's field if there is one.
    HRESULT RaiseFieldError(int field = -1);

    /// Tells the user that the handler of that event has tried what it must not.
    void ShowEventError(DISPID event) const;
    /// A warning box under the control's name; answers the button that was pressed.
    int ShowWarning(const RcString& text, UINT buttons = MB_OK) const;
    /// The text of a control error or of a numbered message.
    RcString MessageText(HRESULT number, const RcString& arguments = {}) const;

private:
    BoundControl& control_;
    RcString errorText_;
};

}  // namespace vtl
