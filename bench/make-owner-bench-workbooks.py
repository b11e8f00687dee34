#!/usr/bin/python3
"""Writes the owner data import bench's workbooks: 60,000 record rows after
the three heading rows, as .xls (python3-xlwt) and .xlsx (python3-openpyxl).

Run: /usr/bin/python3 bench/make-owner-bench-workbooks.py <folder>
"""
import os
import sys

import openpyxl
import xlwt

ROWS = 60000
FW = "\uff0c"


def record(i):
    return ["", "阳光花园%d" % (i % 50), str(1 + i % 20), i % 21, str(101 + i % 3000), "蜀山区", "三里庵",
            "长江西路%d号 & 东门" % i, 1 + i % 5, i % 3, 1 + i % 2, "精装", 1 + i % 30, 32,
            80 + (i % 900) / 100.0, 100 + (i % 99999) / 100.0, "满五唯一", "住宅",
            "张三" + FW + "李四", "138%08d" % i + FW + "139%08d" % i, "备注 %d = + %% #" % i]


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("资料盘")
    for r in range(3):
        sheet.write(r, 1, "标题%d" % r)
    for i in range(ROWS):
        for c, value in enumerate(record(i)):
            if value != "":
                sheet.write(3 + i, c, value)
    book.save(os.path.join(folder, "owners-60000.xls"))

    wb = openpyxl.Workbook(write_only=True)
    ws = wb.create_sheet("资料盘")
    for r in range(3):
        ws.append([None, "标题%d" % r])
    for i in range(ROWS):
        ws.append([None if v == "" else v for v in record(i)])
    wb.save(os.path.join(folder, "owners-60000.xlsx"))


if __name__ == "__main__":
    main()
