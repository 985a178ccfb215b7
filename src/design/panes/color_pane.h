#pragma once

#include <memory>

#include "design/panes/pane.h"
#include "framework/win32/gdi.h"

namespace vtl {

class ResourceContext;
struct TreeNode;

/// A colour property that holds a colour of the user's own, neither a system nor a standard one, lends it to the
/// colour dialog's custom colours, which every page shares.
void NoteCustomColor(const TreeNode& node);

/// Colours by name: the system's colours, which follow the user's settings, or sixteen standard ones, with one
/// of the user's own first.
class ColorPane final : public Pane {
public:
    ColorPane();

    bool IsChange(int code, int controlId) override;
    void Fill(HWND dialog, const PaneSubject& subject) override;
    std::optional<Variant> Read(HWND dialog, const MemberEntry& member) const override;
    /// The set chosen, or the custom colour asked for; true when the pane has changed.
    bool OnCommand(HWND dialog, int code, int controlId);
    bool DrawItem(const DRAWITEMSTRUCT& item) const;
    int FocusControl(HWND) const override;
    /// The palette's background, that of a window, as its entries are drawn on.
    HBRUSH Background(HWND control) const;

private:
    enum class Set { None, System, Standard };

    void FillSets(HWND dialog);
    void FillPalette(HWND dialog, Set set);
    void SelectValue(HWND dialog, LONG value);
    RcString Text(UINT message) const;

    /// The names come through the messages of the control whose property is shown, which may change with the
    /// control. Their language is the server's current one: that of the last control to apply its container's locale.
    std::shared_ptr<const ResourceContext> messages_;
    Set shown_ = Set::None;
    /// 16 dialog units square, in pixels of the dialog's font.
    SIZE swatch_{16, 16};
    const GdiObject<HBRUSH> windowBrush_{CreateSolidBrush(GetSysColor(COLOR_WINDOW))};
    int systemEntry_ = -1;
    int standardEntry_ = -1;
};

}  // namespace vtl
