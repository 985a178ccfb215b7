"""Makes C++ headers, IDL, resource scripts and picture files from the definitions in src/resources.

usage: resource_compiler SOURCE_FOLDER OUTPUT_FOLDER
"""

import sys
from pathlib import Path

import artwork
import definitions
import headers
import idl
import string_table
from source import DefinitionError

NOTICE = "// Generated from the definitions in src/resources; change those, not this file."


def text_file(lines):
    return "\n".join([NOTICE, *lines, ""]).encode("ascii")


def make_files(source):
    model = definitions.read_model(source / "api")
    drawings = artwork.read_drawings(source / "art")
    files = {f"{header.__name__}.h": text_file(header(model)) for header in headers.ALL}
    files["library.idl"] = text_file(idl.library_lines(model))
    files["strings.rc"] = text_file(string_table.script_lines(model))
    files["pictures.rc"] = text_file(artwork.script_lines(drawings, source / "resource_ids.h"))
    return files | {drawing.file_name: artwork.picture_file(drawing) for drawing in drawings}


def write_changed(files, folder):
    """A file that would come out the same keeps its time, so that nothing is rebuilt for it."""
    folder.mkdir(parents=True, exist_ok=True)
    for name, content in files.items():
        path = folder / name
        if not path.exists() or path.read_bytes() != content:
            path.write_bytes(content)


if len(sys.argv) != 3:
    sys.exit(__doc__)
try:
    write_changed(make_files(Path(sys.argv[1])), Path(sys.argv[2]))
except DefinitionError as error:
    sys.exit(str(error))
