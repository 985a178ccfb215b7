#pragma once

#include <cstdint>
#include <span>

#include "framework/automation/coercion.h"

namespace vtl {

/// The arguments of a method or an indexed property, in the order of their declaration and converted to their
/// declared types. One that was omitted is Empty.
class Arguments {
public:
    Arguments() = default;
    Arguments(std::span<const Variant> values) : values_(values) {}
    /// With a bit for each of the first 64 arguments that the caller left out.
    Arguments(std::span<const Variant> values, std::uint64_t omitted) : values_(values), omitted_(omitted) {}
    /// A single argument, such as an index.
    explicit Arguments(const Variant& value) : values_(&value, 1) {}

    /// How many the caller gave.
    size_t Count() const { return values_.size(); }
    /// Whether an optional argument has a value.
    bool Has(size_t index) const { return !(*this)[index].IsEmpty(); }
    /// Whether the caller left the argument out, as against passing Empty; known for a method's first 64.
    bool Omitted(size_t index) const { return index >= Count() || (index < 64 && (omitted_ >> index & 1) != 0); }
    const Variant& operator[](size_t index) const {
        static const Variant omitted;
        return index < values_.size() ? values_[index] : omitted;
    }

    bool Bool(size_t index) const { return BoolOf((*this)[index]); }
    LONG Long(size_t index) const { return LongOf((*this)[index]); }
    double Double(size_t index) const { return DoubleOf((*this)[index]); }
    RcString Text(size_t index) const { return TextOf((*this)[index]); }
    /// Uncounted; null for Nothing and for a value that is no object.
    IUnknown* Object(size_t index) const { return ObjectOf((*this)[index]); }

private:
    std::span<const Variant> values_;
    std::uint64_t omitted_ = 0;
};

}  // namespace vtl
