#include "terminal/gui/HomePanelBuilder.h"
#include "terminal/gui/TerminalWidgets.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "terminal/HomePicture.h"
#include "terminal/gui/BakedHomePicture.h"
#include "widgets/TerminalStyle.h"

namespace kt {

void BuildHomePanel(TerminalWidgets& w) {
  QFrame* in = nullptr;
  w.home.SP1 = MakeScreenPanel(w.topBar.Picture1, QStringLiteral("SP1"), 8070, 7125, &in);
  w.home.Picture2 = new QLabel(in);
  w.home.Picture2->setObjectName(QStringLiteral("Picture2"));
  w.home.Picture2->setGeometry(in->rect());
  w.home.Picture2->setFrameShape(QFrame::Box);
  const QSize size = w.home.Picture2->size();
  // Painted when the program was built, at the size the layout gives it; painted here only for
  // another size.
  QImage picture = BakedHomePicture(size);
  if (picture.isNull()) picture = HomePicture(size);
  w.home.Picture2->setPixmap(QPixmap::fromImage(picture));
  // The picture, as large as the label, and the frame's line cover the whole label: the panel's
  // fill and border beneath it would never show.
  w.home.Picture2->setAttribute(Qt::WA_OpaquePaintEvent);

  const QColor status(0x12, 0x3a, 0x63);
  w.home.LBLCONN = MakeLabel(w.home.Picture2, QStringLiteral("LBLCONN"), Twips(0, 180, 8220, 270),
                             QString(), 15, true, Qt::AlignHCenter | Qt::AlignTop);
  w.home.LBLCONN_ENG =
      MakeLabel(w.home.Picture2, QStringLiteral("LBLCONN_ENG"), Twips(0, 450, 8220, 330), QString(),
                15, true, Qt::AlignHCenter | Qt::AlignTop);
  SetForeColor(w.home.LBLCONN, status);
  SetForeColor(w.home.LBLCONN_ENG, status);

  // The prompt stands on the picture until a department is chosen.
  const int h = w.home.Picture2->height();
  const int width = w.home.Picture2->width();
  w.home.LBLHOME_PROMPT =
      MakeLabel(w.home.Picture2, QStringLiteral("LBLHOME_PROMPT"), QRect(0, h - 76, width, 36),
                QStringLiteral("부서를 선택하십시오."), 24, true);
  w.home.LBLHOME_PROMPT_ENG =
      MakeLabel(w.home.Picture2, QStringLiteral("LBLHOME_PROMPT_ENG"), QRect(0, h - 42, width, 36),
                QStringLiteral("Please choose a department."), 17);
  for (QLabel* l : {w.home.LBLHOME_PROMPT, w.home.LBLHOME_PROMPT_ENG})
    SetForeColor(l, QColor(0x2a, 0x3b, 0x4d));
}

void BuildExitPanel(TerminalWidgets& w) {
  QFrame* in = nullptr;
  w.exit.SP2 = MakeScreenPanel(w.topBar.Picture1, QStringLiteral("SP2"), 9030, 7125, &in);
  w.exit.Label13[0] = MakeLabel(in, QStringLiteral("Label13(0)"), Twips(0, 1500, 9030, 600),
                                QStringLiteral("비밀번호를 입력하십시오."), 28, true);
  w.exit.Label13[1] = MakeLabel(in, QStringLiteral("Label13(1)"), Twips(0, 2160, 9030, 480),
                                QStringLiteral("Please enter password."), 20, false);
  SetForeColor(w.exit.Label13[0], theme::kCaptionCell);
  SetForeColor(w.exit.Label13[1], theme::kCaptionCell);

  w.exit.TXTPW = new QLineEdit(in);
  w.exit.TXTPW->setObjectName(QStringLiteral("TXTPW"));
  w.exit.TXTPW->setGeometry(Twips(2880, 3225, 2925, 480));
  w.exit.TXTPW->setEchoMode(QLineEdit::Password);
  w.exit.TXTPW->setAlignment(Qt::AlignCenter);
  w.exit.TXTPW->setFont(TerminalFont(22, true));
  // Each typed character shows as "*".
  w.exit.TXTPW->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

  w.exit.cmdEXIT = MakeButton(in, QStringLiteral("cmdEXIT"), Twips(2880, 4050, 2925, 810),
                              QStringLiteral("확 인  (OK)"), 20, theme::kStopButton);
}

}  // namespace kt
