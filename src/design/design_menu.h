#pragma once

#include "controls/window/design_commands.h"

namespace vtl {

/// The popup menu that a right-click opens on a control in design mode: column, split and layout commands.
DesignCommands& TheDesignMenu();

/// The menu's commands, by the identifiers of their items.
namespace design_command {
enum : WORD {
    Cut = 501,
    Copy,
    Paste,
    Delete,
    Insert,
    Properties,
    RetrieveFields,
    ClearFields,
    Append,
    Split,
    RemoveSplit,
    SaveLayout,
    RemoveLayout,
    LoadLayout,
};
}  // namespace design_command

/// The menu's Append, which the Columns page also uses for a control without columns.
inline constexpr WORD AppendColumnCommand = design_command::Append;

/// One of the menu's commands.
void RunDesignCommand(BoundControl& control, WORD command);
/// The selected columns of the current split, or else the current column.
void DeleteSelectedColumns(BoundControl& control);
/// Asks first; answered with OK, the control goes back to two empty columns that follow the data's fields.
void ClearFieldsAfterAsking(BoundControl& control);

}  // namespace vtl
