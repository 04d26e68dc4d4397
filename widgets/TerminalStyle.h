#pragma once
// Look of the terminal window: colours, fonts and the small widget factories every panel
// builder shares. Colours that handlers compare (machine highlight, order marks) are kept in
// the widget's palette so that behaviour can read them back; style sheets are never the only
// holder of such a colour.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "terminal/TerminalColours.h"

class QWidget;
class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace kt {

// System colours map to the application palette (button face, window, texts).
QColor FromVb(VbColor c);
VbColor ToVb(const QColor& c);

// Back colour through the palette (Window, Button and Base roles, auto-filled), read back from
// the role the widget paints its background with.
void SetBackColor(QWidget* w, VbColor c);
void SetBackColor(QWidget* w, const QColor& c);
VbColor BackColor(const QWidget* w);
void SetForeColor(QWidget* w, VbColor c);
void SetForeColor(QWidget* w, const QColor& c);
VbColor ForeColor(const QWidget* w);

// Korean font of the terminal: NanumBarunGothic when installed, else NanumGothic.
QString TerminalFontFamily();
QFont TerminalFont(int pixelSize, bool bold = false);
// The font sizes the board and entry rules choose are points, as the plant's screens gave them.
void SetFontPointSize(QWidget* w, int points);

// Twips are 15 to a pixel; every place in the layout tables is in twips.
constexpr int Px(int twips) { return (twips + 7) / 15; }
QRect Twips(int left, int top, int width, int height);

// Theme of the frame around the panels (not read by behaviour).
namespace theme {
inline const QColor kBackdropTop{0x26, 0x31, 0x3d};
inline const QColor kBackdropBottom{0x3a, 0x48, 0x57};
inline const QColor kTopBar{0x17, 0x1e, 0x26};
inline const QColor kPanel{0xe9, 0xed, 0xf1};
inline const QColor kPanelBorder{0x5b, 0x6b, 0x7c};
inline const QColor kCaptionCell{0x34, 0x4e, 0x6a};
inline const QColor kCaptionText{0xff, 0xff, 0xff};
inline const QColor kValueText{0x10, 0x18, 0x20};
inline const QColor kAccent{0xf0, 0xa0, 0x30};
inline const QColor kButton{0xd8, 0xdf, 0xe6};
inline const QColor kGoButton{0x2f, 0x7d, 0x4f};
inline const QColor kStopButton{0xa8, 0x3a, 0x32};
inline const QColor kPrintButton{0x2c, 0x5c, 0x8c};
inline const QColor kKey{0xf4, 0xf5, 0xf2};
inline const QColor kKeypad{0x22, 0x2a, 0x33};
}  // namespace theme

// Factories: the object name is the name handlers and tests find the widget by.
QFrame* MakeFrame(QWidget* parent, const QString& name, const QRect& rect,
                  const QColor& back = theme::kPanel, bool bordered = true);
QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& rect, const QString& text,
                  int pixelSize, bool bold = false, int align = 0x0084 /* Qt::AlignCenter */);
QPushButton* MakeButton(QWidget* parent, const QString& name, const QRect& rect,
                        const QString& text, int pixelSize, const QColor& back = theme::kButton,
                        bool bold = true);
// The same set-up for a button of a kind of its own.
QPushButton* SetUpButton(QPushButton* button, const QString& name, const QRect& rect,
                         const QString& text, int pixelSize, const QColor& back = theme::kButton,
                         bool bold = true);
// A caption cell: Korean above English, white on steel blue. english may be empty.
QFrame* MakeCaptionCell(QWidget* parent, const QString& name, const QRect& rect,
                        const QString& korean, const QString& english);
// Grid with a fixed column count; widths in the grid's character units (8 px each).
QTableWidget* MakeGrid(QWidget* parent, const QString& name, const QRect& rect, int columns,
                       int rows);
inline constexpr double kGridUnitPx = 8.0;
void SetGridColumnWidth(QTableWidget* grid, int column1Based, double units);

QString ArrayName(const char* name, int index);

// One of the stacked screen panels: placed at the screen-area origin of Picture1, hidden, with
// one inner bordered panel of the same size that holds its controls (returned in *inner).
QFrame* MakeScreenPanel(QWidget* picture1, const QString& name, int widthTwips, int heightTwips,
                        QFrame** inner);

}  // namespace kt
