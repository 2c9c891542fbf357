#pragma once
// Column headings that read whole: a grid's headings wrap at their blanks, no shown column is narrower
// than the longest word of its heading, and the heading row is as high as the tallest wrapped heading.

class QTableView;

namespace dorvik::jobwindow {

// Fits the grid's shown columns and its heading row to the headings it shows now; it only widens a
// column and raises the row, never narrows or lowers them. Call it again after the headings change.
void fitHeadings(QTableView& grid);

} // namespace dorvik::jobwindow
