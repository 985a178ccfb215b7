#pragma once

#include "design/panes/pane.h"

// The panes of plain values: a number or a text typed in, True or False, a constant of an enumeration, and a text
// chosen from a list or typed.

namespace vtl {

class EditPane final : public Pane {
public:
    EditPane(int label, int edit) : Pane({label, edit}), edit_(edit) {}
    bool IsChange(int code, int controlId) override { return controlId == edit_ && code == EN_CHANGE; }
    void Fill(HWND dialog, const PaneSubject& subject) override;
    std::optional<Variant> Read(HWND dialog, const MemberEntry& member) const override;

private:
    int edit_;
};

class BooleanPane final : public Pane {
public:
    BooleanPane();
    bool IsChange(int code, int controlId) override;
    void Fill(HWND dialog, const PaneSubject& subject) override;
    std::optional<Variant> Read(HWND dialog, const MemberEntry& member) const override;
};

class EnumerationPane final : public Pane {
public:
    EnumerationPane();
    bool IsChange(int code, int controlId) override;
    void Fill(HWND dialog, const PaneSubject& subject) override;
    std::optional<Variant> Read(HWND dialog, const MemberEntry& member) const override;
};

/// The choices come from the property's filler; a value that is none of them is typed in.
class ChoicePane final : public Pane {
public:
    explicit ChoicePane(int combo);
    bool IsChange(int code, int controlId) override;
    void Fill(HWND dialog, const PaneSubject& subject) override;
    std::optional<Variant> Read(HWND dialog, const MemberEntry& member) const override;

private:
    int combo_;
};

}  // namespace vtl
