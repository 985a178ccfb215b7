#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/win32/platform.h"

namespace vtl::test {

/// From now on a message box or other top-level dialog fails the running test, unless it is expected.
void WatchForDialogs();

/// Expects dialogs for a scope, records what they say and answers them, so that their modal loops end.
class ExpectedDialogs {
public:
    struct Shown {
        std::string title;
        /// The texts of the dialog's labels, one on each line.
        std::string text;
    };

    /// Presses the button with this identifier in each dialog.
    explicit ExpectedDialogs(int button = IDOK);
    /// Leaves each dialog to `answer`, which must close it.
    explicit ExpectedDialogs(std::function<void(HWND)> answer);
    ExpectedDialogs(const ExpectedDialogs&) = delete;
    ExpectedDialogs& operator=(const ExpectedDialogs&) = delete;
    ~ExpectedDialogs();

    void Answer(HWND dialog);

    std::vector<Shown> shown;

private:
    std::function<void(HWND)> answer_;
    ExpectedDialogs* outer_;
};

}  // namespace vtl::test
