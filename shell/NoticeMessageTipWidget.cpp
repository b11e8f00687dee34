/*
 * Turns a list of prompts into clickable rows and tells the server which were read.
 * setMessageList() drops the old rows, builds new ones, then resizes and moves the window. A click
 * runs through rowClicked(), which posts the read before it signals stopTimer() and clickItem().
 * m_rows follows m_prompts index for index, and m_iconRect keeps the last icon place so that a
 * refill can position the window again.
 */
#include "NoticeMessageTipWidget.h"
#include "core/JsonFields.h"
#include "widgets/kit/StyleSheets.h"
#include "ui_NoticeMessageTipWidget.h"

#include "NoticeTipListItemView.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseSqlObject.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>

namespace {

// Marks prompts read; the request releases itself once answered.
void postViewPrompt(const QByteArray &body)
{
    // The request has no parent, so the post goes on even when the pop-up closes and deletes
    // itself right after the click.
    auto *request = new NetRequestObjecet;
    QObject::connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::app_viewprompt, body, false, 0);
}

} // namespace

NoticeMessageTipWidget::NoticeMessageTipWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::NoticeMessageTipWidget)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    connect(ui->toolButton_allRead, &QToolButton::clicked, this, &NoticeMessageTipWidget::allRead);
    // Holds the keyboard itself when it opens: one Return takes no row unseen.
    setFocusPolicy(Qt::StrongFocus);

    auto *branding = new BaseSqlObject;
    ui->label->setStyleSheet(
        QStringLiteral("border-image: url(%1);").arg(quotedStylePath(branding->getCompanywhite_log())));
    branding->deleteLater();
}

NoticeMessageTipWidget::~NoticeMessageTipWidget()
{
    delete ui;
}

// An icon 24 wide at x 1800 and a pop-up 300 wide give 1800 - 138 = 1662; with 1920 available the
// limit is 1620, so x becomes 1620. An icon at y 1050 puts a pop-up 145 high at 905, while one at
// y 0 and 24 high puts it at 24. A y of exactly 100 still counts as high on the screen.
QPoint NoticeMessageTipWidget::placement(const QRect &icon, const QSize &popup, int availableWidth)
{
    int x = icon.x() - (popup.width() - icon.width()) / 2;
    const int limit = availableWidth - popup.width();
    if (x >= limit)
        x = limit;
    // An icon low on the screen sits in a taskbar at the bottom.
    const int y = icon.y() > 100 ? icon.y() - popup.height() : icon.y() + icon.height();
    return QPoint(x, y);
}

void NoticeMessageTipWidget::updatePoint(QRect i_rect)
{
    m_iconRect = i_rect;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int availableWidth = screen ? screen->availableGeometry().width() : 0;
    move(placement(m_iconRect, size(), availableWidth));
}

void NoticeMessageTipWidget::setMessageList(const QList<QVariantMap> &list)
{
    m_prompts = list;
    // A refill may be set off by a row's own click, so the row is deleted later and not under its
    // running signal; hide() takes it off the screen until then.
    for (NoticeTipListItemView *row : qAsConst(m_rows)) {
        ui->verticalLayout_content->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();

    for (const QVariantMap &prompt : list) {
        auto *row = new NoticeTipListItemView(this);
        // The lambda holds its own copy of the prompt, so a row does not depend on m_prompts
        // staying as it was.
        connect(row, &NoticeTipListItemView::clickItem, this, [this, prompt] { rowClicked(prompt); });
        row->setData(prompt);
        ui->verticalLayout_content->addWidget(row, 1);
        m_rows.append(row);
    }
    // Three prompts give 3 * 40 + 65 = 185 pixels. The move comes after the resize because
    // placement() works from the current size.
    resize(width(), rowHeight * list.size() + frameHeight);
    updatePoint(m_iconRect);
}

void NoticeMessageTipWidget::markRead(const QVariantMap &prompt)
{
    postViewPrompt(FormBody()
                       .add(QStringLiteral("id"), jsonfields::whole64(prompt.value(QStringLiteral("id"))))
                       .add(QStringLiteral("type"), jsonfields::whole64(prompt.value(QStringLiteral("type"))))
                       .toUtf8());
}

// The count is that of the last setMessageList() call, as a click removes nothing from m_prompts.
// With two prompts the flashing goes on; with one, stopTimer() goes out before clickItem().
void NoticeMessageTipWidget::rowClicked(const QVariantMap &prompt)
{
    markRead(prompt);
    if (m_prompts.size() <= 1)
        emit stopTimer();
    emit clickItem(prompt);
}

// Posts an empty body, with neither id nor type, to mark everything read. The rows and the window
// are left as they are.
void NoticeMessageTipWidget::allRead()
{
    postViewPrompt(QByteArray());
    emit stopTimer();
}

int NoticeMessageTipWidget::keyboardRow() const
{
    const QWidget *focus = focusWidget();
    for (int i = 0; i < m_rows.size(); ++i) {
        // isAncestorOf() is false for the row itself, so only focus on a child, such as the row's
        // button, counts.
        if (focus && m_rows.at(i)->isAncestorOf(focus))
            return i;
    }
    return -1;
}

void NoticeMessageTipWidget::keyPressEvent(QKeyEvent *event)
{
    // The keypad flag is masked out so that the keypad's Enter and arrows count as plain keys;
    // with Shift, Ctrl or Alt the event goes to the base class.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    const int key = event->key();
    if (!plain || !(key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Return || key == Qt::Key_Enter
                    || key == Qt::Key_Escape)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    const int at = keyboardRow();
    if (key == Qt::Key_Escape) {
        // A held key repeats its event; the repeats are accepted but close or open nothing.
        if (!event->isAutoRepeat())
            close();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (at >= 0 && !event->isAutoRepeat()) {
            if (auto *open = m_rows.at(at)->findChild<QToolButton *>(QStringLiteral("toolButton")))
                open->click();
        }
        return;
    }
    // Without rows the upper bound below would be -1, under the lower bound 0.
    if (m_rows.isEmpty())
        return;
    // With three rows and none marked, Down goes to row 0 and Up to row 2; from row 2, Down stays
    // there, as the ends do not wrap.
    const int next = at < 0 ? (key == Qt::Key_Down ? 0 : m_rows.size() - 1)
                            : qBound(0, at + (key == Qt::Key_Down ? 1 : -1), m_rows.size() - 1);
    if (auto *open = m_rows.at(next)->findChild<QToolButton *>(QStringLiteral("toolButton")))
        open->setFocus(Qt::TabFocusReason);
}
