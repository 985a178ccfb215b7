#pragma once

#include <string>
#include <unordered_map>

#include "companions/print/list/picture.h"

namespace vtl {

class Automated;

/// What a cell shows: a text, a picture beside it or in its place, or a check box.
struct CellContent {
    std::string text;
    std::shared_ptr<const Picture> picture;
    std::optional<bool> checked;
};

/// A column's value items, which turn the text of a cell into what the list shows for it.
class ValueTranslation {
public:
    explicit ValueTranslation(const Automated& valueItems);

    CellContent ForPage(const std::string& value) const;
    /// A file holds only text, so a value that is shown as a picture stands for itself.
    std::string ForFile(const std::string& value) const;

private:
    struct Item {
        std::string value;
        std::string display;
        std::shared_ptr<const Picture> picture;
    };

    /// The value's own item, else the default one, else null.
    const Item* Find(const std::string& value) const;

    std::unordered_map<std::string, Item> items_;
    std::optional<Item> defaultItem_;
    bool translates_;
    bool annotates_;
    bool showsCheckBox_;
};

}  // namespace vtl
