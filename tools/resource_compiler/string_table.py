"""Writes the string table as resource script."""

from source import DefinitionError


def all_strings(model):
    for text in model.texts:
        yield text.string_id, text.text
    for interface in model.interfaces:
        yield interface.help_string, interface.help
        for member in interface.members:
            yield interface.help_string_of(member), member.help


def script_lines(model):
    strings = {}
    for string_id, text in all_strings(model):
        if string_id in strings:
            raise DefinitionError(f'string {string_id} is both "{strings[string_id]}" and "{text}"')
        strings[string_id] = text
    yield "STRINGTABLE\nBEGIN"
    for string_id, text in sorted(strings.items()):
        yield f'    {string_id} "{text}"'
    yield "END"
