#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class DayWorkHouseChooseItemView;
class LatestRequest;
class QCheckBox;
class QLineEdit;
class QPushButton;
class ContractStepChooseFirstPageWidget;
class ContractStepChooseSecondPageWidget;

namespace Ui {
class ContractStepChooseFirstPageWidget;
class ContractStepChooseSecondPageWidget;
class ContractStepChooseStackWidget;
class ContractStepItemView;
}

// One follow-up step of a contract with its tick box: name and count, the
// clerk, the appointment and its place, the remark, or the note of a
// completed or ignored step. A press anywhere on the row toggles the box.
class ContractStepItemView : public QWidget
{
    Q_OBJECT

public:
    explicit ContractStepItemView(QWidget *parent = nullptr);
    ~ContractStepItemView() override;
    void setItemData(const QVariantMap &step, bool ticked);

    QCheckBox *tickBox() const;
    bool detailsShown() const;
    // The completed or ignored note, empty while hidden.
    QString noteText() const;
    QString titleText() const;

signals:
    void chooseStep(QString name);
    void removeStep(QString name);

public slots:
    void stateShow();
    void fillContent();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<Ui::ContractStepItemView> ui;
    QVariantMap stepData;
};

// The steps of one sale contract, ticked by name; OK hands the names back.
class ContractStepChooseSecondPageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ContractStepChooseSecondPageWidget(QWidget *parent = nullptr);
    ~ContractStepChooseSecondPageWidget() override;
    void setChooseData(RecordId contractId, const QStringList &names);

    QStringList chosenSteps() const { return chooseStepList; }
    QList<ContractStepItemView *> rows() const;
    QPushButton *submitButton() const;
    RecordId contract() const { return contractId; }

signals:
    void backList(QStringList names);
    void rowsShown();

public slots:
    void download_contractStep();
    void deal_contractStep(const QJsonValue &resultValue);
    void showContentList();
    void saveClick();

private:
    void updateButton();

    std::unique_ptr<Ui::ContractStepChooseSecondPageWidget> ui;
    RecordId contractId;
    QList<QVariantMap> stepList;
    QStringList chooseStepList;
    LatestRequest *request = nullptr;
};

// The company's sale contracts, searched by estate; a contract with chosen
// steps is marked, a click opens its steps, OK returns the whole choice.
class ContractStepChooseFirstPageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ContractStepChooseFirstPageWidget(QWidget *parent = nullptr);
    ~ContractStepChooseFirstPageWidget() override;
    void setChooseList(const QList<QVariantMap> &list);

    QLineEdit *searchLine() const;
    QList<DayWorkHouseChooseItemView *> rows() const;
    QPushButton *submitButton() const;

    // Contracts and their steps, as the OK button counts them.
    static int stepCount(const QList<QVariantMap> &entries);

signals:
    void gotoDetail(QVariantMap contract);
    void submitResult(QList<QVariantMap> list);
    void rowsShown();

public slots:
    void downloadContract(const QString &text);
    void deal_ContractList(const QJsonValue &value);
    void showList();
    int judgeHouseIsChoose(RecordId id);
    void submitClick();

private:
    std::unique_ptr<Ui::ContractStepChooseFirstPageWidget> ui;
    QList<QVariantMap> contractList;
    QList<QVariantMap> chooseList;
    LatestRequest *request = nullptr;
};

// The daily report's chooser of contract follow-up steps: the contract page,
// and the step page of the contract clicked, whose OK merges its names into
// the choice. Entries: the contract row plus "choose_step" (the names joined
// with joinedlist::joinWhole, so a name holding "," stays one name) and
// "post_title" ("address(names)").
class ContractStepChooseStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ContractStepChooseStackWidget(QWidget *parent = nullptr);
    ~ContractStepChooseStackWidget() override;
    void setChooseData(const QList<QVariantMap> &list);

    QList<QVariantMap> chosenList() const { return chooseList; }
    ContractStepChooseFirstPageWidget *contractPage() const { return firstPage; }
    ContractStepChooseSecondPageWidget *stepPage() const { return secondPage; }
    QWidget *currentPage() const;

signals:
    void closeWidget();
    void submitChooseList(QList<QVariantMap> list);

public slots:
    void goToContractList();
    void goToStepList();
    QStringList hasChooseStep(RecordId id);
    void dealData(QVariantMap contract, const QStringList &names);

private:
    std::unique_ptr<Ui::ContractStepChooseStackWidget> ui;
    ContractStepChooseFirstPageWidget *firstPage = nullptr;
    ContractStepChooseSecondPageWidget *secondPage = nullptr;
    QList<QVariantMap> chooseList;
    QVariantMap currentContract;
};
