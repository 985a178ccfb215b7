#include "controls/server/debug_settings.h"

namespace vtl {
namespace {

int ReadSetting(const char* key, int fallback) {
    return static_cast<int>(GetPrivateProfileIntA("VantleList", key, fallback, "zlkdebug.ini"));
}

}  // namespace

const DebugSettings& GetDebugSettings() {
    static const DebugSettings settings{
        .debug = ReadSetting("Debug", 0) != 0,
        .language = static_cast<LCID>(ReadSetting("LCID", 0)),
        .trace = ReadSetting("Trace", DebugSettings{}.trace),
    };
    return settings;
}

}  // namespace vtl
