#pragma once

namespace vtl {

class BoundControl;
class MemberRouter;

/// Whether the control runs with the state that its form has loaded. Only another load may change its design then.
bool IsLoadedAtRunTime(const BoundControl& control);
/// Whether it may be the property browser of a designer that is reading a property.
bool IsBeingBrowsed(BoundControl& control);

// The families of properties and methods that a bound control answers, each in the file of that name.

void AddDataProperties(MemberRouter& router);
void AddPositionProperties(MemberRouter& router);
void AddAppearanceProperties(MemberRouter& router);
void AddViewProperties(MemberRouter& router);
void AddStyleMembers(MemberRouter& router);
void AddObjectMembers(MemberRouter& router);
void AddTransferMembers(MemberRouter& router);
void AddEditorProperties(MemberRouter& router);
void AddGeometryMethods(MemberRouter& router);
void AddRefreshMethods(MemberRouter& router);
void AddPrintingMembers(MemberRouter& router);

}  // namespace vtl
