#pragma once

#include <QString>

#include <functional>

class CommonAddWidget;
class QWidget;

// The "添加楼栋号" pop-up of the listing forms, over form: one line for a
// building the estate does not list. accepted gets the text as typed and
// says whether it was taken (the pop-up then closes); cancelled runs once
// when the pop-up goes without a taken text, by "取消" or by its title
// bar's close button. The pop-up is sized to hold its line and both buttons.
CommonAddWidget *askForBuildingNumber(QWidget *form, const std::function<bool(const QString &typed)> &accepted,
                                      const std::function<void()> &cancelled);
