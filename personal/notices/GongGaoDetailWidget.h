#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class ImageShowLabel;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Ui {
class GongGaoDetailWidget;
}

// One company notice: title, author and time, its pictures 575 px wide at
// their own aspect ratio (a click enlarges them) and its content, all as
// plain text. "修改" and "删除" show by items 49 and 50 and their ranges
// (a manager sees both) unless the page is read-only; the server checks the
// same rights again. A deletion asks first.
class GongGaoDetailWidget : public QWidget
{
    Q_OBJECT

public:
    GongGaoDetailWidget(int readOnly, QWidget *parent = nullptr);
    ~GongGaoDetailWidget() override;

    void downloadData(RecordId id);
    QVariantMap record() const { return m_record; }
    QList<ImageShowLabel *> pictureLabels() const;

    // The height a picture of that size takes in the 575-px column.
    static int pictureHeight(const QSize &size);

signals:
    void deleteGongGaoSuccess();
    // An edit was saved: lists that show the notice read it again.
    void modifyGongGaoSuccess();

public slots:
    void dealMessageDetailData(const QJsonValue &value);
    void clickPhoto(int index);
    void modifyGongGao();
    void deleteGongGao();
    void deal_deleteGongGao();

private:
    void decideButton(QPushButton *button, int item);

    std::unique_ptr<Ui::GongGaoDetailWidget> ui;
    int m_readOnly = 0;
    QVariantMap m_record;
    QList<QPointer<ImageShowLabel>> m_pictures;
    QLabel *label_title = nullptr;
    QLabel *label_authorAndTime = nullptr;
    QLabel *label_content = nullptr;
    QPushButton *pushButton_modify = nullptr;
    QPushButton *pushButton_delete = nullptr;
    QVBoxLayout *verticalLayout_content = nullptr;
    bool m_deleting = false;
};
