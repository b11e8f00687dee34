#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class LatestRequest;
class QProgressIndicator;
class RowPressHold;
class QToolButton;
class ScrollListWidget;
class StepItemView;

// The step progress tab of a sale contract: its procedure steps as a
// timeline with their appointments and the actions each state allows.
// Nothing is kept but the last reply: every action ends in a reload.
class ContractStepHistoryWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ContractStepHistoryWidget(QWidget *parent = nullptr);

    // Stores the contract and loads its steps.
    void setContractId(RecordId contractId);
    // Whether the contract may still be worked on (an open contract).
    void setEditable(bool editable);

    QList<StepItemView *> rows() const;
    QToolButton *editButton() const { return toolButton_editStep; }
    ScrollListWidget *list() const { return listView; }
    // The list's hold of the presses on the steps.
    RowPressHold *presses() const;

public slots:
    void download_contractStep();
    void deal_contractStep(QJsonValue resultValue);
    void showContentList();
    void startEditStep();
    void addAppoint(QString title);
    void changeState(QVariantMap map, int state);
    void cancleClick(RecordId id);

private:
    void dispatch(const QVariantMap &record, const QString &text);

    RecordId contractId;
    bool editable = true;
    QList<QVariantMap> stepList;
    // Steps of the last reply past the ones the page shows: a contract runs
    // through a few dozen steps, and more than 200 are counted, not shown.
    int leftOut = 0;
    ScrollListWidget *listView = nullptr;
    QToolButton *toolButton_editStep = nullptr;
    LatestRequest *loadRequest = nullptr;
    QPointer<QProgressIndicator> loadOverlay;
    bool changing = false;
};
