#pragma once

#include <vector>

#include "framework/automation/interface_part.h"
#include "framework/util/rc_string.h"
#include "framework/win32/interface_ptr.h"

namespace vtl {

class PropertyPage;
class PageSite;

/// Private to the server: a control answers it with its `PageHub`.
inline constexpr IID IID_PageHub{0x3b8e61d2, 0x4f07, 0x4c5a, {0x9e, 0x21, 0x7d, 0x53, 0xa0, 0x6c, 0x18, 0xb4}};

/// What a page tells the other pages of its control about a change.
namespace page_change {
/// With this bit, the DISPID stands for a rename of an element's label, and the text holds the old label, a NUL
/// and the new one.
inline constexpr DISPID Rename = static_cast<DISPID>(0x80000000);
inline constexpr DISPID ColumnCaption = Rename | 0x05;
inline constexpr DISPID SplitCaption = Rename | 0x33;
inline constexpr DISPID PrintInfoName = Rename | 0x01;
/// Only these three: the standard DISPIDs, such as that of a control's `Caption`, have the high bit set too.
constexpr bool IsRename(DISPID change) {
    return change == ColumnCaption || change == SplitCaption || change == PrintInfoName;
}

inline constexpr DWORD Element = 0x2;           ///< The change concerns a split or a column.
inline constexpr DWORD StyleReference = 0x4;    ///< The member names a style.
inline constexpr DWORD ByStyleName = 0x8;       ///< The text is a style's name rather than a path.
inline constexpr DWORD PrintInfo = 0x10;        ///< The object is a print info.
inline constexpr DWORD InsertedBefore = 0x20;   ///< The elements after the new one are numbered anew.
inline constexpr DWORD Structure = 0x80000000;  ///< The tree's structure has changed.
inline constexpr DWORD Added = 0x40000000;
inline constexpr DWORD Removed = 0x20000000;
}  // namespace page_change

/// The pages of one control that are open together, so that a change on one shows on the others. Each control
/// owns one; the pages reach it through the control's QueryInterface.
class PageHub final : public IUnknown {
public:
    explicit PageHub(IUnknown& control) : control_(&control) {}
    PageHub(const PageHub&) = delete;
    PageHub& operator=(const PageHub&) = delete;

    /// IUnknown and the hub's own identifier are the hub; anything else is the control's.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return control_ ? control_->AddRef() : 0; }
    STDMETHODIMP_(ULONG) Release() override { return control_ ? control_->Release() : 0; }

    // The hub is reached through QueryInterface, so these are called through its table, from any module.

    /// A site that is registered already keeps its slot; a new one takes the first free slot.
    virtual int Register(PageSite& site);
    virtual void Unregister(int index);
    /// Tells every registered site but the sender's, in slot order.
    virtual void Broadcast(int sender, DISPID change, std::string_view text, DWORD flags);
    int SlotCount() const { return static_cast<int>(sites_.size()); }

private:
    IUnknown* control_;
    std::vector<PageSite*> sites_;  ///< Not counted; null for a free slot.
};

/// A page's connection to the hub of its control.
class PageSite {
public:
    explicit PageSite(PropertyPage& page) : page_(page) {}
    PageSite(const PageSite&) = delete;
    PageSite& operator=(const PageSite&) = delete;
    ~PageSite() { Disconnect(); }

    /// Registers with the control's hub, leaving any other first. A control without a hub leaves the site alone.
    void Connect(IUnknown* control);
    void Disconnect();
    int Index() const { return index_; }

    /// Tells the other pages of the control.
    void NotifyOthers(DISPID change, std::string_view text, DWORD flags) const;
    /// What another page has told: the page refreshes what it shows.
    void Notify(DISPID change, std::string_view text, DWORD flags) const;

private:
    PropertyPage& page_;
    InterfacePtr<PageHub> hub_;
    int index_ = -1;
};

}  // namespace vtl
