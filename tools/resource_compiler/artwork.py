"""Turns the text drawings into .bmp and .cur files."""

import re
import struct
from dataclasses import dataclass, field

from source import DefinitionError, read_lines

TRANSPARENT, BLACK, WHITE = ".", "#", "w"

# Only colours of the standard sixteen, which survive a 4-bit image list and any palette.
PALETTE = {
    BLACK: 0x000000,
    WHITE: 0xFFFFFF,
    TRANSPARENT: 0xFF00FF,
    "g": 0x808080,
    "s": 0xC0C0C0,
    "r": 0xFF0000,
    "e": 0x008000,
    "n": 0x000080,
    "y": 0xFFFF00,
}

CURSOR_SIZE = 32
INFO_HEADER = "<IiiHHIIiiII"


@dataclass
class Drawing:
    kind: str
    name: str
    hotspot: tuple = (0, 0)
    rows: list = field(default_factory=list)

    @property
    def file_name(self):
        return self.name + (".cur" if self.kind == "cursor" else ".bmp")

    def mirrored(self, name):
        x, y = self.hotspot
        return Drawing(self.kind, name, (len(self.rows[0]) - 1 - x, y), [row[::-1] for row in self.rows])


def begin_drawing(line, earlier):
    kind, name = line.match(r"(cursor|bitmap) (\w+)", "hotspot", "mirrors")
    if "mirrors" not in line.attributes:
        return Drawing(kind, name, tuple(map(int, line.attributes.get("hotspot", "0 0").split())))
    for drawing in earlier:
        if (drawing.kind, drawing.name) == (kind, line.attributes["mirrors"]):
            return drawing.mirrored(name)
    line.fail("the drawing to mirror must come first")


def add_row(line, drawing):
    if not set(line.text) <= set(TRANSPARENT + BLACK + WHITE if drawing.kind == "cursor" else PALETTE):
        line.fail("unknown colour")
    if drawing.rows and len(line.text) != len(drawing.rows[0]):
        line.fail("this row is not as long as the first")
    drawing.rows.append(line.text)


def read_drawings(folder):
    drawings = []
    for path in sorted(folder.glob("*.art")):
        for line in read_lines(path):
            if " " in line.text or not drawings:
                drawings.append(begin_drawing(line, drawings))
            else:
                add_row(line, drawings[-1])
    return drawings


def packed_rows(rows, bits):
    """Rows of colour indexes as a device-independent bitmap stores them: bottom up, each padded to 32 bits."""
    packed = b""
    for row in reversed(rows):
        digits = "".join(format(index, f"0{bits}b") for index in row)
        digits += "0" * (-len(digits) % 32)
        packed += int(digits, 2).to_bytes(len(digits) // 8, "big")
    return packed


def info_and_colours(width, height, bits, colours):
    header = struct.pack(INFO_HEADER, struct.calcsize(INFO_HEADER), width, height, 1, bits, 0, 0, 0, 0, 0, 0)
    return header + b"".join(struct.pack("<I", colour) for colour in colours).ljust(4 << bits, b"\0")


def bitmap_file(drawing):
    letters = list(PALETTE)
    info = info_and_colours(len(drawing.rows[0]), len(drawing.rows), 4, PALETTE.values())
    pixels = packed_rows([[letters.index(letter) for letter in row] for row in drawing.rows], 4)
    offset = struct.calcsize("<2sIII") + len(info)
    return struct.pack("<2sIII", b"BM", offset + len(pixels), 0, offset) + info + pixels


def outlined(drawing):
    """The cursor's square of pixels, with the drawing one pixel in so that its white outline has room."""
    drawn = {(x + 1, y + 1): each for y, row in enumerate(drawing.rows) for x, each in enumerate(row)}

    def pixel(x, y):
        if drawn.get((x, y), TRANSPARENT) != TRANSPARENT:
            return drawn[x, y]
        neighbours = [drawn.get((x + dx, y + dy)) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
        return WHITE if BLACK in neighbours else TRANSPARENT

    return [[pixel(x, y) for x in range(CURSOR_SIZE)] for y in range(CURSOR_SIZE)]


def cursor_file(drawing):
    pixels = outlined(drawing)
    image = info_and_colours(CURSOR_SIZE, 2 * CURSOR_SIZE, 1, [PALETTE[BLACK], PALETTE[WHITE]])
    for marked in (WHITE, TRANSPARENT):
        image += packed_rows([[int(each == marked) for each in row] for row in pixels], 1)
    directory = "<HHHBBBBHHII"
    x, y = drawing.hotspot
    entry = (CURSOR_SIZE, CURSOR_SIZE, 0, 0, x + 1, y + 1, len(image), struct.calcsize(directory))
    return struct.pack(directory, 0, 2, 1, *entry) + image


def picture_file(drawing):
    return cursor_file(drawing) if drawing.kind == "cursor" else bitmap_file(drawing)


def read_ids(header):
    """The numbers of the header's constants, by kind of picture and name."""
    blocks = re.findall(r"namespace vtl::(\w+)_id \{(.*?)\}", header.read_text(encoding="ascii"), re.DOTALL)
    return {(kind, name): int(number) for kind, body in blocks for name, number in re.findall(r"(\w+) = (\d+);", body)}


def script_lines(drawings, header):
    ids = read_ids(header)
    for kind, name in sorted(set(ids) ^ {(drawing.kind, drawing.name) for drawing in drawings}):
        raise DefinitionError(f"{header}: {kind} {name} needs both a number and a drawing")
    for drawing in drawings:
        yield f'{ids[drawing.kind, drawing.name]} {drawing.kind.upper()} "{drawing.file_name}"'
