#!/usr/bin/python3
"""Writes the model workbook of the owner data import that the stand-in
serves (python3-xlwt): three heading rows, then one example record.

Run from the repository: /usr/bin/python3 tools/make-owner-model.py
"""
import xlwt

FW = "\uff0c"  # the fullwidth comma that separates contacts

HEADINGS = ["小区名称", "楼栋号", "单元", "房号", "区域", "片区", "坐落位置", "室", "厅", "卫",
            "装修", "所在楼层", "总楼层", "面积(m²)", "价格(万)", "房产证", "房屋类型",
            "联系人", "联系电话", "备注"]
NOTES = ["必填", "必填", "数字，无单元填-1", "必填", "", "", "必填", "数字", "数字", "数字",
         "", "数字，地下为负", "数字", "最多四位小数", "最多四位小数", "", "",
         "多人用全角逗号“，”隔开", "必填，多个用全角逗号“，”隔开", ""]
EXAMPLE = ["阳光花园", "3", 2, "1201", "蜀山区", "三里庵", "长江西路100号", 3, 2, 1,
           "精装", 12, 30, 89.5, 135.5, "满五唯一", "住宅", "张三" + FW + "李四",
           "13800138000" + FW + "13900139000", "业主诚心出售"]


def main():
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("出售资料盘")
    sheet.write(0, 0, "资料盘导入模板（当前只支持出售房源，从第4行起每行一条，A列不读）")
    for i, text in enumerate(HEADINGS):
        sheet.write(1, i + 1, text)
        sheet.write(2, i + 1, NOTES[i])
        sheet.col(i + 1).width = 256 * 14
    sheet.write(3, 0, "示例")
    for i, value in enumerate(EXAMPLE):
        sheet.write(3, i + 1, value)
    book.save("standin/www/files/zbmodel.xls")


if __name__ == "__main__":
    main()
