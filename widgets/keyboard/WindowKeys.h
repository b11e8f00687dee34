#pragma once

class QKeyEvent;
class QWidget;

// A control takes only the keys it uses; the rest go on to its window: F6 to
// the app bar, the hot keys (Alt+Q, Ctrl+L …) to the main window, Return and
// Escape to the form. Qt's own text controls (a line, a text box, a spin box,
// a drop-down) type the letter of Alt+Q (or of Meta+Q) as if no Alt were held,
// and a number field refuses it with its tip: such a key is no typing. A
// drop-down without a field searches its items for the text of any key,
// Ctrl+L's too: a key with Ctrl is no search there. The keyboard keeper's filter asks this of every key press; true when the key was
// sent on past target (ignored, so that its parents have it) and target never
// saw it. Ctrl+Alt stays typing: it is AltGr on many keyboards.
bool passWindowKeyOn(QWidget *target, QKeyEvent *key);

// A control that records key combinations (a hot-key field) takes every key
// itself, Alt+Q and Meta+Q too: they are what it is there to be given.
void takeEveryKeyOn(QWidget *control);
