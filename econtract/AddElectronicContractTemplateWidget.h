/*
 * Declares a widget that takes a template's HTML, name and count through setModelInfo and gives
 * the HTML and count back through getModelHtml and getDefaultCount. The formatting slots are the
 * commands by which buttons, combo boxes and line edits reach the text view, and updataButtonUI
 * carries the font size, family and toggle states as plain values for those controls. Field
 * changes travel as CustomEleContractData_Model::Data, out through the modifyToolsModel signal and
 * in through slots taking the same type.
 */
#pragma once

#include "econtract/CustomEleContractData_Model.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

// Forward declarations are enough for pointers and references; a source file that uses these types
// has to include their headers. CustomEleContractData_Model is included in full because its nested
// Data type cannot be forward declared.
class CustomComboBox;
class CustomTextEdit;
class QLineEdit;
class PhotoCompressionPool;
class QProgressIndicator;
class QPushButton;
class QRadioButton;
class QTextBlockFormat;
class QTextCharFormat;

namespace Ui {
class AddElectronicContractTemplateWidget;
}

// The rich-text editor of one contract template: the text on a page-like
// view with the template's fields as pictures, formatting commands, field
// display rules and pictures uploaded to the server.
class AddElectronicContractTemplateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AddElectronicContractTemplateWidget(QWidget *parent = nullptr);
    // Has to be defined where the generated Ui class is complete, since destroying the unique_ptr
    // needs its full type.
    ~AddElectronicContractTemplateWidget() override;

    void setModelInfo(const QString &html, const QString &name, int count);

    CustomTextEdit *textView() const { return textBrowser; }
    // Searches the whole child tree by objectName, so renaming a control breaks callers that look
    // it up here; null when no child has the name.
    QWidget *control(const QString &name) const { return findChild<QWidget *>(name); }

    // Replaceable for tests and hosts: the picture file to insert (empty:
    // none chosen).
    using PictureQuestion = std::function<QString(QWidget *parent)>;
    // Static, so one question is shared by every editor in the process rather than set per widget.
    static void setPictureQuestion(const PictureQuestion &question);

    // This and sizeNameOfPoints convert in opposite directions, so a change to the size names has
    // to be made in both.
    static double pointsOfSizeName(const QString &name);
    static QString sizeNameOfPoints(double points);

signals:
    void updateName(QString name);
    void modifyToolsModel(CustomEleContractData_Model::Data model);

public slots:
    QString getModelHtml();
    int getDefaultCount();
    void setShowHtml(const QString &txt);
    void refreshHTML();
    void insertOption(const QString &txt);
    void backDefaultFormat();
    void createDebugWidget();
    void textFiledSelectChange();
    void fontFamily(const QString &family);
    void boldslot();
    void fontsizeslot(const QString &size);
    void underslot();
    void layoutLeft();
    void layoutCenter();
    void layoutVCenter();
    void layoutRight();
    void hangHeight(int index);
    void pFirstHangSuoJing();
    void setMarginValue();
    void setPageBreak();
    void changePhotoSize();
    void insertPhotos();
    void compressionResult(const QString &path);
    // The five flags are positional bools of one type: a swapped pair still compiles, so check the
    // order at the call.
    void updataButtonUI(double font_size, const QString &font_family, bool is_bold, bool is_line, bool is_left, bool is_center,
                        bool is_right);
    void OnTestPrintPreview();
    bool chooseOnlyHref();
    void urlClick(const QUrl &url);
    void openModify(const CustomEleContractData_Model::Data &model);
    void resetModel(const CustomEleContractData_Model::Data &model);
    void modifyTools(const CustomEleContractData_Model::Data &model);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyCharFormat(const QTextCharFormat &format);
    void applyBlockFormat(const QTextBlockFormat &format);
    // Sets the paragraph's alignment when acts says so for the current one.
    void setAlignment(bool (*acts)(int current), Qt::Alignment alignment);
    // The field style edit of the one selected field; change turns the
    // blank-free style into the new one.
    void editFieldStyle(const std::function<QString(QString)> &change);
    void leaveFieldAnchor();
    void uploadFinished(const QList<QVariant> &urls);

    bool firstShow = true;
    QString modelHtml;
    // A QPointer turns null by itself once the indicator is deleted, so test it before use.
    QPointer<QProgressIndicator> busyIndicator;
    PhotoCompressionPool *pictureCompression = nullptr;

    std::unique_ptr<Ui::AddElectronicContractTemplateWidget> ui;
    // The control pointers below start as null and are plain pointers: this class does not delete
    // them through the members.
    QLineEdit *lineEdit_name = nullptr;
    QLineEdit *lineEdit_printCount = nullptr;
    QWidget *widget_operates = nullptr;
    CustomComboBox *comboBox_family = nullptr;
    CustomComboBox *comboBox_font = nullptr;
    CustomComboBox *comboBox_lineheight = nullptr;
    QPushButton *pushButton_bold = nullptr;
    QPushButton *pushButton_underline = nullptr;
    QPushButton *pushButton_align_left = nullptr;
    QPushButton *pushButton_center = nullptr;
    QPushButton *pushButton_align_right = nullptr;
    QRadioButton *radioButton_txt = nullptr;
    QPushButton *pushButton_debug = nullptr;
    QPushButton *pushButton_print = nullptr;
    QLineEdit *lineEdit_index = nullptr;
    QLineEdit *lineEdit_margin_top = nullptr;
    QLineEdit *lineEdit_margin_left = nullptr;
    QLineEdit *lineEdit_margin_bottom = nullptr;
    QLineEdit *lineEdit_margin_right = nullptr;
    CustomComboBox *comboBox_page_break = nullptr;
    QLineEdit *lineEdit_photo_width = nullptr;
    QLineEdit *lineEdit_photo_height = nullptr;
    CustomTextEdit *textBrowser = nullptr;
};
