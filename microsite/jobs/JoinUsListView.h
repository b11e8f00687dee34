#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class JoinUsListView;
}

// One row of the job postings: title, education, experience, salary and
// the modify and delete buttons. A press elsewhere on the row reports
// clickItem().
class JoinUsListView : public QWidget
{
    Q_OBJECT

public:
    explicit JoinUsListView(QWidget *parent = nullptr);
    ~JoinUsListView() override;

    void setJobName(const QString &text);
    void setEducation(const QString &text);
    void setWorkExperience(const QString &text);
    void setSalary(const QString &text);
    void hideOperations();
    bool operationsShown() const;

signals:
    void clickItem();
    void deleteClick();
    void modifyClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<Ui::JoinUsListView> ui;
};
