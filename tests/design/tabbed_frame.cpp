/*
 * Plays a property frame for several pages in one window, so that tests can switch tabs, apply and
 * close. The constructor gives each page its site and objects but activates the first one alone;
 * ShowTab activates another when it has no dialog yet, or has lost it by deactivation. active_
 * records which pages have a dialog, and Close deactivates just those.
 */
#include "tabbed_frame.h"

#include <doctest.h>

namespace vtl::test {
namespace {

constexpr RECT PageArea{6, 6, 600, 440};

}  // namespace

TabbedFrame::TabbedFrame(std::vector<InterfacePtr<IPropertyPage>> pages, std::vector<IUnknown*> objects,
                         Switching switching)
    : pages_(std::move(pages)), active_(pages_.size(), false), switching_(switching) {
    for (const auto& page : pages_) {
        REQUIRE(page->SetPageSite(frame.site.Get()) == S_OK);
        REQUIRE(page->SetObjects(static_cast<ULONG>(objects.size()), objects.data()) == S_OK);
    }
    REQUIRE(pages_[0]->Activate(frame.Window(), &PageArea, FALSE) == S_OK);
    active_[0] = true;
    pages_[0]->Show(SW_SHOWNORMAL);
    frame.Settle();
}

TabbedFrame::~TabbedFrame() { Close(); }

void TabbedFrame::ShowTab(size_t index) {
    if (switching_ == Switching::Deactivate) {
        REQUIRE(pages_[shown_]->Deactivate() == S_OK);
        active_[shown_] = false;
    } else {
        pages_[shown_]->Show(SW_HIDE);
    }
    shown_ = index;
    if (!active_[index]) {
        REQUIRE(pages_[index]->Activate(frame.Window(), &PageArea, FALSE) == S_OK);
        active_[index] = true;
    }
    pages_[index]->Show(SW_SHOWNORMAL);
    frame.Settle();
}

HRESULT TabbedFrame::Apply() {
    for (const auto& page : pages_) {
        if (page->IsPageDirty() != S_OK) continue;
        // Nothing here takes back the pages that were applied before the failing one.
        if (const HRESULT result = page->Apply(); FAILED(result)) return result;
    }
    frame.Settle();
    return S_OK;
}

HRESULT TabbedFrame::Ok() {
    if (const HRESULT result = Apply(); FAILED(result)) return result;
    Close();
    return S_OK;
}

void TabbedFrame::Cancel() { Close(); }

void TabbedFrame::Close() {
    // After the first call pages_ is empty, so the destructor may follow Ok or Cancel and finds
    // nothing to do.
    for (size_t index = 0; index < pages_.size(); ++index) {
        if (active_[index]) pages_[index]->Deactivate();
        pages_[index]->SetObjects(0, nullptr);
        pages_[index]->SetPageSite(nullptr);
    }
    active_.assign(pages_.size(), false);
    pages_.clear();
}

}  // namespace vtl::test
