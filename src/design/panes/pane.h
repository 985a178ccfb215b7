#pragma once

#include <optional>
#include <vector>

#include "framework/automation/auto_object.h"

namespace vtl {

struct MemberEntry;

/// Which editor a tree page shows for its selected item.
enum class PaneKind {
    None = 0,
    Number = 1,
    String = 2,
    Boolean = 3,
    Enumeration = 4,
    StyleReference = 5,
    ReadOnly = 6,
    Picture = 7,
    Color = 8,
    Font = 9,
    Choice = 10,
    ControlChoice = 11,
    Layout = 12,
    StyleFactory = 13,
    PrintInfos = 14,
    Columns = 15,
    Splits = 16,
};

/// The property that a pane edits, with what it needs to show it.
struct PaneSubject {
    AutoObject& object;
    const MemberEntry& member;
    const Variant& value;
    /// The control whose pages these are, for the lists of choices.
    AutoObject* control;
};

/// An editor beside the tree: a group of the dialog's controls, shown and enabled together.
class Pane {
public:
    explicit Pane(std::vector<int> controls) : controls_(std::move(controls)) {}
    virtual ~Pane() = default;

    void Show(HWND dialog, bool shown) const;
    /// Whether a notification of one of the pane's controls is a change that the user made; the pane takes note.
    virtual bool IsChange(int code, int controlId) = 0;
    virtual void Fill(HWND dialog, const PaneSubject& subject) = 0;
    /// The value to put into the property; empty when the pane holds none.
    virtual std::optional<Variant> Read(HWND dialog, const MemberEntry& member) const = 0;
    /// Why what the pane holds cannot be put, found before anything is; S_OK when it can be.
    virtual HRESULT Refusal(HWND) const { return S_OK; }
    /// The control that takes the focus back after a refused value: the first that takes input.
    virtual int FocusControl(HWND dialog) const;

private:
    std::vector<int> controls_;
};

/// The kind of pane for a property of the given type and browsing attributes.
PaneKind PaneKindOf(const MemberEntry& member);

}  // namespace vtl
