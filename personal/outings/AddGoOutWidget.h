#pragma once

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class CustomComboBox;
class ImageShowLabel;
class QLabel;
class QPushButton;
class QTextEdit;

namespace Ui {
class AddGoOutWidget;
}

// "写外出": registers an outing (times, cause, matter, one approver and copy
// recipients) and shows the user's running outing with "结束". The last
// approver and copy list are remembered per user for the next outing.
class AddGoOutWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AddGoOutWidget(QWidget *parent = nullptr);
    ~AddGoOutWidget() override;

    QList<QVariantMap> approvers() const { return m_approvers; }
    QList<QVariantMap> copies() const { return m_copies; }
    QVariantMap currentOuting() const { return m_current; }
    // What the people pickers would hand back.
    void setApprovers(const QList<QVariantMap> &people);
    void setCopies(const QList<QVariantMap> &people);
    // What the date chooser would hand back: 1 the start, 2 the end.
    void setTimeText(int which, const QString &text);

signals:
    void addSuccess();

public slots:
    void defalutValueSet();
    void dateChoose(int which);
    void downloadCurrentGoOut();
    void deal_GoOutData(const QJsonValue &value);
    void endGoOut();
    void endGoOutSuccess();
    void chooseReviewPeople();
    void chooseCopyPeople();
    void choosePeople(int type);
    void submitData();
    void submitSuccess();

private:
    std::unique_ptr<Ui::AddGoOutWidget> ui;
    QPushButton *pushButton_startDate = nullptr;
    QPushButton *pushButton_endDate = nullptr;
    CustomComboBox *comboBox = nullptr;
    QTextEdit *textEdit = nullptr;
    QPushButton *pushButton_shenPiPeople = nullptr;
    QPushButton *pushButton_chaoSongPeople = nullptr;
    QLabel *label_nodata = nullptr;
    QWidget *widget_currentGoOut = nullptr;
    ImageShowLabel *label_headImage = nullptr;
    QLabel *label_name = nullptr;
    QLabel *label_up = nullptr;
    QLabel *label_down = nullptr;
    QLabel *label_time = nullptr;
    QList<QVariantMap> m_approvers;
    QList<QVariantMap> m_copies;
    QVariantMap m_current;
    bool m_sending = false;
    bool m_ending = false;
};
