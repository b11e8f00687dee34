#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"
#include "ui_HouseBookDetailFollowHistoryWidget.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "storage/BaseSqlObject.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/listing/HouseBookDetailRecordingItemView.h"
#include "widgets/listing/HouseFollowHistoryWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/ReturnPresses.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/tags/TagButton.h"
#include "core/FieldRules.h"
#include "core/JoinedList.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
constexpr int kFollowPageSize = 20;
// Most follow-up tags one kind of record offers.
constexpr int kMaxTags = 100;
// The tags load apart from the follow-ups: each tells its own failure.
const char kTagNotice[] = "tagFailureNotice";
} // namespace

HouseBookDetailFollowHistoryWidget::HouseBookDetailFollowHistoryWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseBookDetailFollowHistoryWidget)
{
    ui->setupUi(this);
    customListWidget = ui->customListWidget;
    widget_15 = ui->widget_15;
    followTagWidget = ui->followTagWidget;
    followAddButton = ui->followAddButton;
    widget_13 = ui->widget_13;
    followTextEdit = ui->followTextEdit;
    followButton = ui->followButton;
    pushButton_lastPage = ui->pushButton_lastPage;
    pushButton_nextPage = ui->pushButton_nextPage;
    pushButton_lastPage->hide();
    pushButton_nextPage->hide();

    connect(followButton, &QPushButton::clicked, this, &HouseBookDetailFollowHistoryWidget::addFollow);
    // Outside a dialog a push button takes Space alone; Return on 提交 sends too.
    pressOnReturnIn(followButton, followButton);
    connect(followAddButton, &QPushButton::clicked, this, &HouseBookDetailFollowHistoryWidget::deal_addTag);
    connect(pushButton_lastPage, &QPushButton::clicked, this, &HouseBookDetailFollowHistoryWidget::lastPage);
    connect(pushButton_nextPage, &QPushButton::clicked, this, &HouseBookDetailFollowHistoryWidget::nextPage);
}

HouseBookDetailFollowHistoryWidget::~HouseBookDetailFollowHistoryWidget()
{
    delete ui;
}

void HouseBookDetailFollowHistoryWidget::setHouseData(RecordId id, int followType, int tags)
{
    recordId = id;
    type = followType;
    tagType = tags;
    pages.show(1);
    download_tagList();
    download_followData();
}

void HouseBookDetailFollowHistoryWidget::enableOwnDelete()
{
    ownDelete = true;
}

void HouseBookDetailFollowHistoryWidget::download_tagList()
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](const QJsonValue &tags) {
        // A list of a few short words: anything else leaves the tags shown.
        if (tags.isArray() && tags.toArray().size() <= kMaxTags) {
            clearRequestFailureOn(this, kTagNotice);
            deal_tagData(tags);
        } else {
            tellWrongShapeOn(this, kTagNotice);
        }
    });
    connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
        showRequestFailureOn(this, requestFailureReason(code, request->lastMessage()), kTagNotice);
    });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::app_gettag, FormBody().add(QStringLiteral("type"), tagType));
}

void HouseBookDetailFollowHistoryWidget::deal_tagData(QJsonValue resultValue)
{
    tagList.clear();
    for (const QJsonValue &tag : jsonfields::list(resultValue)) {
        QString text;
        if (jsonfields::readText(tag, &text))
            tagList << text;
    }
    followTagShow();
}

void HouseBookDetailFollowHistoryWidget::followTagShow()
{
    for (TagButton *chip : qAsConst(tagButtons))
        chip->deleteLater();
    tagButtons.clear();
    for (int i = 0; i < tagList.size(); ++i) {
        auto *chip = new TagButton(followTagWidget);
        chip->setText(tagList.at(i));
        chip->setTagSize(56, 18, false);
        chip->move((i % 3) * (chip->width() + 5) + 5, (i / 3) * (chip->height() + 3) + 3);
        chip->show();
        tagButtons << chip;
        const QString tag = tagList.at(i);
        connect(chip, &TagButton::clickDelete, this, [this, tag] {
            auto *request = FormSender(this).once().keepRequest().post(
                api::app_deltag, FormBody().add(QStringLiteral("type"), tagType).add(QStringLiteral("tag"), tag));
            if (!request)
                return;
            request->setUserData(this);
            connect(request, &NetRequestObjecet::loadSuccess, this, &HouseBookDetailFollowHistoryWidget::download_tagList);
        });
    }
    // Made after the form, the chips would follow 跟进 and the pages' buttons
    // in the Tab chain: what stands after them in reading order (添加 beside
    // them, the text box and 跟进 below, the pages' buttons) follows them.
    if (!tagButtons.isEmpty()) {
        QWidget *at = tagButtons.last();
        for (QWidget *part : tagButtons.last()->findChildren<QWidget *>()) {
            if (part->focusPolicy() & Qt::TabFocus)
                at = part;
        }
        for (QWidget *next : {static_cast<QWidget *>(followAddButton), static_cast<QWidget *>(followTextEdit),
                              static_cast<QWidget *>(followButton), static_cast<QWidget *>(pushButton_lastPage),
                              static_cast<QWidget *>(pushButton_nextPage)}) {
            QWidget::setTabOrder(at, next);
            at = next;
        }
    }
    const int rows = (tagList.size() + 2) / 3;
    followTagWidget->setMinimumHeight(qMax(32, rows * 29 + 3));
}

void HouseBookDetailFollowHistoryWidget::deal_addTag()
{
    auto *popup = new CommonAddWidget(this);
    popup->resize(240, 130);
    popup->showWidget(QStringLiteral("添加标签"));
    auto *form = new AddNewTagWidget(this);
    popup->insertContent(0, form);
    popup->show();
    connect(form, &AddNewTagWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(form, &AddNewTagWidget::sureClick, this, [this, form, popup] {
        const QString text = form->getText();
        if (fieldrules::isBlank(text)) {
            warnAt(form, QStringLiteral("请填入标签名后再提交！"));
            return;
        }
        if (fieldrules::characterCount(text) >= 5) {
            warnAt(form, QStringLiteral("标签名最多4个字符！"));
            return;
        }
        // A follow-up carries its tags joined with ",".
        if (joinedlist::holdsSeparator(text) || text.contains(QStringLiteral("，"))) {
            warnAt(form, QStringLiteral("标签名不能包含逗号！"));
            return;
        }
        auto *request = FormSender(this).once().keepRequest().post(
            api::app_addtag, FormBody().add(QStringLiteral("type"), tagType).add(QStringLiteral("tag"), text));
        if (!request)
            return;
        request->setUserData(this);
        connect(request, &NetRequestObjecet::loadFinish, popup, &CommonAddWidget::closeWidget);
        connect(request, &NetRequestObjecet::loadSuccess, this, &HouseBookDetailFollowHistoryWidget::download_tagList);
    });
}

void HouseBookDetailFollowHistoryWidget::download_followData()
{
    loadPage(pages.shown());
}

void HouseBookDetailFollowHistoryWidget::loadPage(int page)
{
    auto *request = new NetRequestObjecet(this);
    // The list says on the page why it stays as it was.
    connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
        showRequestFailureOn(this, requestFailureReason(code, request->lastMessage()));
    });
    QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(this, false, QString());
    connect(request, &NetRequestObjecet::loadFinish, overlay, &QProgressIndicator::stopAnimation);
    // Of several loads out, only the newest one's reply is shown.
    // Nothing for the first page of another record is a record without
    // follow-ups: the list shows none, never the entries of the record shown
    // before. Nothing for the record on show, or for a page turned to, is a
    // failure like any other wrong shape.
    const bool anotherRecord = recordId != shownRecordId || type != shownType;
    const bool mayBeNone = page == 1 && anotherRecord;
    const int asked = pages.ask(page);
    const int load = pages.newest();
    const RecordId askedRecord = recordId;
    const int askedType = type;
    connect(request, &NetRequestObjecet::loadSuccess, this,
            [this, load, mayBeNone, askedRecord, askedType](const QJsonValue &value) {
        if (load != pages.newest())
            return;
        const bool none = mayBeNone && replyshape::isNothing(value);
        const QJsonValue rows = none ? QJsonValue(QJsonArray()) : value;
        // A page of the wrong shape, longer than asked for or with an entry
        // naming no record (its delete and hide would act on none) is a
        // failure: the follow-ups shown stay.
        if (!replyshape::isRowList(rows, kFollowPageSize, {replyshape::recordKey()})) {
            tellWrongShapeOn(this);
            return;
        }
        clearRequestFailureOn(this);
        pages.accept();
        shownRecordId = askedRecord;
        shownType = askedType;
        deal_followData(rows);
    });
    request->download(api::app_followposts, FormBody()
                                                 .add(QStringLiteral("type"), type)
                                                 .add(QStringLiteral("id"), recordId)
                                                 .add(QStringLiteral("pageindex"), asked));
}

void HouseBookDetailFollowHistoryWidget::deal_followData(QJsonValue resultValue)
{
    followList.clear();
    auto *model = new HouseBookFollowData_Model(resultValue, this);
    followList = model->list;
    model->deleteLater();
    const bool paging = !(pages.shown() == 1 && followList.size() < kFollowPageSize);
    pushButton_lastPage->setVisible(paging);
    pushButton_nextPage->setVisible(paging);
    loadFollowList();
}

void HouseBookDetailFollowHistoryWidget::loadFollowList()
{
    customListWidget->clearItems();
    playingRow = nullptr;
    for (int i = 0; i < followList.size(); ++i) {
        const HouseBookFollowData_Model::ItemData &entry = followList.at(i);
        const RecordId id = entry.id;
        if (entry.type == 1) {
            auto *row = new HouseBookDetailRecordingItemView(this);
            connect(row, &HouseBookDetailRecordingItemView::playRecordClick, this, [this, row] { rememberPlaying(row); });
            connect(row, &HouseBookDetailRecordingItemView::recordChange, this,
                    [this, id](int state) { hideRecord(id, state); });
            row->setRecordEntry(entry.userface, entry.username, entry.time, entry.content, entry.recordhidden,
                                entry.own);
            row->setRecordData(entry.id, entry.media);
            customListWidget->addItem(i, row);
        } else {
            auto *view = new HouseFollowHistoryWidget(this);
            view->setFollowData(entry.userface, entry.username, entry.time, entry.content, entry.tags);
            if (!entry.remind.isEmpty())
                view->setRemind(entry.remind);
            if (ownDelete && entry.own) {
                view->showDeleteButton();
                connect(view, &HouseFollowHistoryWidget::deleteFollow, this, [this, id] { deleteFollow(id); });
            }
            customListWidget->addItem(i, view);
        }
    }
}

void HouseBookDetailFollowHistoryWidget::rememberPlaying(HouseBookDetailRecordingItemView *row)
{
    if (playingRow && playingRow != row)
        playingRow->pausePlay();
    playingRow = row;
}

QStringList HouseBookDetailFollowHistoryWidget::chosenTags() const
{
    QStringList chosen;
    for (TagButton *chip : tagButtons) {
        if (chip->isSelected())
            chosen << chip->text();
    }
    return chosen;
}

void HouseBookDetailFollowHistoryWidget::setReadOnly(bool on)
{
    readOnly = on;
    widget_13->setVisible(!on);
    widget_15->setVisible(!on);
}

void HouseBookDetailFollowHistoryWidget::addFollow()
{
    if (readOnly)
        return;
    const QString content = followTextEdit->toPlainText();
    if (fieldrules::isBlank(content)) {
        warnAt(followTextEdit, QStringLiteral("请填入跟进内容后再提交！"));
        return;
    }
    postFollow(content, chosenTags(), this);
}

void HouseBookDetailFollowHistoryWidget::postFollow(const QString &content, const QStringList &tags,
                                                    QWidget *overlayHost)
{
    // One follow-up per click, however fast the clicks come.
    auto *request = FormSender(this, &posting)
                        .coverOn(overlayHost)
                        .keepRequest()
                        .post(api::app_followadd, FormBody()
                                                      .add(QStringLiteral("type"), type)
                                                      .add(QStringLiteral("id"), recordId)
                                                      .add(QStringLiteral("content"), content)
                                                      .add(QStringLiteral("tag"), joinedlist::join(tags)));
    if (request)
        connect(request, &NetRequestObjecet::loadSuccess, this, &HouseBookDetailFollowHistoryWidget::addfollowSuccess);
}

void HouseBookDetailFollowHistoryWidget::addfollowSuccess()
{
    download_followData();
    // The next follow-up starts blank: its tags too, not only its text.
    followTextEdit->clear();
    for (TagButton *chip : qAsConst(tagButtons))
        chip->setSelected(false);
    emit followSuccess();
    if (type == 1 || type == 2) {
        auto *sync = new BaseSqlObject(this);
        sync->download_house(true, false);
    }
}

void HouseBookDetailFollowHistoryWidget::deleteFollow(RecordId id)
{
    auto *alert = new AlertWidget;
    alert->setSureText(QStringLiteral("删除"));
    connect(alert, &AlertWidget::sureClick, this, [this, id] {
        auto *request =
            FormSender(this).once().coverOn(nullptr).post(api::app_followdel, FormBody().add(QStringLiteral("id"), id));
        if (request)
            connect(request, &NetRequestObjecet::loadSuccess, this, &HouseBookDetailFollowHistoryWidget::download_followData);
    });
    alert->showMessage(QStringLiteral("您确定要删除该项吗？"), 2, 1);
}

void HouseBookDetailFollowHistoryWidget::hideRecord(RecordId id, int state)
{
    auto *request = FormSender(this).once().coverOn(nullptr).post(api::call_recordhidden, FormBody()
                                                                                         .add(QStringLiteral("type"), 1)
                                                                                         .add(QStringLiteral("id"), id)
                                                                                         .add(QStringLiteral("state"), state));
    if (request)
        connect(request, &NetRequestObjecet::loadSuccess, this, &HouseBookDetailFollowHistoryWidget::download_followData);
}

void HouseBookDetailFollowHistoryWidget::lastPage()
{
    if (pages.shown() <= 1) {
        showWarning(QStringLiteral("当前已经是第一页跟进记录了，无法向上翻页了！"));
        return;
    }
    loadPage(pages.shown() - 1);
}

void HouseBookDetailFollowHistoryWidget::nextPage()
{
    if (followList.size() < kFollowPageSize) {
        showWarning(QStringLiteral("当前已经是最后一页跟进记录了，无法向下翻页了！"));
        return;
    }
    loadPage(pages.shown() + 1);
}

CustomerFollowHistoryWidget::CustomerFollowHistoryWidget(QWidget *parent)
    : HouseBookDetailFollowHistoryWidget(parent)
{
    setObjectName(QStringLiteral("CustomerFollowHistoryWidget"));
    // The input lives in the pop-up; the tag row shows there too.
    widget_13->hide();
    widget_15->hide();
    addFollowButton = new QPushButton(QStringLiteral("+ 添加跟进"), this);
    addFollowButton->setCursor(Qt::PointingHandCursor);
    addFollowButton->setFixedHeight(30);
    addFollowButton->setStyleSheet(QStringLiteral("color:white;background-color: rgb(12, 145, 235);border:0px;"
                                                  "border-radius:3px;font: 13px \"微软雅黑\";"));
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, addFollowButton);
    connect(addFollowButton, &QPushButton::clicked, this, &CustomerFollowHistoryWidget::openAddPopup);
}

void CustomerFollowHistoryWidget::setTarget(RecordId id, int kind, int flag)
{
    targetFlag = flag;
    setHouseData(id, kind, 0);
}

void CustomerFollowHistoryWidget::setAddButtonShown(bool shown)
{
    addFollowButton->setVisible(shown);
}

void CustomerFollowHistoryWidget::openAddPopup()
{
    auto *popup = new CommonAddWidget(this);
    popup->resize(462, 392);
    popup->showWidget(QStringLiteral("添加跟进"));
    auto *form = new QWidget(this);
    form->setObjectName(QStringLiteral("followAddForm"));
    form->setStyleSheet(QStringLiteral("background-color: white;font: 13px \"微软雅黑\";"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(15, 10, 15, 10);
    auto *edit = new QTextEdit(form);
    edit->setObjectName(QStringLiteral("followAddText"));
    edit->setAcceptRichText(false);
    edit->setPlaceholderText(QStringLiteral("请输入跟进内容"));
    edit->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);padding:5px;"));
    column->addWidget(edit, 1);
    auto *chipArea = new QWidget(form);
    QList<TagButton *> chips;
    for (int i = 0; i < tagList.size(); ++i) {
        auto *chip = new TagButton(chipArea);
        chip->setText(tagList.at(i));
        chip->setTagSize(56, 18, false);
        chip->move((i % 5) * (chip->width() + 5) + 5, (i / 5) * (chip->height() + 3) + 3);
        chips << chip;
    }
    chipArea->setMinimumHeight(((tagList.size() + 4) / 5) * 29 + 6);
    column->addWidget(chipArea);
    auto *submit = new QPushButton(QStringLiteral("提交"), form);
    submit->setObjectName(QStringLiteral("followAddSubmit"));
    submit->setFixedSize(210, 40);
    submit->setCursor(Qt::PointingHandCursor);
    submit->setStyleSheet(QStringLiteral("color:white;font: 16px \"微软雅黑\";background-color: rgb(12, 145, 235);"
                                         "border-radius:20px;"));
    column->addWidget(submit, 0, Qt::AlignHCenter);
    // Return on 提交 or a chip sends; the box keeps Return for its new lines.
    pressOnReturnIn(form, submit);
    popup->insertContent(0, form);
    popup->show();
    connect(submit, &QPushButton::clicked, this, [this, edit, chips, form] {
        const QString content = edit->toPlainText();
        if (fieldrules::isBlank(content)) {
            warnAt(edit, QStringLiteral("请填入跟进内容后再提交！"));
            return;
        }
        QStringList tags;
        for (TagButton *chip : chips) {
            if (chip->isSelected())
                tags << chip->text();
        }
        postFollow(content, tags, form);
    });
    connect(this, &HouseBookDetailFollowHistoryWidget::followSuccess, popup, &CommonAddWidget::closeWidget);
}
