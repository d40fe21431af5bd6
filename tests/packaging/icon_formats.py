"""Readers for the image and resource formats the packaging tests examine:
PNG, Windows .ico and compiled Windows resources (.res). Written from the
formats themselves, apart from resources/generate_icons.py, so that the
tests do not take the generator's word for what it wrote."""

import struct
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"

RT_ICON = 3
RT_GROUP_ICON = 14


class FormatError(Exception):
    pass


class Png:
    def __init__(self, width, height, bit_depth, color_type, interlace,
                 chunks):
        self.width = width
        self.height = height
        self.bit_depth = bit_depth
        self.color_type = color_type
        self.interlace = interlace
        self.chunks = chunks  # [(type, body)] in file order.

    def rgba_rows(self):
        """Rows of straight-alpha RGBA bytes; 8-bit RGBA images only."""
        if (self.bit_depth, self.color_type, self.interlace) != (8, 6, 0):
            raise FormatError("only 8-bit non-interlaced RGBA is decoded")
        raw = zlib.decompress(b"".join(b for t, b in self.chunks
                                       if t == b"IDAT"))
        stride = self.width * 4
        if len(raw) != self.height * (stride + 1):
            raise FormatError("image data has the wrong length")
        rows, prev = [], bytearray(stride)
        for y in range(self.height):
            start = y * (stride + 1)
            kind = raw[start]
            row = bytearray(raw[start + 1:start + 1 + stride])
            for i in range(stride):
                a = row[i - 4] if i >= 4 else 0
                b = prev[i]
                c = prev[i - 4] if i >= 4 else 0
                if kind == 1:
                    row[i] = (row[i] + a) & 0xFF
                elif kind == 2:
                    row[i] = (row[i] + b) & 0xFF
                elif kind == 3:
                    row[i] = (row[i] + ((a + b) >> 1)) & 0xFF
                elif kind == 4:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    pred = a if pa <= pb and pa <= pc else (b if pb <= pc
                                                            else c)
                    row[i] = (row[i] + pred) & 0xFF
                elif kind != 0:
                    raise FormatError("filter type %d" % kind)
            rows.append(bytes(row))
            prev = row
        return rows


def read_png(data):
    """Parses every chunk, checking each CRC; the first must be IHDR and
    the last IEND."""
    if data[:8] != PNG_SIGNATURE:
        raise FormatError("no PNG signature")
    pos, chunks = 8, []
    while pos < len(data):
        if pos + 12 > len(data):
            raise FormatError("truncated chunk")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            raise FormatError("bad CRC in %r" % kind)
        chunks.append((kind, body))
        pos += 12 + length
    if not chunks or chunks[0][0] != b"IHDR" or chunks[-1][0] != b"IEND":
        raise FormatError("IHDR must come first and IEND last")
    width, height, depth, color, _, _, interlace = struct.unpack(
        ">IIBBBBB", chunks[0][1])
    return Png(width, height, depth, color, interlace, chunks)


class IcoEntry:
    def __init__(self, width, height, color_count, planes, bit_count, data):
        self.width = width  # The directory's bytes: 0 stands for 256.
        self.height = height
        self.color_count = color_count
        self.planes = planes
        self.bit_count = bit_count
        self.data = data

    @property
    def is_png(self):
        return self.data[:8] == PNG_SIGNATURE


def read_ico(data):
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    if (reserved, kind) != (0, 1):
        raise FormatError("not an icon file")
    entries = []
    for i in range(count):
        (width, height, colors, _, planes, bits, size,
         offset) = struct.unpack("<BBBBHHII", data[6 + 16 * i:22 + 16 * i])
        if offset + size > len(data):
            raise FormatError("image %d runs past the end" % i)
        entries.append(IcoEntry(width, height, colors, planes, bits,
                                data[offset:offset + size]))
    return entries


class Dib:
    def __init__(self, width, height, bit_count, compression, rows, mask):
        self.width = width
        self.height = height  # The image's own height (half the header's).
        self.bit_count = bit_count
        self.compression = compression
        self.rows = rows  # Top-down rows of straight-alpha RGBA bytes.
        self.mask = mask  # Top-down rows of booleans: True = transparent.


def read_icon_dib(data):
    """A 32-bit icon bitmap: BITMAPINFOHEADER whose height counts the
    colour image and the AND mask, BGRA rows bottom-up, then the mask."""
    (header_size, width, double_height, planes, bits, compression,
     _, _, _, _, _) = struct.unpack("<IiiHHIIiiII", data[:40])
    if header_size != 40 or planes != 1:
        raise FormatError("not a BITMAPINFOHEADER bitmap")
    if double_height != 2 * width:
        raise FormatError("height %d is not twice the width %d"
                          % (double_height, width))
    if bits != 32:
        return Dib(width, width, bits, compression, None, None)
    size = width
    stride = size * 4
    mask_stride = (size + 31) // 32 * 4
    expected = 40 + size * stride + size * mask_stride
    if len(data) != expected:
        raise FormatError("%d bytes, expected %d" % (len(data), expected))
    rows, mask = [], []
    for y in range(size):
        bgra = data[40 + y * stride:40 + (y + 1) * stride]
        rows.append(bytes(v for x in range(size)
                          for v in (bgra[4 * x + 2], bgra[4 * x + 1],
                                    bgra[4 * x], bgra[4 * x + 3])))
        start = 40 + size * stride + y * mask_stride
        bits_row = data[start:start + mask_stride]
        mask.append([bool(bits_row[x // 8] & (0x80 >> (x % 8)))
                     for x in range(size)])
    rows.reverse()
    mask.reverse()
    return Dib(size, size, bits, compression, rows, mask)


def read_res(data):
    """The entries of a compiled resource file as {(type, name): bytes};
    numeric types and names are ints, string ones str."""

    def name_or_id(pos):
        (first,) = struct.unpack("<H", data[pos:pos + 2])
        if first == 0xFFFF:
            (ident,) = struct.unpack("<H", data[pos + 2:pos + 4])
            return ident, pos + 4
        end = pos
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[pos:end].decode("utf-16-le"), end + 2

    resources = {}
    pos = 0
    while pos + 8 <= len(data):
        data_size, header_size = struct.unpack("<II", data[pos:pos + 8])
        kind, after = name_or_id(pos + 8)
        name, _ = name_or_id(after)
        body = data[pos + header_size:pos + header_size + data_size]
        if kind != 0:  # The leading empty entry that marks a 32-bit file.
            resources[(kind, name)] = body
        pos += header_size + data_size
        pos = (pos + 3) & ~3
    return resources


class GroupIconEntry:
    def __init__(self, width, height, color_count, planes, bit_count,
                 bytes_in_res, icon_id):
        self.width = width
        self.height = height
        self.color_count = color_count
        self.planes = planes
        self.bit_count = bit_count
        self.bytes_in_res = bytes_in_res
        self.icon_id = icon_id


def read_group_icon(data):
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    if (reserved, kind) != (0, 1):
        raise FormatError("not an icon group")
    entries = []
    for i in range(count):
        fields = struct.unpack("<BBBBHHIH", data[6 + 14 * i:20 + 14 * i])
        entries.append(GroupIconEntry(fields[0], fields[1], fields[2],
                                      fields[4], fields[5], fields[6],
                                      fields[7]))
    return entries
