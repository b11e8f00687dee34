#pragma once

#include "core/RecordId.h"

#include <functional>

class QWidget;

// How the home pages and the tray open the notice pages: each in its own
// shaded pop-up, child of opener, which a success closes before done runs.
namespace notices {

// "发布公告": the editor for a new notice.
void openNoticeEditor(QWidget *opener, std::function<void()> published);
// "消息详情": notice id; readOnly hides "修改" and "删除". deleted may be
// empty, and the pop-up then stays open after a deletion; modified, when
// given, runs after an edit was saved (the pop-up stays, showing the edit).
QWidget *openNoticeDetail(QWidget *opener, RecordId id, int readOnly, std::function<void()> deleted,
                          std::function<void()> modified = {});

} // namespace notices
