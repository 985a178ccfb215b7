#pragma once

#include "controls/properties/layout_list.h"
#include "framework/util/rc_string.h"
#include "framework/win32/platform.h"

namespace vtl {

class AutoObject;

/// Where layouts are read from.
struct LayoutSource {
    RcString fileName;
    /// A whole file that was downloaded, which stays the caller's. With it, the name is not used.
    HGLOBAL block = nullptr;
};

/// Saves an object's whole state under a name in a compound file, which holds a directory and a stream for each
/// layout. No file stays open between calls, and each call goes by the file's own directory, which another control may
/// have changed. Failures are recorded as the owner's error.
class LayoutFile {
public:
    explicit LayoutFile(AutoObject& owner) : owner_(owner) {}

    /// S_OK for a file that has a layout directory.
    [[nodiscard]] static HRESULT Check(const RcString& fileName);

    /// As it was last read or written.
    const LayoutList& Directory() const { return directory_; }
    void ClearDirectory() { directory_ = {}; }
    HRESULT LoadDirectory(const LayoutSource& source);

    /// A failure of either leaves the file and the directory as they were.
    [[nodiscard]] HRESULT SaveLayout(const RcString& fileName, const RcString& name);
    [[nodiscard]] HRESULT RemoveLayout(const RcString& fileName, const RcString& name);
    [[nodiscard]] HRESULT LoadLayout(const LayoutSource& source, const RcString& name);

private:
    template <class Change>
    HRESULT ChangeFile(const RcString& fileName, Change change);

    AutoObject& owner_;
    LayoutList directory_;
};

}  // namespace vtl
