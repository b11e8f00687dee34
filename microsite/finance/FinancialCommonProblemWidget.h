#pragma once

#include "microsite/finance/FinancialModels.h"

#include <QJsonValue>
#include <QWidget>

#include <memory>

class LatestRequest;

namespace Ui {
class FinancialCommonProblemWidget;
class FinancialCommomProblemAddWidget;
}

// The questions tab of a product's detail: its common questions with their
// answers, shown as typed; a manager or a holder of item 78 adds one.
class FinancialCommonProblemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FinancialCommonProblemWidget(QWidget *parent = nullptr);
    ~FinancialCommonProblemWidget() override;

    void setFinancialID(RecordId id);
    QList<FinancialQuestionList_Model::ListData> questions() const { return m_questions; }
    QList<QWidget *> rows() const;
    bool addShown() const;

public slots:
    void addQuestion();
    void downloadQuestion();
    void deal_question(QJsonValue value);
    void showListView();

private:
    std::unique_ptr<Ui::FinancialCommonProblemWidget> ui;
    RecordId m_id;
    QList<FinancialQuestionList_Model::ListData> m_questions;
    LatestRequest *m_request = nullptr;
};

// The pop-up a question and its answer are added on.
class FinancialCommomProblemAddWidget : public QWidget
{
    Q_OBJECT

public:
    FinancialCommomProblemAddWidget(RecordId id, QWidget *parent = nullptr);
    ~FinancialCommomProblemAddWidget() override;

public slots:
    void addQuestion();

signals:
    void addSuccess();

private:
    std::unique_ptr<Ui::FinancialCommomProblemAddWidget> ui;
    RecordId m_id;
    bool m_sending = false;
};
