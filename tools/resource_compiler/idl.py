"""Writes the interface definition from which widl compiles the type library."""

from definitions import MEMBER_FLAGS
from model import HELP_CONTEXT_BASE, Constant, Enumeration

PREFIX_LENGTH = len("vnl")
# Any other single pointer is an object, passed by value.
REFERENCE_TYPES = ("short*", "long*", "float*", "BSTR*", "VARIANT*", "VARIANT_BOOL*")


def documentation(sentence, string_id):
    context = HELP_CONTEXT_BASE + string_id
    return [f'helpstring("{sentence}")', f"helpcontext({context})", f"helpstringcontext({context})"]


def bracketed(attributes):
    return f"[{', '.join(attributes)}]"


def hidden_twin(enumeration):
    """The same values under names that begin with an underscore in place of the prefix."""
    constants = [Constant("_" + each.name[PREFIX_LENGTH:], each.value, each.hidden) for each in enumeration.constants]
    return Enumeration("_" + enumeration.name, enumeration.help, constants)


def enumeration_lines(enumeration, *attributes):
    yield bracketed([f'helpstring("{enumeration.help}")', *attributes])
    yield f"enum {enumeration.name} {{"
    for constant in enumeration.constants:
        yield f"    {'[hidden] ' if constant.hidden else ''}{constant.name} = {constant.value},"
    yield "};"


def type_name(name):
    """Enumerations go by their tags: a typedef would put an alias between a member and its constants."""
    return f"enum {name}" if name.endswith("Constants") else name


def parameter_text(parameter):
    by_reference = parameter.type.endswith("**") or parameter.type in REFERENCE_TYPES
    attributes = ["in"] + ["out"] * by_reference + ["optional"] * parameter.optional
    return f"{bracketed(attributes)} {type_name(parameter.type)} {parameter.name}"


def function_line(interface, member, function):
    attributes = [f"id({member.dispid})"] + [function.kind] * bool(function.kind)
    attributes += [flag for flag in MEMBER_FLAGS if flag in member.attributes]
    attributes += documentation(member.help, interface.help_string_of(member))
    parameters = [parameter_text(parameter) for parameter in function.parameters]
    result = type_name(function.result)
    if interface.dual:
        parameters += [f"[out, retval] {result}* Result"] * (result != "void")
        result = "HRESULT"
    return f"    {bracketed(attributes)} {result} {member.name}({', '.join(parameters)});"


def interface_lines(interface):
    attributes = [f"uuid({interface.guid})"] + documentation(interface.help, interface.help_string)
    attributes += ["hidden"] * ("hidden" in interface.attributes)
    if interface.dual:
        yield bracketed(attributes + ["object", "dual", "oleautomation"])
        yield f"interface {interface.name} : IDispatch {{"
    else:
        yield bracketed(attributes)
        yield f"dispinterface {interface.name} {{\nproperties:\nmethods:"
    for member in interface.members:
        for function in member.functions():
            yield function_line(interface, member, function)
    yield "};"


def coclass_lines(coclass):
    events = coclass.attributes.get("events")
    yield bracketed([f"uuid({coclass.guid})", f'helpstring("{coclass.help}")'] + ["control"] * bool(events))
    yield f"coclass {coclass.name} {{"
    yield f"    [default] dispinterface {coclass.attributes['default']};"
    if events:
        yield f"    [default, source] dispinterface {events};"
    yield "};"


def library_lines(model):
    library = model.library
    yield '#include "standard_types.idl"'
    for interface in model.interfaces:
        yield f"{'interface' if interface.dual else 'dispinterface'} {interface.name};"
    attributes = [f"uuid({library.guid})", f"version({library.attributes['version']})", "lcid(0)", "control"]
    attributes.append(f'helpstring("{library.help}")')
    attributes += [f'{name}("{library.attributes[name]}")' for name in ("helpfile", "helpstringdll")]
    yield bracketed(attributes)
    yield f'library {library.name} {{\nimportlib("stdole2.tlb");'
    for enumeration in model.enumerations:
        yield from enumeration_lines(enumeration)
        yield from enumeration_lines(hidden_twin(enumeration), "hidden")
    # widl imports IDispatch a second time, and damages the library, if a dispinterface precedes the first dual one.
    for interface in sorted(model.interfaces, key=lambda each: not each.dual):
        yield from interface_lines(interface)
    for coclass in model.coclasses:
        yield from coclass_lines(coclass)
    yield "};"
