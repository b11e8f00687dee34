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

private:
    std::unique_ptr<Ui::JoinUsDetailMessageWidget> ui;
};
