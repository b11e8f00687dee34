#include "BaoBeiDetailWidget.h"
#include "widgets/controls/LiteralText.h"
#include "ui_BaoBeiDetailWidget.h"

#include "BaoBeiEditWidget.h"
#include "BaoBeiStateModifyWidget.h"

#include "apphost/NewHouseOpeners.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QGridLayout>
#include <QPointer>
#include <QTextBrowser>

namespace {

const char kReportFollowTabNormal[] = "QPushButton{color:rgb(140,140,140);border:none;border-bottom:3px solid white;font:13px;}";
const char kReportFollowTabChosen[] =
    "QPushButton{color:rgb(12,145,235);border:none;border-bottom:3px solid rgb(12,145,235);font:13px;}";

} // namespace

BaoBeiDetailWidget::BaoBeiDetailWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::BaoBeiDetailWidget)
{
    ui->setupUi(this);
    // The captions elide like the filled labels once the column is narrow.
    for (OmitLabel *label : ui->leftWidget->findChildren<OmitLabel *>())
        label->setOmitText(label->text(), QString());
    ui->pushButton_see_suggestion->hide();
    ui->pushButton_modifystatus->hide();
    // The state is a short word beside a link: it takes the width it needs.
    ui->label_state->setFitsText(true);
    connect(ui->pushButton_zhenxing, &QPushButton::clicked, this,
            [this] { showContentTxt(QStringLiteral("征信情况"), m_data.zhengxin); });
    connect(ui->pushButton_bank, &QPushButton::clicked, this,
            [this] { showContentTxt(QStringLiteral("银行流水"), m_data.yinhangliushui); });
    connect(ui->pushButton_last, &QPushButton::clicked, this, &BaoBeiDetailWidget::lastPage);
    connect(ui->pushButton_next, &QPushButton::clicked, this, &BaoBeiDetailWidget::nextPage);
    connect(ui->pushButton_product, &QPushButton::clicked, this, &BaoBeiDetailWidget::watchNewHouseProductDetail);
    connect(ui->pushButton_see_suggestion, &QPushButton::clicked, this, &BaoBeiDetailWidget::watchSuggestion);
    connect(ui->pushButton_delete, &QPushButton::clicked, this, &BaoBeiDetailWidget::deleteBaoBei);
    connect(ui->pushButton_edit, &QPushButton::clicked, this, &BaoBeiDetailWidget::baoBeiEdit);
    connect(ui->pushButton_modifystatus, &QPushButton::clicked, this, &BaoBeiDetailWidget::modifyStatus);
    connect(ui->btn_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    // Stepping quickly: only the newest report's answer is shown.
    m_request = new LatestRequest(this);
    connect(m_request, &LatestRequest::succeeded, this, [this](QJsonValue value) {
        clearRequestFailureOn(this);
        dealDetailMessage(value);
    });
    // A failed download leaves the shown report and says why.
    connect(m_request, &LatestRequest::failed, this, [this](int, const QString &reason) {
        if (m_data.id.isValid())
            m_id = m_data.id;
        showRequestFailureOn(this, reason);
    });
    connect(m_request, &LatestRequest::finished, this, [this] {
        if (m_busy)
            m_busy->stopAnimation();
    });
    setCurrentPage(1);
}

BaoBeiDetailWidget::~BaoBeiDetailWidget() = default;

void BaoBeiDetailWidget::loadBaoBeiIds(int position, const RecordIds &ids)
{
    if (position < 0 || position >= ids.size())
        return;
    m_position = position;
    m_id = ids.at(position);
    m_ids = ids;
    downloadDataList();
}

void BaoBeiDetailWidget::setCurrentPage(int chooseIndex)
{
    ui->btn_1->setStyleSheet(QString::fromUtf8(kReportFollowTabNormal));
    if (chooseIndex != 1)
        return;
    ui->btn_1->setStyleSheet(QString::fromUtf8(kReportFollowTabChosen));
    if (!m_follow) {
        m_follow = new CustomerFollowHistoryWidget(this);
        if (m_data.id.isValid())
            m_follow->setTarget(m_data.id, 19, -2);
    }
    if (ui->stackedWidget->indexOf(m_follow) < 0)
        ui->stackedWidget->addWidget(m_follow);
    ui->stackedWidget->setCurrentWidget(m_follow);
}

void BaoBeiDetailWidget::downloadDataList()
{
    if (m_busy)
        m_busy->stopAnimation();
    m_busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    m_request->post(api::nhbaobei_baobeidetail, FormBody().add(QStringLiteral("id"), m_id));
}

void BaoBeiDetailWidget::dealDetailMessage(QJsonValue value)
{
    // A record of the wrong shape is a failure: the report shown stays, and
    // so does the id its actions work on.
    if (!replyshape::isRecord(value, {replyshape::recordKey(), QStringLiteral("xiangmuid")})) {
        if (m_data.id.isValid())
            m_id = m_data.id;
        tellWrongShapeOn(this);
        return;
    }
    m_data = BaoBeiDetailMessage_Model::DetailData::fromJson(value);
    showContent();
    ui->pushButton_modifystatus->setVisible(m_data.canedit);
    if (m_follow)
        m_follow->setTarget(m_data.id, 19, -2);
}

void BaoBeiDetailWidget::showContent()
{
    const BaoBeiDetailMessage_Model::DetailData &d = m_data;
    // Server texts go into plain-text labels only.
    ui->label_kehu->setTextFormat(Qt::PlainText);
    ui->label_see_time->setTextFormat(Qt::PlainText);
    ui->contentLabel_1->setTextFormat(Qt::PlainText);
    ui->label_kehu->setOmitText(QStringLiteral("%1（%2）%3").arg(d.kehu, d.kehusex, d.kehuphone));
    // A side left empty is left out, and no bare "~" stands for no time.
    QStringList visit{d.kanfang1, d.kanfang2};
    visit.removeAll(QString());
    ui->label_see_time->setText(QStringLiteral("预计到访时间：%1")
                                    .arg(visit.isEmpty() ? QStringLiteral("暂无") : visit.join(QStringLiteral(" ~ "))));
    setLiteralText(ui->pushButton_product, d.xiangmu);
    ui->contentLabel_1->setText(QStringLiteral("报备编号：%1").arg(d.id.toString()));
    ui->contentLabel_5->setOmitText(QStringLiteral("报备公司：%1").arg(d.baobeicompany), QString());
    ui->contentLabel_11->setOmitText(QStringLiteral("付款方式：%1").arg(d.fukuanfangshi), QString());
    ui->contentLabel_9->setOmitText(QStringLiteral("户籍：%1").arg(d.huji), QString());
    ui->contentLabel_10->setOmitText(QStringLiteral("婚姻状况：%1").arg(d.hunyin), QString());
    ui->contentLabel_12->setOmitText(
        QStringLiteral("首付比例：%1").arg(d.shoufu.isEmpty() ? QString() : d.shoufu + QStringLiteral("%")), QString());
    ui->contentLabel_6->setOmitText(QStringLiteral("报备人：%1-%2").arg(d.baobeistore, d.baobeiren), QString());
    ui->contentLabel_7->setOmitText(QStringLiteral("是否首套：%1").arg(d.shoutao), QString());
    ui->contentLabel_4->setOmitText(QStringLiteral("报备时间：%1").arg(d.time), QString());
    ui->contentLabel_8->setOmitText(QStringLiteral("社保：%1").arg(d.shebao), QString());
    // The same word and colour as the report's row in the lists.
    ui->label_state->setOmitText(baobei::stateWord(d.state), QString());
    ui->label_state->setStyleSheet(baobei::stateWordIsAlert(d.state) ? QStringLiteral("color:red;") : QString());
    const bool invalid = d.state == QStringLiteral("无效");
    ui->pushButton_see_suggestion->setVisible(invalid && !d.wuxiaoremark.isEmpty());
    ui->remarkLabel->setText(d.remark);
    // "查看详情" only where there is something to see.
    ui->pushButton_zhenxing->setVisible(!d.zhengxin.trimmed().isEmpty());
    ui->pushButton_bank->setVisible(!d.yinhangliushui.trimmed().isEmpty());
}

void BaoBeiDetailWidget::lastPage()
{
    const int position = m_position - 1;
    if (position < 0)
        showWarning(QStringLiteral("已经是第一条信息了！"));
    else
        loadBaoBeiIds(position, m_ids);
}

void BaoBeiDetailWidget::nextPage()
{
    const int position = m_position + 1;
    if (position < m_ids.size())
        loadBaoBeiIds(position, m_ids);
    else
        showWarning(QStringLiteral("已经是最后一页了！"));
}

void BaoBeiDetailWidget::showContentTxt(const QString &title, const QString &txt)
{
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    window->resize(450, 600);
    auto *layout = new QGridLayout(window);
    auto *browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("contentBrowser"));
    // The typed text is escaped: a statement with "<" stays text.
    browser->setHtml(QStringLiteral("<html><head/><body><p><span style=\" font-family:'微软雅黑'; font-size:14px; "
                                    "font-weight:696; color:#666666;\">内容：</span><span style=\" font-family:'微软雅黑'; "
                                    "font-size:14px; color:#666666;\">%1</span></p></body></html>")
                         .arg(txt.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"))));
    layout->addWidget(browser, 0, 0);
    window->show();
}

void BaoBeiDetailWidget::watchNewHouseProductDetail()
{
    if (!m_data.xiangmuid.isValid())
        return;
    if (newHouseOpeners().detail)
        newHouseOpeners().detail(this, RecordIds{m_data.xiangmuid}, 0);
}

void BaoBeiDetailWidget::watchSuggestion()
{
    auto *box = new AlertWidget(this);
    box->setTitle(QStringLiteral("无效意见："));
    box->setPlainMessage();
    box->showMessage(m_data.wuxiaoremark, 2, 0);
}

void BaoBeiDetailWidget::deleteBaoBei()
{
    auto *box = new AlertWidget;
    box->setSureText(QStringLiteral("确认删除"));
    QPointer<BaoBeiDetailWidget> self(this);
    connect(box, &AlertWidget::sureClick, this, [self] {
        if (self)
            self->removeReport();
    });
    box->showMessage(QStringLiteral("您确定要删除该报备信息吗?"), 2, 1);
}

void BaoBeiDetailWidget::removeReport()
{
    auto *request = FormSender(this).post(api::nhbaobei_baobeidelete, FormBody().add(QStringLiteral("id"), m_id));
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        showTip(QStringLiteral("删除该条报备信息成功！"));
        emit deleteSuccess();
    });
}

void BaoBeiDetailWidget::baoBeiEdit()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(712, 562);
    popup->showWidget(QStringLiteral("报备信息编辑"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *form = new BaoBeiEditWidget(this);
    popup->insertContent(0, form);
    connect(form, &BaoBeiEditWidget::editSuccess, this, [this, popup] {
        popup->closeWidget();
        downloadDataList();
        emit refreshList();
    });
    popup->show();
    form->setBaoBeiMessage(m_data);
}

void BaoBeiDetailWidget::modifyStatus()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(512, 392);
    popup->showWidget(QStringLiteral("状态修改"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *dialog = new BaoBeiStateModifyWidget(this);
    popup->insertContent(0, dialog);
    dialog->setStateMessage(m_data.id, m_data.state, m_data.wuxiaoremark);
    connect(dialog, &BaoBeiStateModifyWidget::editSuccess, this, [this, popup] {
        popup->closeWidget();
        downloadDataList();
        emit refreshList();
    });
    popup->show();
}
