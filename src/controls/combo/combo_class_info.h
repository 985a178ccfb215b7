#pragma once

#include <memory>

namespace vtl {

class ClassInfo;

std::unique_ptr<ClassInfo> MakeComboClassInfo();

}  // namespace vtl
