"""Reads the .api files into a model."""

from model import Class, Constant, Enumeration, Interface, Member, Model, Parameter, Text
from source import DefinitionError, read_lines, split_list

GUID = r"[0-9A-F]{8}(?:-[0-9A-F]{4}){3}-[0-9A-F]{12}"
TYPE = r"\w+\**"
MEMBER_FLAGS = ("hidden", "restricted", "bindable", "requestedit", "displaybind", "defaultbind")


def read_parameter(line, text):
    words = text.split()
    if len(words) != 2:
        line.fail(f"a parameter is a type and a name, not '{text}'")
    return Parameter("VARIANT", words[1], optional=True) if words[0] == "optional" else Parameter(*words)


class Reader:
    """Each `read_` method takes the declarations that begin with its word."""

    def __init__(self):
        self.model = Model()
        self.collections = set()
        self.group = None
        self.group_attributes = {}

    def read(self, path):
        self.group = None
        for line in read_lines(path):
            keyword = line.text.split()[0]
            reader = getattr(self, f"read_{keyword}", None)
            if not reader:
                line.fail(f"unknown declaration '{keyword}'")
            reader(line)

    def read_library(self, line):
        name, guid = line.match(rf"library (\w+) ({GUID})", "version", "helpfile", "helpstringdll")
        self.model.library = Class(name, guid, line.required_help(), line.attributes)

    def read_interface(self, line):
        name, guid = line.match(rf"interface (\w+) ({GUID})", "members", "side", "strings", "string", "dual", "hidden")
        self.model.interfaces.append(Interface(name, guid, line.required_help(), line.attributes))

    def read_coclass(self, line):
        name, guid = line.match(rf"coclass (\w+) ({GUID})", "default", "events")
        self.model.coclasses.append(Class(name, guid, line.required_help(), line.attributes))

    def read_class(self, line):
        name, guid = line.match(rf"class (\w+) ({GUID})")
        self.model.classes.append(Class(name, guid, line.help, {}))

    def read_members(self, line):
        (name,) = line.match(r"members (\w+)", "only", "collection")
        self.group = self.model.groups.setdefault(name, [])
        self.group_attributes = {"only": line.attributes["only"]} if "only" in line.attributes else {}
        if "collection" in line.attributes:
            self.collections.add(name)

    def read_method(self, line):
        pattern = rf"(\w+) (-?\d+) (?:({TYPE}) )?(\w+)(?:\((.*)\))?"
        kind, dispid, result, name, listed = line.match(pattern, "only", "put", "putref", *MEMBER_FLAGS)
        if self.group is None:
            line.fail("a 'members' line must come first")
        parameters = [read_parameter(line, text) for text in split_list(listed or "")]
        attributes = self.group_attributes | line.attributes
        self.group.append(
            Member(line.place, kind, int(dispid), result or "void", name, parameters, line.required_help(), attributes)
        )

    read_property = read_readonly = read_event = read_method

    def read_enum(self, line):
        (name,) = line.match(r"enum (\w+)")
        self.model.enumerations.append(Enumeration(name, line.required_help()))

    def read_constant(self, line):
        value, name = line.match(r"constant (-?\d+) (vn[lc]\w+)", "hidden")
        self.model.enumerations[-1].constants.append(Constant(name, int(value), "hidden" in line.attributes))

    def read_string(self, line):
        kind, number, name, text = line.match(r'(\w+) (\d+) (\w+) "(.*)"')
        self.model.texts.append(Text(kind, int(number), name, text))

    read_error = read_message = read_string

    def fill(self, interface):
        group = interface.attributes["members"]
        side = interface.attributes.get("side")
        inherited = self.model.groups["collection"] if group in self.collections else []
        own = [member for member in self.model.groups[group] if member.attributes.get("only", side) == side]
        interface.members = inherited + own


def check_dispids(interface):
    taken = {}
    for member in interface.members:
        other = taken.setdefault(member.dispid, member)
        if other is not member:
            raise DefinitionError(f"{member.place}: {other.name} has DISPID {member.dispid} already")


def check_spellings(model):
    """A type library keeps one spelling of each name, and would silently recase the others."""
    spellings = {}
    for interface in model.interfaces:
        for member in interface.members:
            for name in [member.name] + [parameter.name for parameter in member.parameters]:
                other = spellings.setdefault(name.lower(), name)
                if other != name:
                    raise DefinitionError(f"{member.place}: '{name}' is spelt '{other}' elsewhere")


def read_model(folder):
    reader = Reader()
    for path in sorted(folder.glob("*.api")):
        reader.read(path)
    for interface in reader.model.interfaces:
        reader.fill(interface)
        check_dispids(interface)
    check_spellings(reader.model)
    return reader.model
