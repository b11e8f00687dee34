#include "ItemSelectSonView.h"
#include "ui_ItemSelectSonView.h"

#include "widgets/keyboard/TileKeys.h"

#include <QPointer>
#include <QTimer>

ItemSelectSonView::ItemSelectSonView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ItemSelectSonView)
{
    ui->setupUi(this);
    // Reached by Tab and chosen by Space or Return as a click does; after the
    // key is served, since choosing may rebuild the rows.
    pressTileByKeys(this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (!selected)
                emit itemSelect();
        });
    });
}

ItemSelectSonView::~ItemSelectSonView() = default;

void ItemSelectSonView::setText(const QString &text, bool selected)
{
    ui->titleLabel->setText(text);
    setSelected(selected);
}

void ItemSelectSonView::setSelected(bool selected)
{
    if (selected) {
        ui->label->setStyleSheet(QStringLiteral("image: url(:/res/icon_tag_arrow_right.png);"));
        ui->titleLabel->setStyleSheet(QStringLiteral("color: rgb(12, 147, 240);"));
    } else {
        ui->label->setStyleSheet(QString());
        ui->titleLabel->setStyleSheet(QString());
    }
    this->selected = selected;
}

void ItemSelectSonView::setIndent(int left)
{
    ui->horizontalLayout->setContentsMargins(left, 0, 0, 0);
}

QString ItemSelectSonView::text() const
{
    return ui->titleLabel->text();
}

void ItemSelectSonView::mousePressEvent(QMouseEvent *event)
{
    const QPointer<ItemSelectSonView> alive(this);
    if (!selected)
        emit itemSelect();
    if (alive)
        QWidget::mousePressEvent(event);
}
