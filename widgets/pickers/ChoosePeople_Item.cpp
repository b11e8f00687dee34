#include "ChoosePeople_Item.h"
#include "widgets/controls/LiteralText.h"
#include "ui_ChoosePeople_Item.h"

#include <QFont>
#include <QFontMetrics>
#include <QResizeEvent>

namespace {

QFont chipFont()
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    return font;
}

} // namespace

ChoosePeople_Item::ChoosePeople_Item(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ChoosePeople_Item)
{
    ui->setupUi(this);
    ui->editPushButton->hide();
    connect(ui->deletePushButton, &QPushButton::clicked, this, &ChoosePeople_Item::deleteBtnClick);
    connect(ui->editPushButton, &QPushButton::clicked, this, &ChoosePeople_Item::modifyItem);
}

ChoosePeople_Item::~ChoosePeople_Item() = default;

void ChoosePeople_Item::setItem(const QString &text, RecordId id)
{
    m_itemId = id;
    m_text = text;
    ui->label->setText(text);
    fitWidth();
}

// The chip is as wide as its text and the buttons it shows, so the width
// follows every change of either.
void ChoosePeople_Item::fitWidth()
{
    const QFontMetrics metrics(chipFont());
    const int buttons = buttonsWidth();
    const int width = metrics.horizontalAdvance(m_text) + buttons;
    // Shrunk, a chip still shows a character and the ellipsis, with a little
    // room to spare. A chip no wider than the room it asks for is not shrunk
    // at all: a row short of space takes it from the long chips, so that
    // "五险一金" beside a long tag is not cut to "五…".
    const int narrowest = m_text.isEmpty() || width <= askedWidth()
                              ? width
                              : qMin(width, buttons + 10 + metrics.horizontalAdvance(m_text.left(1) + QChar(0x2026)));
    setMinimumWidth(m_shrinkable ? narrowest : width);
    setMaximumWidth(width);
    elideText();
}

// The label's padding and the buttons beside it.
int ChoosePeople_Item::buttonsWidth() const
{
    return ui->editPushButton->isHidden() ? 35 : 60;
}

void ChoosePeople_Item::setShrinkable(bool on)
{
    m_shrinkable = on;
    ui->label->setMinimumWidth(0);
    ui->label->setSizePolicy(on ? QSizePolicy::Ignored : QSizePolicy::Preferred, ui->label->sizePolicy().verticalPolicy());
    fitWidth();
    updateGeometry();
}

QSize ChoosePeople_Item::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    // Asked for no more than six characters' room, so a grid short of space
    // cuts the long chips and keeps the short ones whole.
    if (m_shrinkable)
        hint.setWidth(qMin(maximumWidth(), askedWidth()));
    return hint;
}

int ChoosePeople_Item::askedWidth() const
{
    return buttonsWidth() + 6 * QFontMetrics(chipFont()).horizontalAdvance(QChar(0x4E00));
}

void ChoosePeople_Item::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    elideText();
}

void ChoosePeople_Item::elideText()
{
    if (!m_shrinkable)
        return;
    const int room = qMax(0, width() - buttonsWidth());
    const QString shown = width() >= maximumWidth() ? m_text
                                                    : QFontMetrics(chipFont()).elidedText(m_text, Qt::ElideRight, room);
    ui->label->setText(shown);
    setLiteralToolTip(this, shown == m_text ? QString() : m_text);
}

void ChoosePeople_Item::hideDeleteButton()
{
    ui->deletePushButton->hide();
}

void ChoosePeople_Item::showEditButton()
{
    ui->editPushButton->show();
    fitWidth();
}

QString ChoosePeople_Item::text() const
{
    return m_text;
}
