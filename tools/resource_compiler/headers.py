"""Writes the C++ headers. Each function gives the lines of one."""

from model import HELP_CONTEXT_BASE

FUNCTION_PREFIXES = {"": "", "propget": "get_", "propput": "put_", "propputref": "putref_"}

# How an event's arguments are passed to FireEvent, where that differs from their declared type.
EVENT_ARGUMENTS = {"VARIANT_BOOL": "bool", "VARIANT": "const VARIANT&"}


def includes(*names):
    yield "#pragma once\n"
    for name in names:
        yield f"#include {name}"


def namespace(name, lines):
    yield f"\nnamespace {name} {{\n"
    yield from lines
    yield f"\n}}  // namespace {name}"


def constant(type_name, name, value, comment):
    above = f"/// {comment}\n" if comment else ""
    return f"{above}inline constexpr {type_name} {name} = {value};"


def dispids(model):
    yield from includes('"framework/win32/platform.h"')
    for group, members in model.groups.items():
        # Events carry their own DISPIDs, and the framework answers what all collections share.
        if group not in ("event", "collection"):
            # C++ reserves names that begin with an underscore and a capital.
            lines = [constant("DISPID", each.name.lstrip("_"), each.dispid, each.help) for each in members]
            yield from namespace(f"vtl::dispid::{group}", lines)


def enumerations(model):
    def lines():
        for enumeration in model.enumerations:
            yield f"/// {enumeration.help}\nenum {enumeration.name} : std::int32_t {{"
            yield from (f"    {each.name} = {each.value}," for each in enumeration.constants)
            yield "};"

    yield from includes("<cstdint>")
    yield from namespace("vtl", lines())


def events(model):
    objects = {interface.name + "*" for interface in model.interfaces}

    def argument(parameter):
        if parameter.type in objects or parameter.type[:-1] in objects:
            return f"IDispatch{'*' * parameter.type.count('*')} {parameter.name}"
        return f"{EVENT_ARGUMENTS.get(parameter.type, parameter.type)} {parameter.name}"

    def declaration(event):
        arguments = ", ".join(map(argument, event.parameters))
        return f"/// {event.help}\ninline constexpr Event<void({arguments})> {event.name}{{{event.dispid}}};"

    yield from includes('"resources/enumerations.h"', '"resources/typed_event.h"')
    yield from namespace("vtl::event", map(declaration, model.groups["event"]))


def guid_fields(guid):
    first, second, third, *rest = guid.split("-")
    return [f"0x{first}", f"0x{second}", f"0x{third}"] + [f"0x{byte:02X}" for byte in bytes.fromhex("".join(rest))]


def guids(model):
    def declaration(owner):
        fields = guid_fields(owner.guid)
        return constant("GUID", owner.name, f"{{{', '.join(fields[:3])}, {{{', '.join(fields[3:])}}}}}", owner.help)

    major, minor = model.library.attributes["version"].split(".")
    version = [constant("WORD", "MajorVersion", major, ""), constant("WORD", "MinorVersion", minor, "")]
    yield from includes('"framework/win32/platform.h"')
    yield from namespace("vtl::libid", [declaration(model.library)] + version)
    yield from namespace("vtl::clsid", map(declaration, model.coclasses + model.classes))
    yield from namespace("vtl::iid", map(declaration, model.interfaces))


def dual_interfaces(model):
    duals = [interface for interface in model.interfaces if interface.dual]

    def method(member, function):
        parameters = [f"{each.type} {each.name}" for each in function.parameters]
        parameters += [f"{function.result}* Result"] * (function.result != "void")
        name = FUNCTION_PREFIXES[function.kind] + member.name.lstrip("_")
        return f"    virtual HRESULT STDMETHODCALLTYPE {name}({', '.join(parameters)}) = 0;"

    def lines():
        yield from (f"struct {interface.name};" for interface in duals)
        for interface in duals:
            yield f"\n/// {interface.help}\nstruct {interface.name} : IDispatch {{"
            yield from (method(member, function) for member in interface.members for function in member.functions())
            yield "};"

    yield from includes('"framework/win32/platform.h"')
    yield from namespace("vtl", lines())
    for interface in duals:
        yield f"__CRT_UUID_DECL(vtl::{interface.name}, {', '.join(guid_fields(interface.guid))})"


def text_constants(model, kind, type_name, value="{}"):
    texts = (each for each in model.texts if each.kind == kind)
    return [constant(type_name, each.name, value.format(each.number), f'"{each.text}"') for each in texts]


def errors(model):
    yield from includes('"framework/win32/platform.h"')
    yield from namespace("vtl::error", text_constants(model, "error", "HRESULT", "STD_CTL_SCODE({})"))


def string_ids(model):
    base = constant("DWORD", "HelpContextBase", HELP_CONTEXT_BASE, "A help context less this is its sentence's id")
    yield from includes('"framework/win32/platform.h"')
    yield from namespace("vtl::message_id", text_constants(model, "message", "UINT"))
    yield from namespace("vtl::string_id", [base] + text_constants(model, "string", "UINT"))


ALL = (dispids, enumerations, events, guids, dual_interfaces, errors, string_ids)
