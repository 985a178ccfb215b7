#pragma once

#include <vector>

#include "support/container/page_frame.h"

namespace vtl::test {

/// A property frame with several pages of the same objects, one of them shown at a time, as a frame with tabs
/// shows them. Its buttons do what a frame's do: Apply applies every dirty page, OK applies them and closes, Cancel
/// closes. Either way of switching tabs that frames use is offered.
class TabbedFrame {
public:
    enum class Switching {
        /// The page that is left is only hidden, and keeps its dialog.
        Hide,
        /// The page that is left is deactivated, and its dialog goes; it is activated again when it is shown.
        Deactivate,
    };

    TabbedFrame(std::vector<InterfacePtr<IPropertyPage>> pages, std::vector<IUnknown*> objects, Switching switching);
    TabbedFrame(const TabbedFrame&) = delete;
    TabbedFrame& operator=(const TabbedFrame&) = delete;
    /// Closes as Cancel does, unless it was closed.
    ~TabbedFrame();

    void ShowTab(size_t index);
    /// The dirty pages' Apply, in tab order; the first failure stops it and is answered.
    HRESULT Apply();
    /// Apply, then close; a failure leaves the frame open.
    HRESULT Ok();
    void Cancel();

    IPropertyPage& Page(size_t index) const { return *pages_[index]; }
    /// The helpers of a frame, which work on the shown page's dialog.
    PageFrame frame;

private:
    void Close();

    std::vector<InterfacePtr<IPropertyPage>> pages_;
    std::vector<bool> active_;
    size_t shown_ = 0;
    Switching switching_;
};

}  // namespace vtl::test
