#include "AddTagWidget.h"
#include "widgets/controls/LiteralText.h"
#include "core/JsonFields.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/popups/WindowDrag.h"
#include "ui_AddTagWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {
const int titleStripHeight = 40;

const QString optionStyle = QStringLiteral(
    "QCheckBox {padding-left:10px;padding-right:10px;spacing: 5px;color: rgb(120,120,120);}"
    "QCheckBox::indicator {width: 14px;height: 14px;}"
    "QCheckBox::indicator:unchecked {image: url(:/res/uncheck.png);}"
    "QCheckBox::indicator:unchecked:hover {image: url(:/res/check_hover.png);}"
    "QCheckBox::indicator:checked {image: url(:/res/check.png);}");

RecordId optionId(const QVariantMap &option)
{
    return RecordId::of(option.value(QStringLiteral("id")));
}

QString optionTitle(const QVariantMap &option)
{
    return jsonfields::text(option.value(QStringLiteral("title")));
}
} // namespace

AddTagWidget::AddTagWidget(QWidget *host)
    : QWidget(host)
    , ui(std::make_unique<Ui::AddTagWidget>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // The picker paints all of itself: it lies inside forms whose own rules
    // would otherwise show through its body or box in its title.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#AddTagWidget{background:white;}"));
    ui->titleLabel->setStyleSheet(ui->titleLabel->styleSheet() + QStringLiteral("background:transparent;border:0px;"));
    ui->widget_4->setStyleSheet(QStringLiteral("background:transparent;border:0px;"));
    ui->closeBtn->setStyleSheet(ui->closeBtn->styleSheet() + QStringLiteral("QPushButton{background:transparent;}"));
    if (host) {
        m_shade = new QPushButton(host);
        m_shade->resize(host->width(), host->height());
        m_shade->setStyleSheet(QStringLiteral("background-color:rgba(0,0,0,70);border:0px;"));
        // A click on the shade leaves the keyboard with the picker, and the
        // form beneath takes no keys while the picker is up.
        m_shade->setFocusPolicy(Qt::NoFocus);
        coverSurfaceFor(m_shade, this);
        m_shade->show();
        // A frameless child of the host now, lying above the shade. (The
        // one-argument setParent() ignores the parent the widget already has.)
        setParent(host, windowFlags() & ~Qt::WindowType_Mask);
        raise();
    }
    // The title strip's × takes no tab focus: the keyboard starts on the
    // options, and Escape does the ×'s work.
    ui->closeBtn->setFocusPolicy(Qt::NoFocus);
    setKeyboardWay(ui->closeBtn, QStringLiteral("Escape closes the picker"));
    connect(ui->canclePushButton, &QPushButton::clicked, this, &AddTagWidget::closeWidget);
    connect(ui->closeBtn, &QPushButton::clicked, this, &AddTagWidget::closeWidget);
    connect(ui->surePushButton, &QPushButton::clicked, this, &AddTagWidget::confirm);
}

AddTagWidget::~AddTagWidget()
{
    if (m_shade)
        m_shade->deleteLater();
}

void AddTagWidget::setTitle(const QString &title)
{
    ui->titleLabel->setText(title);
}

void AddTagWidget::setChooseList(const QList<QVariantMap> &options, const QList<QVariantMap> &chosen, int columns)
{
    m_chooseList = chosen;
    if (columns < 1 || columns > 10)
        columns = 5;
    for (int i = 0; i < options.size(); ++i) {
        const QVariantMap option = options.at(i);
        const QString title = optionTitle(option);
        const RecordId id = optionId(option);
        auto *box = new QCheckBox(this);
        box->setStyleSheet(optionStyle);
        setLiteralText(box, title);
        box->setChecked(haveMap(id, title, m_chooseList));
        ui->gridLayout->addWidget(box, i / columns, i % columns);
        m_boxes.append({box, id, title});
        // Connected after the initial tick, so filling reaches no handler.
        connect(box, &QCheckBox::stateChanged, this,
                [this, option, id, title](int state) { tick(option, id, title, state == Qt::Checked); });
    }
    // Tab goes through the options first, then 取消 and 确定.
    QWidget *previous = nullptr;
    for (const OptionBox &entry : qAsConst(m_boxes)) {
        if (previous && entry.box)
            setTabOrder(previous, entry.box);
        if (entry.box)
            previous = entry.box;
    }
    if (previous)
        setTabOrder(previous, ui->canclePushButton);
    setTabOrder(ui->canclePushButton, ui->surePushButton);
    // Grows to show every title whole; a larger size the host gave stays.
    resize(size().expandedTo(sizeHint()));
}

void AddTagWidget::setTagList(const QStringList &tags, const QStringList &chosen, int columns)
{
    QList<QVariantMap> options;
    for (const QString &tag : tags)
        options.append({{QStringLiteral("title"), tag}});
    QList<QVariantMap> chosenOptions;
    for (const QString &tag : chosen)
        chosenOptions.append({{QStringLiteral("title"), tag}});
    setChooseList(options, chosenOptions, columns);
}

QList<QCheckBox *> AddTagWidget::optionBoxes() const
{
    QList<QCheckBox *> boxes;
    for (const OptionBox &entry : m_boxes) {
        if (entry.box)
            boxes.append(entry.box.data());
    }
    return boxes;
}

void AddTagWidget::closeWidget()
{
    // Hidden at once, so the keyboard goes back to the form now rather than
    // to whatever follows the picker in the form's focus order.
    if (m_shade) {
        m_shade->hide();
        m_shade->deleteLater();
    }
    hide();
    deleteLater();
}

void AddTagWidget::keyPressEvent(QKeyEvent *event)
{
    // Escape cancels the picker only, never the form pop-up it lies in.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (!event->isAutoRepeat())
            closeWidget();
        return;
    }
    // Return confirms what is ticked, as 确定 does; on 取消 it cancels.
    // Once a press: the repeats of a held key do nothing.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        if (!event->isAutoRepeat())
            (focusWidget() == ui->canclePushButton ? ui->canclePushButton : ui->surePushButton)->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AddTagWidget::haveMap(RecordId id, const QString &title, const QList<QVariantMap> &list)
{
    for (const QVariantMap &option : list) {
        if (optionId(option) == id && optionTitle(option) == title)
            return true;
    }
    return false;
}

void AddTagWidget::removeID(RecordId id, const QString &title)
{
    for (int i = m_chooseList.size() - 1; i >= 0; --i) {
        if (optionId(m_chooseList.at(i)) == id && optionTitle(m_chooseList.at(i)) == title)
            m_chooseList.removeAt(i);
    }
}

void AddTagWidget::tick(const QVariantMap &option, RecordId id, const QString &title, bool checked)
{
    if (checked) {
        if (!haveMap(id, title, m_chooseList))
            m_chooseList.append(option);
    } else {
        removeID(id, title);
    }
    // Boxes of the same option show the same state, so what is ticked is what OK returns.
    const QList<OptionBox> boxes = m_boxes;
    for (const OptionBox &entry : boxes) {
        if (entry.box && entry.id == id && entry.title == title)
            entry.box->setChecked(checked);
    }
}

void AddTagWidget::confirm()
{
    QStringList titles;
    for (const QVariantMap &option : qAsConst(m_chooseList))
        titles.append(optionTitle(option));
    emit backChooseValue(titles);
    emit backChooseMapListValue(m_chooseList);
    closeWidget();
}

void AddTagWidget::mousePressEvent(QMouseEvent *event)
{
    m_drag.press(this, event, event->pos().y() <= titleStripHeight);
    QWidget::mousePressEvent(event);
}

void AddTagWidget::mouseMoveEvent(QMouseEvent *event)
{
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}

void AddTagWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag.release(this);
    QWidget::mouseReleaseEvent(event);
}
