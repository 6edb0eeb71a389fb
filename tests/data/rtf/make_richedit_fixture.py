#!/usr/bin/env python3
"""Writes richedit.rtf: a record as the Windows rich-edit control stores it, with Cyrillic text in
Windows-1251, \\u escapes, \\pn lists, a table, a hyperlink field, a metafile wrapping a bitmap and a
PNG. Run it from this folder; the file is committed, so the tests need no Python."""
import struct
import zlib


def png(width, height, rgb):
    rows = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def dib(width, height, rows_bottom_up):
    stride = (width * 3 + 3) & ~3
    bits = b"".join(row.ljust(stride, b"\x00") for row in rows_bottom_up)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(bits), 0, 0, 0, 0)
    return header + bits


def metafile_with_dib(width, height, bitmap):
    stretch = struct.pack("<IHhhhhhhhh", 0x00CC0020, 0, height, width, 0, 0, height, width, 0, 0) + bitmap
    records = struct.pack("<IH", (6 + len(stretch)) // 2, 0x0F43) + stretch + struct.pack("<IH", 3, 0)
    header = struct.pack("<HHHIHIH", 1, 9, 0x0300, (18 + len(records)) // 2, 0, (6 + len(stretch)) // 2, 0)
    words = struct.unpack("<10H", struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, width, height, 96, 0))
    checksum = 0
    for word in words:
        checksum ^= word
    placeable = struct.pack("<IHhhhhHIH", 0x9AC6CDD7, 0, 0, 0, width, height, 96, 0, checksum)
    return placeable + header + records


def hex_lines(data):
    text = data.hex()
    return "\r\n".join(text[i:i + 128] for i in range(0, len(text), 128))


def cp1251(text):
    return "".join(c if ord(c) < 128 else "\\'%02x" % c.encode("cp1251")[0] for c in text)


red, blue = b"\x00\x00\xff", b"\xff\x00\x00"
metafile = metafile_with_dib(4, 2, dib(4, 2, [blue * 4, red * 4]))
picture = png(5, 3, (0, 160, 0))
cell = r"\clbrdrl\brdrw10\brdrs\clbrdrt\brdrw10\brdrs\clbrdrr\brdrw10\brdrs\clbrdrb\brdrw10\brdrs "
row = r"\trowd\trgaph108\trleft-108" + cell + r"\cellx2000" + cell + r"\cellx4000" + cell + r"\cellx6000" + "\r\n"

rtf = "".join([
    r"{\rtf1\ansi\ansicpg1251\deff0\nouicompat\deflang1049{\fonttbl{\f0\fswiss\fcharset204{\*\fname Arial;}Arial CYR;}"
    r"{\f1\fnil\fcharset2 Symbol;}{\f2\fmodern\fcharset0 Courier New;}}" "\r\n",
    r"{\colortbl ;\red255\green0\blue0;\red0\green0\blue255;\red255\green255\blue0;}" "\r\n",
    r"{\*\generator Riched20 10.0.19041}\viewkind4\uc1 " "\r\n",
    r"\pard\sa200\sl276\slmult1\f0\fs22\lang1049 " + cp1251("Привет, ") + r"\b " + cp1251("мир") + r"\b0 ! \i "
    + cp1251("курсив") + r"\i0  \ul " + cp1251("подчёркнутый") + r"\ulnone  \cf1 " + cp1251("красный") + r"\cf0  "
    r"\highlight3 " + cp1251("фон") + r"\highlight0\par" "\r\n",
    r"\u945?\u946?\u947? \u8364? \u-10179?\u-8704? x\super 2\nosupersub  \f2\lang1033 code\f0\par" "\r\n",
    r"\pard{\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'B7}}\fi-360\li720\sa200\sl276\slmult1 "
    + cp1251("первый") + r"\par" "\r\n",
    r"{\pntext\f1\'B7\tab}" + cp1251("второй") + r"\par" "\r\n",
    r"\pard{\pntext\f0 1)\tab}{\*\pn\pnlvlbody\pnf0\pnindent0\pnstart1\pndec{\pntxta)}}\fi-360\li720\sa200\sl276\slmult1 one\par"
    "\r\n",
    r"{\pntext\f0 2)\tab}two\par" "\r\n",
    row,
    r"\pard\intbl\sa200\sl276\slmult1 " + cp1251("ячейка") + r" 1\cell 2\cell 3\cell\row" "\r\n",
    row,
    r"\pard\intbl\sa200\sl276\slmult1 4\cell 5\cell 6\cell\row" "\r\n",
    r'\pard\qc\sa200\sl276\slmult1{\field{\*\fldinst{HYPERLINK "https://example.com/wiki" }}{\fldrslt{\ul\cf2\ul '

    + cp1251("ссылка") + r"}}}\f0\fs22\par" "\r\n",
    r"\pard\sa200\sl276\slmult1{\pict\wmetafile8\picw106\pich53\picwgoal60\pichgoal30 " "\r\n" + hex_lines(metafile)
    + "\r\n}\\par\r\n",
    r"{\pict\pngblip\picw5\pich3\picwgoal75\pichgoal45 " "\r\n" + hex_lines(picture) + "\r\n}\\par\r\n",
    r"\v hidden\v0 shown\par" "\r\n",
    "}\r\n\x00",
])
open("richedit.rtf", "wb").write(rtf.encode("ascii"))
