#include "design/page_classes.h"

#include "controls/server/control_class_info.h"
#include "design/design_menu.h"
#include "design/tree/tree_page.h"
#include "design/values_page.h"
#include "framework/server/resource_module.h"
#include "framework/server/server_module.h"
#include "framework/win32/guard.h"
#include "framework/win32/task_memory.h"
#include "resources/dispids.h"
#include "resources/guids.h"
#include "resources/string_ids.h"

namespace vtl {
namespace {

constexpr wchar_t HelpFileName[] = L"vtll7.chm";
constexpr size_t MaxTitleLength = 255;

/// The dialogs of the pages, old numbers and new.
constexpr UINT ValuesDialogs[] = {1300, 16003};
constexpr UINT TreeDialogs[] = {1600, 16001};

// The tree pages differ only in what they show: the control itself, as the list's General page does, or one of its
// collections. The combo's pages leave out what a combo does not have.
constexpr TreePageRoot ColumnsPage{dispid::control::Columns, "Columns"};
constexpr TreePageRoot ColumnsPage2{dispid::control::Columns, "Columns", true};
constexpr TreePageRoot GeneralPage{0, "", true};
constexpr TreePageRoot SplitsPage{dispid::control::Splits, "Splits"};
constexpr TreePageRoot StylesPage{dispid::control::Styles, "Styles"};
constexpr TreePageRoot PrintInfosPage{dispid::control::PrintInfos, "PrintInfos"};

/// The tree pages that show something other than the whole list, by their titles; any other title shows the list.
struct TreePageKind {
    UINT titleId;
    HRESULT (*make)(InterfacePtr<TreePage>& page, PropertyPageClassInfo& descriptor);
};

constexpr TreePageKind TreePageKinds[] = {
    {string_id::ListColumnsPage, CreateColumnsPage},       {string_id::ComboColumnsPage, CreateColumnsPage2},
    {string_id::ComboGeneralPage, CreateGeneralPage},      {string_id::SplitsPage, CreateSplitsPage},
    {string_id::StyleFactoryPage, CreateStyleFactoryPage}, {string_id::PrintInfoPage, CreatePrintInfoPage},
};

using Facts = PropertyPageClassInfo::Facts;

/// The list's pages, in the order in which the frame shows them.
constexpr Facts ListPages[] = {
    {string_id::ListGeneralPage, clsid::ListGeneralPage, clsid::VtlList, 1600, 400000},
    {string_id::ListColumnsPage, clsid::ListColumnsPage, clsid::VtlList, 1600, 400003},
    {string_id::SplitsPage, clsid::SplitsPage, clsid::VtlList, 1600, 400007},
    {string_id::StyleFactoryPage, clsid::StyleFactoryPage, clsid::VtlList, 1600, 400008},
    {string_id::ValuesPage, clsid::ListValuesPage, clsid::VtlList, 1300, 400009},
    {string_id::PrintInfoPage, clsid::PrintInfoPage, clsid::VtlList, 1600, 400010},
};

/// The combo's. Its Splits and Style Factory pages have the list's classes, so a frame makes the list's pages for
/// them; their descriptors only put them into the combo's list of pages.
constexpr Facts ComboPages[] = {
    {string_id::ComboGeneralPage, clsid::ComboGeneralPage, clsid::VtlCombo, 1600, 400100},
    {string_id::ComboColumnsPage, clsid::ComboColumnsPage, clsid::VtlCombo, 1600, 400103},
    {string_id::ComboSplitsPage, clsid::SplitsPage, clsid::VtlCombo, 1600, 400007},
    {string_id::StyleFactoryPage, clsid::StyleFactoryPage, clsid::VtlCombo, 1600, 400108},
    {string_id::ValuesPage, clsid::ComboValuesPage, clsid::VtlCombo, 1300, 400109},
};

}  // namespace

HRESULT CreateColumnsPage(InterfacePtr<TreePage>& page, PropertyPageClassInfo& descriptor) {
    return CreateTreePage(page, descriptor, ColumnsPage);
}
HRESULT CreateColumnsPage2(InterfacePtr<TreePage>& page, PropertyPageClassInfo& descriptor) {
    return CreateTreePage(page, descriptor, ColumnsPage2);
}
HRESULT CreateGeneralPage(InterfacePtr<TreePage>& page, PropertyPageClassInfo& descriptor) {
    return CreateTreePage(page, descriptor, GeneralPage);
}
HRESULT CreateSplitsPage(InterfacePtr<TreePage>& page, PropertyPageClassInfo& descriptor) {
    return CreateTreePage(page, descriptor, SplitsPage);
}
HRESULT CreateStyleFactoryPage(InterfacePtr<TreePage>& page, PropertyPageClassInfo& descriptor) {
    return CreateTreePage(page, descriptor, StylesPage);
}
HRESULT CreatePrintInfoPage(InterfacePtr<TreePage>& page, PropertyPageClassInfo& descriptor) {
    return CreateTreePage(page, descriptor, PrintInfosPage);
}

PropertyPageClassInfo::PropertyPageClassInfo(const Facts& facts)
    : ClassInfo({.kind = ClassKind::PropertyPage,
                 .library = ServerTypeLibrary(),
                 .userTypeName = "Quentara Vantle Property Page",
                 .shortTypeName = "Vantle List Properties",
                 .clsid = facts.page}),
      facts_(facts) {}

HRESULT PropertyPageClassInfo::CreateInstance(InterfacePtr<AutoObject>& object) {
    object.Clear();
    if (std::ranges::find(ValuesDialogs, facts_.dialogId) != std::end(ValuesDialogs)) {
        InterfacePtr<ValuesPage> page;
        VTL_RETURN_IF_FAILED(CreateValuesPage(page, *this));
        object = std::move(page);
        return S_OK;
    }
    if (std::ranges::find(TreeDialogs, facts_.dialogId) != std::end(TreeDialogs)) {
        InterfacePtr<TreePage> page;
        const auto kind = std::ranges::find(TreePageKinds, facts_.titleId, &TreePageKind::titleId);
        VTL_RETURN_IF_FAILED(kind != std::end(TreePageKinds) ? kind->make(page, *this)
                                                             : CreateTreePage(page, *this, {}));
        object = std::move(page);
        return S_OK;
    }
    return E_FAIL;
}

RcString PropertyPageClassInfo::GetTitle() const {
    // A language module that lacks the caption leaves the tab without a title.
    RcString title = LoadStringFromResourceModule(facts_.titleId);
    if (title.Length() > MaxTitleLength) title = RcString(title.View().substr(0, MaxTitleLength));
    return title;
}

void RegisterDesignTimeSupport() {
    SetDesignCommands(&TheDesignMenu());
    for (const Facts& page : ListPages) RegisterClassInfo(std::make_unique<PropertyPageClassInfo>(page));
    for (const Facts& page : ComboPages) RegisterClassInfo(std::make_unique<PropertyPageClassInfo>(page));
}

HRESULT AdjustPageInfo(PROPPAGEINFO& info, DWORD helpContext) {
    if (helpContext == 0) return S_OK;
    // The frame frees the file's name, as it does the title.
    if (void* copy = TaskMemAlloc(sizeof HelpFileName)) {
        info.pszHelpFile = static_cast<LPOLESTR>(std::memcpy(copy, HelpFileName, sizeof HelpFileName));
    }
    info.dwHelpContext = helpContext;
    return S_OK;
}

}  // namespace vtl
