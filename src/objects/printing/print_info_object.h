/*
 * Puts one record of print settings behind dispatch ids, together with the fonts and the report
 * that work on it. The record is shared, so two views on the same one see each other's changes,
 * while the font holders and the report belong to a single view.
 */
#pragma once

#include "objects/control_object.h"
#include "objects/printing/owned_report.h"

namespace vtl {

class FontHolder;
struct PageFont;
struct PrintInfoData;

/// A `PrintInfo`: a passing view on one set of a control's print settings, which prints with them.
class PrintInfoObject final : public ControlObject<DispatchObject> {
public:
    PrintInfoObject(BoundControl& owner, std::shared_ptr<PrintInfoData> record);

    HRESULT GetProperty(DISPID dispid, Variant& value) override;
    HRESULT StoreProperty(DISPID dispid, const Variant& value) override;
    HRESULT RefuseConversion(DISPID dispid, HRESULT failure) override;
    HRESULT InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) override;
    void OnChildChanged(DISPID property, DISPID member) override;
    RcString GetDisplayName() override;
    RcString GetUserTypeName() override;

    HRESULT SaveExtraProperties(PropSection& section) override;
    HRESULT CopyProperties(IUnknown* source, bool useDefaults) override;

protected:
    // Defined out of line because `std::unique_ptr` needs the complete `FontHolder` to delete it,
    // and this header only declares that type.
    ~PrintInfoObject() override;

private:
    PageFont& FontOf(DISPID property) const;
    std::unique_ptr<FontHolder>& HolderOf(DISPID property);
    HRESULT GetFont(DISPID property, Variant& value);
    HRESULT StoreFont(DISPID property, IUnknown* font);
    LONG GetStateFlags() const;

    HRESULT StoreSettings(const Variant& value);
    HRESULT SetMenuText(const Arguments& arguments);
    HRESULT SubstituteFont(const Arguments& arguments);
    HRESULT PageSetup();

    /// Runs `call` on the view's report, and records its failure.
    template <class Call>
    HRESULT WithReport(Call call);

    // Shared ownership keeps the settings valid for this view even after the list has dropped the
    // record.
    const std::shared_ptr<PrintInfoData> record_;
    std::unique_ptr<FontHolder> headerFont_;
    std::unique_ptr<FontHolder> footerFont_;
    OwnedReport report_;
};

}  // namespace vtl
