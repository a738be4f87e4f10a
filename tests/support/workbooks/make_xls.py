#!/usr/bin/env python3
"""Writes the BIFF (.xls) workbooks of the opening-stock import tests.

Run by hand (python3-xlwt) from this folder; the .xls files are committed.
The same cells are written as Office Open XML by the tests themselves.
"""
import datetime
import xlwt

DATE = xlwt.easyxf(num_format_str="dd/mmm/yyyy")
HEAD = ["Code", "Name", "Batch", "Expiry", "Qty", "Unit", "Rate", "Stockist", "Retailer", "MRP",
        "Tax Type", "Tax Rate", "Tax Val", "Sub Group", "Main Group"]
LONG = "LONG NAME " * 9 + "TONIC"  # 95 characters

# Worksheet rows from 2: (A .. O); a datetime.date in D is a date cell.
OPENING = [
    ["PA5", "PARA 500", "P1", datetime.date(2026, 3, 31), 5, "Str", 10, 11, 12, 15, "vat", 4, 0,
     "Analgesics", "Medicines"],
    ["X1", LONG, "B9", "", 2, "Bottle", 3, 0, 0, 0, "GST", 0, 0, "Syrups", "Medicines"],
    ["ZZ", "batched caps", "b1", datetime.date(2026, 6, 30), 1, "Box", 20, 0, 0, 30, "CST", 2, 1.5,
     "Capsules", "Medicines"],
    ["Q1", "NO UNIT", "N1", "", 1, "", 1, 0, 0, 0, "", 0, 0, "Misc", "Medicines"],
    ["Q2", "BAD FIGURE", "N2", "", "ten", "Str", 1, 0, 0, 0, "", 0, 0, "Misc", "Medicines"],
    ["Q3", "BAD EXPIRY", "N3", "31/02/2026", 1, "Str", 1, 0, 0, 0, "", 0, 0, "Misc", "Medicines"],
]


def ten_rows():
    rows = []
    for i in range(1, 11):
        rows.append(["T%02d" % i, "ITEM %02d" % i, "L%d" % i, "", i, "" if i == 7 else "Str", 1, 0, 0, 0,
                     "", 0, 0, "Tens", "Medicines"])
    return rows


def write(name, rows, first_row):
    book = xlwt.Workbook()
    sheet = book.add_sheet("Stock")
    if first_row > 1:
        for c, h in enumerate(HEAD):
            sheet.write(0, c, h)
    for r, cells in enumerate(rows):
        for c, v in enumerate(cells):
            if isinstance(v, datetime.date):
                sheet.write(first_row - 1 + r, c, v, DATE)
            elif v != "":
                sheet.write(first_row - 1 + r, c, v)
    book.save(name)


if __name__ == "__main__":
    write("opening.xls", OPENING, 2)
    write("tenrows.xls", ten_rows(), 1)
