#include "terminal/gui/HomePanelBuilder.h"
#include "terminal/gui/TerminalWidgets.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QtMath>

#include "widgets/PoolThreadPainting.h"
#include "widgets/TerminalStyle.h"

namespace kt {
namespace {

// Home picture: a circular knitting machine seen from above, drawn so that no photograph has
// to ship with the program.
QImage HomePicture(QSize size) {
  QImage pm(size, QImage::Format_RGB32);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient bg(0, 0, 0, size.height());
  bg.setColorAt(0, QColor(0xf4, 0xf7, 0xfa));
  bg.setColorAt(1, QColor(0xc9, 0xd5, 0xe1));
  p.fillRect(pm.rect(), bg);

  const QPointF c(size.width() / 2.0, size.height() * 0.46);
  const qreal r = size.height() * 0.23;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 25));
  p.drawEllipse(c + QPointF(6, 8), r * 1.18, r * 1.18);
  QRadialGradient steel(c, r * 1.2);
  steel.setColorAt(0, QColor(0xe7, 0xeb, 0xee));
  steel.setColorAt(0.8, QColor(0x9a, 0xa6, 0xb1));
  steel.setColorAt(1, QColor(0x6b, 0x78, 0x86));
  p.setBrush(steel);
  p.drawEllipse(c, r * 1.15, r * 1.15);
  // Needle bed.
  p.setPen(QPen(QColor(0x3c, 0x46, 0x50), 1.2));
  for (int i = 0; i < 120; ++i) {
    const qreal a = i * 2 * M_PI / 120;
    const QPointF dir(qCos(a), qSin(a));
    p.drawLine(c + dir * r * 0.86, c + dir * r * 1.02);
  }
  // Yarn cones around the bed.
  for (int i = 0; i < 8; ++i) {
    const qreal a = i * 2 * M_PI / 8 + M_PI / 8;
    const QPointF at = c + QPointF(qCos(a), qSin(a)) * r * 1.32;
    static const QColor cones[] = {QColor(0xe0, 0x6c, 0x3c), QColor(0x3f, 0x8f, 0xc7),
                                   QColor(0xe8, 0xc1, 0x3d), QColor(0x4c, 0xa3, 0x6b)};
    p.setPen(QPen(QColor(0x44, 0x44, 0x44), 1));
    p.setBrush(cones[i % 4]);
    p.drawEllipse(at, r * 0.16, r * 0.16);
    p.setBrush(QColor(0xf0, 0xf0, 0xf0));
    p.drawEllipse(at, r * 0.05, r * 0.05);
    p.setPen(QPen(QColor(0x70, 0x70, 0x70, 120), 1));
    p.drawLine(at, c + (at - c) * 0.72);
  }
  // Fabric tube in the middle.
  QRadialGradient fabric(c, r * 0.8);
  fabric.setColorAt(0, QColor(0x2b, 0x3a, 0x4a));
  fabric.setColorAt(1, QColor(0x6d, 0x8f, 0xb3));
  p.setPen(Qt::NoPen);
  p.setBrush(fabric);
  p.drawEllipse(c, r * 0.80, r * 0.80);
  p.end();
  return pm;
}

}  // namespace

void BuildHomePanel(TerminalWidgets& w) {
  QFrame* in = nullptr;
  w.home.SP1 = MakeScreenPanel(w.topBar.Picture1, QStringLiteral("SP1"), 8070, 7125, &in);
  w.home.Picture2 = new QLabel(in);
  w.home.Picture2->setObjectName(QStringLiteral("Picture2"));
  w.home.Picture2->setGeometry(in->rect());
  w.home.Picture2->setFrameShape(QFrame::Box);
  const QSize size = w.home.Picture2->size();
  w.home.Picture2->setPixmap(
      QPixmap::fromImage(PaintOnPoolThread([size] { return HomePicture(size); })));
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
