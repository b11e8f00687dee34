#pragma once

#include <QJsonValue>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class LatestRequest;
class QTimer;

namespace Ui {
class Choose58XiaoQuWidget;
}

// Searches the portal's estates by name 500 ms after typing stops (or at
// once on "搜索") and hands back the row the user picks. Only the answer to
// the newest search is shown.
class Choose58XiaoQuWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Choose58XiaoQuWidget(QWidget *parent = nullptr);
    ~Choose58XiaoQuWidget() override;

    void setText(const QString &text);
    const QList<QVariantMap> &estates() const { return xiaoquList; }

signals:
    void chooseItem(QVariantMap map);

public slots:
    void textValueChange();
    void downloadXiaoQu();
    void deal_XiaoquSearch(const QJsonValue &resultValue);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadXiaoQuList();

    std::unique_ptr<Ui::Choose58XiaoQuWidget> ui;
    QList<QVariantMap> xiaoquList;
    QTimer *searchTimer = nullptr;
    LatestRequest *request = nullptr;
};
