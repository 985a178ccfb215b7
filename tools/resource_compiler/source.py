"""The line format that definition files and drawings share."""

import re
from dataclasses import dataclass


class DefinitionError(Exception):
    """A mistake in a source file; the text begins with the place."""


@dataclass
class Line:
    """A declaration, the /// sentence above it and the [attributes] that end it."""

    place: str
    text: str
    help: str
    attributes: dict

    def fail(self, reason):
        raise DefinitionError(f"{self.place}: {reason}")

    def match(self, pattern, *allowed_attributes):
        """The groups of a pattern that must cover the whole declaration."""
        found = re.fullmatch(pattern, self.text)
        if not found:
            self.fail(f"cannot read '{self.text}'")
        for name in self.attributes:
            if name not in allowed_attributes:
                self.fail(f"unknown attribute '{name}'")
        return found.groups()

    def required_help(self):
        if not self.help:
            self.fail("a /// help sentence must stand above this line")
        return self.help


def split_list(text):
    return [item.strip() for item in text.split(",") if item.strip()]


def read_lines(path):
    """The declarations of a file. One that ends in a comma goes on in the next line."""
    help_sentence, pending = "", ""
    for number, raw in enumerate(path.read_text(encoding="ascii").splitlines(), 1):
        text = pending + raw.strip()
        if text.startswith("///"):
            help_sentence = text[3:].strip()
        elif text.endswith(",") and not text.startswith("//"):
            pending = text + " "
        elif text and not text.startswith("//"):
            declaration, listed = re.fullmatch(r"(.*?)(?: \[([^\]]*)\])?", text).groups("")
            attributes = {name: value for name, _, value in (item.partition(" ") for item in split_list(listed))}
            yield Line(f"{path}:{number}", declaration, help_sentence, attributes)
            help_sentence, pending = "", ""
