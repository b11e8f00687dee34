# Pop-up frames, lists, combo boxes, page stacks, menus, carousel and inputs.
list(APPEND WIDGETS_SOURCES
  PopupHosts.h PopupHosts.cpp
  Tip.h Tip.cpp Tip.ui
  CommonAddWidget.h CommonAddWidget.cpp CommonAddWidget.ui
  CustomComboBox.h CustomComboBox.cpp
  CustomComboBoxLineEdit.h CustomComboBoxLineEdit.cpp
  ScrollListWidget.h ScrollListWidget.cpp ScrollListWidget.ui
  MoreTipChooseWidget.h MoreTipChooseWidget.cpp MoreTipChooseWidget.ui
  MoreTipItemView.h MoreTipItemView.cpp MoreTipItemView.ui
  StatusChooseWidget.h StatusChooseWidget.cpp StatusChooseWidget.ui
  AnimationStackedWidget.h AnimationStackedWidget.cpp
  TranslateStackedWidget.h TranslateStackedWidget.cpp
  CustomMenuView.h CustomMenuView.cpp
  ShowAdsWidget.h ShowAdsWidget.cpp ShowAdsWidget.ui
  StayTunedWidget.h StayTunedWidget.cpp StayTunedWidget.ui
  AccountLineEdit.h AccountLineEdit.cpp
)
