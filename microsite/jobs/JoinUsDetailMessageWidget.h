#pragma once

#include "microsite/jobs/MicroWebsite_JoinUsJob_Model.h"

#include <QWidget>

#include <memory>

namespace Ui {
class JoinUsDetailMessageWidget;
}

// One job posting, read only: title, salary, requirements, tags, contact
// and description, each shown as the text it is.
class JoinUsDetailMessageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit JoinUsDetailMessageWidget(QWidget *parent = nullptr);
    ~JoinUsDetailMessageWidget() override;

    void setJobData(const MicroWebsite_JoinUsJob_Model::ListData &job);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The title row keeps its one line: a title or salary wider than its
    // place is cut with "…" and shown whole as the tooltip.
    void elideTitleRow();

    std::unique_ptr<Ui::JoinUsDetailMessageWidget> ui;
    QString fullTitle;
    QString fullSalary;
};
