#pragma once

#include "framework/win32/interface_ptr.h"

namespace vtl {

class BoundControl;
class KeptCollection;

/// The collections that a control makes when they are first asked for, keeps, and detaches when it ends.
class KeptCollections {
public:
    explicit KeptCollections(BoundControl& control);
    ~KeptCollections();

    KeptCollection& SelBookmarks();
    KeptCollection& Layouts();

private:
    BoundControl& control_;
    InterfacePtr<KeptCollection> selBookmarks_;
    InterfacePtr<KeptCollection> layouts_;
};

}  // namespace vtl
