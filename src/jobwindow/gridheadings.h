#pragma once
// Column headings and cell texts that read whole: a grid's headings wrap at their blanks, no shown column
// is narrower than the longest word of its heading, and the heading row is as high as the tallest
// wrapped heading; where asked, no shown column is narrower than its widest cell text either.

class QTableView;

namespace dorvik::jobwindow {

// Fits the grid's shown columns and its heading row to the headings it shows now; it only widens a
// column and raises the row, never narrows or lowers them. Call it again after the headings change.
void fitHeadings(QTableView& grid);

// The same, each shown column also as wide as its widest cell text. Call it again after the rows change.
void fitColumnsToTexts(QTableView& grid);

// The shown columns share the grid's visible width: each takes what its heading and its cells need, and
// the width left over is shared out evenly among them, so that every shown column is in sight where the
// width allows (the grid scrolls where it does not). The heading row is raised to the headings.
void shareWidthByTexts(QTableView& grid);

} // namespace dorvik::jobwindow
