#include "controls/server/start_up.h"

#include "controls/combo/combo_class_info.h"
#include "controls/combo/vtl_combo.h"
#include "controls/list/list_class_info.h"
#include "controls/server/satellite_modules.h"
#include "controls/window/tab_hook.h"
#include "design/page_classes.h"
#include "framework/server/class_info.h"
#include "framework/server/resource_module.h"
#include "framework/server/server_module.h"
#include "framework/win32/guard.h"
#include "grid/api/grid_window.h"
#include "objects/styles/style_object.h"
#include "objects/values/value_item_object.h"

namespace vtl {
namespace {

bool gridClassesRegistered;
bool comboClassRegistered;

bool RegisterWindowClasses(HINSTANCE module) {
    gridClassesRegistered = RegisterGridClasses(module, GridClassName);
    comboClassRegistered = gridClassesRegistered && RegisterComboWindowClass(module);
    return comboClassRegistered;
}

void UnregisterWindowClasses(HINSTANCE module) {
    if (std::exchange(comboClassRegistered, false)) UnregisterComboWindowClass(module);
    if (std::exchange(gridClassesRegistered, false)) UnregisterGridClasses(module, GridClassName);
}

/// A control's property pages are shown in this order.
void RegisterComClasses() {
    RegisterClassInfo(MakeListClassInfo());
    RegisterClassInfo(MakeComboClassInfo());
    RegisterClassInfo(MakeStyleClassInfo());
    RegisterClassInfo(MakeValueItemClassInfo());
    RegisterDesignTimeSupport();
}

}  // namespace

bool AttachProcess(HINSTANCE module) noexcept {
    const bool attached = GuardOr(false, [&] {
        ModuleInit(module);
        if (!RegisterWindowClasses(module)) return false;
        EnableResourceModule(LoadResourceModule);
        RegisterComClasses();
        return true;
    });
    if (!attached) DetachProcess(module);
    return attached;
}

void DetachProcess(HINSTANCE module) noexcept {
    TabHook::UnhookAll();
    UnregisterWindowClasses(module);
    ModuleTerm();
    FreeResourceModules();
}

}  // namespace vtl
