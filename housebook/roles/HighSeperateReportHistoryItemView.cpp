/*
 * Reads a page of report history from JSON into typed rows, and shows a single report as a tile
 * that can be clicked. The two classes do not call each other: whoever holds a row passes its
 * fields to setData. A press or key on the tile emits itemClick, while the state button emits
 * stateClick and takes clicks only as long as setData was given the state "待处理".
 */
#include "housebook/roles/HighSeperateReportHistoryItemView.h"
#include "widgets/controls/LiteralText.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"

#include "ui_HighSeperateReportHistoryItemView.h"
#include "widgets/keyboard/TileKeys.h"

#include <QJsonArray>
#include <QJsonObject>

HighSeperateReportList_Model::HighSeperateReportList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    // A reply that is not an object leaves the list empty.
    if (!value.isObject())
        return;
    const QJsonObject page = value.toObject();
    // The total comes from the page, not from the rows read, so it is not lowered when an element
    // below is skipped.
    total = replyshape::totalOf(page);
    for (const QJsonValue &element : jsonfields::list(page.value(QStringLiteral("data")))) {
        if (!element.isObject())
            continue;
        const QJsonObject o = element.toObject();
        ItemData item;
        item.id = RecordId::of(o.value(QStringLiteral("id")));
        item.state = jsonfields::text(o.value(QStringLiteral("state")));
        item.itemid = RecordId::of(o.value(QStringLiteral("itemid")));
        item.fdid = RecordId::of(o.value(QStringLiteral("fdid")));
        item.content = jsonfields::text(o.value(QStringLiteral("content")));
        item.author = jsonfields::text(o.value(QStringLiteral("author")));
        item.time = jsonfields::text(o.value(QStringLiteral("time")));
        item.shenpiren = jsonfields::text(o.value(QStringLiteral("shenpiren")));
        item.shenpitime = jsonfields::text(o.value(QStringLiteral("shenpitime")));
        item.fdstepname = jsonfields::text(o.value(QStringLiteral("fdstepname")));
        item.days = jsonfields::text(o.value(QStringLiteral("days")));
        itemList << item;
    }
}

HighSeperateReportHistoryItemView::HighSeperateReportHistoryItemView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HighSeperateReportHistoryItemView)
{
    // Creates the child widgets, so it must come before the connection to pushButton_state.
    ui->setupUi(this);
    // Space or Return opens the report as a click does.
    pressTileByKeys(this, [this] { emit itemClick(); });
    connect(ui->pushButton_state, &QPushButton::clicked, this, [this] { emit stateClick(); });
}

HighSeperateReportHistoryItemView::~HighSeperateReportHistoryItemView()
{
    // The Ui object is no QObject and has no parent to delete it; the widgets it points to are
    // children of this tile and go with it.
    delete ui;
}

// Sets both outcomes of each condition, so that a tile filled a second time keeps nothing of the
// report before.
void HighSeperateReportHistoryItemView::setData(RecordId itemId, const QString &author, const QString &role,
                                                const QString &time, const QString &content, const QString &state,
                                                const QString &days, const QString &reviewer,
                                                const QString &reviewTime)
{
    ui->label_house->setText(QStringLiteral("房源编号：%1").arg(itemId.toString()));
    // Reporter and role are server texts inside markup: escaped.
    ui->label_report_people->setTextFormat(Qt::RichText);
    // Both texts go into one arg call: with chained calls a "%2" inside the author's name would be
    // replaced by the role.
    ui->label_report_people->setText(
        QStringLiteral("<html><head/><body><p><span style=\" font-size:14px;\">举报：%1 </span><span style=\" "
                       "font-size:12px; color:#ff0000;\">举报 </span><span style=\" font-size:14px;\">%2</span></p>"
                       "</body></html>")
            .arg(author.toHtmlEscaped(), role.toHtmlEscaped()));
    ui->label_report_time->setText(QStringLiteral("举报时间：%1").arg(time));
    ui->label_report_content->setText(QStringLiteral("举报内容：%1").arg(content));
    setLiteralText(ui->pushButton_state, days.isEmpty() ? state : QStringLiteral("%1(%2天内)").arg(state, days));
    // Tests the bare state, not the button's text, which may read "待处理(3天内)".
    const bool pending = state == QStringLiteral("待处理");
    ui->pushButton_state->setStyleSheet(pending ? QStringLiteral("text-align:left;border:0px;color: red;")
                                                : QStringLiteral("text-align:left;border:0px;color: rgb(181, 181, 181);"));
    ui->pushButton_state->setEnabled(pending);
    // A disabled button would swallow the press; a decided report's state
    // lets it through, so the row opens the listing as anywhere else on it.
    ui->pushButton_state->setAttribute(Qt::WA_TransparentForMouseEvents, !pending);
    // Reviewer and review time are hidden separately when empty, so no label shows a bare prefix.
    ui->label_review_people->setVisible(!reviewer.isEmpty());
    ui->label_review_people->setText(reviewer.isEmpty() ? QString() : QStringLiteral("审核人：%1").arg(reviewer));
    ui->label_review_time->setVisible(!reviewTime.isEmpty());
    ui->label_review_time->setText(reviewTime.isEmpty() ? QString() : QStringLiteral("审核时间：%1").arg(reviewTime));
}

// Reacts to the press, not the release, and to any mouse button. A press on the enabled state
// button is taken by that button and does not arrive here, so it does not open the listing as
// well.
void HighSeperateReportHistoryItemView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit itemClick();
}
