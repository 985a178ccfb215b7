#include "framework/util/path.h"

#include <io.h>
#include <mbstring.h>

#include <initializer_list>

namespace vtl {

bool FileExists(const char* path) { return path && _access(path, F_OK) == 0; }

const char* FileNamePart(const char* path) {
    for (const char separator : {'\\', '/', ':'}) {
        // The second byte of a double-byte character can look like a backslash.
        if (const auto* found = _mbsrchr(reinterpret_cast<const unsigned char*>(path), separator)) {
            return reinterpret_cast<const char*>(found + 1);
        }
    }
    return path;
}

}  // namespace vtl
