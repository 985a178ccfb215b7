#include "fruit_script.h"

#include <doctest.h>

#include "resources/enumerations.h"

namespace vtl::test {

void FillFruit(const ScriptObject& list) {
    list.Object("Columns").Object("Add", {2}).Put("Visible", true);
    list.Put("Columns(0).DataField", "Name");
    list.Put("Columns(1).DataField", "Code");
    list.Put("Columns(2).DataField", "Colour");
    list.Put("DataMode", vnlAddItem);
    list.Put("ListField", "Name");
    list.Put("BoundColumn", "Code");
    list.Call("AddItem", {"Apple;10;red"});
    list.Call("AddItem", {"Cherry;30;dark"});
    list.Call("AddItem", {"Banana;20;yellow", 1});
}

void CheckFruitLookups(const ScriptObject& list) {
    CHECK(list.Get("ListCount") == 3);
    list.Put("Text", "Ba");
    CHECK(list.Get("Text") == "Banana");
    CHECK(list.Get("BoundText") == "20");
    list.Put("BoundText", "30");
    CHECK(list.Get("Text") == "Cherry");
    CHECK(list.Get("Columns(2).Text") == "dark");
    CHECK(list.TryCall("RemoveItem", {3}).Error() == 6281);
}

}  // namespace vtl::test
