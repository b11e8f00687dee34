#include "GoOutListItemView.h"
#include "core/JsonFields.h"
#include "ui_GoOutListItemView.h"

#include "OutingKit.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/media/ImageShowLabel.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The blue look of the acting buttons is the form's own; these mark the
// decided states.
const char kGrey[] = "QPushButton{color:rgb(121, 121, 121);border:0px;padding:0 15px;border-radius:3px;}";
const char kRed[] = "QPushButton{color:rgb(255, 0, 0);border:1px solid rgb(255, 0, 0);padding:0 15px;"
                    "border-radius:3px;}QPushButton:hover{color:white;background:rgb(255, 0, 0);}";

bool approverOf(const QVariantMap &record)
{
    return jsonfields::flag(record.value(QStringLiteral("shenpiren")));
}

} // namespace

GoOutListItemView::GoOutListItemView(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::GoOutListItemView>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    label_headImage = ui->label_headImage;
    label_headImage->setBackgroundImage(QStringLiteral(":/res/icon_img_header.png"));
    label_name = ui->label_name;
    label_up = ui->label_up;
    label_down = ui->label_down;
    widget_nopass = ui->widget_nopass;
    label_reason = ui->label_reason;
    label_time = ui->label_time;
    pushButton_left = ui->pushButton_left;
    pushButton_right = ui->pushButton_right;
    connect(pushButton_left, &QPushButton::clicked, this, &GoOutListItemView::pass);
    connect(pushButton_right, &QPushButton::clicked, this, &GoOutListItemView::noPass);
}

GoOutListItemView::~GoOutListItemView() = default;

void GoOutListItemView::setData(const QVariantMap &record)
{
    m_record = record;
    const QVariantMap user = jsonfields::record(record.value(QStringLiteral("user")));
    const QString photo = jsonfields::text(user.value(QStringLiteral("headerphoto")));
    if (!photo.isEmpty())
        label_headImage->setBackgroundImage(photo, true, 20);
    label_name->setText(jsonfields::text(user.value(QStringLiteral("name"))));
    label_up->setText(outings::timeAndCause(jsonfields::text(record.value(QStringLiteral("wtime"))),
                                            jsonfields::text(record.value(QStringLiteral("shiyou")))));
    label_down->setText(jsonfields::text(record.value(QStringLiteral("remark"))));
    const QString reason = jsonfields::text(record.value(QStringLiteral("reasons")));
    widget_nopass->setVisible(!reason.isEmpty());
    label_reason->setText(reason);
    label_time->setText(jsonfields::number(record.value(QStringLiteral("waichusataut"))) != 0
                            ? jsonfields::text(record.value(QStringLiteral("status")))
                            : QStringLiteral("正在进行"));
    const bool approver = approverOf(record);
    switch (jsonfields::number(record.value(QStringLiteral("shenpistatus")))) {
    case 0:
        if (approver)
            break;
        pushButton_left->setText(QStringLiteral("待审批"));
        pushButton_left->setEnabled(false);
        pushButton_left->setStyleSheet(QLatin1String(kGrey));
        pushButton_right->hide();
        break;
    case 1:
        pushButton_left->setText(QStringLiteral("审批通过"));
        pushButton_left->setEnabled(false);
        pushButton_left->setStyleSheet(QLatin1String(kGrey));
        pushButton_right->hide();
        break;
    case 2:
        pushButton_left->setText(QStringLiteral("删除"));
        pushButton_left->setStyleSheet(QLatin1String(kRed));
        pushButton_right->hide();
        break;
    default:
        break;
    }
}

void GoOutListItemView::pass()
{
    const RecordId id = RecordId::of(m_record.value(QStringLiteral("id")));
    if (pushButton_left->text() == QStringLiteral("审批")) {
        if (!approverOf(m_record)) {
            showWarning(QStringLiteral("您不是该外出记录的审批人，无法审批！"));
            return;
        }
        emit passGoOut(id);
    } else if (pushButton_left->text() == QStringLiteral("删除")) {
        emit deleteGoOut(id);
    }
}

void GoOutListItemView::noPass()
{
    if (!approverOf(m_record)) {
        showWarning(QStringLiteral("您不是该外出记录的审批人，无法审批！"));
        return;
    }
    emit noPassGoOut(RecordId::of(m_record.value(QStringLiteral("id"))));
}
