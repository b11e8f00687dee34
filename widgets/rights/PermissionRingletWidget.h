#pragma once

#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class PermissionRingletWidget;
}

// The call-service rights of one job (rights module 14): the view range
// (105, 0 own calls, 1 the store's, 2 the company's), the call costs (106),
// recording downloads (107) and real numbers behind hidden ones (111). The
// host fills it with the module's items and gets each change by the user as
// the four item maps, in the order 105, 106, 107, 111; keys the page does
// not know travel back unchanged.
class PermissionRingletWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PermissionRingletWidget(QWidget *parent = nullptr);
    ~PermissionRingletWidget() override;

    void loadValue(const QVariantList &list);

public slots:
    void dealValueChange();
    QList<QVariantMap> combineResultMap() const;
    // The ids of the items combineResultMap() reports, in its order.
    static const QList<int> &itemNumbers();

signals:
    void valueChange(QList<QVariantMap> list);

private:
    std::unique_ptr<Ui::PermissionRingletWidget> ui;
    QVariantMap watchRangeItem;
    QVariantMap watchCostItem;
    QVariantMap downloadRecordItem;
    QVariantMap lookRealPhoneItem;
};
