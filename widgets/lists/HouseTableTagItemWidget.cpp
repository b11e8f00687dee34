#include "HouseTableTagItemWidget.h"

#include "widgets/controls/HoverTip.h"
#include "widgets/controls/LiteralText.h"

#include "HouseTableItemWidget.h"
#include "MoreTableHouseTagView.h"
#include "MoreTagPushButton.h"

#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QToolTip>

HouseTableTagItemWidget::HouseTableTagItemWidget(int row, QWidget *parent)
    : TableRowCellWidget(row, parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HouseTableTagItemWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(233, 50);
    auto *gridLayout = new QGridLayout(this);
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(1, 1, 1, 1);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    gridLayout->addWidget(widget, 0, 0);
    horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setSpacing(2);
    horizontalLayout->setContentsMargins(2, 0, 2, 0);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_readMark = createReadMark(this);
}

// The pop-up is a window of its own; it goes with the cell when a refill
// destroys the cell under the pointer.
HouseTableTagItemWidget::~HouseTableTagItemWidget()
{
    delete m_popup.data();
}

void HouseTableTagItemWidget::setTags(QStringList tags, bool showReadMark)
{
    tags.removeAll(QString());
    m_tagText = tags.join(QLatin1Char(','));
    m_readMark->setVisible(showReadMark);
}

void HouseTableTagItemWidget::layoutTags()
{
    const QStringList tags = m_tagText.split(QLatin1Char(','));
    for (QWidget *chip : qAsConst(m_chips)) {
        horizontalLayout->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();

    // The chips that fit whole, each as wide as its text asks; the rest
    // behind "●●●", never a chip cut at its sides.
    const QMargins margins = horizontalLayout->contentsMargins();
    int running = margins.left() + margins.right();
    for (int i = 0; i < tags.size(); ++i) {
        const QString &tag = tags.at(i);
        if (tag.isEmpty())
            break;
        auto *chip = new QLabel(this);
        chip->setTextFormat(Qt::PlainText);
        chip->setText(tag);
        chip->setMinimumHeight(18);
        chip->setMaximumHeight(18);
        const QString colour = MoreTableHouseTagView::chipColor(i);
        chip->setStyleSheet(QStringLiteral("color:%1;border-radius:3px;border:1px solid %2;font: 14px \"微软雅黑\";").arg(colour, colour));
        chip->ensurePolished();
        running += chip->sizeHint().width() + horizontalLayout->spacing();
        // The last chip needs no room for "●●●" after it.
        const int moreRoom = i + 1 < tags.size() && !tags.at(i + 1).isEmpty() ? 20 : 0;
        if (running + moreRoom > width()) {
            delete chip;
            auto *more = new MoreTagPushButton(this);
            more->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
            more->setText(QStringLiteral("●●●"));
            more->setStyleSheet(QStringLiteral("border:0px; color:rgb(12,137,240);font-weight:bold;font: 6px \"微软雅黑\";"));
            horizontalLayout->insertWidget(horizontalLayout->count() - 1, more);
            m_chips.append(more);
            connect(more, &MoreTagPushButton::enterButton, this, [this, tags, i] { openMoreTags(tags, i); });
            connect(more, &MoreTagPushButton::leaveButton, this, &HouseTableTagItemWidget::closeMoreTags);
            break;
        }
        horizontalLayout->insertWidget(horizontalLayout->count() - 1, chip);
        m_chips.append(chip);
    }
}

void HouseTableTagItemWidget::openMoreTags(const QStringList &tags, int index)
{
    if (m_popup)
        return;
    QToolTip::hideText();
    m_popup = new MoreTableHouseTagView(nullptr);
    const QStringList rest = tags.mid(index);
    m_popup->setTags(rest);
    m_popup->resize(100, 25 * rest.size());
    const QPoint pointer = QCursor::pos();
    m_popup->move(pointer.x(), pointer.y() - m_popup->height() - 5);
    m_popup->show();
}

void HouseTableTagItemWidget::closeMoreTags()
{
    if (!m_popup)
        return;
    m_popup->hide();
    m_popup->deleteLater();
    m_popup = nullptr;
}

void HouseTableTagItemWidget::enterEvent(QEvent *event)
{
    TableRowCellWidget::enterEvent(event);
    if (!m_tagText.isEmpty())
        hovertip::show(this, literalToolTip(m_tagText));
}

void HouseTableTagItemWidget::resizeEvent(QResizeEvent *event)
{
    m_readMark->move(width() - 25, 0);
    layoutTags();
    TableRowCellWidget::resizeEvent(event);
}
