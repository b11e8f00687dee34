#pragma once

#include <QList>
#include <QVariantMap>

class CustomComboBox;

// The district and sub-area filter boxes of the list pages, filled from the
// company's district dictionary (each district's "name" and its "area" list
// of maps with "name"):
//
//   fillDistrictPicker(district, districts, true);      // 选择区域, 蜀山区, …, 其他
//   fillAreaPicker(area, districts, index, true);       // 选择片区, 南七, …, 其他
//
// With other, the district box ends in "其他" (a project outside the
// dictionary) and the sub-area box offers "其他" under any district and
// alone under "其他"; "选择区域" (index 0) offers no sub-area.
void fillDistrictPicker(CustomComboBox *district, const QList<QVariantMap> &districts, bool other = false);
void fillAreaPicker(CustomComboBox *area, const QList<QVariantMap> &districts, int index, bool other = false);
