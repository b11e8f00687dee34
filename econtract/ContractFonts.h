#pragma once

class QTextDocument;

// Templates name the Windows families "新宋体", "宋体" and "黑体" beside
// "微软雅黑". A desktop without them puts in a face of its own for each (a
// serif for one, a Latin font with borrowed glyphs for another), so one
// printed contract mixed faces and sizes. In a document built for printing,
// text in such a missing family takes "微软雅黑", the face the rest of the
// contract is set in; a desktop that has the family keeps it.
void unifyContractFonts(QTextDocument *document);
