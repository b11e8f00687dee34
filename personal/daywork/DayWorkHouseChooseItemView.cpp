#include "DayWorkHouseChooseItemView.h"
#include "ui_DayWorkHouseChooseItemView.h"

#include "widgets/controls/OmitLabel.h"
#include "widgets/keyboard/RowKeys.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

DayWorkHouseChooseItemView::DayWorkHouseChooseItemView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::DayWorkHouseChooseItemView)
{
    ui->setupUi(this);
    ui->widget->setAttribute(Qt::WA_StyledBackground);
    // A press on the title belongs to the row, which toggles the box.
    ui->label_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(ui->checkBox, &QCheckBox::stateChanged, this, &DayWorkHouseChooseItemView::tickChanged);
}

DayWorkHouseChooseItemView::~DayWorkHouseChooseItemView() = default;

QCheckBox *DayWorkHouseChooseItemView::tickBox() const
{
    return ui->checkBox;
}

void DayWorkHouseChooseItemView::setItemData(RecordId id, const QString &title, const QString &info, bool ticked)
{
    houseId = id;
    ui->label_title->setText(title);
    ui->label_des->setOmitText(info, QString());
    ui->label_des->setVisible(!info.isEmpty());
    ui->checkBox->setChecked(ticked);
}

void DayWorkHouseChooseItemView::disableChoose()
{
    clickOnly = true;
    ui->checkBox->setEnabled(false);
}

bool DayWorkHouseChooseItemView::isTicked() const
{
    return ui->checkBox->isChecked();
}

QString DayWorkHouseChooseItemView::titleText() const
{
    return ui->label_title->text();
}

QString DayWorkHouseChooseItemView::infoText() const
{
    return ui->label_des->fullText();
}

bool DayWorkHouseChooseItemView::infoShown() const
{
    return !ui->label_des->isHidden();
}

void DayWorkHouseChooseItemView::tickChanged(int state)
{
    if (!houseId.isValid())
        return;
    if (state == Qt::Checked)
        emit chooseID(houseId);
    else
        emit removeID(houseId);
}

void DayWorkHouseChooseItemView::press()
{
    if (houseId.isValid())
        emit clickItem();
    if (!clickOnly)
        ui->checkBox->toggle();
}

void DayWorkHouseChooseItemView::pressByKeys(QLineEdit *search, ScrollListWidget *list)
{
    QPointer<ScrollListWidget> rows(list);
    chooseRowsByKeys(search, list, [rows](int row) {
        if (auto *view = rows ? qobject_cast<DayWorkHouseChooseItemView *>(rows->items().value(row)) : nullptr)
            view->press();
    });
}

void DayWorkHouseChooseItemView::mousePressEvent(QMouseEvent *event)
{
    press();
    QWidget::mousePressEvent(event);
}

void DayWorkHouseChooseItemView::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !(event->modifiers() & ~Qt::KeypadModifier)) {
        if (!event->isAutoRepeat())
            press();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
