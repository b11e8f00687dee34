/*
 * Changes the state of one report through five radio buttons. setStateMessage stores the report's
 * id and presets the choice, checkState shows the reason box for the invalid choice alone, and
 * submitData posts the choice and emits editSuccess from the callback. setStateMessage has to run
 * before a submit, since the id sent comes from it.
 */
#include "BaoBeiStateModifyWidget.h"
#include "ui_BaoBeiStateModifyWidget.h"

#include "BaoBeiFormKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "widgets/controls/KeptText.h"

BaoBeiStateModifyWidget::BaoBeiStateModifyWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::BaoBeiStateModifyWidget)
{
    ui->setupUi(this);
    for (QRadioButton *button : {ui->radioButton_a, ui->radioButton_b, ui->radioButton_c, ui->radioButton_d,
                                 ui->radioButton_availd})
        connect(button, &QRadioButton::clicked, this, &BaoBeiStateModifyWidget::checkState);
    connect(ui->pushButton_submit, &QPushButton::clicked, this, &BaoBeiStateModifyWidget::submitData);
}

BaoBeiStateModifyWidget::~BaoBeiStateModifyWidget() = default;

void BaoBeiStateModifyWidget::setStateMessage(RecordId id, const QString &state, const QString &reason)
{
    m_id = id;
    const QList<QPair<QString, QRadioButton *>> grades{{QStringLiteral("A级"), ui->radioButton_a},
                                                       {QStringLiteral("B级"), ui->radioButton_b},
                                                       {QStringLiteral("C级"), ui->radioButton_c},
                                                       {QStringLiteral("D级"), ui->radioButton_d}};
    bool found = false;
    for (const auto &grade : grades) {
        if (grade.first == state) {
            grade.second->setChecked(true);
            found = true;
            break;
        }
    }
    // A state that is neither a grade nor "无效", such as the empty one of a waiting report, leaves
    // the buttons as they were.
    if (!found && state == QStringLiteral("无效")) {
        ui->radioButton_availd->setChecked(true);
        // The stored reason is the server's text: shown as it stands.
        keepText(ui->textEdit_suggestion, reason);
    }
    // setChecked does not emit clicked, so the reason box has to be brought in line with the
    // preset choice by hand.
    checkState();
}

int BaoBeiStateModifyWidget::chosenState() const
{
    const QList<QRadioButton *> buttons{ui->radioButton_a, ui->radioButton_b, ui->radioButton_c, ui->radioButton_d,
                                        ui->radioButton_availd};
    // The position in the list gives the number sent: A is 1, D is 4, invalid is 5.
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons.at(i)->isChecked())
            return i + 1;
    }
    return 1;
}

void BaoBeiStateModifyWidget::checkState()
{
    ui->widget_suggestion->setVisible(ui->radioButton_availd->isChecked());
}

void BaoBeiStateModifyWidget::submitData()
{
    const int state = chosenState();
    FormBody body;
    body.add(QStringLiteral("id"), m_id);
    // Text left in the hidden reason box is not sent along with a grade.
    if (state == 5)
        body.add(QStringLiteral("remark"), keptText(ui->textEdit_suggestion));
    body.add(QStringLiteral("state"), state);
    baobei::postReportForm(this, api::nhbaobei_changestate, body, QStringLiteral("修改状态成功！"),
                           [this] { emit editSuccess(); });
}
