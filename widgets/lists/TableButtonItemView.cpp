#include "TableButtonItemView.h"
#include "ui_TableButtonItemView.h"

#include <QPushButton>

TableButtonItemView::TableButtonItemView(int row, const QStringList &titleList, QWidget *parent)
    : TableRowCellWidget(row, parent)
    , ui(std::make_unique<Ui::TableButtonItemView>())
{
    ui->setupUi(this);
    createBtns(titleList);
}

TableButtonItemView::~TableButtonItemView() = default;

void TableButtonItemView::createBtns(const QStringList &titleList)
{
    QHBoxLayout *layout = ui->horizontalLayout_content;
    for (int i = 0; i < titleList.size(); ++i) {
        const QString &title = titleList.at(i);
        auto *button = new QPushButton(title, this);
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        button->setStyleSheet(QStringLiteral(
            "font: 13px \"微软雅黑\";padding:0px 7px 0px 7px;border-radius:4px;"
            "color: rgb(12,145,235);border:1px solid rgb(12,145,235);"));
        button->setMaximumWidth(qMax(50, 15 * title.size() + 10));
        button->setMaximumHeight(25);
        // The spacer stays last, so the buttons keep to the left.
        const int count = layout->count();
        const bool spacerLast = count > 0 && layout->itemAt(count - 1)->spacerItem();
        layout->insertWidget(spacerLast ? count - 1 : count, button);
        // Indices count per call, as the buttons' texts were given.
        const int index = i;
        connect(button, &QPushButton::clicked, this, [this, button, index] {
            const int row = this->row();
            emit btnClick(row, index);
            emit btnClick(row, button->text());
        });
        m_buttons.append(button);
    }
}

void TableButtonItemView::appendButtonStyle(const QString &text, const QString &style)
{
    for (QPushButton *button : qAsConst(m_buttons)) {
        if (button->text() == text) {
            button->setStyleSheet(button->styleSheet() + style);
            return;
        }
    }
}

void TableButtonItemView::appendButtonStyle(int index, const QString &style)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    QPushButton *button = m_buttons.at(index);
    button->setStyleSheet(button->styleSheet() + style);
}
