#pragma once

#include "support/controls/combo_fixture.h"

namespace vtl::test {

enum class ControlKind { List, Combo };

/// A control set up with much of what it saves: settings of its own, three splits, columns bound to fields and one
/// that is not, value items with a text and a picture, a named style with a picture, a regular-expression cell
/// style, a mouse icon and, for the list, a second set of print settings. The list is bound, the combo is filled.
class RichControl : public ControlFixture {
public:
    explicit RichControl(ControlKind kind);
    /// Not yet opened, to be loaded.
    RichControl(ControlKind kind, Unopened);

    const ControlKind kind;
};

const char* NameOf(ControlKind kind);

/// What one rich control of each kind saves to each medium, made once for the program.
struct SavedForms {
    Bytes stream;
    /// The bytes of the compound file that holds the storage.
    Bytes storage;
    std::map<std::string, Value> bag;
    std::map<std::string, Value> textBag;
};
const SavedForms& SavedFormsOf(ControlKind kind);

/// Paints the control, reads members of it and of its parts, and saves it again. A control that has loaded damaged
/// bytes with success must do all of this, and what it saves must load.
void CheckWorking(const ControlFixture& control, const std::string& round);

/// A compound file in memory over a copy of these bytes, or null when they are no compound file.
InterfacePtr<IStorage> StorageOver(const Bytes& file);

}  // namespace vtl::test
