#pragma once

#include <functional>

class QWidget;

// The notice publishing form that the dashboards' "发布" opens, installed
// by the page that owns it: the form, a child of parent, offering the
// signal publishSuccess(). Without one a tip says it is not there yet.
using NoticeEditorFactory = std::function<QWidget *(QWidget *parent)>;

void setNoticeEditorFactory(NoticeEditorFactory factory);
NoticeEditorFactory noticeEditorFactory();
