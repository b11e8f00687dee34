#!/usr/bin/env python3
"""Packs PNG pictures into one Windows icon file (.ico).

Usage: pack-ico.py OUT.ico IN1.png [IN2.png ...]

Each PNG is stored as it is: the ICO format accepts PNG payloads, which every
current reader understands. Sizes come from the PNG headers; 256 and above are
written as 0, as the format requires.
"""
import struct
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(data, name):
    if data[:8] != PNG_SIGNATURE or data[12:16] != b"IHDR":
        sys.exit(f"{name}: not a PNG file")
    width, height = struct.unpack(">II", data[16:24])
    if not (1 <= width <= 256 and 1 <= height <= 256):
        sys.exit(f"{name}: {width}x{height} does not fit in an icon (1..256)")
    return width, height


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__.strip())
    out, inputs = argv[1], argv[2:]
    images = []
    for name in inputs:
        with open(name, "rb") as f:
            data = f.read()
        images.append((png_size(data, name), data))
    # Smallest first, as Windows' own icons have them.
    images.sort(key=lambda item: item[0])

    header = struct.pack("<HHH", 0, 1, len(images))
    entry_size = 16
    offset = len(header) + entry_size * len(images)
    entries, payload = b"", b""
    for (width, height), data in images:
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        payload += data
        offset += len(data)
    with open(out, "wb") as f:
        f.write(header + entries + payload)
    print(f"{out}: {', '.join(f'{w}x{h}' for (w, h), _ in images)}")


if __name__ == "__main__":
    main(sys.argv)
