#!/usr/bin/python3
"""Writes the .xls fixtures of the owner data import tests (python3-xlwt).

Run from the repository: tests/tools/make-owner-workbooks.py
The rows match ownerRows() in tests/market/tst_ownerdataimport.cpp, which
writes the same sheet as .xlsx itself.
"""
import os
import xlwt

FW = "\uff0c"  # the fullwidth comma that separates contacts

# (sheet row, {column letter: value}); rows 1-3 are headings.
ROWS = [
    (1, {"A": "业主资料导入"}),
    (2, {"B": "小区名称", "T": "联系电话"}),
    (3, {"B": "必填", "T": "必填"}),
    (4, {"A": 1, "B": "阳光花园", "C": "3栋", "D": 3, "E": "1201", "F": "天河区", "G": "体育西",
         "H": "体育西路1号", "I": 3, "J": 2, "K": 1, "L": "精装", "M": 12, "N": 30, "O": 85.456,
         "P": 12345.67, "Q": "满五唯一", "R": "住宅", "S": "张 三" + FW + "李四",
         "T": "138 0013 8000" + FW + "139 0000 0000", "U": "备注 & = + % #"}),
    (5, {"B": "没有电话", "S": "周九"}),
    (6, {"B": "电话为零", "S": "吴十", "T": "0"}),
    (7, {"B": "单元有字", "D": "3A", "O": 100, "P": 12.345678, "S": "王五", "T": 13800138000,
         "V": "U之后不读", "W": 99}),
    (8, {"B": "多个逗号", "D": "", "S": "赵六,钱七", "T": "13700000000" + FW}),
    (10, {"B": "隔行稀疏", "T": "13600000000"}),
    (11, {"B": "全角空格", "D": 25, "I": 2.6, "S": " 孙 八 ", "T": "135\u30000000\t0000"}),
]

# A second sheet that must never be read.
SECOND = [(4, {"B": "第二张表", "T": "13500000000"})]


def col(letter):
    return ord(letter) - ord("A")


def write(path, sheets):
    book = xlwt.Workbook(encoding="utf-8")
    for name, rows in sheets:
        sheet = book.add_sheet(name)
        for row, cells in rows:
            for letter, value in cells.items():
                sheet.write(row - 1, col(letter), value)
    book.save(path)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "workbooks")
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "owners.xls"), [("业主", ROWS), ("其他", SECOND)])
    write(os.path.join(out, "headings-only.xls"), [("业主", ROWS[:3])])


if __name__ == "__main__":
    main()
