#pragma once

#include "econtract/CustomEleContractData_Model.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class addVisualizationEleInputWidget;
}

class QLabel;
class QPushButton;
class QVBoxLayout;

// The small panel of visual filling: one field of the template at a time in
// the editor view of its kind, a counter "n/m", arrows to the previous and
// next field, "继续(Enter)" and "确定". It works on copies of the page's field
// list and value map and hands both back after every step (updateData); it
// never talks to the server.
class addVisualizationEleInputWidget : public QWidget
{
    Q_OBJECT
public:
    using Data = CustomEleContractData_Model::Data;

    explicit addVisualizationEleInputWidget(QWidget *parent = nullptr);
    ~addVisualizationEleInputWidget() override;

    int currentIndex() const { return index; }
    QVariantMap inputMap() const { return values; }
    QList<Data> fieldList() const { return fields; }
    QWidget *currentView() const { return view; }
    QLabel *counterLabel() const { return titleLabel; }

signals:
    void closeWidget();
    void updateData(QVariantMap map, QList<CustomEleContractData_Model::Data> list);
    void updateScrollIndex(int index);

public slots:
    void setInputModes(QList<CustomEleContractData_Model::Data> list, int index, QVariantMap intputMap, bool edit);
    void showInputView();
    void getInputValue();
    void nextInput();
    void lastInput();
    void sureInput();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void continueOnFieldReturn();
    bool fieldStepped = false;
    QList<Data> fields;
    int index = 0;
    QVariantMap values;
    QPointer<QWidget> view;
    bool edit = false;

    std::unique_ptr<Ui::addVisualizationEleInputWidget> ui;
    QLabel *titleLabel = nullptr;
    QVBoxLayout *verticalLayout_content = nullptr;
    QPushButton *pushButton_last = nullptr;
    QPushButton *pushButton_next = nullptr;
    QPushButton *pushButton_continue = nullptr;
    QPushButton *pushButton_sure = nullptr;
    QPushButton *closeBtn = nullptr;
};
