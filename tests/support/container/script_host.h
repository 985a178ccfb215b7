#pragma once

#include <map>
#include <string>
#include <string_view>

#include <activscp.h>

#include "support/container/script.h"

namespace vtl::test {

/// Runs a program in one of the system's script engines ("VBScript" or "JScript"), as a form's code would run, with
/// objects that it knows by name.
class ScriptHost {
public:
    explicit ScriptHost(const char* language = "VBScript");
    ~ScriptHost();
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    /// The program sees the object under that name, as a form's code sees a control.
    void Add(const std::string& name, IDispatch* object);
    /// Throws `ScriptError` with the engine's description and line when the program fails.
    void Run(std::string_view program);
    /// A variable that the program set.
    Value Global(const std::string& name) const;

private:
    struct Site;
    InterfacePtr<Site> site_;
    InterfacePtr<IActiveScript> engine_;
};

}  // namespace vtl::test
