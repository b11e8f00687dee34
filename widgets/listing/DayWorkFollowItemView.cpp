#include "DayWorkFollowItemView.h"

#include "core/ReplyShape.h"
#include "widgets/media/ImageShowLabel.h"

#include "ui_DayWorkFollowItemView.h"

DayWorkFollowItemView::DayWorkFollowItemView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::DayWorkFollowItemView)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    connect(ui->pushButton_delete, &QPushButton::clicked, this, &DayWorkFollowItemView::deleteItemClick);
    ui->pushButton_delete->hide();
}

DayWorkFollowItemView::~DayWorkFollowItemView() = default;

void DayWorkFollowItemView::showDeleteButton()
{
    ui->pushButton_delete->show();
}

bool DayWorkFollowItemView::deleteButtonShown() const
{
    return !ui->pushButton_delete->isHidden();
}

void DayWorkFollowItemView::setHeaderPhoto(const QString &url)
{
    if (url.isEmpty())
        return;
    ui->label_headImage->setBackgroundImage(url, true, 15);
}

void DayWorkFollowItemView::setName(const QString &name)
{
    ui->nameLabel->setText(replyshape::shown(name));
}

void DayWorkFollowItemView::setTime(const QString &time)
{
    ui->dateLabel->setText(replyshape::shown(time));
}

// Comments and evaluations are people's own words: the form's labels show
// them as plain text, never as markup.
void DayWorkFollowItemView::setContent(const QString &content)
{
    ui->contentLabel->setText(replyshape::shown(content));
}

QString DayWorkFollowItemView::content() const
{
    return ui->contentLabel->text();
}
