#include "controls/properties/kept_collections.h"

#include "objects/layouts/layouts_collection.h"
#include "objects/rows/sel_bookmarks_collection.h"

namespace vtl {

KeptCollections::KeptCollections(BoundControl& control) : control_(control) {}

KeptCollections::~KeptCollections() {
    if (selBookmarks_) selBookmarks_->Detach();
    if (layouts_) layouts_->Detach();
}

KeptCollection& KeptCollections::SelBookmarks() {
    if (!selBookmarks_) selBookmarks_ = MakeCom<SelBookmarksCollection>(control_);
    return *selBookmarks_;
}

KeptCollection& KeptCollections::Layouts() {
    if (!layouts_) layouts_ = MakeCom<LayoutsCollection>(control_);
    return *layouts_;
}

}  // namespace vtl
