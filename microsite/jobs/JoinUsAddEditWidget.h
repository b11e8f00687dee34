#pragma once

#include "microsite/jobs/MicroWebsite_JoinUsJob_Model.h"
#include "widgets/popups/FieldRefusal.h"

#include <QWidget>

#include <memory>

namespace Ui {
class JoinUsAddEditWidget;
}

// Adds a job posting, or changes one after setJobData(): the texts, the
// education and experience from fixed lists and any number of tags. The
// fields are checked in form order; the posting goes in one request.
class JoinUsAddEditWidget : public QWidget
{
    Q_OBJECT

public:
    explicit JoinUsAddEditWidget(QWidget *parent = nullptr);
    ~JoinUsAddEditWidget() override;

    void setJobData(const MicroWebsite_JoinUsJob_Model::ListData &job);
    // The tags shown, in chip order.
    QStringList tagTexts() const;
    // Adds a tag as the tag pop-up does: nothing when it is there already;
    // an empty tag or one with a comma is refused with a warning (false).
    // field: the entry the text came from; it has the keyboard after a refusal.
    bool addTag(const QString &text, QWidget *field = nullptr);

signals:
    void addOrModifySuccess();

public slots:
    void addTags();
    void submitData();

private:
    void readForm();
    // The first field the posting cannot be saved with, in form order.
    FieldRefusal refusal() const;

    std::unique_ptr<Ui::JoinUsAddEditWidget> ui;
    RecordId id;
    QString title;
    QString xinzi;
    QString xueli;
    QString jingyan;
    QString tags;
    QString address;
    QString content;
    QString tel;
    bool saving = false;
};
