#pragma once
// SS1's column titles whole in their sections: the widths favour the roll number and the lot, and
// a title cut at both ends (":OUNT", "Veight (Kg") tells the operator nothing.

#include <QSize>
#include <QString>

#include "widgets/WholeTextFont.h"

class QFont;
class QHeaderView;

namespace kt {

// The smallest font a title may take: still read at arm's length.
inline constexpr int kHistoryHeaderMinPixels = 9;

// How a title shows in a section of `box` (its text room, margins taken off) with the header's
// `font`: as HistoryHeaderCaption breaks it when that fits; else each line too wide broken at its
// blanks onto lines of its own (three at most); the font smaller where it must be.
WholeText HistoryHeaderShown(const QString& title, const QFont& font, QSize box);

// The room a section of `section`'s size leaves its title in `header`'s style.
QSize HistoryHeaderTextBox(const QHeaderView& header, QSize section);

}  // namespace kt
