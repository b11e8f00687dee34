#include "HouseFollowHistoryWidget.h"
#include "core/ReplyShape.h"
#include "ui_HouseFollowHistoryWidget.h"

#include <QLabel>

namespace {

QString chipStyle(const QString &tag)
{
    const QString common = QStringLiteral("border-radius: 8px; font: 12px \"微软雅黑\";");
    if (tag == QStringLiteral("加急"))
        return common + QStringLiteral("background-color: #FF7170; color: white;");
    if (tag == QStringLiteral("重要"))
        return common + QStringLiteral("background-color: #0786E8; color: white;");
    return common + QStringLiteral("background-color: rgb(239, 239, 239);");
}

} // namespace

HouseFollowHistoryWidget::HouseFollowHistoryWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseFollowHistoryWidget)
{
    ui->setupUi(this);
    ui->label_notice->setOmitText(QStringLiteral("提醒："), QString());
    ui->label_notice->hide();
    ui->pushButton_delete->hide();
    connect(ui->pushButton_delete, &QPushButton::clicked, this, &HouseFollowHistoryWidget::deleteFollow);
}

HouseFollowHistoryWidget::~HouseFollowHistoryWidget() = default;

void HouseFollowHistoryWidget::setFollowData(const QString &headImage, const QString &name,
                                             const QString &time, const QString &content,
                                             const QStringList &tags)
{
    if (!headImage.isEmpty())
        ui->label_headImage->setBackgroundImage(headImage, false, 15);

    // Names and contents are typed by users: the form shows all three as
    // plain text, so markup in them is never interpreted.
    // Texts of megabytes are cut before they reach layout.
    ui->nameLabel->setText(replyshape::shown(name));
    ui->dateLabel->setText(replyshape::shown(time));
    ui->contentLabel->setText(replyshape::shown(content));

    for (int i = 0; i < tags.size(); ++i) {
        const QString &tag = tags.at(i);
        auto *chip = new QLabel(this);
        chip->setTextFormat(Qt::PlainText);
        chip->setText(tag);
        chip->setAlignment(Qt::AlignCenter);
        chip->setMinimumWidth(20 * tag.size());
        chip->setMinimumHeight(20);
        chip->setMaximumWidth(60);
        chip->setStyleSheet(chipStyle(tag));
        ui->gridLayout_tag->addWidget(chip, i / 3, i % 3);
    }
    ui->widget_1->setVisible(!tags.isEmpty());
}

void HouseFollowHistoryWidget::showDeleteButton()
{
    ui->pushButton_delete->show();
}

void HouseFollowHistoryWidget::setRemind(const QString &text)
{
    ui->label_notice->show();
    const bool expired = text.contains(QStringLiteral("已过期"));
    ui->label_notice->setStyleSheet(QStringLiteral("font: 12px \"微软雅黑\"; color: %1;")
                                        .arg(expired ? QStringLiteral("rgb(224, 165, 22)")
                                                     : QStringLiteral("rgb(241, 80, 68)")));
    ui->label_notice->setOmitText(text, QString());
}
