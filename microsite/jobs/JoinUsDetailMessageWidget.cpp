/*
 * Shows one posting in read-only labels. Most texts are set once by setJobData() and wrap by
 * themselves. Title and salary share a single line and are cut to their labels' widths, so the
 * full texts are kept in members and elideTitleRow() cuts them anew when the data is set and when
 * either label is resized.
 */
#include "microsite/jobs/JoinUsDetailMessageWidget.h"
#include "widgets/controls/LiteralText.h"

#include "ui_JoinUsDetailMessageWidget.h"

#include "core/ReplyShape.h"

#include <QBoxLayout>
#include <QEvent>
#include <QScrollBar>

JoinUsDetailMessageWidget::JoinUsDetailMessageWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::JoinUsDetailMessageWidget)
{
    ui->setupUi(this);
    // The detail scrolls down, never across: no text widens it past its
    // pop-up; the wrapped ones wrap, the title row is cut.
    ui->scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Plain format shows markup in a posting as typed instead of interpreting it.
    for (QLabel *label : {ui->label_title, ui->label_salary, ui->label_education, ui->label_tags, ui->label_tel,
                          ui->label_address, ui->label_content})
        label->setTextFormat(Qt::PlainText);
    for (QLabel *label : {ui->label_education, ui->label_tags, ui->label_tel, ui->label_address, ui->label_content})
        label->setWordWrap(true);
    // Their width is the row's to give (title three parts, salary two), not
    // the texts' to ask for.
    if (auto *row = qobject_cast<QBoxLayout *>(ui->label_title->parentWidget()->layout())) {
        for (QLabel *label : {ui->label_title, ui->label_salary})
            label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
        // With 500 pixels to share, the title gets 300 and the salary 200.
        row->setStretchFactor(ui->label_title, 3);
        row->setStretchFactor(ui->label_salary, 2);
    }
    ui->label_title->installEventFilter(this);
    ui->label_salary->installEventFilter(this);
}

JoinUsDetailMessageWidget::~JoinUsDetailMessageWidget() = default;

void JoinUsDetailMessageWidget::setJobData(const MicroWebsite_JoinUsJob_Model::ListData &job)
{
    using replyshape::shown;
    // Both full texts have to be stored before elideTitleRow() runs, as it reads only them.
    fullTitle = shown(job.title);
    fullSalary = shown(job.xinzi);
    elideTitleRow();
    ui->label_education->setText(shown(job.xueli) + QStringLiteral(" | ") + shown(job.jingyan));
    ui->label_tags->setVisible(!job.tags.isEmpty());
    ui->label_tags->setText(shown(job.tags.join(QStringLiteral("  "))));
    ui->label_tel->setText(QStringLiteral("联系电话：") + shown(job.tel));
    ui->label_address->setText(QStringLiteral("地址：") + shown(job.address));
    ui->label_content->setText(shown(job.content));
}

bool JoinUsDetailMessageWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && (watched == ui->label_title || watched == ui->label_salary))
        elideTitleRow();
    return QWidget::eventFilter(watched, event);
}

void JoinUsDetailMessageWidget::elideTitleRow()
{
    const QList<QPair<QLabel *, QString>> row{{ui->label_title, fullTitle}, {ui->label_salary, fullSalary}};
    for (const auto &[label, text] : row) {
        // The cut starts from the full text, not from the label's present one, so a label that
        // grows again gets its words back.
        const QString shownText = label->fontMetrics().elidedText(text, Qt::ElideRight, label->contentsRect().width());
        if (label->text() != shownText)
            label->setText(shownText);
        // An uncut text gets an empty tooltip, which clears one left from a narrower width.
        setLiteralToolTip(label, shownText == text ? QString() : text);
    }
}
