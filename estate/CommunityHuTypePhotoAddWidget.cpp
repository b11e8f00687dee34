#include "estate/CommunityHuTypePhotoAddWidget.h"

#include "core/ApiPaths.h"
#include "core/NetRequestObjecet.h"
#include "core/PhotoCompression.h"
#include "widgets/AddTagWidget.h"
#include "widgets/AlertWidget.h"
#include "widgets/ApplicationItemChooseView.h"
#include "widgets/CustomComboBox.h"
#include "widgets/ImageShowLabel.h"
#include "widgets/QProgressIndicator.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char kBoxFrame[] = "border:1px solid rgb(221,221,221);";

QLabel *rowLabel(const QString &word, bool required)
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::RichText);
    label->setText(required ? QStringLiteral("<span style=\"font-size:13px;\">%1</span>"
                                             "<span style=\"color:#ff0000;\">*</span>").arg(word)
                            : word);
    label->setFixedWidth(90);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel *unitLabel(const QString &text, int width)
{
    auto *label = new QLabel(text);
    label->setMinimumWidth(width);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

CommunityHuTypePhotoAddWidget::CommunityHuTypePhotoAddWidget(int estateId, QWidget *parent)
    : QWidget(parent)
    , estate(estateId)
{
    setObjectName(QStringLiteral("CommunityHuTypePhotoAddWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CommunityHuTypePhotoAddWidget{background-color: rgb(255, 255, 255);}"
                                 "QWidget{font: 14px \"微软雅黑\";}QLineEdit{%1 min-height:28px;}")
                      .arg(QLatin1String(kBoxFrame)));
    resize(700, 650);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 10);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("editorContent"));
    content->setStyleSheet(QStringLiteral("#editorContent{background-color: rgb(255, 255, 255);}"));
    auto *rows = new QVBoxLayout(content);
    rows->setSpacing(5);
    rows->setContentsMargins(30, 0, 30, 10);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    downloadTags();

    widget_photo = new QWidget(content);
    widget_photo->setObjectName(QStringLiteral("widget_photo"));
    auto *photoLayout = new QHBoxLayout(widget_photo);
    photoLayout->setContentsMargins(0, 15, 0, 20);
    label_photo = new ImageShowLabel(widget_photo);
    label_photo->setObjectName(QStringLiteral("label_photo"));
    label_photo->setMaximumWidth(300);
    label_photo->setFixedSize(300, 185);
    label_photo->setCursor(Qt::PointingHandCursor);
    label_photo->setBackgroundImage(QString());
    photoLayout->addStretch();
    photoLayout->addWidget(label_photo);
    photoLayout->addStretch();
    rows->addWidget(widget_photo);

    auto half = [](QLabel *label, QWidget *field, const QList<QWidget *> &more = {}) {
        auto *box = new QWidget;
        auto *layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        layout->addWidget(label);
        layout->addWidget(field, 1);
        for (QWidget *w : more)
            layout->addWidget(w);
        return box;
    };
    auto twoHalves = [rows](QWidget *a, QWidget *b) {
        auto *row = new QWidget;
        row->setFixedHeight(40);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(a, 1);
        layout->addWidget(b, 1);
        rows->addWidget(row);
    };

    lineEdit_title = new QLineEdit;
    lineEdit_title->setObjectName(QStringLiteral("lineEdit_title"));
    lineEdit_title->setPlaceholderText(QStringLiteral("请输入户型标题"));
    lineEdit_shi = new QLineEdit;
    lineEdit_shi->setObjectName(QStringLiteral("lineEdit_shi"));
    lineEdit_ting = new QLineEdit;
    lineEdit_ting->setObjectName(QStringLiteral("lineEdit_ting"));
    lineEdit_wei = new QLineEdit;
    lineEdit_wei->setObjectName(QStringLiteral("lineEdit_wei"));
    auto *roomBox = new QWidget;
    auto *roomLayout = new QHBoxLayout(roomBox);
    roomLayout->setContentsMargins(0, 0, 0, 0);
    roomLayout->setSpacing(0);
    const QList<QPair<QLineEdit *, QString>> roomEdits{
        {lineEdit_shi, QStringLiteral("室")}, {lineEdit_ting, QStringLiteral("厅")}, {lineEdit_wei, QStringLiteral("卫")}};
    for (const auto &pair : roomEdits) {
        pair.first->setAlignment(Qt::AlignCenter);
        pair.first->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")),
                                                                 pair.first));
        roomLayout->addWidget(pair.first, 1);
        roomLayout->addWidget(unitLabel(pair.second, 35));
    }
    twoHalves(half(rowLabel(QStringLiteral("标题"), true), lineEdit_title),
              half(rowLabel(QStringLiteral("居室"), true), roomBox));

    lineEdit_size = new QLineEdit;
    lineEdit_size->setObjectName(QStringLiteral("lineEdit_size"));
    lineEdit_size->setPlaceholderText(QStringLiteral("户型面积"));
    comboBox_Orientate = new CustomComboBox;
    comboBox_Orientate->setObjectName(QStringLiteral("comboBox_Orientate"));
    comboBox_Orientate->addItems({QStringLiteral("其他"), QStringLiteral("东"), QStringLiteral("南"), QStringLiteral("西"),
                                  QStringLiteral("北"), QStringLiteral("东西"), QStringLiteral("南北"),
                                  QStringLiteral("南南"), QStringLiteral("东南"), QStringLiteral("东北"),
                                  QStringLiteral("西南"), QStringLiteral("西北")});
    auto *sizeUnit = unitLabel(QStringLiteral("平"), 40);
    sizeUnit->setFixedWidth(40);
    twoHalves(half(rowLabel(QStringLiteral("面积"), true), lineEdit_size, {sizeUnit}),
              half(rowLabel(QStringLiteral("朝向   "), false), comboBox_Orientate));

    widget_tags = new QWidget;
    widget_tags->setObjectName(QStringLiteral("widget_tags"));
    widget_tags->setMinimumHeight(35);
    widget_tags->setAttribute(Qt::WA_StyledBackground);
    widget_tags->setStyleSheet(QStringLiteral("#widget_tags{%1}").arg(QLatin1String(kBoxFrame)));
    auto *tagLayout = new QHBoxLayout(widget_tags);
    tagLayout->setContentsMargins(0, 0, 0, 0);
    tagsToolButton = new QToolButton(widget_tags);
    tagsToolButton->setObjectName(QStringLiteral("tagsToolButton"));
    tagsToolButton->setText(QStringLiteral("标签"));
    tagsToolButton->setFixedWidth(90);
    tagsToolButton->setCursor(Qt::PointingHandCursor);
    tagsToolButton->setStyleSheet(QStringLiteral("border:0px;color: rgb(12, 145, 235);text-decoration:underline;"));
    tagsWidget = new ApplicationItemChooseView(widget_tags);
    tagsWidget->setObjectName(QStringLiteral("tagsWidget"));
    tagLayout->addWidget(tagsToolButton);
    tagLayout->addWidget(tagsWidget, 1);
    rows->addWidget(widget_tags);

    textEdit_content = new QTextEdit;
    textEdit_content->setObjectName(QStringLiteral("textEdit_content"));
    textEdit_content->setAcceptRichText(false);
    textEdit_content->setPlaceholderText(QStringLiteral("请输入户型的解读"));
    textEdit_content->setStyleSheet(QLatin1String(kBoxFrame));
    auto *contentRow = new QWidget;
    contentRow->setFixedHeight(180);
    auto *contentLayout = new QHBoxLayout(contentRow);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    auto *contentLabel = new QLabel(QStringLiteral("户型解读："));
    contentLabel->setFixedWidth(90);
    contentLabel->setAlignment(Qt::AlignCenter);
    contentLayout->addWidget(contentLabel);
    contentLayout->addWidget(textEdit_content, 1);
    rows->addWidget(contentRow);
    rows->addStretch();

    submitButton = new QPushButton(QStringLiteral("提交"));
    submitButton->setObjectName(QStringLiteral("submitButton"));
    submitButton->setFixedHeight(40);
    submitButton->setMaximumWidth(210);
    submitButton->setMinimumWidth(210);
    submitButton->setCursor(Qt::PointingHandCursor);
    submitButton->setStyleSheet(QStringLiteral("background-color: rgb(12, 145, 235);color: rgb(255, 255, 255);"
                                               "font: 16px \"微软雅黑\";border:0px;border-radius:20px;"));
    auto *submitRow = new QHBoxLayout;
    submitRow->addStretch();
    submitRow->addWidget(submitButton);
    submitRow->addStretch();
    outer->addLayout(submitRow);

    label_photo->setScaledSize(300, 185);
    comboBox_Orientate->setComboItemHeight(30);
    huTypePhotoTags();
    connect(label_photo, &ImageShowLabel::clickLabel, this, &CommunityHuTypePhotoAddWidget::choosePhoto);
    connect(submitButton, &QPushButton::clicked, this, &CommunityHuTypePhotoAddWidget::submitData);
}

void CommunityHuTypePhotoAddWidget::huTypePhotoTags()
{
    connect(tagsWidget, &ApplicationItemChooseView::heightChange, this,
            [this](int height) { widget_tags->setMinimumHeight(qMax(40, height)); });
    connect(tagsToolButton, &QToolButton::clicked, this, &CommunityHuTypePhotoAddWidget::addhuTypePhotoTags);
    connect(tagsWidget, &ApplicationItemChooseView::click, this, &CommunityHuTypePhotoAddWidget::addhuTypePhotoTags);
}

void CommunityHuTypePhotoAddWidget::downloadTags()
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    connect(request, &NetRequestObjecet::loadSuccess, this, &CommunityHuTypePhotoAddWidget::deal_tagsData);
    request->download(api::app_getxiaoquconfig);
}

void CommunityHuTypePhotoAddWidget::deal_tagsData(QJsonValue result_value)
{
    if (!result_value.isObject())
        return;
    for (const QJsonValue &tag : result_value.toObject().value(QStringLiteral("tags")).toArray()) {
        const QString text = tag.toVariant().toString();
        if (!text.isEmpty())
            tags << text;
    }
}

void CommunityHuTypePhotoAddWidget::addhuTypePhotoTags()
{
    QStringList chosen;
    for (const QVariantMap &item : tagsWidget->getItemList())
        chosen << item.value(QStringLiteral("title")).toString();
    auto *popup = new AddTagWidget(this);
    popup->setTagList(tags, chosen, 5);
    popup->setTitle(QStringLiteral("选择户型标签"));
    connect(popup, &AddTagWidget::backChooseValue, this, [this](const QStringList &titles) {
        QList<QVariantMap> items;
        for (const QString &title : titles)
            items.append(QVariantMap{{QStringLiteral("title"), title}});
        tagsWidget->setAddHousePeiTao(items, 4);
    });
    popup->show();
}

void CommunityHuTypePhotoAddWidget::choosePhoto()
{
    const QStringList desktops = QStandardPaths::standardLocations(QStandardPaths::DesktopLocation);
    const QString start = desktops.isEmpty() ? QDir::homePath() : desktops.first();
    const QString file = QFileDialog::getOpenFileName(this, tr("选取户型图"), start, tr("Image Files(*.jpg *.png)"));
    if (!file.isEmpty())
        setPhotoFile(file);
}

void CommunityHuTypePhotoAddWidget::setPhotoFile(const QString &path)
{
    processing = true;
    QProgressIndicator *indicator = QProgressIndicator::showWaitOverlay(widget_photo, true, QString());
    PhotoCompression compression;
    const QString compressed = compression.compressPhoto(path, 153600, QString(), 1.0);
    photoPath = compressed;
    if (indicator)
        indicator->stopAnimation();
    label_photo->setBackgroundImage(photoPath, false, 0);
    processing = false;
}

void CommunityHuTypePhotoAddWidget::setEditData(const QVariantMap &record)
{
    planId = record.value(QStringLiteral("id")).toInt();
    photoPath = record.value(QStringLiteral("photos")).toString();
    if (!photoPath.isEmpty())
        label_photo->setBackgroundImage(photoPath, false, 0);
    lineEdit_title->setText(record.value(QStringLiteral("title")).toString());
    const int orientation = comboBox_Orientate->findText(record.value(QStringLiteral("chaoxiang")).toString());
    if (orientation >= 0)
        comboBox_Orientate->setCurrentIndex(orientation);
    lineEdit_shi->setText(QString::number(record.value(QStringLiteral("shi")).toInt()));
    lineEdit_ting->setText(QString::number(record.value(QStringLiteral("ting")).toInt()));
    lineEdit_wei->setText(QString::number(record.value(QStringLiteral("wei")).toInt()));
    lineEdit_size->setText(record.value(QStringLiteral("mianji")).toString());
    textEdit_content->setPlainText(record.value(QStringLiteral("jiedu")).toString());
    QList<QVariantMap> items;
    for (const QString &tag : record.value(QStringLiteral("tags")).toStringList()) {
        if (!tag.isEmpty())
            items.append(QVariantMap{{QStringLiteral("title"), tag}});
    }
    tagsWidget->setAddHousePeiTao(items, 4);
}

void CommunityHuTypePhotoAddWidget::getAllData()
{
    title = lineEdit_title->text();
    orientation = comboBox_Orientate->currentText();
    rooms = lineEdit_shi->text().toInt();
    halls = lineEdit_ting->text().toInt();
    bathrooms = lineEdit_wei->text().toInt();
    area = lineEdit_size->text();
    interpretation = textEdit_content->toPlainText();
    QStringList titles;
    for (const QVariantMap &item : tagsWidget->getItemList())
        titles << item.value(QStringLiteral("title")).toString();
    tagsText = titles.join(QLatin1Char(','));
}

void CommunityHuTypePhotoAddWidget::showAlert(QString txt)
{
    showWarning(txt);
}

void CommunityHuTypePhotoAddWidget::submitData()
{
    getAllData();
    if (photoPath.isEmpty())
        return showAlert(QStringLiteral("请选择户型图！"));
    if (title.isEmpty())
        return showAlert(QStringLiteral("请填写户型标题！"));
    if (area.isEmpty())
        return showAlert(QStringLiteral("请填写户型面积！"));
    if (processing)
        return showAlert(QStringLiteral("正在处理图片中，请稍等！"));
    if (submitIndicator && submitIndicator->isAnimated())
        return;   // a submission is running
    submitIndicator = QProgressIndicator::showWaitOverlay(this, true, QString());
    PhotosUploadObject::PhotosModel model;
    model.index = 1;
    model.path = photoPath;
    auto *uploader = new PhotosUploadObject(this);
    connect(uploader, &PhotosUploadObject::photosUpFinish, this,
            [this, uploader](const QList<PhotosUploadObject::PhotosModel> &list) { uploadFinished(list, uploader); });
    uploader->uploadPhotos(api::app_upphoto, {model}, {{QStringLiteral("type"), QStringLiteral("10")}});
}

void CommunityHuTypePhotoAddWidget::uploadFinished(const QList<PhotosUploadObject::PhotosModel> &list,
                                                   PhotosUploadObject *uploader)
{
    QString address;
    for (const PhotosUploadObject::PhotosModel &model : list) {
        if (model.index == 1)
            address = model.url;
    }
    const bool failed = address.isEmpty() || !uploader->failedPositions().isEmpty();
    uploader->deleteLater();
    if (failed) {
        // Nothing is posted without the picture on the server; the local
        // picture stays chosen for another try.
        if (submitIndicator)
            submitIndicator->stopAnimation();
        showAlert(QStringLiteral("户型图上传失败，户型未保存，请重新提交！"));
        return;
    }
    photoPath = address;
    realSubmitData();
}

void CommunityHuTypePhotoAddWidget::realSubmitData()
{
    QMap<QString, QString> fields{{QStringLiteral("chaoxiang"), orientation},
                                  {QStringLiteral("jiedu"), interpretation},
                                  {QStringLiteral("mianji"), area},
                                  {QStringLiteral("photo"), photoPath},
                                  {QStringLiteral("shi"), QString::number(rooms)},
                                  {QStringLiteral("tags"), tagsText},
                                  {QStringLiteral("ting"), QString::number(halls)},
                                  {QStringLiteral("title"), title},
                                  {QStringLiteral("wei"), QString::number(bathrooms)}};
    const bool modify = planId > 0;
    if (modify)
        fields.insert(QStringLiteral("id"), QString::number(planId));
    else
        fields.insert(QStringLiteral("comid"), QString::number(estate));
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    connect(request, &NetRequestObjecet::loadFinish, this, [this] {
        if (submitIndicator)
            submitIndicator->stopAnimation();
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, &CommunityHuTypePhotoAddWidget::addSuccess);
    request->downloadForm(modify ? api::jinggeng_huxingmodify : api::jinggeng_huxingadd, fields, true);
}
