#pragma once

#include <string>
#include <vector>

#include "framework/win32/com_object.h"
#include "framework/win32/interface_ptr.h"

namespace vtl::test {

/// What a page tells its frame, and what the frame answers.
class PageSiteRecord : public ComObject<IPropertyPageSite> {
public:
    STDMETHODIMP OnStatusChange(DWORD flags) override;
    STDMETHODIMP GetLocaleID(LCID* locale) override;
    STDMETHODIMP GetPageContainer(IUnknown** container) override;
    STDMETHODIMP TranslateAccelerator(MSG* message) override;

    int statusChanges = 0;
    int acceleratorsOffered = 0;
};

/// A property frame of the tests' own: a top-level window that shows one page at a time, with a site for it.
class PageFrame {
public:
    PageFrame();
    PageFrame(const PageFrame&) = delete;
    PageFrame& operator=(const PageFrame&) = delete;
    ~PageFrame();

    /// Gives the page this frame as its site and the objects, and shows it. The earlier page is deactivated.
    HRESULT Open(IPropertyPage* page, std::vector<IUnknown*> objects);
    /// Deactivates the page without applying it, as a Cancel button does.
    void Close();
    HWND Window() const { return window_; }
    /// The dialog of the page that is shown: the frame's visible child, or its first while none is visible.
    HWND Dialog() const;
    HWND Item(int id) const { return GetDlgItem(Dialog(), id); }

    /// The way the user changes a control: the notification that it sends its dialog.
    void Type(int id, const std::string& text) const;
    void Click(int id) const;
    void Choose(int id, int entry) const;
    std::string Text(int id) const;
    /// Passes a key to the page as the frame's message loop does; the page's answer.
    HRESULT Key(HWND target, UINT virtualKey, bool shift = false) const;
    /// Delivers what the page has posted.
    void Settle() const;

    int StatusChanges() const { return site->statusChanges; }
    int AcceleratorsOffered() const { return site->acceleratorsOffered; }

    InterfacePtr<IPropertyPage> page;
    const InterfacePtr<PageSiteRecord> site = MakeCom<PageSiteRecord>();

private:
    HWND window_ = nullptr;
};

}  // namespace vtl::test
