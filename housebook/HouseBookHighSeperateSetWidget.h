#pragma once

#include <QJsonValue>
#include <QList>
#include <QWidget>

#include <memory>

class LatestRequest;
class LoadGate;
class QCheckBox;
class QLineEdit;

namespace Ui {
class HouseBookHighSeperateSetWidget;
}

// The company's collaboration rules for a listing's maintainer (follow-ups
// and calls due within a number of days) and surveyor (the room photo kinds
// a survey must hold, with a least count each). The page reads the whole rule
// set once when it is made and sends the whole set on "应用", which it offers
// only once the set has loaded: a page that never got the rules would send
// zeros over them.
class HouseBookHighSeperateSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseBookHighSeperateSetWidget(QWidget *parent = nullptr);
    ~HouseBookHighSeperateSetWidget() override;

    // Digits a rule field takes: larger numbers are no rule.
    static constexpr int kMaxDigits = 5;

signals:
    void closeWidget();

public slots:
    void downloadData();
    void dealData(QJsonValue value);
    void submitData();

private:
    void kindToggled(int code, bool ticked);

    std::unique_ptr<Ui::HouseBookHighSeperateSetWidget> ui;
    // Per photo kind, in code order 1 to 6: "必传", the count group, the count.
    QList<QCheckBox *> kindBoxes;
    QList<QWidget *> kindGroups;
    QList<QLineEdit *> kindCounts;
    LatestRequest *loadRequest = nullptr;
    LoadGate *gate = nullptr;
    bool submitting = false;
};
