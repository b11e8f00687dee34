/*
 * Bridges two unrelated designer classes to the non-template ListingFormCore by copying their
 * widget pointers into one struct. A form calls it after setupUi and hands the result to
 * setUpCommon, which keeps it for the form's later work. The pointers are only borrowed, and a
 * designer form lacking one of these names does not compile.
 */
#pragma once

#include "ListingFormCore.h"

// The shared widgets of a form's designer object: both designer forms give
// them the same names.
template<typename Ui>
ListingFormCore::Common commonWidgetsOf(Ui *ui)
{
    // label_tip is not filled here: the sale form sets it on the returned struct, and the core
    // tests it for null before use.
    ListingFormCore::Common c;
    c.xiaoQuChooseButton = ui->xiaoQuChooseButton;
    c.widget_loudong = ui->widget_loudong;
    c.comboBox_louDong = ui->comboBox_louDong;
    c.comboBox_danYuan = ui->comboBox_danYuan;
    // Page 0 goes with the typed roomNolineEdit, page 1 with the room picked through
    // pushButton_room.
    c.stackedWidget_room = ui->stackedWidget_room;
    c.roomNolineEdit = ui->roomNolineEdit;
    c.pushButton_room = ui->pushButton_room;
    c.widget_location = ui->widget_location;
    c.comboBox_quYu = ui->comboBox_quYu;
    c.comboBox_pianQu = ui->comboBox_pianQu;
    c.adresslineEdit = ui->adresslineEdit;
    c.lineEdit_room = ui->lineEdit_room;
    c.lineEdit_hall = ui->lineEdit_hall;
    c.lineEdit_huxingwei = ui->lineEdit_huxingwei;
    c.floorslineEdit = ui->floorslineEdit;
    c.allfloorslineEdit = ui->allfloorslineEdit;
    c.priceLineEdit = ui->priceLineEdit;
    c.builtupareaLineEdit = ui->builtupareaLineEdit;
    c.comboBox_zhuangXiu = ui->comboBox_zhuangXiu;
    c.comboBox_houseType = ui->comboBox_houseType;
    c.comboBox_Orientate = ui->comboBox_Orientate;
    c.comboBox_seeTime = ui->comboBox_seeTime;
    c.comboBox_source = ui->comboBox_source;
    c.checkBox_key = ui->checkBox_key;
    c.lineEdit_key = ui->lineEdit_key;
    c.trafficToolButton = ui->trafficToolButton;
    c.trafficWidget = ui->trafficWidget;
    c.widget_traffic = ui->widget_traffic;
    c.widget_remark = ui->widget_remark;
    c.tagShowView = ui->tagShowView;
    c.tag_pushButton = ui->tag_pushButton;
    c.remarktextEdit = ui->remarktextEdit;
    c.remark_pushButton = ui->remark_pushButton;
    c.firstLinkPeopleWidget = ui->firstLinkPeopleWidget;
    c.linkPeopleNextwidget = ui->linkPeopleNextwidget;
    // Must be the layout holding linkPeopleNextwidget, since addNewLinkPeople inserts each row at
    // that widget's index.
    c.rowsLayout = ui->verticalLayout_4;
    c.contactsLineEdit = ui->contactsLineEdit;
    c.comboBox_LinkPeopleGrader = ui->comboBox_LinkPeopleGrader;
    c.tellineEdit = ui->tellineEdit;
    c.addPeople_pushButton = ui->addPeople_pushButton;
    c.widget_type = ui->widget_type;
    // The core numbers these four 0 to 3 in this order and saves stype = i / 2, sf = i % 2;
    // storePublic, 2, gives 1 and 0.
    c.radioButton_companyPublic = ui->radioButton_companyPublic;
    c.radioButton_companyPrivate = ui->radioButton_companyPrivate;
    c.radioButton_storePublic = ui->radioButton_storePublic;
    c.radioButton_storePrivate = ui->radioButton_storePrivate;
    c.submitButton = ui->submitButton;
    return c;
}
