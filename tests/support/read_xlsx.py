#!/usr/bin/env python3
"""Prints what a workbook holds, for tests written in C++: every non-empty or styled cell of the
first sheet with its value, its type as Excel holds it ("n" number, "d" date, "s" text, "b"
truth value; a date's value as YYYY-MM-DD), number format, bold, fill and font colour, and the
merged ranges.

usage: read_xlsx.py FILE   (JSON on standard output)
"""
import datetime
import json
import sys

import openpyxl


def colour(c):
    if c is None or c.type != "rgb" or not isinstance(c.rgb, str):
        return ""
    return c.rgb[-6:].upper()


def main(path):
    ws = openpyxl.load_workbook(path).worksheets[0]
    cells = {}
    for row in ws.iter_rows():
        for cell in row:
            fill = colour(cell.fill.fgColor) if cell.fill and cell.fill.fill_type == "solid" else ""
            if cell.value is None and not fill:
                continue
            value = cell.value
            if isinstance(value, (datetime.datetime, datetime.date)):
                value = value.strftime("%Y-%m-%d")
            cells[cell.coordinate] = {
                "v": value,
                "t": cell.data_type,
                "fmt": cell.number_format,
                "bold": bool(cell.font.b),
                "fill": fill,
                "color": colour(cell.font.color),
                "align": cell.alignment.horizontal or "",
            }
    json.dump({"title": ws.title,
               "cells": cells,
               "merged": sorted(str(r) for r in ws.merged_cells.ranges),
               "freeze": ws.freeze_panes or ""},
              sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
