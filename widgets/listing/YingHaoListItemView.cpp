#include "widgets/listing/YingHaoListItemView.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

YingHaoListItemView::YingHaoListItemView(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    numberButton = new QPushButton(this);
    numberButton->setCursor(Qt::PointingHandCursor);
    numberButton->setStyleSheet(QStringLiteral("border:0px;color: rgb(12, 145, 235);font: 13px \"微软雅黑\";"
                                               "text-align:left;"));
    numberLabel = new QLabel(this);
    numberLabel->setTextFormat(Qt::PlainText);
    numberLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    numberLabel->setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";color: rgb(58, 59, 51);"));
    numberLabel->hide();
    row->addWidget(numberButton);
    row->addWidget(numberLabel);
    row->addStretch();
    connect(numberButton, &QPushButton::clicked, this, &YingHaoListItemView::askNumber);
}

void YingHaoListItemView::setLinkPeople(int id, const QString &contactName, const QString &contactPhone)
{
    itemId = id;
    name = contactName;
    phone = contactPhone;
    numberLabel->hide();
    numberButton->show();
    numberButton->setText(QStringLiteral("%1（隐号模式）").arg(name));
}

QString YingHaoListItemView::shownNumber() const
{
    return numberLabel->isHidden() ? QString() : numberLabel->text();
}

void YingHaoListItemView::askNumber()
{
    // Only the half-masked number leaves the client: the service knows the
    // contact by it, and the agent never sees the real one on the wire.
    QString digits = phone;
    digits.remove(QLatin1Char(' '));
    if (asking || digits.size() <= 7)
        return;
    const QString masked = digits.left(3) + QStringLiteral("****") + digits.right(4);
    asking = true;
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFinish, this, [this] { asking = false; });
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](const QJsonValue &data) {
        const QString number = data.isObject() ? data.toObject().value(QStringLiteral("phone")).toString()
                                               : data.toString();
        if (number.isEmpty())
            return;
        emit watchPhone();
        numberLabel->setText(QStringLiteral("%1 %2").arg(name, number));
        numberButton->hide();
        numberLabel->show();
    });
    request->download(api::call_getPhonex, FormBody()
                                               .add(QStringLiteral("type"), 4)
                                               .add(QStringLiteral("itemid"), itemId)
                                               .add(QStringLiteral("wphone"), masked));
}
