#pragma once

#include "framework/pages/property_page.h"

namespace vtl {

/// A page that edits the items of one collection of its object, one at a time: a combo box lists the items, and
/// the page's other controls are bound to the properties of the item chosen in it.
class CollectionItemPage : public PropertyPage {
public:
    void SetModified(bool modified) override;
    bool OnCommand(int code, int controlId) override;
    /// Lists the collection's items and shows the first.
    HRESULT SetObject(AutoObject& object) override;
    /// Writes into the item that is shown, not into the page's object.
    HRESULT Apply(AutoObject& object) override;
    /// A written item leaves its collection, and so its owner, to be saved.
    void OnPropertyApplied(DISPID dispid) override;

    /// The item at that distance from the collection's lower bound.
    [[nodiscard]] HRESULT GetItem(LONG offset, InterfacePtr<AutoObject>& item);
    /// Writes what is pending into the item that is shown, then shows another.
    [[nodiscard]] HRESULT SelectItem(LONG offset);

    AutoObject* CurrentItem() const { return item_.Get(); }
    /// The combo box entry that was chosen when the page last became modified; -1 while it is clean.
    int RememberedSelection() const { return rememberedSelection_; }

protected:
    CollectionItemPage(ClassInfo& classInfo, int comboId, DISPID collectionProperty)
        : PropertyPage(classInfo), comboId_(comboId), collectionProperty_(collectionProperty) {}

private:
    const int comboId_;
    const DISPID collectionProperty_;
    LONG lower_ = 0;
    LONG upper_ = -1;
    int rememberedSelection_ = -1;
    InterfacePtr<AutoObject> collection_;
    InterfacePtr<AutoObject> item_;
};

}  // namespace vtl
