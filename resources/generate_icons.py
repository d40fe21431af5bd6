#!/usr/bin/python3
"""Renders resources/reelhaven.svg into every raster icon the project ships.

Writes, next to the SVG (or into --output-dir):
  icons/<N>x<N>/reelhaven.png  for N in 16, 32, 48, 64, 128, 256: the
                               desktop's hicolor theme icons, 8-bit RGBA.
  reelhaven.ico                the Windows icon: a 256x256 PNG image (8-bit
                               RGBA) and 128, 64, 48, 32 and 16 px 32-bit
                               BGRA bitmaps with their 1-bit AND masks.

Each size is rendered from the vector source on its own with rsvg-convert
(librsvg2-bin), not scaled down from the largest, so small sizes stay sharp.
Everything else is the standard library: the PNGs are decoded and written
again here so that their format does not depend on the rasterizer's, and the
output is the same byte for byte on every run.

Usage: /usr/bin/python3 resources/generate_icons.py [--output-dir DIR]
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "reelhaven.svg")

# Theme icon sizes, and the images of the .ico in the order Windows lists
# them: the PNG first, then the bitmaps from large to small.
THEME_SIZES = (16, 32, 48, 64, 128, 256)
ICO_PNG_SIZE = 256
ICO_BITMAP_SIZES = (128, 64, 48, 32, 16)

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def rasterize(svg_path, size, work_dir):
    """Returns the SVG rendered at size x size as PNG bytes."""
    tool = shutil.which("rsvg-convert")
    if not tool:
        sys.exit("generate_icons.py: rsvg-convert not found "
                 "(Debian package librsvg2-bin)")
    out = os.path.join(work_dir, "render-%d.png" % size)
    subprocess.run([tool, "--width", str(size), "--height", str(size),
                    "--format", "png", "--output", out, svg_path],
                   check=True)
    with open(out, "rb") as f:
        return f.read()


def _png_chunks(data):
    if data[:8] != PNG_SIGNATURE:
        raise ValueError("not a PNG image")
    pos = 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode_rgba_png(data):
    """Returns (width, height, rows) of an 8-bit RGBA, non-interlaced PNG;
    rows are bytes objects of width * 4 straight-alpha RGBA samples."""
    header, idat = None, b""
    for kind, body in _png_chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, color, _, _, interlace = header
    if (depth, color, interlace) != (8, 6, 0):
        raise ValueError("expected 8-bit RGBA without interlacing, got "
                         "depth %d colour type %d interlace %d"
                         % (depth, color, interlace))
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        row = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - 4] if i >= 4 else 0
            up = prev[i]
            upleft = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                row[i] = (row[i] + _paeth(left, up, upleft)) & 0xFF
            elif kind != 0:
                raise ValueError("bad PNG filter type %d" % kind)
        rows.append(bytes(row))
        prev = row
    return width, height, rows


def _chunk(kind, body):
    return (struct.pack(">I", len(body)) + kind + body +
            struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))


def encode_rgba_png(width, height, rows):
    """A minimal PNG: IHDR (8-bit RGBA), one IDAT, IEND; no metadata."""
    raw = b"".join(b"\x00" + row for row in rows)
    return (PNG_SIGNATURE +
            _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0,
                                        0, 0)) +
            _chunk(b"IDAT", zlib.compress(raw, 9)) +
            _chunk(b"IEND", b""))


def encode_ico_bitmap(size, rows):
    """A DIB as an .ico stores it: BITMAPINFOHEADER with twice the height,
    the BGRA pixels bottom-up, then the AND mask (1 where fully transparent),
    each mask row padded to 32 bits."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                         0, 0, 0, 0, 0)
    pixels = bytearray()
    mask = bytearray()
    mask_stride = (size + 31) // 32 * 4
    for row in reversed(rows):
        mask_row = bytearray(mask_stride)
        for x in range(size):
            r, g, b, a = row[4 * x:4 * x + 4]
            pixels += bytes((b, g, r, a))
            if a == 0:
                mask_row[x // 8] |= 0x80 >> (x % 8)
        mask += mask_row
    return header + bytes(pixels) + bytes(mask)


def encode_ico(images):
    """`images` is a list of (size, bytes); 256 is written as 0 in the
    directory, as the format requires."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    directory, blobs = b"", b""
    for size, blob in images:
        dim = 0 if size == 256 else size
        directory += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32,
                                 len(blob), offset)
        blobs += blob
        offset += len(blob)
    return out + directory + blobs


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=SOURCE, help="the SVG to render")
    parser.add_argument("--output-dir", default=HERE,
                        help="where icons/ and reelhaven.ico go "
                             "(default: beside this script)")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as work_dir:
        rendered = {}
        for size in sorted(set(THEME_SIZES + ICO_BITMAP_SIZES +
                               (ICO_PNG_SIZE,))):
            width, height, rows = decode_rgba_png(
                rasterize(args.source, size, work_dir))
            if (width, height) != (size, size):
                sys.exit("generate_icons.py: rsvg-convert gave %dx%d for %d"
                         % (width, height, size))
            rendered[size] = rows

    for size in THEME_SIZES:
        write(os.path.join(args.output_dir, "icons", "%dx%d" % (size, size),
                           "reelhaven.png"),
              encode_rgba_png(size, size, rendered[size]))

    images = [(ICO_PNG_SIZE, encode_rgba_png(ICO_PNG_SIZE, ICO_PNG_SIZE,
                                             rendered[ICO_PNG_SIZE]))]
    images += [(size, encode_ico_bitmap(size, rendered[size]))
               for size in ICO_BITMAP_SIZES]
    write(os.path.join(args.output_dir, "reelhaven.ico"), encode_ico(images))


if __name__ == "__main__":
    main()
