#pragma once

#include "support/container/script.h"

namespace vtl::test {

/// The opening script of a user who fills a list from code, against any container's control: three fields, and
/// three items in AddItem mode, whose Text is the Name and whose BoundText the Code. The data server and the array
/// must be registered.
void FillFruit(const ScriptObject& list);

/// What that list answers: items found by their text and by their bound value, and an index past the items refused.
void CheckFruitLookups(const ScriptObject& list);

}  // namespace vtl::test
