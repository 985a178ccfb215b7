#pragma once

#include "framework/server/class_info.h"

namespace vtl {

/// The descriptor of a property page: its title, its dialog, its help topic and the control that it belongs to.
class PropertyPageClassInfo final : public ClassInfo {
public:
    struct Facts {
        UINT titleId;
        GUID page;
        GUID owner;
        UINT dialogId;
        DWORD helpContext;
    };

    explicit PropertyPageClassInfo(const Facts& facts);

    bool IsPageOf(REFCLSID control) const override { return control == facts_.owner; }
    HRESULT CreateInstance(InterfacePtr<AutoObject>& object) override;

    /// Loaded from the resource module, so it follows the language.
    RcString GetTitle() const;
    UINT GetDialogId() const { return facts_.dialogId; }
    DWORD GetHelpContext() const { return facts_.helpContext; }

private:
    Facts facts_;
};

/// Registers the property pages of both controls, in the order in which the frame shows them, and gives the
/// controls their design-time menu.
void RegisterDesignTimeSupport();

class TreePage;

// The tree pages that show one of the control's collections, or the combo's view of it.
[[nodiscard]] HRESULT CreateColumnsPage(InterfacePtr<TreePage>& page, PropertyPageClassInfo& descriptor);
[[nodiscard]] HRESULT CreateColumnsPage2(InterfacePtr<TreePage>& page, PropertyPageClassInfo& descriptor);
[[nodiscard]] HRESULT CreateGeneralPage(InterfacePtr<TreePage>& page, PropertyPageClassInfo& descriptor);
[[nodiscard]] HRESULT CreateSplitsPage(InterfacePtr<TreePage>& page, PropertyPageClassInfo& descriptor);
[[nodiscard]] HRESULT CreateStyleFactoryPage(InterfacePtr<TreePage>& page, PropertyPageClassInfo& descriptor);
[[nodiscard]] HRESULT CreatePrintInfoPage(InterfacePtr<TreePage>& page, PropertyPageClassInfo& descriptor);

/// Gives the page information the library's help file, unless the context is 0.
HRESULT AdjustPageInfo(PROPPAGEINFO& info, DWORD helpContext);

}  // namespace vtl
