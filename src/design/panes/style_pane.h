#pragma once

#include "design/panes/pane.h"

namespace vtl {

/// A member that names a style: the control's named styles to choose from, "(None)" for none. A style's own
/// `Parent` offers neither "(None)" nor the styles that inherit from it, which would make a circle.
class StylePane final : public Pane {
public:
    StylePane();

    bool IsChange(int code, int controlId) override;
    void Fill(HWND dialog, const PaneSubject& subject) override;
    std::optional<Variant> Read(HWND dialog, const MemberEntry& member) const override;

private:
    bool forParent_ = false;
};

/// Whether the member is a style's `Parent`.
bool IsStyleParent(AutoObject& object, const MemberEntry& member);

}  // namespace vtl
