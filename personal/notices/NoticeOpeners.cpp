#include "NoticeOpeners.h"

#include "AddGongGaoWidget.h"
#include "GongGaoDetailWidget.h"

#include "widgets/popups/CommonAddWidget.h"

namespace notices {

void openNoticeEditor(QWidget *opener, std::function<void()> published)
{
    auto *popup = new CommonAddWidget(opener, true);
    popup->resize(812, 562);
    popup->showWidget(QStringLiteral("发布公告"));
    auto *editor = new AddGongGaoWidget(opener);
    popup->insertContent(0, editor);
    popup->show();
    QObject::connect(editor, &AddGongGaoWidget::publishSuccess, popup, [popup, published] {
        popup->closeWidget();
        if (published)
            published();
    });
}

QWidget *openNoticeDetail(QWidget *opener, RecordId id, int readOnly, std::function<void()> deleted,
                          std::function<void()> modified)
{
    auto *popup = new CommonAddWidget(opener, true);
    popup->resize(612, 712);
    popup->showWidget(QStringLiteral("消息详情"));
    auto *detail = new GongGaoDetailWidget(readOnly, opener);
    popup->insertContent(0, detail);
    popup->show();
    if (deleted) {
        QObject::connect(detail, &GongGaoDetailWidget::deleteGongGaoSuccess, popup, [popup, deleted] {
            popup->closeWidget();
            deleted();
        });
    }
    if (modified)
        QObject::connect(detail, &GongGaoDetailWidget::modifyGongGaoSuccess, popup, modified);
    detail->downloadData(id);
    return detail;
}

} // namespace notices
