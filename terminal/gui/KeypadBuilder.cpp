/*
 * Builds the keypad frame Picture4 and fills KeypadWidgets with its buttons. The 26 letter keys
 * are placed by arithmetic in rows of ten, then comes one wide DELETE key, and the number block is
 * placed from a fixed table. Every key is a KeptBevelButton set up through SetUpButton and takes
 * no focus, so the field that holds the focus keeps it. Clicks are connected elsewhere, by the
 * keypad controller.
 */
#include "terminal/gui/KeypadBuilder.h"

#include <QFrame>
#include <QPushButton>

#include "widgets/KeptFace.h"
#include "widgets/TerminalStyle.h"

namespace kt {
namespace {

// One number-block key: its index in BTN_NUM, its rectangle in twips inside Picture4, and its
// UTF-8 face text.
struct NumKey {
  int index;
  int left, top, width, height;
  const char* face;
};

// Number block; the tall key 12 erases one character, key 13 types a comma and a blank.
constexpr NumKey kNumKeys[] = {
    {7, 11385, 90, 840, 795, "7"},   {8, 12330, 90, 840, 795, "8"},
    {9, 13275, 90, 840, 795, "9"},   {4, 11385, 990, 840, 795, "4"},
    {5, 12330, 990, 840, 795, "5"},  {6, 13275, 990, 840, 795, "6"},
    {1, 11385, 1890, 840, 795, "1"}, {2, 12330, 1890, 840, 795, "2"},
    {3, 13275, 1890, 840, 795, "3"}, {10, 14220, 90, 840, 795, "-"},
    {11, 14220, 990, 840, 795, "."}, {0, 14220, 1890, 840, 795, "0"},
    {12, 10440, 90, 840, 1725, "←"}, {13, 10440, 1890, 840, 795, ","},
};

QPushButton* KeypadKey(QWidget* keypad, const QString& name, const QRect& rect, const QString& face,
                       int pixelSize, const QColor& back) {
  return SetUpButton(new KeptBevelButton(keypad), name, rect, face, pixelSize, back);
}

}  // namespace

void BuildKeypad(QWidget* frmfac, KeypadWidgets& keypad) {
  keypad.Picture4 = MakeFrame(frmfac, QStringLiteral("Picture4"), Twips(60, 8580, 15225, 2835),
                              theme::kKeypad, false);
  // Rows of ten keys 945 twips apart, rows 900 apart. For example, k=13 ('N') sits at left
  // 90+945*3=2925 and top 90+900*1=990. K..T fill the second row and U..Z the first six places of
  // the third.
  for (int k = 0; k <= 25; ++k) {
    keypad.BTN_STR[k] = KeypadKey(keypad.Picture4, ArrayName("BTN_STR", k),
                                  Twips(90 + 945 * (k % 10), 90 + 900 * (k / 10), 840, 795),
                                  QString(QChar(u'A' + k)), 26, theme::kKey);
    keypad.BTN_STR[k]->setFocusPolicy(Qt::NoFocus);
  }
  // Z ends at 4815+840=5655, so DELETE starts at the seventh slot of the third row (90+945*6=5760)
  // and runs to 9435, left of the number block.
  keypad.BTN_STR[26] =
      KeypadKey(keypad.Picture4, QStringLiteral("BTN_STR(26)"), Twips(5760, 1890, 3675, 795),
                QStringLiteral("DELETE"), 24, theme::kStopButton);
  keypad.BTN_STR[26]->setFocusPolicy(Qt::NoFocus);

  for (const NumKey& key : kNumKeys) {
    // Indexes 10..13 are the editing keys "-", ".", "←" and ",", which get the lighter colour.
    // Digit keys use theme::kKey.
    const bool edit = key.index >= 10;
    QPushButton* b =
        KeypadKey(keypad.Picture4, ArrayName("BTN_NUM", key.index),
                  Twips(key.left, key.top, key.width, key.height), QString::fromUtf8(key.face), 28,
                  edit ? QColor(0xc9, 0xd3, 0xdd) : theme::kKey);
    // Keys must not take the focus: the password box keeps it while digits are typed.
    b->setFocusPolicy(Qt::NoFocus);
    // Stored by the key's own index rather than its place in the table, so BTN_NUM[k] is always
    // the key for k.
    keypad.BTN_NUM[key.index] = b;
  }
}

}  // namespace kt
