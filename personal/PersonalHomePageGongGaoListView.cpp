/*
 * Shows one notice and reports its opening by id. setData keeps the whole record because open
 * reads the id from it later. A mouse press goes through the same open as a direct call, so the
 * unread mark and the signal follow one path.
 */
#include "PersonalHomePageGongGaoListView.h"

#include "core/JsonFields.h"
#include "ui_PersonalHomePageGongGaoListView.h"

PersonalHomePageGongGaoListView::PersonalHomePageGongGaoListView(QWidget *parent)
    : QWidget(parent), ui(new Ui::PersonalHomePageGongGaoListView)
{
    ui->setupUi(this);
    // A plain widget paints its style sheet's background only when asked to.
    setAttribute(Qt::WA_StyledBackground);
}

PersonalHomePageGongGaoListView::~PersonalHomePageGongGaoListView() = default;

void PersonalHomePageGongGaoListView::setData(const QVariantMap &notice)
{
    m_notice = notice;
    ui->label_content->setOmitText(jsonfields::text(notice.value(QStringLiteral("title"))), QString());
    ui->label_time->setText(jsonfields::text(notice.value(QStringLiteral("time"))));
    ui->label->setVisible(!jsonfields::flag(notice.value(QStringLiteral("isread"))));
}

bool PersonalHomePageGongGaoListView::unreadShown() const
{
    // isHidden asks only about the mark's own state; isVisible would also be false while the row
    // or a parent is not on screen.
    return !ui->label->isHidden();
}

void PersonalHomePageGongGaoListView::mousePressEvent(QMouseEvent *event)
{
    open();
    QWidget::mousePressEvent(event);
}

void PersonalHomePageGongGaoListView::open()
{
    ui->label->hide();
    const RecordId id = RecordId::of(m_notice.value(QStringLiteral("id")));
    // A record without a valid id still loses its mark but emits nothing.
    if (id.isValid())
        emit clickItem(id);
}

void PersonalHomePageGongGaoListView::enterEvent(QEvent *event)
{
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("background-color: rgb(245, 245, 245);"));
    QWidget::enterEvent(event);
}

void PersonalHomePageGongGaoListView::leaveEvent(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    QWidget::leaveEvent(event);
}
