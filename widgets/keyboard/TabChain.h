#pragma once

class QWidget;

// A form's Tab chain is its fields in reading order, then the button that
// confirms them. Qt chains widgets in the order they were made, so a form
// that makes its button bar first, or adds rows later (a tick per step, a
// picture per slot), would put the button in the middle: Tab then circles
// the fields and never reaches it, or the form opens on it. Call this once
// the form's fields are all made (again after adding rows): confirm moves
// after the last control of form that Tab reaches.
void confirmLastInTabChain(QWidget *form, QWidget *confirm);

// A panel or a row made after the form around it (the amount panel of a
// calculator, a page of a stack) is chained where it stands: the controls of
// part that Tab reaches follow after, in their own order, and what followed
// after follows them. Answers the last control placed (after when part has
// none), so that several parts can be chained one behind the other.
QWidget *chainAfter(QWidget *after, QWidget *part);

// A part made after the form around it and put in its layouts (a contact row
// added by 添加): its controls follow the last stop of what stands before it
// in those layouts, so that Tab reaches it where it shows, not after 提交.
// Where nothing before it takes Tab (the first row of a list atop its page),
// what stands after it (the paging buttons, a tool bar) follows it instead.
void chainWhereItStands(QWidget *part);

// A scroll area round a form's fields or photos is no stop of its own: it
// draws no mark and Space there does nothing; Tab reaches what is inside, the
// area scrolling to each. Every scroll area of form is passed over so, but
// one that takes a list's keys and marks its rows (keepAsStop, before or
// after). The pop-up frame does it for every form it shows; a scroll area
// that first shows in form later (a page laid into its stack) is passed
// over then.
void passOverScrollAreas(QWidget *form);
void keepAsStop(QWidget *scrollArea);
// The same for every scroll area of the program, on a page as in a pop-up (a
// grid of apps, the recipients of a message: a stop there showed nothing and
// what was typed on it went nowhere), each as it first shows. The keyboard
// keeper turns it on, so main() does.
void passOverEveryScrollArea();

// Gives target the keyboard as Tab would (framed, its Tab reason) and scrolls
// every scroll area round it far enough to show it: a key that steps to a
// stop (an arrow among tiles, a control that goes) lands where it is seen.
void stepKeyboardTo(QWidget *target);
