/*
 * Holds the table of hand-drawn obstacle layouts and answers what a layout puts on one cell of a
 * board. Callers take the table through allPatterns and ask an entry cell by cell with
 * Pattern::at, which lays the board over the middle of the canvas and turns the board's rows,
 * counted from the bottom, into drawing lines, counted from the top.
 */
#include "Patterns.h"

// Obstacle layouts, drawn by hand and mirror-symmetric unless the name says otherwise.
namespace levels
{

namespace
{

// Each drawing has to be square, with strings as long as the list has lines, because Pattern::at
// takes the width from the number of lines and does not look at the length of a string. Lines near
// the edge are cut off on smaller boards: the bottom line of "low-wedge" is lost on a board of
// eight rows.
const Pattern kPatterns[] = {
    {"bottom-band",
     {".........", ".........", ".........", ".........", ".........", ".........", "AAAAAAAAA", "AAAAAAAAA",
      "........."}},
    {"centre-block",
     {".........", ".........", "..AAAAA..", "..AAAAA..", "..AAAAA..", "..AAAAA..", "..AAAAA..", ".........",
      "........."}},
    {"frame",
     {".........", ".AAAAAAA.", ".A.....A.", ".A.....A.", ".A.....A.", ".A.....A.", ".A.....A.", ".AAAAAAA.",
      "........."}},
    {"x-cross",
     {"A.......A", ".A.....A.", "..A...A..", "...A.A...", "....A....", "...A.A...", "..A...A..", ".A.....A.",
      "A.......A"}},
    {"plus",
     {"....A....", "....A....", "....A....", "....A....", "AAAAAAAAA", "....A....", "....A....", "....A....",
      "....A...."}},
    {"corners",
     {"AA.....AA", "AA.....AA", ".........", ".........", ".........", ".........", ".........", "AA.....AA",
      "AA.....AA"}},
    {"side-walls",
     {".........", "AA.....AA", "AA.....AA", "AA.....AA", "AA.....AA", "AA.....AA", "AA.....AA", "AA.....AA",
      "........."}},
    {"checker",
     {".........", ".A.A.A.A.", ".........", ".A.A.A.A.", ".........", ".A.A.A.A.", ".........", ".A.A.A.A.",
      "........."}},
    {"diamond-ring",
     {".........", "....A....", "...A.A...", "..A...A..", ".A.....A.", "..A...A..", "...A.A...", "....A....",
      "........."}},
    {"stripes",
     {".........", ".........", "A.A.A.A.A", "A.A.A.A.A", "A.A.A.A.A", "A.A.A.A.A", ".........", ".........",
      "........."}},
    {"low-wedge",
     {".........", ".........", ".........", ".........", "....A....", "...AAA...", "..AAAAA..", ".AAAAAAA.",
      "AAAAAAAAA"}},
    {"top-wedge",
     {"AAAAAAAAA", ".AAAAAAA.", "..AAAAA..", "...AAA...", "....A....", ".........", ".........", ".........",
      "........."}},
    {"ice-under-core",
     {".........", ".........", "..BBBBB..", "..BAAAB..", "..BAAAB..", "..BAAAB..", "..BBBBB..", ".........",
      "........."}},
    {"two-islands",
     {".........", ".........", ".AAA.AAA.", ".ABA.ABA.", ".AAA.AAA.", ".........", ".........", ".........",
      "........."}},
    {"rows-alternate",
     {".........", "AAAAAAAAA", ".........", "BBBBBBBBB", ".........", "AAAAAAAAA", ".........", "BBBBBBBBB",
      "........."}},
    {"pillars-low",
     {".........", ".........", ".........", "A..A.A..A", "A..A.A..A", "A..A.A..A", "A..A.A..A", "A..A.A..A",
      "........."}},
    {"eyes",
     {".........", ".........", ".AA...AA.", ".AB...BA.", ".AA...AA.", ".........", "...BBB...", ".........",
      "........."}},
    {"ring-and-core",
     {".........", ".AAAAAAA.", ".A.....A.", ".A.BBB.A.", ".A.BBB.A.", ".A.BBB.A.", ".A.....A.", ".AAAAAAA.",
      "........."}},
    {"v-shape",
     {"A.......A", "A.......A", ".A.....A.", ".A.....A.", "..A...A..", "..A...A..", "...A.A...", "...A.A...",
      "....A...."}},
    {"floor-and-steps",
     {".........", ".........", ".........", ".........", "B.......B", "BB.....BB", "BBB...BBB", "AAAAAAAAA",
      "AAAAAAAAA"}},
    {"scatter-sym",
     {".........", "..A...A..", ".........", "A...B...A", ".........", "..B...B..", ".........", "A.A...A.A",
      "........."}},
    {"t-bar",
     {".........", "AAAAAAAAA", "AAAAAAAAA", "...BBB...", "...BBB...", "...BBB...", "...BBB...", ".........",
      "........."}},
    {"double-frame",
     {"AAAAAAAAA", "A.......A", "A.BBBBB.A", "A.B...B.A", "A.B...B.A", "A.B...B.A", "A.BBBBB.A", "A.......A",
      "AAAAAAAAA"}},
    {"centre-dots",
     {".........", ".........", ".........", "...A.A...", "....B....", "...A.A...", ".........", ".........",
      "........."}},
    {"lower-half",
     {".........", ".........", ".........", ".........", ".........", "AAAAAAAAA", "ABABABABA", "AAAAAAAAA",
      "AAAAAAAAA"}},
    {"upper-blocks",
     {".........", ".AA...AA.", ".AA...AA.", ".........", "...BBB...", ".........", ".........", ".........",
      "........."}},
};

} // namespace

char Pattern::at(int column, int row, int columns, int rows) const
{
    const int side = int(lines.size());
    // The division drops the remainder: a board of eight columns gets offset 0 and loses the
    // canvas's right column, so a symmetric drawing sits half a cell off its middle.
    const int c = column + (side - columns) / 2;
    const int top = (side - rows) / 2;
    const int line = top + (rows - 1 - row);
    // On a board larger than the canvas, cells outside the drawing get '.' instead of a read past
    // its ends.
    if (c < 0 || line < 0 || c >= side || line >= side)
        return '.';
    return lines[size_t(line)][size_t(c)];
}

std::span<const Pattern> allPatterns()
{
    // The span points into the static table and stays valid for the whole run. The table's vectors
    // are filled at start-up, so a static initialiser in another source file must not rely on
    // them.
    return kPatterns;
}

} // namespace levels
