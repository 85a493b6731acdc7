#!/usr/bin/env python3
"""Writes the small icon theme the tests point Qt at (icontheme/zvk-test).

Every picture is one opaque colour with its top-left quarter in the
complementary colour, so that a test can tell whether a picture was drawn
whole, cropped or mirrored. Run it again after changing the lists below; the
output is deterministic.
"""

import colorsys
import os
import struct
import zlib

THEME = "zvk-test"

# Size in pixels -> icon names. Most icons come at 64 pixels, the size of the
# composite icons; two odd sizes let tests check the overlay geometry on
# pictures smaller than asked for.
ICONS = {
    64: [
        "accessories-calculator",
        "account",
        "account-types-asset",
        "account-types-cash",
        "account-types-checking",
        "account-types-closed",
        "account-types-credit-card",
        "account-types-expense",
        "account-types-income",
        "account-types-investments",
        "account-types-liability",
        "account-types-loan",
        "account-types-savings",
        "bank",
        "budget",
        "categories",
        "dialog-cancel",
        "dialog-close",
        "dialog-error",
        "dialog-information",
        "dialog-ok",
        "dialog-ok-apply",
        "dialog-warning",
        "document-edit",
        "edit-copy",
        "edit-delete",
        "format-indent-less",
        "go-down",
        "hint",
        "institution",
        "investment",
        "ledger",
        "list-add",
        "mail-message-new",
        "office-calendar",
        "reconcile",
        "reconciled",
        "view-bank-account",
        "view-currency-list",
        "visibility",
    ],
    48: ["view-financial-transfer"],
    63: ["view-time-schedule-calculus"],
}


def png(width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(pixel(x, y) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def colour(index, count):
    # Hues spread evenly, alternating lightness so that neighbours differ.
    r, g, b = colorsys.hls_to_rgb(index / count, 0.35 if index % 2 else 0.6, 0.8)
    return bytes((round(r * 255), round(g * 255), round(b * 255)))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icontheme", THEME)
    names = sorted(n for group in ICONS.values() for n in group)
    directories = []
    for size, group in sorted(ICONS.items(), reverse=True):
        directory = f"{size}x{size}"
        directories.append((directory, size))
        os.makedirs(os.path.join(root, directory), exist_ok=True)
        for name in group:
            main_colour = colour(names.index(name), len(names))
            mark = bytes(255 - c for c in main_colour)
            half = size // 2
            data = png(size, size, lambda x, y: mark if x < half and y < half else main_colour)
            with open(os.path.join(root, directory, name + ".png"), "wb") as f:
                f.write(data)

    with open(os.path.join(root, "index.theme"), "w") as f:
        f.write("[Icon Theme]\n")
        f.write(f"Name={THEME}\n")
        f.write("Comment=Pictures of known size and colour for the tests\n")
        f.write("Directories=" + ",".join(d for d, _ in directories) + "\n")
        for directory, size in directories:
            f.write(f"\n[{directory}]\nSize={size}\nType=Fixed\n")


if __name__ == "__main__":
    main()
