#include "ShowAdsWidget.h"
#include "ui_ShowAdsWidget.h"

#include "widgets/keyboard/FocusMark.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/keyboard/TileKeys.h"
#include "widgets/kit/StyleSheets.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

namespace {

const char currentDotStyle[] = "background-color:rgb(12, 145, 235);border-radius:4px;";
const char otherDotStyle[] = "background-color:rgb(220,220,220);border-radius:4px;";

} // namespace

ShowAdsWidget::ShowAdsWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ShowAdsWidget>())
{
    ui->setupUi(this);
    // Empty places of a short page are the page's own ground.
    showPageThrough(ui->scrollArea);
    ui->leftButton->hide();
    ui->rightButton->hide();
    ui->pageLabel->hide();
    ui->widget_point->hide();
    connect(ui->leftButton, &QPushButton::clicked, this, &ShowAdsWidget::last);
    connect(ui->rightButton, &QPushButton::clicked, this, &ShowAdsWidget::next);
    connect(ui->scrollArea->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &ShowAdsWidget::scrollValueChangeDeal);
    // The carousel is one stop of the Tab chain once it shows a picture
    // (buildPages): the arrow keys turn its pages as its arrows and dots do,
    // Space or Return presses the picture shown as a click does.
    setFocusPolicy(Qt::NoFocus);
    markFocusOf(this);
    // One Space opens the picture: a pop-up opens in its first field, or on
    // its page, never on the carousel; the checks take it as a control that
    // acts when pressed.
    markActsOnOneKey(this);
    setProperty("actsWhenPressed", true);
    // Its pages' area is no second stop: it would show no mark.
    ui->scrollArea->setFocusPolicy(Qt::NoFocus);
    const QString turns = QStringLiteral("Left and Right on the carousel turn its pages");
    setKeyboardWay(ui->widget_page, turns, this);
    setKeyboardWay(ui->leftButton, turns, this);
    setKeyboardWay(ui->rightButton, turns, this);
    setKeyboardWay(ui->scrollAreaWidgetContents, QStringLiteral("Space on the carousel presses the picture shown"), this);
}

void ShowAdsWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        last();
        break;
    case Qt::Key_Right:
        next();
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const int page = width() > 0 ? ui->scrollArea->horizontalScrollBar()->value() / width() : 0;
        const int index = page * perPage;
        if (!event->isAutoRepeat() && index >= 0 && index < ads.size()) {
            QPointer<ShowAdsWidget> self(this);
            emit click(ads.at(index).data());
            if (self)
                emit click(index);
        }
        break;
    }
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

ShowAdsWidget::~ShowAdsWidget() = default;

void ShowAdsWidget::setAds(const QList<QWidget *> &items, int itemsPerPage, int indicatorMode)
{
    ads.clear();
    for (QWidget *item : items)
        ads << item;
    perPage = qMax(1, itemsPerPage);
    pageCount = (ads.size() + perPage - 1) / perPage;
    ui->leftButton->setVisible(pageCount > 1);
    ui->rightButton->setVisible(pageCount > 1);
    updateItemWidth();
    ui->scrollAreaWidgetContents->setMinimumWidth(width() * pageCount);
    buildPages();

    switch (indicatorMode) {
    case 0:
        ui->pageLabel->setText(QStringLiteral("%1/%2").arg(1).arg(pageCount));
        ui->pageLabel->show();
        ui->widget_point->hide();
        break;
    case 1:
        ui->pageLabel->hide();
        ui->widget_point->show();
        buildIndicators();
        break;
    default:
        ui->pageLabel->hide();
        ui->widget_point->hide();
        break;
    }

    if (autoTimer)
        autoTimer->stop();
}

void ShowAdsWidget::setItemSpacing(int pixels)
{
    itemSpacing = pixels;
}

void ShowAdsWidget::startTimer()
{
    if (pageCount < 2)
        return;
    if (!autoTimer) {
        autoTimer = new QTimer(this);
        connect(autoTimer, &QTimer::timeout, this, &ShowAdsWidget::next);
    }
    autoTimer->start(3500);
}

void ShowAdsWidget::hideTurnButtons()
{
    ui->leftButton->hide();
    ui->rightButton->hide();
}

void ShowAdsWidget::scrollToPage(int page)
{
    ui->scrollArea->horizontalScrollBar()->setValue(page * width());
}

void ShowAdsWidget::last()
{
    QScrollBar *bar = ui->scrollArea->horizontalScrollBar();
    bar->setValue(qMax(0, bar->value() - scrollStep));
}

void ShowAdsWidget::next()
{
    QScrollBar *bar = ui->scrollArea->horizontalScrollBar();
    int position = bar->value() + scrollStep;
    if (position > ui->scrollAreaWidgetContents->minimumWidth() - scrollStep)
        position = 0;
    bar->setValue(position);
}

void ShowAdsWidget::scrollValueChangeDeal(int value)
{
    const int page = width() > 0 ? value / width() : 0;
    ui->pageLabel->setText(QStringLiteral("%1/%2").arg(page + 1).arg(pageCount));
    if (page < indicators.size()) {
        for (int i = 0; i < indicators.size(); ++i)
            indicators.at(i)->setStyleSheet(QLatin1String(i == page ? currentDotStyle : otherDotStyle));
    }
}

void ShowAdsWidget::buildPages()
{
    // One picture a page: the carousel itself is the stop; several: each
    // item is, and the carousel passes Tab on to them. An empty strip is no
    // stop: its frame would frame nothing.
    setFocusPolicy(perPage > 1 || ads.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    for (QWidget *page : qAsConst(pages)) {
        ui->horizontalLayout_scroll->removeWidget(page);
        page->deleteLater();
    }
    pages.clear();

    for (int p = 0; p < pageCount; ++p) {
        auto *page = new QWidget(ui->scrollAreaWidgetContents);
        auto *layout = new QHBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(itemSpacing);
        for (int i = p * perPage; i < (p + 1) * perPage; ++i) {
            QWidget *item = i < ads.size() ? ads.at(i).data() : nullptr;
            if (item) {
                item->setCursor(Qt::PointingHandCursor);
                // A row of several items on a page (an estate's photos):
                // Tab reaches each item, Space or Return presses it as a
                // click does (a photo opens in the viewer). A carousel of
                // one picture a page is one stop itself (see the constructor).
                item->setFocusPolicy(perPage > 1 ? Qt::TabFocus : Qt::NoFocus);
                markFocusOf(item);
                // One Space opens the photo: no window opens on it.
                markActsOnOneKey(item);
                item->installEventFilter(this);
                item->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
                layout->addWidget(item, 1);
            } else {
                // Keeps the items of a short last page as wide as the others.
                layout->addWidget(new QWidget(page), 1);
            }
        }
        ui->horizontalLayout_scroll->addWidget(page, 1);
        ui->horizontalLayout_scroll->setSpacing(itemSpacing);
        pages << page;
        // Items come after the form around the strip was made: Tab reaches
        // them where the strip stands, not after the form's 提交.
        if (perPage > 1)
            chainWhereItStands(page);
    }
}

void ShowAdsWidget::buildIndicators()
{
    ui->widget_point->setMaximumWidth(pageCount * 12);
    for (QPushButton *dot : qAsConst(indicators)) {
        ui->horizontalLayout_point->removeWidget(dot);
        dot->deleteLater();
    }
    indicators.clear();

    for (int i = 0; i < pageCount; ++i) {
        auto *dot = new QPushButton(ui->widget_point);
        dot->setCursor(Qt::PointingHandCursor);
        dot->setFocusPolicy(Qt::NoFocus);
        dot->setFixedSize(8, 8);
        dot->setStyleSheet(QLatin1String(i == 0 ? currentDotStyle : otherDotStyle));
        ui->horizontalLayout_point->addWidget(dot, 1);
        indicators << dot;
        connect(dot, &QPushButton::clicked, this, [this, i] { scrollToPage(i); });
    }
}

void ShowAdsWidget::updateItemWidth()
{
    itemWidth = (width() - (perPage - 1) * itemSpacing) / perPage;
    scrollStep = itemWidth + itemSpacing;
}

void ShowAdsWidget::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = ui->scrollAreaWidgetContents->mapFrom(this, event->localPos().toPoint());
    const int span = itemSpacing + itemWidth;
    const int index = span > 0 && at.x() >= 0 ? at.x() / span : -1;
    QPointer<ShowAdsWidget> self(this);
    if (index >= 0 && index < ads.size()) {
        QWidget *item = ads.at(index).data();
        if (event->buttons() & Qt::RightButton) {
            emit rightClick(item);
            if (self)
                emit rightClick(index);
        } else if (event->buttons() & Qt::LeftButton) {
            emit click(item);
            if (self)
                emit click(index);
        }
    }
    if (self)
        QWidget::mousePressEvent(event);
}

bool ShowAdsWidget::eventFilter(QObject *watched, QEvent *event)
{
    int index = -1;
    for (int i = 0; i < ads.size() && index < 0; ++i) {
        if (ads.at(i).data() == watched)
            index = i;
    }
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn && perPage > 0) {
        // The item the keyboard is on shows.
        scrollToPage(index / perPage);
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool press = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (press && !(key->modifiers() & ~Qt::KeypadModifier)) {
            if (!key->isAutoRepeat()) {
                QPointer<ShowAdsWidget> self(this);
                QWidget *item = ads.at(index).data();
                emit click(item);
                if (self)
                    emit click(index);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ShowAdsWidget::resizeEvent(QResizeEvent *event)
{
    const int w = width();
    const int h = height();
    ui->scrollArea->setGeometry(0, 0, w, h);
    ui->leftButton->setGeometry(0, (h - 80) / 2, 35, 80);
    ui->rightButton->setGeometry(w - 35, (h - 80) / 2, 35, 80);
    ui->widget_page->setGeometry(0, h - 20, w, 20);
    if (pageCount < 1)
        pageCount = 1;
    ui->scrollAreaWidgetContents->setMinimumSize(w * pageCount, h);
    updateItemWidth();
    QWidget::resizeEvent(event);
}
