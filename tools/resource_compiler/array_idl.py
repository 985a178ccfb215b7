"""Reads the interface of a companion's type library, written in IDL, into the model that the reference shows."""

import re
from pathlib import Path

from model import Interface, Member, Parameter

ATTRIBUTES = r"\[([^\]]*)\]"
FUNCTION = re.compile(ATTRIBUTES + r"\s*HRESULT\s+(\w+)\s*\(([^)]*(?:\([^)]*\)[^)]*)*)\)\s*;")
STRING = re.compile(r'helpstring\("([^"]*)"\)')
ID = re.compile(r"\bid\((-?\d+)\)")


def expand_macros(text):
    """The macros of the file are plain texts, and lines that end in a backslash go on in the next."""
    text = text.replace("\\\n", " ")
    for name, body in re.findall(r"^#define\s+(\w+)\s+(.*)$", text, re.MULTILINE):
        text = re.sub(rf"^#define\s+{name}\s.*$", "", text, flags=re.MULTILINE)
        text = re.sub(rf"\b{name}\b", body.strip(), text)
    return re.sub(r"//.*", "", text)


def split_parameters(text):
    parameters, depth, start = [], 0, 0
    for at, character in enumerate(text):
        depth += {"(": 1, "[": 1, ")": -1, "]": -1}.get(character, 0)
        if character == "," and depth == 0:
            parameters.append(text[start:at])
            start = at + 1
    parameters.append(text[start:])
    return [parameter.strip() for parameter in parameters if parameter.strip()]


def read_parameter(text, vararg):
    attributes, declaration = re.fullmatch(ATTRIBUTES + r"\s*(.*)", text).groups()
    words = declaration.rsplit(None, 1)
    flags = {flag.strip() for flag in attributes.split(",")}
    if vararg and "SAFEARRAY" in words[0]:
        return Parameter("ParamArray", words[1]), False
    return Parameter(words[0], words[1], optional="optional" in flags), "retval" in flags


def read_interface(idl_path):
    """The default interface of the file's one coclass, with its help sentence and members."""
    text = expand_macros(Path(idl_path).read_text())
    interface = re.search(ATTRIBUTES + r"\s*interface\s+(\w+)\s*:\s*\w+\s*\{(.*?)\n\s*\}", text, re.DOTALL)
    attributes, name, body = interface.groups()
    model = Interface(name, "", STRING.search(attributes).group(1), {})
    gets, puts = {}, {}
    for flags_text, member_name, parameters_text in FUNCTION.findall(body):
        flags = {flag.split("(")[0].strip() for flag in flags_text.split(",")}
        if flags & {"restricted", "hidden"}:
            continue
        help_match = STRING.search(flags_text)
        parameters, result = [], "void"
        for parameter_text in split_parameters(parameters_text):
            parameter, is_result = read_parameter(parameter_text, "vararg" in flags)
            if is_result:
                result = parameter.type.rstrip("*")
            else:
                parameters.append(parameter)
        member = Member("", "method", int(ID.search(flags_text).group(1)), result, member_name, parameters,
                        help_match.group(1) if help_match else "", {})
        (gets if "propget" in flags else puts if "propput" in flags else {})[member_name] = member
        if not flags & {"propget", "propput"}:
            model.members.append(member)
    for member_name, member in gets.items():
        member.kind = "property" if member_name in puts else "readonly"
        model.members.append(member)
    for member_name, member in puts.items():
        if member_name in gets:
            continue
        # A property that can only be set shows the type of its value.
        member.kind, member.type = "property", member.parameters.pop().type
        model.members.append(member)
    return model


def served_prog_id(idl_path):
    """The ProgID under which the companion's sources register the class, if they give one."""
    for source in sorted(Path(idl_path).parent.glob("*.cpp")):
        if found := re.search(r'\.progId\s*=\s*"([^"]+)"', source.read_text()):
            return found.group(1)
    return None
