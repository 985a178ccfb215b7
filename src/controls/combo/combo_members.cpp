// The properties and methods that only the combo has, and those whose change it must see.

#include <cstdint>
#include <limits>

#include "controls/binding/data_binding.h"
#include "controls/combo/combo_drop_down.h"
#include "controls/combo/combo_geometry.h"
#include "controls/combo/combo_messages.h"
#include "controls/combo/combo_painter.h"
#include "controls/combo/text_matching.h"
#include "controls/combo/vtl_combo.h"
#include "controls/list/row_search.h"
#include "controls/properties/member_router.h"
#include "controls/window/deferred_events.h"
#include "controls/window/display_rows.h"
#include "framework/automation/font_holder.h"
#include "framework/win32/com_text.h"
#include "framework/win32/edit_box.h"
#include "framework/win32/rect.h"
#include "grid/api/messages.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

namespace id = dispid::control;

// The cast is unchecked, so these routes may only be run on a VtlCombo, as the three dispatchers
// at the end do by passing `*this`.
VtlCombo& ComboOf(BoundControl& control) { return static_cast<VtlCombo&>(control); }
ComboSettings& SettingsOf(BoundControl& control) { return ComboOf(control).settings; }

// Returns the route so that a caller can chain its own Store; such a Store has to write the field
// itself, as those of RowTracking and Locked do.
template <class Setting>
MemberRoute& KeepSetting(MemberRouter& router, DISPID dispid, Setting ComboSettings::*field) {
    return router.On(dispid).Keep(SettingsOf, field);
}

/// A length in pixels that the container reads in its own units.
void AddLength(MemberRouter& router, DISPID dispid, int ComboSettings::*field, Coordinate axis,
               void (*after)(VtlCombo&)) {
    // The lambdas outlive this call inside the router, so they capture the field pointer, axis and
    // callback by value. `after` may be null; it runs once the field holds the new length, and not
    // at all when the length was refused.
    router.On(dispid)
        .Get([field, axis](BoundControl& control) {
            return control.PixelsToContainerValue(SettingsOf(control).*field, axis);
        })
        .Store([field, axis, after](BoundControl& control, const Variant& value) {
            // A drop-down width below one pixel has a meaning, so only a length too large for a window is refused.
            const auto pixels = control.ContainerToPixelsLength(DoubleOf(value), axis);
            if (!pixels) return CTL_E_INVALIDPROPERTYVALUE;
            SettingsOf(control).*field = *pixels;
            if (after) after(ComboOf(control));
            return S_OK;
        });
}

std::pair<DWORD, DWORD> EditSelection(const VtlCombo& combo) {
    const auto [start, end] = EditSelectionOf(combo.EditWindow());
    return {start, end};
}

/// Selects `length` characters from `start`, an end past the largest position stopping there rather than wrapping.
void SelectInEdit(const VtlCombo& combo, LONG start, int64_t length) {
    // The sum is made in 64 bits: start 2147483640 with length 100 gives 2147483740, which is cut
    // to 2147483647. An ordinary start 5 with length 3 selects from 5 to 8.
    const int64_t end = std::min<int64_t>(int64_t{start} + length, std::numeric_limits<LONG>::max());
    SendMessageA(combo.EditWindow(), EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

// The text is read from the edit window but written through Matching. The three selection
// properties work on the edit window directly and keep no copy, so they follow what the user
// selects.
void AddEditText(MemberRouter& router) {
    router.On(id::Text)
        .Get([](BoundControl& control) { return ComboOf(control).EditText(); })
        .Store(
            [](BoundControl& control, const Variant& value) { ComboOf(control).Matching().StoreText(TextOf(value)); })
        .TakesNull()
        .RunOnly();
    router.On(id::SelStart)
        .Get([](BoundControl& control) { return static_cast<LONG>(EditSelection(ComboOf(control)).first); })
        .Store([](BoundControl& control, const Variant& value) {
            const VtlCombo& combo = ComboOf(control);
            const auto [start, end] = EditSelection(combo);
            // Moves the selection and keeps its length: with 3 to 7 selected, storing 10 selects
            // 10 to 14. A negative start counts as 0.
            SelectInEdit(combo, std::max(LongOf(value), 0L), int64_t{end} - start);
        })
        .RunOnly();
    router.On(id::SelLength)
        .Get([](BoundControl& control) {
            const auto [start, end] = EditSelection(ComboOf(control));
            return static_cast<LONG>(end - start);
        })
        .Store([](BoundControl& control, const Variant& value) {
            const VtlCombo& combo = ComboOf(control);
            // The start stays and only the end moves: with 3 to 7 selected, storing 2 selects 3 to
            // 5. A negative length counts as 0 and leaves just the caret at the start.
            SelectInEdit(combo, static_cast<LONG>(EditSelection(combo).first), std::max(LongOf(value), 0L));
        })
        .RunOnly();
    router.On(id::SelText)
        .Get([](BoundControl& control) {
            const VtlCombo& combo = ComboOf(control);
            const auto [start, end] = EditSelection(combo);
            const RcString text = combo.EditText();
            // `substr` throws for a start past the end of the text, so the start is limited to the
            // length, which then yields an empty string. A count that runs too far is cut by
            // `substr` itself.
            return RcString(text.View().substr(std::min<size_t>(start, text.Length()), end - start));
        })
        .Store([](BoundControl& control, const Variant& value) {
            // Replaces the selected text, or inserts at the caret when nothing is selected. FALSE
            // means that the user cannot undo it.
            SendMessageA(ComboOf(control).EditWindow(), EM_REPLACESEL, FALSE,
                         reinterpret_cast<LPARAM>(TextOf(value).Text()));
        })
        .RunOnly();
}

void ShowSelectedText(BoundControl& control) {
    const DeferredEvents& deferred = control.Deferred();
    // The current row is read now, when the request is posted, and not when it is handled. The
    // order of the two requests matters: the one naming the row goes ahead of the one with 0.
    deferred.Post(msg::ShowRowText, RowTextRequest::Show, control.Rows().CurrentRow());
    deferred.Post(msg::ShowRowText, RowTextRequest::Show, 0);
}

void AddSelectedItem(MemberRouter& router) {
    for (const DISPID property : {id::SelectedItem, id::Bookmark}) {
        router.On(property)
            .Get([property](BoundControl& control, Variant& value) {
                // The qualified call is needed: a virtual GetProperty would come back through
                // ComboMembers to this lambda and recurse without end. The store below names
                // ListCore for the same reason.
                return ComboOf(control).ListCore::GetProperty(property, value);
            })
            .Store([property](BoundControl& control, const Variant& value) {
                VtlCombo& combo = ComboOf(control);
                // In the storage mode a row number names the row, and stays the one to select again at start-up.
                if (control.Binding().DataMode() == vnlUnboundSt && value.vt == VT_I4) combo.comboIndex = value.lVal;
                // A store that the list refuses returns here, so the edit's text is only renewed
                // for a selection that was accepted.
                VTL_RETURN_IF_FAILED(combo.ListCore::StoreProperty(property, value));
                ShowSelectedText(control);
                return S_OK;
            })
            .TakesNull()
            .RunOnly();
    }
}

void AddBehaviour(MemberRouter& router) {
    router.On(id::ComboStyle)
        .Get([](BoundControl& control) { return SettingsOf(control).style; })
        .Store([](BoundControl& control, const Variant& value) {
            ComboOf(control).StoreStyle(FromPropertyValue<ComboStyleConstants>(value));
        });
    KeepSetting(router, id::AutoDropdown, &ComboSettings::autoDropdown);
    KeepSetting(router, id::RowTracking, &ComboSettings::rowTracking)
        .Store([](BoundControl& control, const Variant& value) {
            SettingsOf(control).rowTracking = BoolOf(value);
            // The grid is told as well as the setting, because a change to the field alone would
            // not reach it.
            control.Port().Perform(msg::SetRowTracking, BoolOf(value));
        });
    KeepSetting(router, id::AutoCompletion, &ComboSettings::autoCompletion);
    KeepSetting(router, id::LimitToList, &ComboSettings::limitToList);
    KeepSetting(router, id::Locked, &ComboSettings::locked).Store([](BoundControl& control, const Variant& value) {
        VtlCombo& combo = ComboOf(control);
        combo.settings.locked = BoolOf(value);
        // The edit gets the result of IsReadOnly rather than the stored value; StoreStyle sends
        // the same message after a change of style.
        SendMessageA(combo.EditWindow(), EM_SETREADONLY, combo.settings.IsReadOnly(), 0);
    });
    router.On(id::DropdownPosition)
        .Get([](BoundControl& control) { return SettingsOf(control).position; })
        .Store([](BoundControl& control, const Variant& value) {
            SettingsOf(control).position = FromPropertyValue<DropdownPositionConstants>(value);
        });
    router.On(id::MaxComboItems)
        .Get([](BoundControl& control) { return SettingsOf(control).maxItems; })
        .Store([](BoundControl& control, const Variant& value) {
            ComboSettings& settings = SettingsOf(control);
            // While the flag is set, one store is swallowed and the flag cleared, so the count
            // already held survives; the next store counts again. Values are brought into the
            // range of a short above zero: 0 becomes 1 and 40000 becomes 32767.
            if (!std::exchange(settings.maxItemsFromHeight, false)) {
                settings.maxItems = static_cast<short>(std::clamp(LongOf(value), 1L, 32767L));
            }
        })
        .ChangesView();
    router.On(id::IsOpen).Get([](BoundControl& control) { return ComboOf(control).activity.open; }).ReadAtRunOnly();
    router.On(id::CloseCombo).Call([](BoundControl& control) { ComboOf(control).DropDown().Close(true); });
    router.On(id::OpenCombo).Call([](BoundControl& control) { ComboOf(control).DropDown().Open(); });
}

void AddEditLook(MemberRouter& router) {
    // The grid holds the editor's colours, so both properties are read and written by message. For
    // the background the painter's brushes are dropped before Redraw, which would otherwise paint
    // with the old colour.
    router.On(id::EditBackColor).Get(msg::GetEditorBackColor).Store([](BoundControl& control, const Variant& value) {
        ComboOf(control).Painter().ForgetBrushes();
        control.Port().GridCallQuiet(msg::SetEditorBackColor, static_cast<OLE_COLOR>(LongOf(value)));
        ComboOf(control).Redraw();
    });
    router.On(id::EditForeColor).Get(msg::GetEditorForeColor).Store([](BoundControl& control, const Variant& value) {
        control.Port().GridCallQuiet(msg::SetEditorForeColor, static_cast<OLE_COLOR>(LongOf(value)));
        ComboOf(control).Redraw();
    });
    router.On(id::EditFont)
        .Get([](BoundControl& control, Variant& value) {
            const InterfacePtr<IDispatch> font = ComboOf(control).EditFontObject();
            // A combo without an edit font of its own answers Null rather than an empty object.
            value = font ? Variant(font.Get()) : Variant::Null();
            return S_OK;
        })
        .Store([](BoundControl& control, const Variant& value) {
            VtlCombo& combo = ComboOf(control);
            // While font changes are locked the store is ignored but reported as a success.
            if (control.IsFontChangeLocked()) return S_OK;
            std::unique_ptr<FontHolder> holder;
            // The new holder is made before the old one is given up, so a failure leaves the
            // present font in use.
            const HRESULT made = FontHolder::Create(id::EditFont, value.punkVal, &combo, holder);
            if (FAILED(made)) return control.SetError(made);
            combo.ReplaceEditFont(std::move(holder));
            combo.OnChildChanged(id::EditFont, DISPID_UNKNOWN);
            return S_OK;
        });
    router.On(id::AutoSize)
        .Get([](BoundControl& control) { return SettingsOf(control).autoSize; })
        .Store([](BoundControl& control, const Variant& value) {
            VtlCombo& combo = ComboOf(control);
            combo.settings.autoSize = BoolOf(value);
            // Takes over the font's height, so that switching AutoSize off straight afterwards
            // does not bring back an older one. With a font and a system font both 16 high and an
            // edge of 2, FontEditHeight gives 16 + 8 + 4 - 2 = 26.
            if (combo.settings.autoSize) combo.settings.editHeight = combo.Geometry().FontEditHeight();
            combo.Relayout();
        });
    // Layout does not use the drop-down's width, so nothing has to follow the store.
    AddLength(router, id::DropdownWidth, &ComboSettings::dropDownWidth, Coordinate::Width, nullptr);
    AddLength(router, id::EditHeight, &ComboSettings::editHeight, Coordinate::Height, [](VtlCombo& combo) {
        // With AutoSize the height comes from the font and the stored one has no part in the
        // layout.
        if (!combo.settings.autoSize) combo.Relayout();
    });
    // With AutoSize the font decides the height, which is what a reader is told.
    router.On(id::EditHeight).Get([](BoundControl& control) {
        VtlCombo& combo = ComboOf(control);
        // Reading also writes: the field is brought up to the font's height, replacing a height
        // stored while AutoSize was on.
        if (combo.settings.autoSize) combo.settings.editHeight = combo.Geometry().FontEditHeight();
        return control.PixelsToContainerValue(combo.settings.editHeight, Coordinate::Height);
    });
    AddLength(router, id::GapHeight, &ComboSettings::gapHeight, Coordinate::Height, [](VtlCombo& combo) {
        // Writes the corrected gap back, so the field itself obeys the minimum: a stored 0 becomes
        // 2, while 5 stays 5.
        combo.settings.gapHeight = combo.Geometry().GapHeight();
        if (combo.settings.IsSimple()) combo.Relayout();
    });
    // The gap is never narrower than that, whatever was stored.
    router.On(id::GapHeight).Get([](BoundControl& control) {
        return control.PixelsToContainerValue(ComboOf(control).Geometry().GapHeight(), Coordinate::Height);
    });
    router.On(id::RightToLeft)
        .Get([](BoundControl& control) { return SettingsOf(control).rightToLeft; })
        .Store([](BoundControl& control, const Variant& value) {
            VtlCombo& combo = ComboOf(control);
            // Set before the edit is made anew, so that its creation can already go by the new
            // direction. The result of RecreateEdit is the result of the store.
            combo.settings.rightToLeft = BoolOf(value);
            return combo.RecreateEdit();
        });
}

const MemberRouter& ComboMembers() {
    // Built once, on first use, and shared by all combos. That works because no route captures a
    // control: each handler gets the one it acts on as an argument.
    static const MemberRouter members = [] {
        MemberRouter router;
        AddEditText(router);
        AddSelectedItem(router);
        AddBehaviour(router);
        AddEditLook(router);
        return router;
    }();
    return members;
}

}  // namespace

// The order matters. The list is closed while the old style still holds, and the new style must be
// in place before IsReadOnly, IsList and the layout are asked. Matching is switched off first and
// comes back only for a list style, so that leaving such a style does not keep it.
void VtlCombo::StoreStyle(ComboStyleConstants style) {
    Search().matchEntry = vnlMatchEntryNone;
    DropDown().Close(true);
    settings.style = style;
    if (edit_) SendMessageA(edit_, EM_SETREADONLY, settings.IsReadOnly(), 0);
    if (settings.IsList()) Search().matchEntry = vnlMatchEntryExtended;
    MatchListWindowKind();
    Relayout();
    // Comes last because MatchListWindowKind hides the list when it changes its kind. The list is
    // shown without being activated.
    if (settings.IsSimple() && ListWindow() && !IsDesignTime()) ShowWindow(ListWindow(), SW_SHOWNA);
}

void VtlCombo::MatchListWindowKind() {
    const HWND list = ListWindow();
    const auto kind = static_cast<LONG>(GetWindowStyle());
    // Only the WS_CHILD bit is compared. A popup list whose style should now be a child's differs
    // in it and is converted; if the bits agree, or there is no list yet, nothing is touched.
    if (!list || (GetWindowLongA(list, GWL_STYLE) & WS_CHILD) == (kind & WS_CHILD)) return;
    // The grid keeps its columns and styles; only the kind of its window changes.
    const LONG others = GetWindowLongA(list, GWL_STYLE) & ~(WS_POPUP | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    ShowWindow(list, SW_HIDE);
    // SetParent changes neither WS_CHILD nor WS_POPUP, so the style is set by hand, and on
    // different sides of the call: a window becomes a child before it gets its parent, and a popup
    // only after it has lost it.
    if (kind & WS_CHILD) {
        SetWindowLongA(list, GWL_STYLE, others | kind);
        SetParent(list, HostWindow());
    } else {
        SetParent(list, nullptr);
        SetWindowLongA(list, GWL_STYLE, others | kind);
        // As at creation, the owner of a popup is the top-level window.
        SetWindowLongPtrA(list, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(GetAncestor(HostWindow(), GA_ROOT)));
    }
    SetWindowLongPtrA(list, GWLP_ID, GetControlId());
    // Windows keeps using the old frame after a change of style until SWP_FRAMECHANGED makes it
    // work the frame out again; place, size and order stay.
    SetWindowPos(list, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    Port().Perform(msg::SetAlwaysReportRow, true);
    // A drop-down list stays hidden until it opens, whatever the changes above did to it.
    if (!(kind & WS_CHILD)) ShowWindow(list, SW_HIDE);
}

// The list is closed before the base class handles the change of mode. Its window kind is matched
// before the WS_CHILD test further down, which relies on the style being up to date: a popup list
// fails that test and stays hidden until it is opened.
void VtlCombo::OnRunModeChanged() {
    DropDown().Close(true);
    ListCore::OnRunModeChanged();
    MatchListWindowKind();
    // A designer sees the caption in place of the edit, and the list only while the combo is active.
    if (edit_ && IsInPlaceShown()) ShowWindow(edit_, IsDesignTime() ? SW_HIDE : SW_SHOWNA);
    if (const HWND list = ListWindow(); list && (GetWindowLongA(list, GWL_STYLE) & WS_CHILD)) {
        ShowWindow(list, settings.IsSimple() || IsUIActive() ? SW_SHOWNA : SW_HIDE);
    }
    Relayout();
}

HRESULT VtlCombo::GetProperty(DISPID dispid, Variant& value) {
    // An empty result means that the combo has no route for this property, and the list answers
    // instead. A failure from a route is a result too, and is returned without trying the list.
    const auto result = ComboMembers().Get(*this, dispid, value);
    return result ? *result : ListCore::GetProperty(dispid, value);
}

HRESULT VtlCombo::StoreProperty(DISPID dispid, const Variant& value) {
    // A property with a route ends here, so its own Store must do any redrawing or layout; the
    // steps below serve only those that ListCore stores.
    if (const auto result = ComboMembers().Store(*this, dispid, value)) return *result;
    if (dispid == id::IntegralHeight) {
        // Only a flag here: the size is the site's to give, and the drop-down's last row is drawn as the list's own.
        // The site sizes a simple combo again at its present place, which makes the rows whole.
        integralHeight = BoolOf(value);
        if (settings.IsSimple() && integralHeight) TellSite(Height(Position()));
        FireViewChange();
        return S_OK;
    }
    const HRESULT result = ListCore::StoreProperty(dispid, value);
    // The combo's own parts follow only a value that the list has accepted.
    if (FAILED(result)) return result;
    switch (dispid) {
        case DISPID_BACKCOLOR: Painter().ForgetBrushes(); break;
        case DISPID_ENABLED:
            // The state is read back from IsEnabled rather than taken from the value.
            if (!IsDesignTime() && edit_) EnableWindow(edit_, IsEnabled());
            break;
        case DISPID_FONT:
            if (!IsFontChangeLocked()) {
                std::unique_ptr<FontHolder> holder;
                // Setting the control's font replaces the edit's font too, but only when an object
                // was given; `punkVal` may be read for both types, as a dispatch pointer is also
                // an IUnknown pointer. If no holder can be made, the edit keeps its font and the
                // store still reports the list's result.
                if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) {
                    if (SUCCEEDED(FontHolder::Create(id::EditFont, value.punkVal, this, holder))) {
                        ReplaceEditFont(std::move(holder));
                        OnChildChanged(DISPID_FONT, DISPID_UNKNOWN);
                    }
                }
            }
            break;
        default: break;
    }
    Redraw();
    return result;
}

HRESULT VtlCombo::InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) {
    // OpenCombo and CloseCombo are answered by their routes; a method without one goes on to the
    // list with the same arguments.
    const auto outcome = ComboMembers().Call(*this, dispid, arguments, result);
    return outcome ? *outcome : ListCore::InvokeMethod(dispid, arguments, result);
}

}  // namespace vtl
