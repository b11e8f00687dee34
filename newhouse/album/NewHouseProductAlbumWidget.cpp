#include "newhouse/album/NewHouseProductAlbumWidget.h"
#include "core/JsonFields.h"
#include "widgets/requests/LatestRequest.h"

#include "newhouse/NewHouseFormKit.h"
#include "newhouse/album/NewHouseAlbumBasePhotoAddWidget.h"
#include "newhouse/album/NewHouseAlbumBasePhotoWidget.h"
#include "newhouse/album/NewHouseAlbumHuTypeAddWidget.h"
#include "newhouse/album/NewHouseAlbumHuTypePhotoWidget.h"
#include "newhouse/album/NewHouseAlbumKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/media/FileExport.h"
#include "widgets/keyboard/TypedWork.h"
#include "widgets/kit/StyleSheets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>


namespace {

struct AlbumKind
{
    int page;
    const char *button;
    const char *caption;   // with %1 for the count
    int type;              // also the count id; 0 for the house types
    const char *word;      // in the add form's title
};

// In the order the buttons stand on screen: 小区配套 (page 5) comes before
// 样板间 (page 4).
const AlbumKind kAlbumKinds[] = {
    {1, "radioButton_houseType", "户型图(%1)", 0, ""},
    {2, "radioButton_xiaoGu", "效果图(%1)", 7, "效果"},
    {3, "radioButton_shiJin", "实景图(%1)", 8, "实景"},
    {5, "radioButton_xiaoQu", "小区配套(%1)", 10, "小区配套"},
    {4, "radioButton_yangBan", "样板间(%1)", 9, "样板间"},
    {6, "radioButton_xianChang", "项目现场(%1)", 11, "项目现场"},
};

const AlbumKind *albumKindOfPage(int page)
{
    for (const AlbumKind &kind : kAlbumKinds) {
        if (kind.page == page)
            return &kind;
    }
    return nullptr;
}

const char kAlbumActionStyle[] = "color:rgb(12, 145, 235);border:1px solid rgb(12, 145, 235);border-radius:3px;"
                                 "font:13px \"微软雅黑\";background:white;";

} // namespace

NewHouseProductAlbumWidget::NewHouseProductAlbumWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseProductAlbumWidget"));
    resize(850, 586);
    QWidget *panel = newhousekit::whitePanel(this, QStringLiteral("*{color:rgb(60, 60, 60);font:14px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(panel);
    column->setSpacing(2);
    column->setContentsMargins(30, 10, 30, 10);

    auto *bar = new QWidget(panel);
    bar->setFixedHeight(45);
    auto *row = new QHBoxLayout(bar);
    row->setSpacing(5);
    row->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(QStringLiteral("相册类型："), bar);
    caption->setStyleSheet(QStringLiteral("font:bold 15px;"));
    row->addWidget(caption);
    for (const AlbumKind &kind : kAlbumKinds) {
        auto *button = new QRadioButton(QString::fromUtf8(kind.caption).arg(0), bar);
        button->setObjectName(QLatin1String(kind.button));
        button->setMaximumHeight(30);
        button->setMinimumHeight(30);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QRadioButton{color:rgb(60,60,60);}") + chipRadioStyle());
        row->addWidget(button);
        m_buttons.insert(kind.page, button);
    }
    m_buttons.value(1)->setChecked(true);
    // The kind only chooses which photos show: no work for Escape to ask about.
    markAsFilter(bar);
    row->addStretch();
    auto action = [bar, row](const char *name, const QString &text) {
        auto *button = new QPushButton(text, bar);
        button->setObjectName(QLatin1String(name));
        button->setMinimumSize(55, 24);
        button->setMaximumWidth(55);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QLatin1String(kAlbumActionStyle));
        row->addWidget(button);
        return button;
    };
    m_download = action("pushButton_download", QStringLiteral("下载"));
    m_upload = action("pushButton_upPhoto", QStringLiteral("上传"));
    column->addWidget(bar);
    auto *line = new QFrame(panel);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color:rgb(212, 212, 212);border:0px;"));
    column->addWidget(line);
    m_stack = new QStackedWidget(panel);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    column->addWidget(m_stack, 1);

    childWidgetSwitch();
    connect(m_upload, &QPushButton::clicked, this, &NewHouseProductAlbumWidget::upPhoto);
    connect(m_download, &QPushButton::clicked, this, &NewHouseProductAlbumWidget::downloadPicToLocal);
    m_upload->setVisible(newhousealbum::sectionAllowed(this, 60));
}

QRadioButton *NewHouseProductAlbumWidget::kindButton(int page) const
{
    return m_buttons.value(page);
}

int NewHouseProductAlbumWidget::albumType(int page)
{
    const AlbumKind *kind = albumKindOfPage(page);
    return kind ? kind->type : 0;
}

void NewHouseProductAlbumWidget::childWidgetSwitch()
{
    for (auto it = m_buttons.constBegin(); it != m_buttons.constEnd(); ++it) {
        const int page = it.key();
        connect(it.value(), &QRadioButton::clicked, this, [this, page] { setCurrentPage(page); });
    }
    setCurrentPage(1);
}

void NewHouseProductAlbumWidget::setCurrentPage(int chooseIndex)
{
    m_page = chooseIndex;
    QWidget *page = nullptr;
    if (chooseIndex == 1) {
        if (!m_houseTypes) {
            m_houseTypes = new NewHouseAlbumHuTypePhotoWidget(this);
            connect(m_houseTypes, &NewHouseAlbumHuTypePhotoWidget::refreshCount, this, &NewHouseProductAlbumWidget::downloadCount);
        }
        page = m_houseTypes;
    } else if (chooseIndex >= 2 && chooseIndex <= 6) {
        NewHouseAlbumBasePhotoWidget *list = m_photoPages.value(chooseIndex);
        if (!list) {
            list = new NewHouseAlbumBasePhotoWidget(this);
            m_photoPages.insert(chooseIndex, list);
            list->setProductId(m_id, albumType(chooseIndex));
            connect(list, &NewHouseAlbumBasePhotoWidget::refreshCount, this, &NewHouseProductAlbumWidget::downloadCount);
        }
        page = list;
    }
    if (!page)
        return;
    if (m_stack->indexOf(page) < 0)
        m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    if (QRadioButton *button = m_buttons.value(chooseIndex))
        button->setChecked(true);
}

void NewHouseProductAlbumWidget::setProductId(RecordId id)
{
    m_id = id;
    downloadCount();
    m_houseTypes->setProductId(id);
    for (auto it = m_photoPages.constBegin(); it != m_photoPages.constEnd(); ++it)
        it.value()->setProductId(id, albumType(it.key()));
}

void NewHouseProductAlbumWidget::downloadCount()
{
    if (!m_id.isValid())
        return;
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    const RecordId id = m_id;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, id](const QJsonValue &value) {
        if (id == m_id)
            dealData(value);
    });
    request->download(api::nhouse_photonavigation, FormBody().add(QStringLiteral("nhid"), m_id));
}

void NewHouseProductAlbumWidget::dealData(QJsonValue result_value)
{
    if (!result_value.isArray())
        return;
    for (const QJsonValue &value : result_value.toArray()) {
        if (!value.isObject())
            continue;
        const QJsonObject o = value.toObject();
        // A row names its kind by the app's own code; one naming none (a
        // number past an int, a fraction, a word, nothing) is no kind and is
        // passed over, never taken for the house types (code 0).
        int code = 0;
        if (!jsonfields::readWhole(o.value(QStringLiteral("id")), &code))
            continue;
        for (const AlbumKind &kind : kAlbumKinds) {
            if (kind.type == code)
                m_buttons.value(kind.page)->setText(
                    QString::fromUtf8(kind.caption).arg(jsonfields::number(o.value(QStringLiteral("count")))));
        }
    }
}

void NewHouseProductAlbumWidget::upPhoto()
{
    if (m_page == 1)
        addHuTypePhoto();
    else
        addBasePhoto();
}

void NewHouseProductAlbumWidget::addHuTypePhoto()
{
    auto *editor = new NewHouseAlbumHuTypeAddWidget(m_id, this);
    CommonAddWidget *popup = newhousekit::openShadedPopup(this, QSize(712, 662), QStringLiteral("添加户型图"), editor);
    connect(editor, &NewHouseAlbumHuTypeAddWidget::addSuccess, this, [this, popup] {
        popup->closeWidget();
        showTip(QStringLiteral("添加户型图成功！"));
        downloadCount();
        m_houseTypes->setProductId(m_id);
    });
}

void NewHouseProductAlbumWidget::addBasePhoto()
{
    const AlbumKind *kind = albumKindOfPage(m_page);
    if (!kind || kind->type == 0)
        return;
    const QString word = QString::fromUtf8(kind->word);
    auto *form = new NewHouseAlbumBasePhotoAddWidget(m_id, kind->type, word, this);
    CommonAddWidget *popup = newhousekit::openShadedPopup(this, QSize(712, 662), QStringLiteral("添加%1图").arg(word), form);
    connect(form, &NewHouseAlbumBasePhotoAddWidget::addSuccess, this, [this, popup, word] {
        popup->closeWidget();
        showTip(QStringLiteral("添加%1图成功！").arg(word));
        downloadCount();
        if (NewHouseAlbumBasePhotoWidget *list = m_photoPages.value(m_page))
            list->setProductId(m_id, albumType(m_page));
    });
}

QStringList NewHouseProductAlbumWidget::currentHdPhotos() const
{
    if (m_page == 1)
        return m_houseTypes->getHdPhotoList();
    NewHouseAlbumBasePhotoWidget *list = m_photoPages.value(m_page);
    return list ? list->getHdPhotoList() : QStringList();
}

void NewHouseProductAlbumWidget::downloadPicToLocal()
{
    if (currentHdPhotos().isEmpty()) {
        showWarning(QStringLiteral("没有图片资源以供下载！"));
        return;
    }
    const QString folder = FileExport::chooseFolder(this);
    if (!folder.isEmpty())
        downloadPicsInto(folder);
}

QStringList NewHouseProductAlbumWidget::downloadPicsInto(const QString &folder)
{
    const QStringList addresses = currentHdPhotos();
    if (addresses.isEmpty()) {
        showWarning(QStringLiteral("没有图片资源以供下载！"));
        return QStringList();
    }
    FileExport *job = FileExport::startTelling(this, folder, addresses,
                                               [this](int arrived, int total) { emit downloadsEnded(arrived, total); });
    return job->plannedFiles();
}
