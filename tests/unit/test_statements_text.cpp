#include <gtest/gtest.h>

#include "orders/BoardStatement.h"
#include "orders/DeptLookup.h"
#include "orders/MachineListStatement.h"
#include "orders/RollNumber.h"
#include "rolls/RollInsertStatement.h"
#include "rolls/RollNumberCheck.h"

namespace kt {
namespace {

// Each statement is compared once with its full text as the plant's server receives it: pieces,
// blanks and line breaks included.

TEST(StatementsText, MachineList) {
  const SqlStatement s = MachineListStatement(QStringLiteral(" 3 "));
  ASSERT_TRUE(s.ok());
  EXPECT_EQ(s.text, QStringLiteral(" SELECT \r\n"
                                   " MACH_CODE, MACH_NAME AS MACH_NAME \r\n"
                                   " From MK_MACHINE \r\n"
                                   " WHERE USE_YN = 'Y' \r\n"
                                   " AND FT_CODE = '03' \r\n"
                                   " ORDER BY MACH_NAME \r\n"));
  EXPECT_EQ(DeptCodeFromNumber(QStringLiteral("7")), QStringLiteral("07"));
  EXPECT_EQ(DeptCodeFromNumber(QStringLiteral("12")), QStringLiteral("12"));
  EXPECT_EQ(DeptCodeFromNumber(QString()), QStringLiteral("00"));
}

TEST(StatementsText, OrderBoard) {
  const QString expected = QStringLiteral(
      " SELECT A.NAME_NO,  '[' + Z.STYLE_NO + '] ' + CASE WHEN Z.STYLE_NO = '샘플'  THEN ISNULL(H.STYLE_NO, '') + ' ' + ISNULL(G.WS_NAME, '') + '(' + I.CLASS_NAME  + ')' + ' - ' +  ISNULL(J.GUBUN_NAME, '') ELSE Y.WS_NAME + ' - ' +  ISNULL(C.GUBUN_NAME, '')  END SNAME,  CASE WHEN Z.STYLE_NO = '샘플'  THEN ISNULL(G.ORDER_KG, 0) ELSE  ISNULL(B.ORDER_KG, 0) END AS ORDER_KG, \r\n"
      " A.LOT_NO,  isnull(X.WEIGHT, 0) as weight,  E.FT_CODE, A.MACH_CODE, Z.STYLE_NO, A.COM_CODE,  CASE WHEN Z.STYLE_NO = '샘플'  THEN G.WS_NAME + '(' + I.CLASS_NAME  + ')' ELSE Y.WS_NAME END AS WS_NAME, A.NAME_NO,  B.DAY_GUBUN, A.SERL, B.TG_CODE, A.CHIM_SU, B.TGT_RPM, B.RPM, B.THIS_COUNT,  A.UNITCOUNT, A.ROLL_KG, B.ROLL_CNT, A.WORK_TIME, A.CHG_RATE, B.ORDER_DATE,  B.ORDER_ID, B.WORK_ID, B.MACH_STATUS, D.EMP_KNAME, E.MACH_NAME, F.SNAME, \r\n"
      " C.GUBUN_NAME, DBO.MAKE_JAN(A.COM_CODE, A.PO_NO,  A.WS_SERL, A.NAME_NO, ISNULL(B.SMP_NO, ''), ISNULL(B.BODY_GUBUN, '')) as Title,  ' [' + '생산잔량 : '  +  CONVERT(VARCHAR(10),  DBO.MAKE_JAN(A.COM_CODE, A.PO_NO,  A.WS_SERL, A.NAME_NO, ISNULL(B.SMP_NO, ''), ISNULL(B.BODY_GUBUN, ''))) + ' KG]' AS SNAME1 \r\n"
      ", A.PO_NO, A.WS_SERL, A.SMP_NO, ISNULL(A.BODY_GUBUN, '') AS BODY_GUBUN, A.PASS_COM From MK_ROLL_ORDER A  LEFT OUTER JOIN MK_DAY_ORDER B ON  A.MACH_CODE = B.MACH_CODE And A.PO_NO = B.PO_NO  AND A.COM_CODE = B.COM_CODE AND A.WS_SERL = B.WS_SERL  AND A.NAME_NO = B.NAME_NO AND A.SERL = B.ORD_SERL  AND B.ORDER_DATE = '2024/03/05'  AND B.DAY_GUBUN = 'D' \r\n"
      " INNER JOIN MK_JSTYLE Z ON A.PO_NO = Z.PO_NO AND A.COM_CODE = Z.COM_CODE  LEFT OUTER JOIN MK_WORKSHEET Y ON A.PO_NO = Y.PO_NO AND A.COM_CODE = Y.COM_CODE AND A.WS_SERL = Y.WS_SERL  LEFT OUTER JOIN MK_WS_PATTERN C  ON A.PO_NO = C.PO_NO AND A.COM_CODE = C.COM_CODE  AND A.WS_SERL = C.WS_SERL AND A.NAME_NO = C.NAME_NO  LEFT OUTER JOIN  ( SELECT JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, SUM(WEIGHT) AS WEIGHT          From MK_DAYMAKE_MAIN          GROUP BY JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN) X  ON B.ORDER_DATE = X.JOB_DATE AND B.MACH_CODE = X.MACH_CODE    AND B.ORD_SERL = X.ORD_SERL AND B.DAY_GUBUN = X.DAY_GUBUN LEFT OUTER JOIN TCFUSER D ON B.WORK_ID = D.EMP_CODE  LEFT OUTER JOIN MK_MACHINE E ON A.MACH_CODE = E.MACH_CODE  LEFT OUTER JOIN TSL15 F ON A.COM_CODE = F.CODE  LEFT OUTER JOIN SMP_REQ G ON A.SMP_NO = G.SMP_NO AND A.BODY_GUBUN = G.BODY_GUBUN AND A.NAME_NO = G.SERL\r\n"
      " LEFT OUTER JOIN SMP_MAIN H ON G.SMP_NO = H.SMP_NO LEFT OUTER JOIN TCF011 I ON I.UPMUGU_CODE = '30' AND I.BULRU_CODE = '20' AND I.CLASS_CODE = G.BODY_GUBUN \r\n"
      " LEFT OUTER JOIN SMP_PATTERN J ON A.SMP_NO = J.SMP_NO AND A.BODY_GUBUN = J.BODY_GUBUN AND A.NAME_NO = J.SERL \r\n"
      " WHERE E.FT_CODE = '03' AND A.MACH_CODE =  'A-07'  AND (A.HIDE_YN IS NULL OR A.HIDE_YN = 'N' OR A.HIDE_YN <> 'Y')  ORDER BY A.INS_DATE \r\n");

  const SqlStatement day = BoardStatement(QStringLiteral("03"), QStringLiteral(" A-07 "),
                                          QStringLiteral(" 2024/03/05 "), QStringLiteral("(Day)"));
  ASSERT_TRUE(day.ok());
  // Sent as the full 10,000-character buffer: the statement, then blanks.
  EXPECT_EQ(day.text.size(), kBoardStatementBuffer);
  EXPECT_EQ(day.text.left(expected.size()), expected);
  EXPECT_TRUE(day.text.mid(expected.size()).trimmed().isEmpty());

  // Only exactly "(Day)" means the day schedules.
  QString nightExpected = expected;
  nightExpected.replace(QStringLiteral("B.DAY_GUBUN = 'D'"), QStringLiteral("B.DAY_GUBUN = 'N'"));
  for (const char* shift : {"(Night)", " (Day)", "(day)", ""}) {
    const SqlStatement night = BoardStatement(QStringLiteral("03"), QStringLiteral("A-07"),
                                              QStringLiteral("2024/03/05"), QString::fromLatin1(shift));
    EXPECT_EQ(night.text.left(nightExpected.size()), nightExpected) << shift;
  }

  // A statement longer than the buffer is sent whole.
  const QString longCode(12000, QLatin1Char('M'));
  const SqlStatement big = BoardStatement(QStringLiteral("03"), longCode, QStringLiteral("2024/03/05"),
                                          QStringLiteral("(Day)"));
  EXPECT_TRUE(big.text.contains(longCode + QStringLiteral("'  AND (A.HIDE_YN")));
  EXPECT_TRUE(big.text.endsWith(QStringLiteral(" ORDER BY A.INS_DATE \r\n")));
}

TEST(StatementsText, NextRollNumber) {
  const SqlStatement s = NextRollNoStatement(QStringLiteral(" M07 "), QStringLiteral(" 2024/03/05 "));
  ASSERT_TRUE(s.ok());
  EXPECT_EQ(s.text, QStringLiteral(" SELECT MAX(ROLL_NUM) \r\n"
                                   " FROM MK_DAYMAKE \r\n"
                                   " WHERE MACH_CODE = 'M07' \r\n"
                                   " AND JOB_DATE = '2024/03/05' \r\n"));
}

RollInsertValues SampleRoll() {
  RollInsertValues v;
  v.jobDate = QStringLiteral("2024/03/05");
  v.machCode = QStringLiteral("M07");
  v.ordSerl = QStringLiteral("3");
  v.dayGubun = QStringLiteral("D");
  v.rollNo = QStringLiteral(" A-07-24030503 ");
  v.lotNo = QStringLiteral("L24-118");
  v.rpm = QStringLiteral(" 25 ");
  v.rollCount = QStringLiteral("12");
  v.netKg = QStringLiteral("12.4");
  v.realKg = QStringLiteral("12.35");
  v.iptCode = IptCodeFor({false, true, true, false});
  v.workId = QStringLiteral("E001");
  v.passCom = QStringLiteral(" P1 ");
  return v;
}

TEST(StatementsText, RollInsert) {
  const SqlStatement s = RollInsertStatement(SampleRoll());
  ASSERT_TRUE(s.ok()) << s.error.toStdString();
  EXPECT_EQ(s.text, QStringLiteral(
      "INSERT INTO MK_DAYMAKE  (JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM, LOT_NO, RPM, THIS_COUNT, WEIGHT, REAL_KG, IPT_CODE,  MANAGER, PASS_COM, INS_DATE, INS_SCODE) \r\n"
      " VALUES ( '2024/03/05', 'M07', 3, 'D', 'A-07-24030503', 'L24-118', 25, 12, 12.4, 12.35,  '02', 'E001', 'P1', GETDATE(), 'E001')"));
}

TEST(StatementsText, RollInsertFromTheOrderAndTheEntryPanel) {
  BoardRow order;
  order.set(kColMachCode, QStringLiteral(" M07 "));
  order.set(kColComCode, QStringLiteral(" 0002 "));
  order.set(kColDayGubun, QStringLiteral("N "));
  order.set(kColOrdSerl, QStringLiteral(" 3"));
  order.set(kColOrderDate, QStringLiteral("2024/03/05 "));
  order.set(kColWorkId, QStringLiteral(" E001 "));
  RollEntryCaptions entry;
  entry.rollNo = QStringLiteral(" A-07-24030503 ");
  entry.lotNo = QStringLiteral(" L24-118 ");
  entry.rpm = QStringLiteral("25");
  entry.rollCount = QStringLiteral(" 12 ");
  entry.passCom = QStringLiteral("P1 ");
  entry.optIpt = {false, false, false, false};
  const SqlStatement s = RollInsertStatement(RollInsertValuesFor(order, entry, 20.0f));
  ASSERT_TRUE(s.ok());
  EXPECT_TRUE(s.text.endsWith(QStringLiteral(
      " VALUES ( '2024/03/05', 'M07', 3, 'N', 'A-07-24030503', 'L24-118', 25, 12, 20.1, 20,  '04', 'E001', 'P1', GETDATE(), 'E001')")))
      << s.text.toStdString();
}

TEST(StatementsText, RollInsertValuesAreSafe) {
  RollInsertValues quotes = SampleRoll();
  quotes.lotNo = QStringLiteral("O'BRIEN");
  quotes.workId = QStringLiteral("E'1");
  const SqlStatement q = RollInsertStatement(quotes);
  ASSERT_TRUE(q.ok());
  EXPECT_TRUE(q.text.contains(QStringLiteral("'O''BRIEN'")));
  EXPECT_TRUE(q.text.contains(QStringLiteral("'E''1', 'P1', GETDATE(), 'E''1')")));

  // A value written without apostrophes that is not a number makes the statement unsendable.
  const struct {
    QString RollInsertValues::*field;
    const char* value;
  } bad[] = {
      {&RollInsertValues::rollCount, ""},          {&RollInsertValues::rollCount, "1, 2"},
      {&RollInsertValues::rpm, "25; DROP TABLE X"}, {&RollInsertValues::ordSerl, "3 OR 1=1"},
      {&RollInsertValues::netKg, "abc"},           {&RollInsertValues::realKg, ""},
  };
  for (const auto& b : bad) {
    RollInsertValues v = SampleRoll();
    v.*(b.field) = QString::fromLatin1(b.value);
    EXPECT_FALSE(RollInsertStatement(v).ok()) << b.value;
  }
}

TEST(StatementsText, InspectionRoomCode) {
  const struct {
    std::array<bool, 4> opt;
    const char* code;
  } cases[] = {
      {{true, false, false, false}, "01"}, {{false, true, false, false}, "02"},
      {{false, false, true, false}, "03"}, {{false, false, false, true}, "04"},
      {{false, false, false, false}, "04"}, {{true, true, true, true}, "01"},
  };
  for (const auto& c : cases) EXPECT_EQ(IptCodeFor(c.opt), QString::fromLatin1(c.code));
}

TEST(StatementsText, RollNumberCheck) {
  const SqlStatement s = RollNumberCheckStatement(QStringLiteral("M07"), QStringLiteral("2024/03/05"),
                                                  QStringLiteral(" A-07-24030503 "));
  ASSERT_TRUE(s.ok());
  EXPECT_EQ(s.text, QStringLiteral(" SELECT COUNT(*) \r\n"
                                   " FROM MK_DAYMAKE WITH (UPDLOCK, HOLDLOCK) \r\n"
                                   " WHERE MACH_CODE = 'M07' \r\n"
                                   " AND JOB_DATE = '2024/03/05' \r\n"
                                   " AND ROLL_NUM = 'A-07-24030503' \r\n"));
}

TEST(StatementsText, DepartmentOfWorksheet) {
  const SqlStatement s = DeptLookupStatement(QStringLiteral("0002"), QStringLiteral(" ST-1 "),
                                             QStringLiteral("JERSEY 'A'"));
  ASSERT_TRUE(s.ok());
  EXPECT_EQ(s.text, QStringLiteral(" SELECT ISNULL(A.DEPT_CODE, '') \n"
                                   " FROM  MK_DEPT A INNER JOIN MK_WORKSHEET B \n"
                                   " ON A.COM_CODE = B.COM_CODE \n"
                                   " AND A.BUY_CODE = B.BUY_CODE AND A.DIV_CODE = B.DIV_CODE \n"
                                   " WHERE B.COM_CODE = '0002'\n"
                                   " AND B.STYLE_NO =  ' ST-1 '\n"
                                   " AND B.WS_NAME = 'JERSEY ''A'''\n"));
}

}  // namespace
}  // namespace kt
