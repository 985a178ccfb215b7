// The properties and methods that the list and the combo answer before the bound control does.

#include "controls/binding/data_binding.h"
#include "controls/list/added_items.h"
#include "controls/list/list_core.h"
#include "controls/list/multi_selection.h"
#include "controls/list/row_search.h"
#include "controls/list/selected_item.h"
#include "controls/properties/member_router.h"
#include "controls/properties/refresh_methods.h"
#include "grid/api/messages.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

namespace id = dispid::control;

// The cast is unchecked. It holds because the router here is used only by ListCore's own methods,
// which pass themselves.
ListCore& ListOf(BoundControl& control) { return static_cast<ListCore&>(control); }
SelectedItem& ItemOf(BoundControl& control) { return ListOf(control).Item(); }
RowSearch& SearchOf(BoundControl& control) { return ListOf(control).Search(); }
AddedItems& AddedOf(BoundControl& control) { return ListOf(control).Added(); }

HRESULT GetText(BoundControl& control, Variant& value) {
    // A designer gets success with the value left as it was, since no row is read at design time.
    return control.IsDesignTime() ? S_OK : ItemOf(control).ReadListColumn(dispid::column::Value, value);
}

void SelectByText(ListCore& list, const RcString& text) {
    // When the binding puts the work off, the function runs again later from the start. The text
    // is therefore captured by value: the caller's string may be gone by then.
    if (list.Binding().Postpone([&list, text] { SelectByText(list, text); })) return;
    const auto row = text.IsEmpty() ? std::nullopt : list.Search().FindText(text, TextMatch::Prefix);
    // An empty text and a text that no row begins with both end in an empty bookmark, so the
    // former item does not stay selected.
    list.Item().Select(row.value_or(Blob()));
}

void AddSelectedItem(MemberRouter& router) {
    router.On(id::ListField).Keep(ItemOf, &SelectedItem::listField).TakesNull();
    router.On(id::BoundColumn).Keep(ItemOf, &SelectedItem::boundColumn);
    router.On(id::Text)
        .Get(GetText)
        .Store([](BoundControl& control, const Variant& value) { SelectByText(ListOf(control), TextOf(value)); })
        .TakesNull();
    router.On(id::BoundText)
        .Get([](BoundControl& control, Variant& value) { return ListOf(control).GetBoundText(value); })
        .Store([](BoundControl& control, const Variant& value) {
            // Whichever of the two texts the program set last decides the combo's row.
            ItemOf(control).comboText.Clear();
            ItemOf(control).StoreBoundText(TextOf(value));
        })
        // A container that binds the property to a field hands it Null for an empty field.
        .TakesNull()
        .RunOnly();
    // Two names for one value: both properties read and store the selected item through the same
    // handlers.
    for (const DISPID property : {id::SelectedItem, id::Bookmark}) {
        router.On(property)
            .Get([](BoundControl& control) { return ItemOf(control).ToVariant(); })
            .Store([](BoundControl& control, const Variant& value) { return ItemOf(control).Store(value); })
            .TakesNull()
            .RunOnly();
    }
    router.On(id::GetBookmark).Call([](BoundControl& control, const Arguments& arguments, Variant& result) {
        return ItemOf(control).GetRelativeBookmark(arguments.Long(0), result);
    });
}

void AddUserSelection(MemberRouter& router) {
    router.On(id::MatchEntry).Keep(SearchOf, &RowSearch::matchEntry);
    router.On(id::MatchEntryTimeout)
        .Get([](BoundControl& control) { return SearchOf(control).matchTimeout; })
        .Store([](BoundControl& control, const Variant& value) {
            const auto timeout = MillisecondsOf(control, value);
            // A refused value leaves the former timeout in force.
            if (!timeout) return CTL_E_INVALIDPROPERTYVALUE;
            SearchOf(control).matchTimeout = *timeout;
            return S_OK;
        });
    router.On(id::MatchCompare).Keep(SearchOf, &RowSearch::matchCompare);
    router.On(id::MatchCol).Keep(SearchOf, &RowSearch::matchColumn);
    router.On(id::MultiSelect)
        .Get([](BoundControl& control) { return ListOf(control).MultiSelect().Mode(); })
        .Store([](BoundControl& control, const Variant& value) {
            // Goes through SetMode and not straight to a field, because the grid's options and
            // record selectors have to follow the mode.
            ListOf(control).MultiSelect().SetMode(FromPropertyValue<MultiSelectConstants>(value));
        })
        .ChangesView();
}

void StoreIntegralHeight(BoundControl& control, const Variant& value) {
    const bool integral = ListOf(control).integralHeight = BoolOf(value);
    ViewOptions options = control.Port().Perform(msg::GetViewOptions);
    // The grid's option is the opposite of the property: whole rows only means no partial rows.
    options.partialRows = !integral;
    control.Port().Perform(msg::SetViewOptions, options);
    // Only turning the property on changes the height; turning it off leaves the control at the
    // size it has.
    if (integral) control.RefitExtent();
}

void StoreAllowRowSizing(BoundControl& control, const Variant& value) {
    control.Port().Perform(msg::SetAllowRowSizing, BoolOf(value));
    control.Port().Perform(msg::SetAllowRowSizingAtEdge, BoolOf(value));
}

HRESULT StoreAppearance(BoundControl& control, const Variant& value) {
    ListOf(control).appearance = LongOf(value);
    // The qualified call is needed. A virtual one would reach ListCore::StoreProperty, whose
    // router would call this function again without end.
    return control.BoundControl::StoreProperty(id::Appearance, value);
}

void AddLook(MemberRouter& router) {
    // The handler writes the field itself and also tells the grid, which storing the field alone
    // would not do.
    router.On(id::IntegralHeight).Keep(ListOf, &ListCore::integralHeight).Store(StoreIntegralHeight).ChangesView();
    router.On(id::AllowRowSizing).Store(StoreAllowRowSizing);
    router.On(id::Appearance).Keep(ListOf, &ListCore::appearance).Store(StoreAppearance);
    router.On(id::DeadAreaBackColor)
        .Get([](BoundControl& control, Variant& value) {
            // The base class does the work, here and in the store below, and is named for the same
            // reason as in StoreAppearance. The entry exists to limit the property to run time.
            return control.BoundControl::GetProperty(id::DeadAreaBackColor, value);
        })
        .Store([](BoundControl& control, const Variant& value) {
            return control.BoundControl::StoreProperty(id::DeadAreaBackColor, value);
        })
        .RunOnly();
}

HRESULT ReBindFromTop(BoundControl& control) {
    // The caller has long had its S_OK when a postponed call runs, so a failure then is passed to
    // ReportPutOff instead of being returned.
    if (control.Binding().Postpone([&control] { ReportPutOff(control, ReBindFromTop(control)); }, {},
                                   WhileRunning::RunsAgain)) {
        return S_OK;
    }
    // The cursor goes back before the rows are read again, so that they are rebound from there.
    if (!control.Binding().IsBoundMode()) control.Binding().MoveCursorTo({});
    const HRESULT result = ReBind(control);
    // Done even when rebinding failed; the failure is kept and returned afterwards.
    ItemOf(control).ShowTopWithoutCurrentRow();
    return result;
}

HRESULT AddItem(BoundControl& control, const Arguments& arguments) {
    // Tested before the index is converted, so that in another mode even an unusable index is
    // ignored without an error.
    if (control.Binding().DataMode() != vnlAddItem) return S_OK;
    // A missing index becomes -1, which AddedItems::AddItem takes as the row after the last. A
    // given one may be of any type that converts: the text "2" becomes 2.
    Variant index = arguments.Has(1) ? arguments[1] : Variant(AddedItems::AtEnd);
    if (FAILED(index.ChangeType(VT_I4))) return control.SetError(CTL_E_INVALIDPROPERTYVALUE);
    return AddedOf(control).AddItem(arguments.Text(0), index.lVal);
}

void AddRows(MemberRouter& router) {
    router.On(id::ReBind).Call(ReBindFromTop);
    router.On(id::AddItemSeparator).Keep(AddedOf, &AddedItems::separator);
    // Outside the AddItem mode the count is 0, whatever rows the control shows.
    router.On(id::ListCount).Get([](BoundControl& control) { return AddedOf(control).Count(); }).ReadAtRunOnly();
    router.On(id::AddItem).Call(AddItem);
    router.On(id::RemoveItem).Call([](BoundControl& control, const Arguments& arguments) {
        return AddedOf(control).RemoveItem(arguments.Long(0));
    });
    router.On(id::Clear).Call([](BoundControl& control) { return AddedOf(control).Clear(); });
}

const MemberRouter& ListMembers() {
    // Built once, at first use, and shared by all controls. The entries must therefore reach
    // everything through the control they are handed.
    static const MemberRouter members = [] {
        MemberRouter router;
        AddSelectedItem(router);
        AddUserSelection(router);
        AddLook(router);
        AddRows(router);
        return router;
    }();
    return members;
}

}  // namespace

HRESULT ListCore::GetProperty(DISPID dispid, Variant& value) {
    // An empty result means that the router has no answer for this member, and only then is the
    // base class asked. A failure is an answer too and is returned as it is; the two functions
    // below keep the same rule.
    const auto result = ListMembers().Get(*this, dispid, value);
    return result ? *result : BoundControl::GetProperty(dispid, value);
}

HRESULT ListCore::StoreProperty(DISPID dispid, const Variant& value) {
    const auto result = ListMembers().Store(*this, dispid, value);
    return result ? *result : BoundControl::StoreProperty(dispid, value);
}

HRESULT ListCore::InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) {
    const auto outcome = ListMembers().Call(*this, dispid, arguments, result);
    return outcome ? *outcome : BoundControl::InvokeMethod(dispid, arguments, result);
}

}  // namespace vtl
