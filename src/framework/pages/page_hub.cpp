#include "framework/pages/page_hub.h"

#include "framework/pages/property_page.h"

namespace vtl {

STDMETHODIMP PageHub::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_PageHub) return control_ ? control_->QueryInterface(iid, out) : E_NOINTERFACE;
    *out = this;
    AddRef();
    return S_OK;
}

int PageHub::Register(PageSite& site) {
    if (const auto found = std::ranges::find(sites_, &site); found != sites_.end()) {
        return static_cast<int>(found - sites_.begin());
    }
    const auto free = std::ranges::find(sites_, nullptr);
    if (free != sites_.end()) {
        *free = &site;
        return static_cast<int>(free - sites_.begin());
    }
    sites_.push_back(&site);
    return SlotCount() - 1;
}

void PageHub::Unregister(int index) {
    if (index >= 0 && index < SlotCount()) sites_[static_cast<size_t>(index)] = nullptr;
}

void PageHub::Broadcast(int sender, DISPID change, std::string_view text, DWORD flags) {
    // A page that is told may close another, whose slot is then empty when its turn comes.
    for (int index = 0; index < SlotCount(); ++index) {
        if (index == sender) continue;
        if (PageSite* site = sites_[static_cast<size_t>(index)]) site->Notify(change, text, flags);
    }
}

void PageSite::Connect(IUnknown* control) {
    Disconnect();
    void* found = nullptr;
    if (!control || FAILED(control->QueryInterface(IID_PageHub, &found))) return;
    hub_ = InterfacePtr<PageHub>::Adopt(static_cast<PageHub*>(found));
    index_ = hub_->Register(*this);
}

void PageSite::Disconnect() {
    if (!hub_) return;
    hub_->Unregister(index_);
    hub_.Clear();
    index_ = -1;
}

void PageSite::NotifyOthers(DISPID change, std::string_view text, DWORD flags) const {
    if (hub_) hub_->Broadcast(index_, change, text, flags);
}

void PageSite::Notify(DISPID change, std::string_view text, DWORD flags) const {
    // The page may be released by what it does; it lives until it is done.
    const InterfacePtr<IUnknown> alive(static_cast<IUnknown*>(&page_));
    (void)page_.Refresh(change, text, flags);
}

}  // namespace vtl
