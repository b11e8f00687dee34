#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// One printable document in the print chooser: name, copies with "-" and
// "+", and the buttons 预览, 打印, 下载 (and 重新允许打印 for a printed
// client-firm document). It only reports its buttons.
class EleChoosePrintContractTypeView : public QWidget
{
    Q_OBJECT
public:
    explicit EleChoosePrintContractTypeView(QWidget *parent = nullptr);

    void setData(const QString &name, int copies);
    int getCopyCount() const;
    void setPrinted();
    void showAgainPrint();
    void hideCopyChange();
    void hidePrint();
    void hideDownload();

    QPushButton *button(const QString &objectName) const;
    QLabel *copyLabel() const { return label_copyCount; }

signals:
    void watchIndex();
    void printIndex();
    void download_pdf();
    void againAllowPrint();

public slots:
    void addCopyCount();
    void desCopyCount();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QWidget *widget = nullptr;
    QLabel *label = nullptr;
    QLabel *label_copyCount = nullptr;
    QPushButton *pushButton_des = nullptr;
    QPushButton *pushButton_add = nullptr;
    QPushButton *pushButton_again_print = nullptr;
    QPushButton *pushButton_watch = nullptr;
    QPushButton *pushButton_print = nullptr;
    QPushButton *pushButton_download = nullptr;
};
