"""What the definition files describe."""

from dataclasses import dataclass, field

from source import DefinitionError

# The text of error or message n is string MESSAGE_BASE - n; help context HELP_CONTEXT_BASE + n is string n.
MESSAGE_BASE = 24096
HELP_CONTEXT_BASE = 380000


@dataclass
class Parameter:
    type: str
    name: str
    optional: bool = False


@dataclass
class Function:
    """An entry of an interface. Its kind is propget, propput, propputref, or empty for a method or an event."""

    kind: str
    result: str
    parameters: list


@dataclass
class Member:
    place: str
    kind: str
    dispid: int
    type: str
    name: str
    parameters: list
    help: str
    attributes: dict

    def functions(self):
        """The get comes first: property tables and value checks act on a DISPID's first entry."""
        if self.kind in ("method", "event"):
            return [Function("", self.type, self.parameters)]
        functions = [Function("propget", self.type, self.parameters)]
        if self.kind == "property":
            parameters = self.parameters + [Parameter(self.attributes.get("put", self.type), "NewValue")]
            functions.append(Function("propput", "void", parameters))
            if "putref" in self.attributes:
                functions.append(Function("propputref", "void", parameters))
        return functions


@dataclass
class Interface:
    name: str
    guid: str
    help: str
    attributes: dict
    members: list = field(default_factory=list)

    @property
    def dual(self):
        return "dual" in self.attributes

    @property
    def help_string(self):
        return int(self.attributes.get("string", int(self.attributes["strings"]) + 999))

    def help_string_of(self, member):
        """Follows from the DISPID alone, so that translations stay valid when members are added."""
        dispid = member.dispid
        if dispid >= 2000:
            slot = 600 + (dispid - 2000)
        elif dispid <= -500:
            slot = 700 + (-500 - dispid)
        else:
            slot = dispid % 1000
        if not 0 <= slot < 999:
            # Its sentence would take the place of the interface's own, or of one of the next interface's.
            raise DefinitionError(f"{member.place}: DISPID {dispid} has no place among the help strings")
        return int(self.attributes["strings"]) + slot


@dataclass
class Class:
    """The library, a coclass, or a class that has nothing but an identifier."""

    name: str
    guid: str
    help: str
    attributes: dict


@dataclass
class Constant:
    name: str
    value: int
    hidden: bool


@dataclass
class Enumeration:
    name: str
    help: str
    constants: list = field(default_factory=list)


@dataclass
class Text:
    """An error, a message or a string. Its text keeps the escapes of a C literal."""

    kind: str
    number: int
    name: str
    text: str

    @property
    def string_id(self):
        return self.number if self.kind == "string" else MESSAGE_BASE - self.number


@dataclass
class Model:
    library: Class = None
    interfaces: list = field(default_factory=list)
    coclasses: list = field(default_factory=list)
    classes: list = field(default_factory=list)
    groups: dict = field(default_factory=dict)
    enumerations: list = field(default_factory=list)
    texts: list = field(default_factory=list)
