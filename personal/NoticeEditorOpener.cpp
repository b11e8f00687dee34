/*
 * Holds one program-wide factory, empty until set; each set replaces it, and each get returns a
 * copy.
 */
#include "NoticeEditorOpener.h"

namespace {

NoticeEditorFactory &editorSlot()
{
    static NoticeEditorFactory factory;
    return factory;
}

} // namespace

void setNoticeEditorFactory(NoticeEditorFactory factory)
{
    editorSlot() = std::move(factory);
}

NoticeEditorFactory noticeEditorFactory()
{
    return editorSlot();
}
