#include "terminal/gui/HomePanelBuilder.h"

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

void BuildHomePanel(QWidget* screen, HomeWidgets& home) {
  QFrame* in = nullptr;
  home.SP1 = MakeScreenPanel(screen, QStringLiteral("SP1"), 8070, 7125, &in);
  home.Picture2 = new QLabel(in);
  home.Picture2->setObjectName(QStringLiteral("Picture2"));
  home.Picture2->setGeometry(in->rect());
  home.Picture2->setFrameShape(QFrame::Box);
  const QSize size = home.Picture2->size();
  // Painted when the program was built, at the size the layout gives it; painted here only for
  // another size.
  QImage picture = BakedHomePicture(size);
  if (picture.isNull()) picture = HomePicture(size);
  home.Picture2->setPixmap(QPixmap::fromImage(picture));
  // The picture, as large as the label, and the frame's line cover the whole label: the panel's
  // fill and border beneath it would never show.
  home.Picture2->setAttribute(Qt::WA_OpaquePaintEvent);

  const QColor status(0x12, 0x3a, 0x63);
  home.LBLCONN = MakeLabel(home.Picture2, QStringLiteral("LBLCONN"), Twips(0, 180, 8220, 270),
                           QString(), 15, true, Qt::AlignHCenter | Qt::AlignTop);
  home.LBLCONN_ENG =
      MakeLabel(home.Picture2, QStringLiteral("LBLCONN_ENG"), Twips(0, 450, 8220, 330), QString(),
                15, true, Qt::AlignHCenter | Qt::AlignTop);
  SetForeColor(home.LBLCONN, status);
  SetForeColor(home.LBLCONN_ENG, status);

  // The prompt stands on the picture until a department is chosen.
  const int h = home.Picture2->height();
  const int width = home.Picture2->width();
  home.LBLHOME_PROMPT =
      MakeLabel(home.Picture2, QStringLiteral("LBLHOME_PROMPT"), QRect(0, h - 76, width, 36),
                QStringLiteral("부서를 선택하십시오."), 24, true);
  home.LBLHOME_PROMPT_ENG =
      MakeLabel(home.Picture2, QStringLiteral("LBLHOME_PROMPT_ENG"), QRect(0, h - 42, width, 36),
                QStringLiteral("Please choose a department."), 17);
  for (QLabel* l : {home.LBLHOME_PROMPT, home.LBLHOME_PROMPT_ENG})
    SetForeColor(l, QColor(0x2a, 0x3b, 0x4d));
}

void BuildExitPanel(QWidget* screen, ExitWidgets& exit) {
  QFrame* in = nullptr;
  exit.SP2 = MakeScreenPanel(screen, QStringLiteral("SP2"), 9030, 7125, &in);
  exit.Label13[0] = MakeLabel(in, QStringLiteral("Label13(0)"), Twips(0, 1500, 9030, 600),
                              QStringLiteral("비밀번호를 입력하십시오."), 28, true);
  exit.Label13[1] = MakeLabel(in, QStringLiteral("Label13(1)"), Twips(0, 2160, 9030, 480),
                              QStringLiteral("Please enter password."), 20, false);
  SetForeColor(exit.Label13[0], theme::kCaptionCell);
  SetForeColor(exit.Label13[1], theme::kCaptionCell);

  exit.TXTPW = new QLineEdit(in);
  exit.TXTPW->setObjectName(QStringLiteral("TXTPW"));
  exit.TXTPW->setGeometry(Twips(2880, 3225, 2925, 480));
  exit.TXTPW->setEchoMode(QLineEdit::Password);
  exit.TXTPW->setAlignment(Qt::AlignCenter);
  exit.TXTPW->setFont(TerminalFont(22, true));
  // Each typed character shows as "*".
  exit.TXTPW->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

  exit.cmdEXIT = MakeButton(in, QStringLiteral("cmdEXIT"), Twips(2880, 4050, 2925, 810),
                            QStringLiteral("확 인  (OK)"), 20, theme::kStopButton);
}

}  // namespace kt
