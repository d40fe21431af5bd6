"""The Windows icon, the resource script and the theme icons, as committed
under resources/."""

import os
import re
import shutil
import subprocess
import sys

import pytest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import icon_formats  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))
RESOURCES = os.path.join(ROOT, "resources")
ICO = os.path.join(RESOURCES, "reelhaven.ico")
RC = os.path.join(RESOURCES, "reelhaven.rc")

# The six images every icon group holds, in the order of the .ico.
ICO_IMAGES = [
    (256, "png"),
    (128, "bmp"),
    (64, "bmp"),
    (48, "bmp"),
    (32, "bmp"),
    (16, "bmp"),
]
THEME_SIZES = [16, 32, 48, 64, 128, 256]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def theme_png(size, base=RESOURCES):
    return icon_formats.read_png(read(os.path.join(
        base, "icons", "%dx%d" % (size, size), "reelhaven.png")))


def ico_rgba(entry):
    """(rows, transparent-mask or None) of one .ico image."""
    if entry.is_png:
        return icon_formats.read_png(entry.data).rgba_rows(), None
    dib = icon_formats.read_icon_dib(entry.data)
    return dib.rows, dib.mask


@pytest.fixture(scope="module")
def ico_entries():
    return icon_formats.read_ico(read(ICO))


def test_ico_holds_exactly_the_six_images(ico_entries):
    sizes = [(256 if e.width == 0 else e.width, "png" if e.is_png else "bmp")
             for e in ico_entries]
    assert sizes == ICO_IMAGES


@pytest.mark.parametrize("index,size,kind", [
    (i, size, kind) for i, (size, kind) in enumerate(ICO_IMAGES)],
    ids=["%d-%s" % (size, kind) for size, kind in ICO_IMAGES])
def test_ico_image(ico_entries, index, size, kind):
    entry = ico_entries[index]
    directory_size = 0 if size == 256 else size  # One byte: 0 means 256.
    assert (entry.width, entry.height) == (directory_size, directory_size)
    assert (entry.planes, entry.bit_count, entry.color_count) == (1, 32, 0)

    if kind == "png":
        png = icon_formats.read_png(entry.data)
        assert (png.width, png.height) == (size, size)
        # 8 bits per sample, colour type 6 (RGBA), not interlaced.
        assert (png.bit_depth, png.color_type, png.interlace) == (8, 6, 0)
        rows, mask = png.rgba_rows(), None
    else:
        assert not entry.is_png
        dib = icon_formats.read_icon_dib(entry.data)
        assert (dib.width, dib.height) == (size, size)
        assert (dib.bit_count, dib.compression) == (32, 0)  # BI_RGB
        rows, mask = dib.rows, dib.mask

    alphas = [row[x] for row in rows for x in range(3, len(row), 4)]
    # Artwork, not an empty or a solid square: both fully opaque and fully
    # transparent pixels.
    assert 255 in alphas and 0 in alphas
    if mask is not None:
        # The AND mask marks exactly the fully transparent pixels, for
        # readers that ignore the alpha channel.
        for y, row in enumerate(rows):
            for x in range(size):
                assert mask[y][x] == (row[4 * x + 3] == 0), (x, y)


@pytest.mark.parametrize("size", [s for s, _ in ICO_IMAGES])
def test_ico_and_theme_icons_are_the_same_pictures(ico_entries, size):
    index = [s for s, _ in ICO_IMAGES].index(size)
    rows, _ = ico_rgba(ico_entries[index])
    assert rows == theme_png(size).rgba_rows()


@pytest.mark.parametrize("size", THEME_SIZES)
def test_theme_icon_is_square_8bit_rgba(size):
    png = theme_png(size)
    assert (png.width, png.height) == (size, size)
    assert (png.bit_depth, png.color_type, png.interlace) == (8, 6, 0)


def resource_statements():
    """(id, type, file) of every statement of the resource script, comments
    and blank lines left out."""
    statements = []
    with open(RC, encoding="ascii") as f:
        for line in f:
            line = line.split("//", 1)[0].strip()
            if line:
                m = re.fullmatch(r'(\d+)\s+(\w+)\s+"([^"]+)"', line)
                assert m, "unexpected statement: %r" % line
                statements.append((int(m.group(1)), m.group(2),
                                   m.group(3)))
    return statements


def test_resource_script_declares_groups_100_and_101():
    statements = resource_statements()
    assert statements == [(100, "ICON", "reelhaven.ico"),
                          (101, "ICON", "reelhaven.ico")]
    # Windows shows the group with the lowest identifier as the
    # executable's icon.
    assert min(i for i, kind, _ in statements if kind == "ICON") == 100


def windres():
    return os.environ.get("REELHAVEN_WINDRES") or shutil.which(
        "i686-w64-mingw32-windres")


@pytest.mark.skipif(not windres(),
                    reason="needs i686-w64-mingw32-windres "
                           "(binutils-mingw-w64-i686)")
def test_compiled_resources_hold_two_identical_icon_groups(tmp_path,
                                                           ico_entries):
    res = tmp_path / "reelhaven.res"
    subprocess.run([windres(), "--input-format=rc", "--output-format=res",
                    "-i", RC, "-o", str(res)], check=True, cwd=RESOURCES)
    resources = icon_formats.read_res(res.read_bytes())

    groups = sorted(name for kind, name in resources
                    if kind == icon_formats.RT_GROUP_ICON)
    assert groups == [100, 101]
    for group_id in groups:
        entries = icon_formats.read_group_icon(
            resources[(icon_formats.RT_GROUP_ICON, group_id)])
        assert len(entries) == len(ICO_IMAGES), group_id
        for entry, image, (size, _) in zip(entries, ico_entries, ICO_IMAGES):
            row = (group_id, size)
            directory_size = 0 if size == 256 else size
            assert (entry.width, entry.height) == (directory_size,
                                                   directory_size), row
            assert (entry.planes, entry.bit_count) == (1, 32), row
            icon = resources[(icon_formats.RT_ICON, entry.icon_id)]
            assert entry.bytes_in_res == len(icon), row
            # The very image of the .ico, PNG or bitmap as it is there.
            assert icon == image.data, row


def max_difference(rows_a, rows_b):
    return max(abs(a - b) for ra, rb in zip(rows_a, rows_b)
               for a, b in zip(ra, rb))


@pytest.mark.skipif(not shutil.which("rsvg-convert"),
                    reason="needs rsvg-convert (librsvg2-bin)")
def test_committed_icons_are_rendered_from_the_current_svg(tmp_path):
    subprocess.run([sys.executable,
                    os.path.join(RESOURCES, "generate_icons.py"),
                    "--output-dir", str(tmp_path)], check=True)
    # Rasterizers may round a unit differently on another processor; a
    # changed drawing differs by far more.
    tolerance = 2
    for size in THEME_SIZES:
        fresh = theme_png(size, base=str(tmp_path)).rgba_rows()
        assert max_difference(fresh, theme_png(size).rgba_rows()) <= \
            tolerance, "icons/%dx%d is stale: run resources/generate_icons.py" \
            % (size, size)
    fresh_ico = icon_formats.read_ico((tmp_path / "reelhaven.ico").read_bytes())
    committed_ico = icon_formats.read_ico(read(ICO))
    assert len(fresh_ico) == len(committed_ico)
    for (size, _), fresh, committed in zip(ICO_IMAGES, fresh_ico,
                                           committed_ico):
        assert max_difference(ico_rgba(fresh)[0], ico_rgba(committed)[0]) \
            <= tolerance, "reelhaven.ico (%d px) is stale" % size
