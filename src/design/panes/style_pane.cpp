/*
 * Lets the user pick a style by name from the control's collection of styles. Fill first decides
 * whether the member is a style's own parent, which governs the entries offered, the default
 * selection and whether the reset controls show. Read returns the selected name as text, not the
 * style object.
 */
#include "design/panes/style_pane.h"

#include "design/tree/tree_model.h"
#include "framework/automation/coercion.h"
#include "framework/automation/member_table.h"
#include "framework/server/class_info.h"
#include "resources/dispids.h"
#include "resources/guids.h"
#include "resources/tree_dialog.h"

namespace vtl {
namespace {

constexpr char NoStyle[] = "(None)";
/// Farther than any chain of parents goes.
constexpr int MostAncestors = 64;

/// A style is named by its `Name`; a member that holds a style may also hold a name, or nothing.
RcString StyleNameOf(const Variant& value) {
    // An object is asked for its name. One that gives no style counts as nameless and is not
    // coerced to text.
    if (const auto style = AutoObject::From(ObjectOf(value))) return TextPropertyOf(*style, dispid::style::Name);
    Variant name;
    return value.vt != VT_DISPATCH && SUCCEEDED(CoerceVariant(name, value, VT_BSTR)) ? TextOf(name) : RcString();
}

}  // namespace

// The dispid alone is not enough, since another class may use the same number for another member;
// the default interface settles it.
bool IsStyleParent(AutoObject& object, const MemberEntry& member) {
    return member.dispid == dispid::style::Parent &&
           object.GetClassInfo().GetGuid(GuidKind::DefaultInterface) == iid::StyleDisp;
}

StylePane::StylePane()
    : Pane({IDC_PANE_STYLES_LABEL, IDC_PANE_STYLES, IDC_PANE_STYLE_RESET, IDC_PANE_STYLE_RESET_TEXT}) {}

bool StylePane::IsChange(int code, int controlId) { return controlId == IDC_PANE_STYLES && code == LBN_SELCHANGE; }

void StylePane::Fill(HWND dialog, const PaneSubject& subject) {
    forParent_ = IsStyleParent(subject.object, subject.member);
    const HWND list = GetDlgItem(dialog, IDC_PANE_STYLES);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    // Added first, so that in an unsorted list index 0, selected below for an empty value, is this
    // entry.
    if (!forParent_) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(NoStyle));

    Variant styles;
    const auto collection = subject.control && SUCCEEDED(subject.control->GetProperty(dispid::control::Styles, styles))
                                ? AutoObject::From(ObjectOf(styles))
                                : nullptr;
    const RcString own = forParent_ ? TextPropertyOf(subject.object, dispid::style::Name) : RcString();
    // Without a control or its collection the count is 0, and no styles are listed.
    const int total = collection ? CollectionCount(*collection).value_or(0) : 0;
    // For a parent, neither the style itself nor one whose parents lead back to it.
    const auto leadsToOwn = [&](AutoObject& style) {
        // If own is A and B has the parent A, the walk from B reads B, then A, and B is left out.
        // A itself matches at the first step.
        RcString name = TextPropertyOf(style, dispid::style::Name);
        // The limit ends the walk in a circle that does not pass through own.
        for (int step = 0; step < MostAncestors && !name.IsEmpty(); ++step) {
            if (name == own) return true;
            InterfacePtr<AutoObject> next;
            // A parent may be held as a mere name, so each step looks the style up in the
            // collection by name.
            for (int index = 0; index < total && !next; ++index) {
                auto candidate = CollectionElement(*collection, index);
                if (candidate && TextPropertyOf(*candidate, dispid::style::Name) == name) next = std::move(candidate);
            }
            // A name that is not in the collection ends the chain, and the style is offered.
            if (!next) return false;
            Variant parent;
            name = SUCCEEDED(next->GetProperty(dispid::style::Parent, parent)) ? StyleNameOf(parent) : RcString();
        }
        return false;
    };
    for (int index = 0; index < total; ++index) {
        const auto style = CollectionElement(*collection, index);
        if (!style || (forParent_ && leadsToOwn(*style))) continue;
        SendMessageA(list, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(TextPropertyOf(*style, dispid::style::Name).Text()));
    }
    // A name that is not listed makes the search return -1, and LB_SETCURSEL with -1 clears the
    // selection.
    if (const RcString name = StyleNameOf(subject.value); !name.IsEmpty()) {
        // The whole name: "Total" is not "Totals".
        SendMessageA(
            list, LB_SETCURSEL,
            SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.Text())), 0);
    } else if (!forParent_) {
        SendMessageA(list, LB_SETCURSEL, 0, 0);
    }
    // Pane::Show shows the whole group, so it must run before Fill or it would bring the hidden
    // reset controls back.
    const int resetShown = forParent_ ? SW_HIDE : SW_SHOWNA;
    ShowWindow(GetDlgItem(dialog, IDC_PANE_STYLE_RESET), resetShown);
    ShowWindow(GetDlgItem(dialog, IDC_PANE_STYLE_RESET_TEXT), resetShown);
}

std::optional<Variant> StylePane::Read(HWND dialog, const MemberEntry&) const {
    const HWND list = GetDlgItem(dialog, IDC_PANE_STYLES);
    const auto selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (selected < 0) return std::nullopt;
    // LB_GETTEXTLEN leaves out the final NUL that LB_GETTEXT writes: "Total" needs 6 bytes and is
    // then cut to 5. An error, -1, counts as length 0.
    std::string text(static_cast<size_t>(std::max<LRESULT>(0, SendMessageA(list, LB_GETTEXTLEN, selected, 0))) + 1,
                     '\0');
    text.resize(static_cast<size_t>(
        std::max<LRESULT>(0, SendMessageA(list, LB_GETTEXT, selected, reinterpret_cast<LPARAM>(text.data())))));
    return Variant(text == NoStyle ? std::string() : text);
}

}  // namespace vtl
