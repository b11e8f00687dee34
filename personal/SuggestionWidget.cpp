#include "personal/SuggestionWidget.h"
#include "core/FieldRules.h"
#include "ui_SuggestionWidget.h"

#include "apphost/AppHost.h"
#include "apphost/AppNames.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"

namespace {

// The message centre's list page and, on it, the entry "历史反馈".
constexpr int messageListPage = 1;
constexpr int feedbackHistoryEntry = 4;

} // namespace

SuggestionWidget::SuggestionWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::SuggestionWidget>())
{
    ui->setupUi(this);
    // The server keeps feedback to this length; the box keeps it too.
    limitText(ui->textEdit, 10000, QStringLiteral("反馈内容"));
    connect(ui->sendPushButton, &QPushButton::clicked, this, &SuggestionWidget::deal_submitSuggest);
    connect(ui->historyPushButton, &QPushButton::clicked, this, [this] {
        emit closeWidget();
        openApp(APP_Message, messageListPage, feedbackHistoryEntry);
    });
}

SuggestionWidget::~SuggestionWidget() = default;

void SuggestionWidget::deal_submitSuggest()
{
    if (sending)
        return;
    const QString text = ui->textEdit->toPlainText();
    if (fieldrules::isBlank(text)) {
        warnAt(ui->textEdit, QStringLiteral("请输入反馈内容后再提交"));
        return;
    }
    auto *request = FormSender(this, &sending).post(api::workcenter_feedbackadd,
                                                    FormBody().add(QStringLiteral("content"), text));
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        ui->textEdit->setPlainText(QString());
        showTip(QStringLiteral("发送反馈成功，感谢您的建议！"));
    });
}
