#pragma once
// What the terminal says while it works without its database.

#include <QString>

namespace kt {

// "1 roll", "2 rolls", "0 rolls": a count in English with its noun. Korean counts keep one form.
inline QString Counted(int n, const QString& one, const QString& many) {
  return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? one : many);
}

// The band in the top bar, with the count of rolls kept on this terminal.
inline QString OfflineBandText(int kept) {
  return QStringLiteral(
             "서버 연결 끊김 — 롤 %1개 임시 저장 / Server offline — %2 kept on this terminal")
      .arg(kept)
      .arg(Counted(kept, QStringLiteral("roll"), QStringLiteral("rolls")));
}

// The band once the journal was lost under the terminal with rolls in it.
inline QString JournalLostBandText(int notKept) {
  return QStringLiteral("임시 저장 파일 손실 — 롤 %1개 보관 안 됨 / Journal lost — %2 not kept")
      .arg(notKept)
      .arg(Counted(notKept, QStringLiteral("roll"), QStringLiteral("rolls")));
}

// The band when the database answers but has no room for the rolls kept on this terminal.
inline QString DatabaseFullBandText(int kept) {
  return QStringLiteral(
             "데이터베이스 디스크 가득 참 — 롤 %1개 임시 저장 / Database full — %2 kept on this "
             "terminal")
      .arg(kept)
      .arg(Counted(kept, QStringLiteral("roll"), QStringLiteral("rolls")));
}

// The band from the start when [offline] journal is on but its file cannot be used: an outage
// would stop the saves.
inline const QString kJournalUnusableBandText = QStringLiteral(
    "임시 저장 파일 사용 불가 — 서버가 끊기면 저장할 수 없음 / Journal not usable — no saves "
    "while the server is away");

// The title of the list of those rolls, each with a reprint of its label for booking by hand.
inline const QString kNotKeptListTitle = QStringLiteral("보관 안 된 롤 / Rolls not kept");

// A save the database could not take and the journal could not keep either; `reason` is the
// journal's own, naming its file.
inline QString JournalRefusedText(const QString& reason) {
  return QStringLiteral(
             "서버 연결이 끊겼고 임시 저장 파일에 기록할 수 없어 롤을 저장하지 못했습니다.     "
             "\r\n%1\r\n\r\nServer offline and the journal cannot keep the roll: it is not "
             "saved.     ")
      .arg(reason);
}

// A machine list or board asked for offline after the journal was lost: its own reason, not that
// the list was never loaded.
inline QString JournalLostText(const QString& reason) {
  return QStringLiteral(
             "서버 연결이 끊겼고 임시 저장 파일을 잃어 서버 없이 작업할 수 없습니다.     \r\n%1\r\n"
             "\r\nServer offline and the journal is lost: the terminal cannot work without the "
             "server.     ")
      .arg(reason);
}

// Why a list or board was not asked of the database: the terminal knows it is away.
inline const QString kOfflineReason = QStringLiteral("offline: the database was found away");

// The title of the list of rolls stored under another number than their label shows.
inline const QString kLabelsToReplaceTitle = QStringLiteral("라벨 재발행 필요 / Labels to replace");

// The title of the list of rolls stored while their label was owed: the terminal stopped between
// the commit and the label.
inline const QString kUnlabelledListTitle =
    QStringLiteral("라벨이 출력되지 않은 롤 / Rolls saved without a label");

// Modify, delete, close, reprint of stored rolls and the inquiry, while offline: nothing is done.
inline const QString kServerNeededTitle = QStringLiteral("Warning");
inline const QString kServerNeededText = QStringLiteral(
    "서버 연결이 필요합니다. 서버가 다시 연결된 후 사용하여 주십시오.     \r\n\r\n"
    "The server is needed for this. Please use it when the server is back.     ");

// An order board, or a department's machine list, never loaded before the outage cannot be
// shown.
inline const QString kNotKeptTitle = QStringLiteral("Warning");
inline const QString kBoardNotKeptText = QStringLiteral(
    "서버 연결이 끊겨 작업지시를 불러올 수 없습니다. 서버가 끊기기 전에 이 기계의 작업지시를 불러온 적이 "
    "없습니다.     \r\n\r\n"
    "Server offline: this machine's orders were not loaded before the server went away.     ");
inline const QString kMachinesNotKeptText = QStringLiteral(
    "서버 연결이 끊겨 기계 목록을 불러올 수 없습니다. 서버가 끊기기 전에 이 부서의 기계 목록을 불러온 적이 "
    "없습니다.     \r\n\r\n"
    "Server offline: this department's machines were not loaded before the server went away.     ");

}  // namespace kt
