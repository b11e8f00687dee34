#include "microsite/finance/FinancialProductDetailWidget.h"
#include "widgets/controls/LiteralText.h"

#include "ui_FinancialProductDetailWidget.h"

#include "microsite/MicroSiteKit.h"
#include "microsite/finance/AddFinancialProductWidget.h"
#include "microsite/finance/FinancialCommonProblemWidget.h"
#include "microsite/finance/FinancialPhotosWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "widgets/popups/AlertWidget.h"

#include <QVBoxLayout>
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"

namespace {
const char kTabOff[] = "color: rgb(140, 140, 140);border: 3px solid rgb(255, 255, 255);border-left: 0px;border-top: "
                       "0px;border-right: 0px;border-radius:0px;font:15px \"微软雅黑\";";
const char kTabOn[] = "color: rgb(12, 145, 235);border: 3px solid rgb(12, 145, 235);border-left: 0px;border-top: "
                      "0px;border-right: 0px;border-radius:0px;font:15px \"微软雅黑\";";
} // namespace

FinancialProductDetailWidget::FinancialProductDetailWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FinancialProductDetailWidget)
{
    ui->setupUi(this);
    // Stored texts are shown as they were typed, never as markup.
    for (QLabel *label : std::initializer_list<QLabel *>{ui->label_advantage, ui->label_qualification, ui->label_material, ui->label_linkPeople,
                          ui->label_name, ui->label_status, ui->label_des})
        label->setTextFormat(Qt::PlainText);
    // The left part scrolls down, never across: a long name is cut at the
    // tag (whole as the tooltip) and the texts wrap to the part's width.
    ui->scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->label_name->setMinimumWidth(1);
    // 上一条 and 下一条 stand under the scrolled part, whole at any length of
    // the product's texts.
    auto *leftColumn = new QWidget(ui->widget);
    auto *columnLayout = new QVBoxLayout(leftColumn);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    delete ui->horizontalLayout_2->replaceWidget(ui->scrollArea, leftColumn);
    columnLayout->addWidget(ui->scrollArea, 1);
    ui->verticalLayout_3->removeWidget(ui->widget_7);
    columnLayout->addWidget(ui->widget_7);
    // First among its siblings, as the scroll area was: a search for the
    // detail's own scroll area meets it before the pages on the right.
    leftColumn->lower();
    m_request = new LatestRequest(this);
    connect(m_request, &LatestRequest::succeeded, this, &FinancialProductDetailWidget::deal_detailData);
    connect(m_request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    connect(m_request, &LatestRequest::finished, this, [this] {
        if (m_busy)
            m_busy->stopAnimation();
    });
    connect(ui->btn_1, &QPushButton::clicked, this, [this] { changeTab(1); });
    connect(ui->btn_2, &QPushButton::clicked, this, [this] { changeTab(2); });
    changeTab(1);
    connect(ui->lastPushButton, &QPushButton::clicked, this, &FinancialProductDetailWidget::lastPage);
    connect(ui->nextPushButton, &QPushButton::clicked, this, &FinancialProductDetailWidget::nextPage);
    connect(ui->pushButton_edit, &QPushButton::clicked, this, &FinancialProductDetailWidget::modifyClick);
}

FinancialProductDetailWidget::~FinancialProductDetailWidget() = default;

QString FinancialProductDetailWidget::figureText(int n) const
{
    auto *label = findChild<OmitLabel *>(QStringLiteral("label_content_%1").arg(n));
    return label ? label->fullText() : QString();
}

QString FinancialProductDetailWidget::contactsText() const
{
    return ui->label_linkPeople->text();
}

void FinancialProductDetailWidget::setFinancialID(int row, RecordIds idList)
{
    if (row < 0 || row >= idList.size())
        return;
    m_row = row;
    m_ids = idList;
    m_id = idList.at(row);
    downloadDetailData();
}

void FinancialProductDetailWidget::nextPage()
{
    if (m_row + 1 >= m_ids.size()) {
        showWarning(QStringLiteral("当前页已经是最后一条"));
        return;
    }
    setFinancialID(m_row + 1, m_ids);
}

void FinancialProductDetailWidget::lastPage()
{
    if (m_row <= 0) {
        showWarning(QStringLiteral("当前页已经是第一条了"));
        return;
    }
    setFinancialID(m_row - 1, m_ids);
}

void FinancialProductDetailWidget::modifyClick()
{
    if (!microsite::mayManage(finance::kModifyRight)) {
        showWarning(QStringLiteral("您当前没有修改金融产品信息的权限，如需修改请联系管理员！"));
        return;
    }
    if (!m_record.id.isValid())
        return;
    CommonAddWidget *popup = microsite::openPopup(this, QSize(737, 662), QStringLiteral("编辑金融项目"));
    auto *form = new AddFinancialProductWidget(this);
    popup->insertContent(0, form);
    popup->show();
    form->setModifyData(m_record);
    connect(form, &AddFinancialProductWidget::addSuccess, this, [this, popup] {
        popup->closeWidget();
        downloadDetailData();
        LocalSocketServerObject(FinancialMsg).sendMessage(QVariant());
    });
}

void FinancialProductDetailWidget::downloadDetailData()
{
    if (!m_id.isValid())
        return;
    if (!m_busy)
        m_busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    m_request->post(api::apptwo_fidetail, FormBody().add(QStringLiteral("id"), m_id));
}

void FinancialProductDetailWidget::deal_detailData(QJsonValue value)
{
    if (!finance::isProductRecord(value)) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    auto *model = new FinancialDetail_Model(value, this);
    m_record = model->record;
    model->deleteLater();
    showContent();
    if (m_photos)
        m_photos->setPhotoData(m_record.id, m_record.photo);
    if (m_questions)
        m_questions->setFinancialID(m_record.id);
    emit productShown(m_record.title);
}

void FinancialProductDetailWidget::showContent()
{
    const FinancialDetail_Model::DetailData &r = m_record;
    ui->label_name->setText(r.title);
    setLiteralToolTip(ui->label_name, r.title);
    ui->label_status->setText(r.dyleixing);
    ui->label_des->setText(r.des);
    // The head keeps its 80 px: a description past its lines shows whole here.
    setLiteralToolTip(ui->label_des, r.des);
    const QString figures[] = {QStringLiteral("最高可贷：") + r.maxedu + QStringLiteral("万"),
                               QStringLiteral("月利息：") + r.monthLixi + QStringLiteral("%"),
                               QStringLiteral("最快放贷：") + r.kuaifangdai + QStringLiteral("天"),
                               QStringLiteral("贷款时限：") + r.daikuandate + QStringLiteral("月"),
                               QStringLiteral("服务费用：") + r.fuwufei,
                               QStringLiteral("服务费用市场价：") + r.fuwufeisc,
                               QStringLiteral("偿还方式：") + r.changhuanway,
                               QStringLiteral("销售佣金：") + r.yongjin};
    OmitLabel *labels[] = {ui->label_content_1, ui->label_content_2, ui->label_content_3, ui->label_content_4,
                           ui->label_content_5, ui->label_content_6, ui->label_content_7, ui->label_content_8};
    for (int i = 0; i < 8; ++i)
        labels[i]->setOmitText(figures[i], QString());
    ui->label_advantage->setText(r.youshi);
    ui->label_qualification->setText(r.kehuziyuan);
    ui->label_material->setText(r.cailiao);
    QStringList lines;
    for (const FinancialDetail_Model::LinkPeopleData &p : r.lianxikefu)
        lines.append(p.name + QLatin1Char(' ') + p.phone);
    ui->label_linkPeople->setText(lines.join(QLatin1Char('\n')));
}

void FinancialProductDetailWidget::changeTab(int index)
{
    ui->btn_1->setStyleSheet(QString::fromUtf8(index == 1 ? kTabOn : kTabOff));
    ui->btn_2->setStyleSheet(QString::fromUtf8(index == 2 ? kTabOn : kTabOff));
    QWidget *page = nullptr;
    if (index == 1) {
        if (!m_questions) {
            m_questions = new FinancialCommonProblemWidget(this);
            if (m_record.id.isValid())
                m_questions->setFinancialID(m_record.id);
        }
        page = m_questions;
    } else if (index == 2) {
        if (!m_photos) {
            m_photos = new FinancialPhotosWidget(this);
            connect(m_photos, &FinancialPhotosWidget::refreshDetailData, this,
                    &FinancialProductDetailWidget::downloadDetailData);
            if (m_record.id.isValid())
                m_photos->setPhotoData(m_record.id, m_record.photo);
        }
        page = m_photos;
    }
    if (!page)
        return;
    if (ui->stackedWidget->indexOf(page) < 0)
        ui->stackedWidget->addWidget(page);
    ui->stackedWidget->setCurrentWidget(page);
}
