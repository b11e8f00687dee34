#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class EleChoosePrintContractTypeView;
}

// One printable document in the print chooser: name, copies with "-" and
// "+", and the buttons 预览, 打印, 下载 (and 重新允许打印 for a printed
// client-firm document). It only reports its buttons.
class EleChoosePrintContractTypeView : public QWidget
{
    Q_OBJECT
public:
    explicit EleChoosePrintContractTypeView(QWidget *parent = nullptr);
    ~EleChoosePrintContractTypeView() override;

    // copies as the server counts them, shown whole however many.
    void setData(const QString &name, qint64 copies);
    // The copies to print, at least 1; a count past what a printer takes is
    // its most.
    int getCopyCount() const;
    void setPrinted();
    void showAgainPrint();
    void hideCopyChange();
    void hidePrint();
    void hideDownload();

    QPushButton *button(const QString &objectName) const;
    QLabel *copyLabel() const;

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
    std::unique_ptr<Ui::EleChoosePrintContractTypeView> ui;
};
