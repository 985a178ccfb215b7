#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "framework/win32/variant.h"
#include "interface_walk.h"

namespace vtl::test {

/// The arguments of one hostile call, in declared order. By-reference kinds point into storage that the list owns,
/// so that the callee may change what they point at.
class HostileArguments {
public:
    /// `stranger` stands in for an object of the wrong kind; it may be null.
    explicit HostileArguments(IDispatch* stranger = nullptr) : stranger_(stranger) {}
    HostileArguments(const HostileArguments&) = delete;
    HostileArguments& operator=(const HostileArguments&) = delete;
    ~HostileArguments();

    void Add(size_t kind);

    std::vector<Variant> values;

private:
    IDispatch* stranger_;
    std::deque<Variant> variants_;
    std::deque<short> shorts_;
    std::deque<LONG> longs_;
    std::deque<BSTR> texts_;
};

/// How many kinds of argument `HostileArguments::Add` knows, and what each is called.
size_t ArgumentKindCount();
std::string_view ArgumentKindName(size_t kind);
/// The folder, outside the current one, that the kind "a file name in another folder" points into. A caller that
/// watches it for new files makes it first.
std::string FolderOfFileNameElsewhere();
/// Whether the kind is an object, not Nothing.
bool IsObjectKind(size_t kind);

/// What a call answered, and whether the answer was sound.
struct HostileOutcome {
    HRESULT result = S_OK;
    /// Empty when sound; else what was wrong with the answer.
    std::string fault;
    /// What a get or method gave back on success.
    Variant value;
};

/// Makes one call with the DISPPARAMS as they stand, however malformed, and checks the answer as `CallHostile` does.
HostileOutcome InvokeHostile(IDispatch& object, DISPID member, WORD access, DISPPARAMS* parameters, bool wantsValue,
                             UINT* argumentError);

/// Calls the member with the arguments (for a put, the last of them is the value) and checks the answer: an
/// exception must carry a failure, a failure gives back no value, and a value is one that its caller can read.
HostileOutcome CallHostile(IDispatch& object, const Member& member, WORD access, HostileArguments& arguments);

}  // namespace vtl::test
