"""The resources of blokfall.exe from the zip the test build makes, read back by
parsing the PE file itself: the icon, the version and the manifest; and what
else the zip holds for the player: README.txt, LICENSE.txt, a stripped .exe.
No Wine.

  resources_test.py --zip Z --version X.Y.Z --licence LICENSE"""

import argparse
import io
import re
import struct
import sys
import unittest
import xml.etree.ElementTree as ET
import zipfile
import zlib

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
ICON_256_MAX_BYTES = 50 * 1024
SUPPORTED_OS = {  # Windows 7, 8, 8.1, and 10 and 11 (one id for both)
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
}
ARGS = None


def exe_from_zip(path):
    try:
        with zipfile.ZipFile(path) as z:
            return z.read("blokfall/blokfall.exe")
    except FileNotFoundError:
        raise AssertionError("%s is missing: build the target blokfall_win32_zip first" % path)


def resources(exe):
    """{type: {id: {language: bytes}}} from the PE resource directory."""
    assert exe[:2] == b"MZ", "not an MZ executable"
    pe = struct.unpack_from("<I", exe, 0x3C)[0]
    assert exe[pe:pe + 4] == b"PE\0\0", "no PE signature"
    machine, sections, _, _, _, optional_size = struct.unpack_from("<HHIIIH", exe, pe + 4)
    assert machine == 0x14C, "not a 32-bit x86 image: machine 0x%x" % machine
    optional = pe + 24
    assert struct.unpack_from("<H", exe, optional)[0] == 0x10B, "not a PE32 optional header"
    rva, size = struct.unpack_from("<II", exe, optional + 96 + 2 * 8)  # directory 2: resources
    assert rva and size, "the exe has no resource directory"

    table = optional + optional_size
    spans = [struct.unpack_from("<IIII", exe, table + 40 * i + 8) for i in range(sections)]

    def at(address, length):
        for _, vaddr, raw_size, raw_at in spans:
            if vaddr <= address and address + length <= vaddr + raw_size:
                offset = raw_at + address - vaddr
                assert offset + length <= len(exe), "resource data past the end of the file"
                return offset
        raise AssertionError("address 0x%x is in no section" % address)

    base = at(rva, size)

    def directory(offset, depth):
        named, numbered = struct.unpack_from("<HH", exe, base + offset + 12)
        out = {}
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", exe, base + offset + 16 + 8 * i)
            key = ("named", name & 0x7FFFFFFF) if name & 0x80000000 else name
            if target & 0x80000000:
                assert depth < 2, "resource directory deeper than type/name/language"
                out[key] = directory(target & 0x7FFFFFFF, depth + 1)
            else:
                data_rva, data_size = struct.unpack_from("<II", exe, base + target)
                start = at(data_rva, data_size)
                out[key] = exe[start:start + data_size]
        return out

    return directory(0, 0)


def only(entries, what):
    """The one language's data of a name."""
    assert len(entries) == 1, "%s in %d languages" % (what, len(entries))
    return next(iter(entries.values()))


def png_rgba(data):
    """Width, height and the RGBA rows of an 8-bit RGBA PNG without filters."""
    assert data[:8] == PNG_SIGNATURE
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, bits, colour = header[:4]
    assert (bits, colour) == (8, 6), "PNG is not 8-bit RGBA"
    raw = zlib.decompress(idat)
    stride = 1 + width * 4
    assert len(raw) == stride * height
    assert all(raw[y * stride] == 0 for y in range(height)), "PNG rows use a filter"
    return width, height, [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]


def version_tree(data, at=0):
    """(key, value bytes, children) of a version-info block and those inside it."""
    length, value_length, text = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_end = at + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at + 6:key_end].decode("utf-16-le")
    value_at = (key_end + 2 + 3) & ~3
    value = data[value_at:value_at + value_length * (2 if text else 1)]
    child = (value_at + len(value) + 3) & ~3
    children = []
    while child < end:
        children.append(version_tree(data, child))
        child = (child + struct.unpack_from("<H", data, child)[0] + 3) & ~3
    return key, value, children


class Resources(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.res = resources(exe_from_zip(ARGS.zip))
        cls.version = [int(p) for p in ARGS.version.split(".")]
        cls.version += [0] * (4 - len(cls.version))

    def test_icon_has_the_four_sizes_each_a_whole_image(self):
        groups = self.res.get(RT_GROUP_ICON, {})
        self.assertEqual(len(groups), 1, "one icon group, the one Explorer shows")
        group = only(next(iter(groups.values())), "the icon group")
        reserved, kind, count = struct.unpack_from("<HHH", group)
        self.assertEqual((reserved, kind), (0, 1))
        self.assertEqual(len(group), 6 + 14 * count)
        sizes = []
        for i in range(count):
            width, height, colours, _, planes, bits, length, image_id = \
                struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
            side = width or 256
            sizes.append(side)
            with self.subTest(side=side):
                self.assertEqual((height or 256, colours, planes, bits), (side, 0, 1, 32))
                image = only(self.res[RT_ICON][image_id], "icon %d" % image_id)
                self.assertEqual(len(image), length)
                if side == 256:
                    self.assertEqual(image[:8], PNG_SIGNATURE, "256 must be a PNG entry")
                    # Deflated: stored, it alone made the .exe some 260 KB larger.
                    self.assertLessEqual(len(image), ICON_256_MAX_BYTES)
                    width, height, rows = png_rgba(image)
                    self.assertEqual((width, height), (256, 256))
                    alpha = [row[x * 4 + 3] for row in rows for x in range(width)]
                else:
                    alpha = self.check_dib(image, side)
                # A drawn icon with rounded corners: clear and opaque pixels both.
                self.assertIn(0, alpha)
                self.assertIn(255, alpha)
        self.assertEqual(sorted(sizes), [16, 32, 48, 256])

    def check_dib(self, image, side):
        """The alpha of a 32-bit icon DIB, after checking it against its mask."""
        header, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", image)
        self.assertEqual((header, width, height, planes, bits, compression),
                         (40, side, 2 * side, 1, 32, 0))
        mask_row = (side + 31) // 32 * 4
        self.assertEqual(len(image), 40 + side * side * 4 + side * mask_row)
        alpha = image[40 + 3:40 + side * side * 4:4]
        mask = image[40 + side * side * 4:]
        for y in range(side):
            for x in range(side):
                clear = mask[y * mask_row + x // 8] >> (7 - x % 8) & 1
                self.assertEqual(clear, alpha[y * side + x] < 128, "mask at %d, %d" % (x, y))
        return list(alpha)

    def test_version_is_the_projects(self):
        key, fixed, children = version_tree(only(self.res[RT_VERSION][1], "the version"))
        self.assertEqual(key, "VS_VERSION_INFO")
        signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
        file_type = struct.unpack_from("<I", fixed, 36)[0]
        self.assertEqual(signature, 0xFEEF04BD)
        v = self.version
        for ms, ls in ((file_ms, file_ls), (product_ms, product_ls)):
            self.assertEqual([ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF], v)
        self.assertEqual(file_type, 1, "an application")

        tables = [t for k, _, ts in children if k == "StringFileInfo" for t in ts]
        self.assertEqual([t[0].upper() for t in tables], ["040904B0"])
        strings = {k: s.decode("utf-16-le").rstrip("\0") for k, s, _ in tables[0][2]}
        self.assertEqual(strings.get("ProductName"), "Blokfall")
        self.assertIn("Blokfall", strings.get("FileDescription", ""))
        self.assertEqual(strings.get("FileVersion"), ARGS.version)
        self.assertEqual(strings.get("ProductVersion"), ARGS.version)

    def test_manifest_asks_for_no_elevation_is_dpi_aware_and_names_windows_7_to_11(self):
        manifests = self.res.get(RT_MANIFEST, {})
        self.assertEqual(list(manifests), [1], "an .exe's manifest is resource 1")
        root = ET.parse(io.BytesIO(only(manifests[1], "the manifest"))).getroot()

        def all_named(name):
            return [e for e in root.iter() if re.sub(r"^\{.*\}", "", e.tag) == name]

        identity, = all_named("assemblyIdentity")
        self.assertEqual(identity.get("version"), ".".join(map(str, self.version)))
        level, = all_named("requestedExecutionLevel")
        self.assertEqual(level.get("level"), "asInvoker")
        self.assertEqual({e.get("Id").lower() for e in all_named("supportedOS")}, SUPPORTED_OS)
        awareness, = all_named("dpiAwareness")
        self.assertEqual([a.strip() for a in awareness.text.split(",")][0], "PerMonitorV2")
        aware, = all_named("dpiAware")
        self.assertEqual(aware.text.strip().lower(), "true/pm")


class ZipContents(unittest.TestCase):
    BITMAPS = ["background", "red", "orange", "yellow", "green", "blue", "indigo", "violet"]

    @classmethod
    def setUpClass(cls):
        exe_from_zip(ARGS.zip)  # says so when the zip is missing
        with zipfile.ZipFile(ARGS.zip) as z:
            cls.files = {name: z.read(name) for name in z.namelist() if not name.endswith("/")}

    def text(self, name):
        """The file's text, after checking that every line ends in CR LF."""
        data = self.files["blokfall/" + name]
        self.assertNotIn(b"\r\r", data, name)
        self.assertEqual(data.count(b"\n"), data.count(b"\r\n"), name + ": a line without CR LF")
        self.assertTrue(data.endswith(b"\r\n"), name + ": the last line without CR LF")
        return data.decode("utf-8").replace("\r\n", "\n")

    def test_the_folder_holds_the_game_its_files_the_readme_and_the_licence(self):
        expected = {"blokfall/" + n for n in
                    ["blokfall.exe", "hiscores.txt", "README.txt", "LICENSE.txt"] +
                    [b + ".bmp" for b in self.BITMAPS]}
        self.assertEqual(set(self.files), expected)

    def test_readme_is_for_a_windows_player(self):
        readme = self.text("README.txt")
        for heading in ("Starting it", "How to play", "Where the scores are kept"):
            self.assertRegex(readme, r"\n%s\n-+\n" % heading)
        for key in ("Up", "Down", "Left, Right", "Delete", "Enter", "Pause", "Escape", "Alt+Enter"):
            self.assertRegex(readme, r"\n    %s +\w" % re.escape(key), "the key " + key)
        words = " ".join(readme.split())
        # How to start it in a window, where the scores are, what a read-only folder does.
        for said in ("blokfall.exe\" --window", "Alt+Enter switches", "the folder of blokfall.exe",
                     "the shortcut's \"Start in\" folder", "Error Saving hiscores.txt",
                     "copy the whole blokfall folder"):
            self.assertIn(said, words)
        # Nothing of the Linux build: no make, no XDG folder, no shell's settings.
        self.assertNotRegex(readme, r"\bmake (play|test|install|windows|deb)\b|XDG|\$|BLOKFALL_")
        # Plain text: no Markdown's marks, nothing an old code page shows wrongly.
        for mark in ("`", "|", "##", "@KEYS@"):
            self.assertNotIn(mark, readme)
        self.assertTrue(readme.isascii(), "README.txt is not plain ASCII")

    def test_licence_is_the_projects(self):
        with open(ARGS.licence, encoding="utf-8") as f:
            self.assertEqual(self.text("LICENSE.txt"), f.read())

    def test_exe_is_stripped(self):
        exe = self.files["blokfall/blokfall.exe"]
        pe = struct.unpack_from("<I", exe, 0x3C)[0]
        sections, _, strings_at, symbols, optional_size = struct.unpack_from("<HIIIH", exe, pe + 6)
        self.assertEqual(symbols, 0, "the exe has a symbol table")
        strings_at += 18 * symbols

        def name(raw):
            # A long name ("/4") is an offset into the string table after the symbols.
            raw = raw.rstrip(b"\0")
            if raw.startswith(b"/"):
                start = strings_at + int(raw[1:])
                return exe[start:exe.index(b"\0", start)]
            return raw
        table = pe + 24 + optional_size
        names = [name(exe[table + 40 * i:table + 40 * i + 8]) for i in range(sections)]
        self.assertIn(b".text", names)
        self.assertEqual([n for n in names if n.startswith(b".debug")], [], names)

if __name__ == "__main__":
    p = argparse.ArgumentParser()
    p.add_argument("--zip", required=True)
    p.add_argument("--version", required=True)
    p.add_argument("--licence", required=True)
    ARGS, rest = p.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
