/*
 * Fills an SQL database with a demo knitting plant: reference tables, styles with worksheets,
 * colours, lots and shipments, machines with their roll orders, and the day and night schedules
 * with the rolls made so far. As an alternative, it builds a benchmark plant of a hundred machines
 * with a roll history of a requested size. BuildDemoPlant runs one build inside a single
 * transaction and rolls it back on the first failing step. A Plant value carries the database, the
 * job date, the moment, one fixed-seed generator and the in-memory items and orders. The steps
 * must run in order, because orders use the workers of AddReference and point into the items of
 * AddStyles, and schedules read the orders.
 */
#include "tools/kt-demo-db/DemoPlant.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "rolls/BookedWeight.h"
#include "terminal/ShiftRule.h"
#include "tools/kt-demo-db/DemoSupport.h"

namespace kt::demo {

namespace {

// ---- reference data ---------------------------------------------------------------------------

struct Named {
  const char* code;
  const char* name;
};

// The builders index these tables with fixed moduli (12 customers, 5 pass companies, 8 buyers, 12
// fabrics, 12 colours, 7 remarks, 20 surnames, 36 given names, 4 body divisions); shrinking a
// table without changing its modulus indexes past its end.
constexpr Named kCustomers[] = {{"0001", "한솔섬유"}, {"0002", "태광산업"}, {"0003", "세아상역"},
                                {"0004", "한세실업"}, {"0005", "영원무역"}, {"0006", "신성통상"},
                                {"0007", "대원니트"}, {"0008", "경방텍스"}, {"0009", "일신방직"},
                                {"0010", "O'Neil"},   {"0011", "동일방직"}, {"0012", "전방섬유"}};
// Dyeing and finishing houses: the pass companies of lots and shipping destinations.
constexpr Named kPassCompanies[] = {{"0101", "동진염색"},
                                    {"0102", "성원가공"},
                                    {"0103", "대구염색"},
                                    {"0104", "삼일염직"},
                                    {"0105", "경기염색"}};
constexpr Named kBuyers[] = {{"NK", "NIKE"}, {"AD", "ADIDAS"},      {"ZR", "ZARA"},
                             {"HM", "H&M"},  {"UQ", "UNIQLO"},      {"GP", "GAP"},
                             {"PM", "PUMA"}, {"UA", "UNDER ARMOUR"}};
constexpr Named kTextileGroups[] = {{"T01", "싱글"},   {"T02", "양면"},        {"T03", "쭈리"},
                                    {"T04", "자카드"}, {"T05", "립/후라이스"}, {"T06", "기타"}};
// A fabric's code is written as the worksheet's TG_CODE and kept as the item's tg, so it must be
// one of kTextileGroups' codes.
constexpr Named kFabrics[] = {  // code = textile group
    {"T01", "면스판 싱글 30수"}, {"T01", "모달 스판 싱글 40수"}, {"T01", "텐셀 싱글 30수"},
    {"T02", "폴리 양면 40수"},   {"T02", "면 양면 인터록"},      {"T03", "레이온 쭈리 20수"},
    {"T03", "기모 쭈리 10수"},   {"T04", "자카드 양면"},         {"T05", "면 립 2x2"},
    {"T05", "스판 후라이스"},    {"T06", "폴리스판 피케"},       {"T06", "메쉬 싱글"}};
constexpr const char* kColours[] = {"블랙",     "화이트", "네이비", "그레이", "차콜", "멜란지",
                                    "아이보리", "베이지", "레드",   "카키",   "블루", "핑크"};
// The two empty remarks are written as empty texts, so some worksheets carry no remark.
constexpr const char* kRemarks[] = {"",          "검사 철저", "급오더", "색상 주의",
                                    "중량 확인", "",          "폭 확인"};
constexpr const char* kSurnames[] = {"김", "이", "박", "최", "정", "강", "조", "윤", "장", "임",
                                     "한", "오", "서", "신", "권", "황", "안", "송", "류", "홍"};
constexpr const char* kGivenNames[] = {
    "민수", "영희", "지훈", "서연", "현우", "지민", "동현", "수빈", "예준", "하은", "준호", "유진",
    "성민", "은지", "태현", "미경", "상철", "정숙", "영호", "순자", "경수", "미숙", "재현", "보람",
    "승우", "다은", "민재", "혜진", "광수", "옥자", "철호", "영자", "진우", "수정", "병철", "말순"};
constexpr Named kBodyDivisions[] = {
    {"01", "몸판"}, {"02", "소매"}, {"03", "카라"}, {"04", "시보리"}};

struct DeptSpec {
  const char* code;
  // Machine name = prefix + two digits. Department 06 has Latin names ("R-01", like the plant's
  // "A-07"): only a roll number of plain ASCII gets a Code 128 beside the QR code on its label.
  const char* prefix;
  int machines;      // in use
  const char* team;  // the worker team of the department
  int workers;       // active workers of the team
};
// Each department gets machines + 1 machine rows (the extra one idle), and workers + workers / 8 +
// 1 user rows; department 07 is the one AddMachinesAndOrders treats as making samples.
constexpr DeptSpec kDepts[] = {{"01", "환편", 44, "3011", 24},   {"02", "싱글-", 12, "3012", 56},
                               {"03", "양면-", 10, "3013", 88},  {"04", "쭈리-", 8, "3021", 18},
                               {"05", "자카드-", 6, "3022", 15}, {"06", "R-", 8, "3023", 12},
                               {"07", "샘플-", 5, "3031", 10}};
// Open orders of the k-th machine of a department: every department has machines with none,
// one, five and seven. The first machine has one, so a newcomer's first touch finds work.
constexpr int kOrdersPerMachine[] = {1, 0, 5, 7, 2, 3, 1, 4, 2, 6};

// Day writes date columns as yyyy/MM/dd. Stamp writes yyyy-MM-dd HH:mm:00, the layout that
// AddSchedulesAndRolls parses back to compare with asOf; for example, hour 8 and minute 5 give
// "08:05:00".
QString Day(const QDate& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }
QString Stamp(const QDate& d, int hour, int minute) {
  return d.toString(QStringLiteral("yyyy-MM-dd ")) + QStringLiteral("%1:%2:00")
                                                         .arg(hour, 2, 10, QLatin1Char('0'))
                                                         .arg(minute, 2, 10, QLatin1Char('0'));
}
// Pads to at least two digits, so 7 gives "07" and 123 stays "123".
QString Two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A roll's two weights as the terminal books them: REAL_KG as the scale read it, WEIGHT through
// the booked-weight rule for the order's company, both as the numbers the save writes.
struct RollWeights {
  double realKg, weight;
};
// The scale value is narrowed to float and passed through the same texts the terminal saves, then
// read back as numbers, so the demo rows hold exactly what a real save would write.
RollWeights BookedWeights(double scaleKg, const QString& comCode) {
  const auto kg = static_cast<float>(scaleKg);
  return {RealKgText(kg).toDouble(), NetKgText(kg, comCode).toDouble()};
}

// ---- the plant in memory ----------------------------------------------------------------------

struct Item {  // one colour of a worksheet: what an order knits
  QString po, com;
  QString smpNo = QStringLiteral(""),
          body = QStringLiteral("");  // '', never NULL, for ordinary orders
  // ws and nameNo are the worksheet serial and colour number, both starting at 1, which key
  // MK_WS_PATTERN, MK_LOT and the orders.
  int ws = 1, nameNo = 1;
  QString tg, outCom;
  int chim = 24;
  double orderKg = 0;
  QStringList lots, passes;
  // Read through QStringList::value, so an index beyond lots yields an empty lot rather than a
  // crash.
  int orderLot = 0;  // index of the lot its orders start with
};

struct Order {
  QString mach, machName, dept, team;
  int serl = 0;
  // Points into Plant::items or Plant::sampleItems; every item is pushed before the first order
  // exists, so pushing more items after that could invalidate these pointers.
  const Item* item = nullptr;
  QString insDate;
  // A hidden order is written with HIDE_YN 'Y' and is skipped by the schedule and roll step.
  bool hidden = false;
};

struct Plant {
  QSqlDatabase db;
  QDate date;
  QDateTime asOf;  // rolls stamped later are not made yet
  // Read only by BuildLarge, whose history loop stops once this many rolls are written; zero or
  // less writes no rolls.
  long long largeRolls = 0;
  // Every step draws from this single generator in program order, so adding, removing or
  // reordering a draw shifts every later value of the plant.
  Rng rng{0x4B4E4954ull};  // fixed seed: screenshots stay the same
  QString error;
  std::map<QString, QStringList> teamWorkers;  // active worker codes per team
  std::vector<Item> items;                     // reserved up front: orders point into it
  std::vector<Item> sampleItems;
  std::vector<Order> orders;

  // Copies the inserter's error and returns false, which lets callers write return p.Fail(x) or
  // x.ok() || p.Fail(x).
  bool Fail(const Inserter& ins) {
    error = ins.error();
    return false;
  }
};

// The customers are stored with SELL_COM and TRANS_GUBUN 'Y' and the pass companies with 'N'. Each
// customer-buyer pair gets a DEPT_CODE cycling through "02".."07","01": k = 1 gives 2, k = 6 gives
// 7, k = 7 gives 1.
bool AddReference(Plant& p) {
  Inserter tsl(p.db, "TSL15", {"CODE", "SNAME", "SELL_COM", "TRANS_GUBUN"});
  for (const Named& c : kCustomers) tsl.Add({c.code, QString::fromUtf8(c.name), "Y", "Y"});
  for (const Named& c : kPassCompanies) tsl.Add({c.code, QString::fromUtf8(c.name), "N", "N"});
  if (!tsl.ok()) return p.Fail(tsl);

  Inserter buyer(p.db, "MK_BUYER", {"BUY_CODE", "BUY_NAME"});
  for (const Named& b : kBuyers) buyer.Add({b.code, b.name});
  Inserter tg(p.db, "MK_TEXTILE_GROUP", {"TG_CODE", "TG_NAME", "SORT_SEQ"});
  int seq = 0;
  for (const Named& t : kTextileGroups) tg.Add({t.code, QString::fromUtf8(t.name), Two(++seq)});
  Inserter cls(p.db, "TCF011", {"UPMUGU_CODE", "BULRU_CODE", "CLASS_CODE", "CLASS_NAME"});
  for (const Named& b : kBodyDivisions) cls.Add({"30", "20", b.code, QString::fromUtf8(b.name)});
  Inserter dept(p.db, "MK_DEPT", {"COM_CODE", "BUY_CODE", "DIV_CODE", "DEPT_CODE"});
  int k = 0;
  for (const Named& c : kCustomers)
    for (const Named& b : kBuyers) dept.Add({c.code, b.code, "D1", Two(++k % 7 + 1)});
  for (const Inserter* ins : {&buyer, &tg, &cls, &dept})
    if (!ins->ok()) return p.Fail(*ins);

  Inserter user(p.db, "TCFUSER", {"EMP_CODE", "EMP_KNAME", "TEAM_CODE", "USE_OX"});
  int person = 0;
  for (const DeptSpec& d : kDepts) {
    // For team 3011 with 24 workers, 4 retired workers follow, so codes 3011001 to 3011028 are
    // written and 025 to 028 get USE_OX "1"; only the active workers enter teamWorkers.
    const int retired = d.workers / 8 + 1;  // former workers stay in the table, inactive
    for (int i = 1; i <= d.workers + retired; ++i) {
      const QString code =
          QString::fromLatin1(d.team) + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
      // The person counter runs on across departments, so names keep cycling instead of restarting
      // with each team.
      const QString name = QString::fromUtf8(kSurnames[(person * 7) % 20]) +
                           QString::fromUtf8(kGivenNames[(person * 11 + person / 36) % 36]);
      ++person;
      const bool active = i <= d.workers;
      user.Add({code, name, QString::fromLatin1(d.team), active ? "0" : "1"});
      if (active) p.teamWorkers[QString::fromLatin1(d.team)] << code;
    }
  }
  return user.ok() || p.Fail(user);
}

// Lots of the itemNo-th item: a few each, except the items of the five orders of 환편03, the lot
// panel's pages: one full page (20), one lot over (21), three pages (41, the order's own lot on
// the second), more than sixty (65) and five.
int LotsOfItem(int itemNo) {
  // itemNo counts from 1 over ordinary and sample items in creation order. Items 2 to 6 take the
  // fixed counts, and any other item takes 2 to 6 lots (item 1 gives 3, item 7 gives 4).
  switch (itemNo) {
    case 2:
      return 20;
    case 3:
      return 21;
    case 4:
      return 41;
    case 5:
      return 65;
    case 6:
      return 5;
    default:
      return 2 + itemNo % 5;
  }
}

// Styles, worksheets and colours; returns the items orders can be given.
bool AddStyles(Plant& p, int ordinaryPos, int samplePos) {
  Inserter style(p.db, "MK_JSTYLE",
                 {"PO_NO", "COM_CODE", "STYLE_NO", "IS_MAKE", "MAKE_DATE", "HOLD_YN"});
  Inserter ws(p.db, "MK_WORKSHEET",
              {"PO_NO", "COM_CODE", "WS_SERL", "WS_NAME", "STYLE_NO", "BUY_CODE", "DIV_CODE",
               "TG_CODE", "WS_CHASU", "DELI_DATE", "CHIM_SU", "OUT_COM", "SUB_COM", "REMARK"});
  Inserter pat(p.db, "MK_WS_PATTERN",
               {"PO_NO", "COM_CODE", "WS_SERL", "NAME_NO", "GUBUN_NAME", "ORDER_KG"});
  Inserter smain(p.db, "SMP_MAIN", {"SMP_NO", "STYLE_NO"});
  Inserter sreq(p.db, "SMP_REQ", {"SMP_NO", "BODY_GUBUN", "SERL", "WS_NAME", "ORDER_KG"});
  Inserter spat(p.db, "SMP_PATTERN", {"SMP_NO", "BODY_GUBUN", "SERL", "GUBUN_NAME"});
  Inserter ship(p.db, "MK_SHIPMENT",
                {"COM_CODE", "PO_NO", "WS_SERL", "NAME_NO", "OUT_DATE", "OUT_KG", "OUT_COM"});
  Inserter lot(p.db, "MK_LOT",
               {"COM_CODE", "PO_NO", "WS_SERL", "NAME_NO", "SMP_NO", "BODY_GUBUN", "LOT_NO",
                "PASS_COM", "LOT_DATE"});
  const QString yy = p.date.toString(QStringLiteral("yy"));
  const int chims[] = {18, 20, 22, 24, 28, 32};
  // An ordinary PO has at most 3 worksheets of 4 colours, hence 12 per PO; a sample has 1
  // worksheet of 2 colours.
  p.items.reserve(static_cast<size_t>(ordinaryPos) * 12 + 16);
  p.sampleItems.reserve(static_cast<size_t>(samplePos) * 8);
  int itemNo = 0;

  for (int i = 0; i < ordinaryPos + samplePos; ++i) {
    const bool sample = i >= ordinaryPos;
    const Named& cust = kCustomers[(i * 5 + i / 12) % 12];
    const Named& buy = kBuyers[(i * 3) % 8];
    // For example, i = 0 gives "P" + yy + "0001". Samples use "S", and their SMP_NO counts from 01
    // within the samples alone.
    const QString po = (sample ? QStringLiteral("S") : QStringLiteral("P")) + yy +
                       QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'));
    const QString smpNo =
        sample ? QStringLiteral("SMP") + yy + Two(i - ordinaryPos + 1) : QString();
    // The first .arg call fills %1 to %3 and the second fills %4. For i = 1 the buyer is
    // kBuyers[3], so the style is "HM-" + yy + "F-107".
    QString styleNo = sample ? QStringLiteral("샘플")
                             : QStringLiteral("%1-%2%3-%4")
                                   .arg(QString::fromLatin1(buy.code), yy,
                                        i % 2 ? QStringLiteral("F") : QStringLiteral("S"))
                                   .arg(100 + i * 7);
    // Progress: mostly in production, some starting later, some not yet, a few on hold.
    QVariant makeDate;
    QString isMake = QStringLiteral("Y");
    // With i % 6 equal to 4, making starts 5 to 13 days ahead; with 5, IS_MAKE is 'N' and makeDate
    // stays an empty QVariant; every other value starts 3 to 42 days back.
    switch (i % 6) {
      case 4:
        makeDate = Day(p.date.addDays(5 + i % 9));
        break;
      case 5:
        isMake = QStringLiteral("N");
        break;
      default:
        makeDate = Day(p.date.addDays(-(3 + i % 40)));
        break;
    }
    // Puts POs 7, 20, 33 and 46 on hold.
    const QString hold = i % 13 == 7 ? QStringLiteral("Y") : QStringLiteral("N");
    style.Add({po, cust.code, styleNo, isMake, makeDate, hold});
    if (sample)
      smain.Add({smpNo, QStringLiteral("%1 %2 샘플").arg(QString::fromLatin1(buy.name)).arg(i)});

    const int worksheets = sample ? 1 : 1 + i % 3;
    for (int w = 1; w <= worksheets; ++w) {
      const Named& fabric = kFabrics[(i + w * 5) % 12];
      const Named& out = kPassCompanies[(i + w) % 5];
      const int chim = chims[(i + w) % 6];
      ws.Add({po, cust.code, w, QString::fromUtf8(fabric.name), styleNo, buy.code, "D1",
              fabric.code, 1 + (w + i) % 2, Day(p.date.addDays(5 + (i * 3 + w * 7) % 40)), chim,
              out.code, QStringLiteral("S%1").arg(1 + i % 3),
              QString::fromUtf8(kRemarks[(i + w) % 7])});
      const int colours = sample ? 2 : 1 + (i + w) % 4;
      for (int n = 1; n <= colours; ++n) {
        Item it;
        it.po = po;
        it.com = QString::fromLatin1(cust.code);
        it.ws = w;
        it.nameNo = n;
        it.tg = QString::fromLatin1(fabric.code);
        it.outCom = QString::fromLatin1(out.code);
        it.chim = chim;
        // Drawn for sample items too and then overwritten below, so the generator's sequence does
        // not depend on whether an item is a sample.
        it.orderKg = 50.0 * p.rng.Range(4, 40);
        const QString colour = QString::fromUtf8(kColours[(i * 3 + w + n * 5) % 12]);
        if (sample) {
          it.smpNo = smpNo;
          it.body = QString::fromLatin1(kBodyDivisions[(n - 1) % 4].code);
          it.orderKg = 10.0 * p.rng.Range(20, 45);
          sreq.Add({smpNo, it.body, n, QString::fromUtf8(fabric.name), it.orderKg});
          spat.Add({smpNo, it.body, n, colour});
        }
        pat.Add({po, cust.code, w, n, colour, it.orderKg});
        ++itemNo;
        const int lots = LotsOfItem(itemNo);
        if (itemNo == 4) it.orderLot = 24;  // the 25th lot: the panel opens on page 2/3
        for (int l = 1; l <= lots; ++l) {
          // The PO without its leading letter, then worksheet, colour and a two-digit lot:
          // worksheet 1, colour 2, lot 3 of PO "P" + yy + "0001" gives "L" + yy + "000112-03".
          const QString lotNo =
              QStringLiteral("L%1%2%3-%4").arg(po.mid(1)).arg(w).arg(n).arg(Two(l));
          const Named& pass = kPassCompanies[(itemNo + l) % 5];
          it.lots << lotNo;
          it.passes << QString::fromUtf8(pass.name);
          // The last lot is dated two days before the job date, and each earlier lot one day
          // before the next.
          lot.Add({cust.code, po, w, n, it.smpNo, it.body, lotNo, QString::fromUtf8(pass.name),
                   Day(p.date.addDays(-(lots - l) - 2))});
        }
        // Shipments up to the job date, some on the date itself, some beyond the order.
        if (!sample && isMake == QLatin1String("Y")) {
          // Each item gets 0 to 3 shipments. Item 51, for example, gets 3 shipments of 70% of its
          // order each, 2.1 times the order, and since 51 % 3 == 0 its first shipment falls on the
          // job date.
          const int shipments = itemNo % 4;
          for (int s = 0; s < shipments; ++s) {
            const int back = s == 0 && itemNo % 3 == 0 ? 0 : p.rng.Range(1, 12);
            const double kg = itemNo % 17 == 0 ? it.orderKg * 0.7 : p.rng.Kg(40, 300);
            ship.Add({cust.code, po, w, n, Day(p.date.addDays(-back)), kg, out.code});
          }
        }
        (sample ? p.sampleItems : p.items).push_back(it);
      }
    }
  }
  // Each inserter is checked once, after all rows are added; the first one not ok supplies the
  // error.
  for (const Inserter* ins : {&style, &ws, &pat, &smain, &sreq, &spat, &ship, &lot})
    if (!ins->ok()) return p.Fail(*ins);
  return true;
}

// A machine's code is "M" + department + Two(k + 1). The last k of a department is the idle
// machine, named from 90 + k % 10: department 01's k = 44 gives code M0145 and name 환편94.
bool AddMachinesAndOrders(Plant& p) {
  Inserter mach(p.db, "MK_MACHINE", {"MACH_CODE", "MACH_NAME", "USE_YN", "FT_CODE"});
  size_t nextItem = 0, nextSample = 0;
  int closedSerl = 0;
  for (const DeptSpec& d : kDepts) {
    for (int k = 0; k <= d.machines; ++k) {
      const bool inUse = k < d.machines;  // one machine per department stands idle
      const QString code = QStringLiteral("M%1%2").arg(QString::fromLatin1(d.code), Two(k + 1));
      const QString name = QString::fromUtf8(d.prefix) + Two(inUse ? k + 1 : 90 + k % 10);
      mach.Add({code, name, inUse ? "Y" : "N", d.code});
      if (!inUse) continue;
      const int count = kOrdersPerMachine[k % 10];
      const bool sampleDept = QLatin1String(d.code) == QLatin1String("07");
      for (int j = 0; j < count; ++j) {
        Order o;
        o.mach = code;
        o.machName = name;
        o.dept = QString::fromLatin1(d.code);
        o.team = QString::fromLatin1(d.team);
        o.serl = j + 1;
        // In department 07, serials 1 and 2 of every three take sample items. Elsewhere only the
        // seventh machine (k = 6, which has one order) takes a sample item.
        const bool sample = sampleDept ? j % 3 != 2 : (k == 6 && j == 0);
        // Items are handed out round-robin and wrap when the orders outnumber them; both vectors
        // must be non-empty, or the modulo divides by zero.
        o.item = sample ? &p.sampleItems[nextSample++ % p.sampleItems.size()]
                        : &p.items[nextItem++ % p.items.size()];
        o.insDate = Stamp(p.date.addDays(-12 + j), 8, k % 60);
        p.orders.push_back(o);
      }
      // A closed order of earlier weeks: never on the board.
      if (count > 0 && k % 4 == 1) {
        Order o = p.orders.back();
        o.serl = 90 + (++closedSerl % 9);
        o.hidden = true;
        o.insDate = Stamp(p.date.addDays(-40), 8, 0);
        p.orders.push_back(o);
      }
    }
  }
  if (!mach.ok()) return p.Fail(mach);

  Inserter ord(p.db, "MK_ROLL_ORDER",
               {"MACH_CODE", "SERL", "COM_CODE", "PO_NO", "WS_SERL", "NAME_NO", "SMP_NO",
                "BODY_GUBUN", "LOT_NO", "PASS_COM", "CHIM_SU", "UNITCOUNT", "ROLL_KG", "WORK_TIME",
                "CHG_RATE", "HIDE_YN", "INS_DATE", "IPT_CODE", "WORK_ID"});
  for (const Order& o : p.orders) {
    const Item& it = *o.item;
    // Each kDepts team has active workers, so team.size() is never zero below; a team without
    // workers would make the modulo divide by zero.
    const QStringList& team = p.teamWorkers[o.team];
    ord.Add({o.mach, o.serl, it.com, it.po, it.ws, it.nameNo, it.smpNo, it.body,
             it.lots.value(it.orderLot), it.passes.value(it.orderLot), it.chim,
             1 + (o.serl % 5 == 0), p.rng.Range(18, 25), 8, 0, o.hidden ? "Y" : "N", o.insDate,
             QStringLiteral("0%1").arg(1 + o.serl % 4), team.value(o.serl % team.size())});
  }
  return ord.ok() || p.Fail(ord);
}

// Schedules for the job date and the day before, and the rolls made by the plant's moment.
bool AddSchedulesAndRolls(Plant& p) {
  // Writes a schedule for each visible order, for the day before and for the job date, by day and
  // by night. Only serials 1 to 3 get rolls.
  Inserter day(
      p.db, "MK_DAY_ORDER",
      {"MACH_CODE",  "ORD_SERL", "ORDER_DATE", "DAY_GUBUN", "PO_NO",       "COM_CODE", "WS_SERL",
       "NAME_NO",    "SMP_NO",   "BODY_GUBUN", "ORDER_KG",  "TG_CODE",     "TGT_RPM",  "RPM",
       "THIS_COUNT", "ROLL_CNT", "ORDER_ID",   "WORK_ID",   "MACH_STATUS", "CHIM_SU"});
  Inserter roll(
      p.db, "MK_DAYMAKE",
      {"JOB_DATE", "MACH_CODE", "ORD_SERL", "DAY_GUBUN", "ROLL_NUM", "LOT_NO", "RPM", "THIS_COUNT",
       "WEIGHT", "REAL_KG", "IPT_CODE", "MANAGER", "PASS_COM", "INS_DATE", "INS_SCODE"});
  const QDate dates[] = {p.date.addDays(-1), p.date};
  std::map<QString, int> rollSeq;  // machine + job date -> last sequence
  bool overProduced = false;
  for (const QDate& date : dates) {
    for (const char* dn : {"D", "N"}) {
      const bool night = dn[0] == 'N';
      for (const Order& o : p.orders) {
        if (o.hidden) continue;
        // The fifth order of a machine has no schedule at all; the seventh only by day.
        if (o.serl == 5 || (o.serl == 7 && night)) continue;
        const Item& it = *o.item;
        const QStringList& team = p.teamWorkers[o.team];
        // The night shift takes the worker three places further in the team, so day and night
        // differ for one order.
        const QString worker = team.value((o.serl + (night ? 3 : 0)) % team.size());
        // Sample schedules get 0 kg and so 0 rolls; ordinary ones get a multiple of 10 kg, and
        // ROLL_CNT is kg / 20 truncated, so 150 kg gives 7.
        const double kg = it.smpNo.isEmpty() ? 10.0 * p.rng.Range(8, 30) : 0.0;
        const int rpm = p.rng.Range(20, 30);
        day.Add({o.mach,
                 o.serl,
                 Day(date),
                 dn,
                 it.po,
                 it.com,
                 it.ws,
                 it.nameNo,
                 it.smpNo,
                 it.body,
                 kg,
                 it.tg,
                 rpm + 2,
                 rpm,
                 1,
                 static_cast<int>(kg / 20),
                 QStringLiteral("P%1").arg(1 + o.serl % 3),
                 worker,
                 "1",
                 it.chim});
        if (o.serl > 3) continue;
        int rolls = p.rng.Range(0, 4);
        // One order made well beyond what was ordered: the board marks it light red.
        const bool overOrder =
            !overProduced && it.smpNo.isEmpty() && it.orderKg <= 250 && date != p.date;
        if (overOrder) {
          rolls = static_cast<int>(it.orderKg / 18) + 3;
          overProduced = true;
        }
        for (int r = 0; r < rolls; ++r) {
          // A scale reading with hundredths, drawn for every roll so that the plant does not
          // depend on the moment beyond the rolls left out.
          const double scaleKg = p.rng.Kg(18, 27) + p.rng.Range(0, 9) / 100.0;
          // Day rolls are stamped between 08 and 16 o'clock and night rolls between 19 and 22.
          const QString stamp =
              Stamp(date, night ? 19 + r % 4 : 8 + r % 9, (r * 13 + o.serl * 7) % 60);
          // Rolls stamped after the plant's moment are skipped after their reading is drawn, so an
          // earlier moment removes rolls without changing the later ones.
          if (QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd HH:mm:ss")) > p.asOf)
            continue;
          const QString key = o.mach + Day(date);
          // The sequence is per machine and job date, shared by the day and night shifts and by
          // all orders. It stops at 99 because the roll number holds it in two digits.
          const int seq = ++rollSeq[key];
          if (seq > 99) break;
          const RollWeights kg = BookedWeights(scaleKg, it.com);
          // Three consecutive rolls share a lot, and the lot then cycles: rolls 0 to 2 take the
          // first lot and rolls 3 to 5 the second.
          const int lotIndex = it.lots.isEmpty() ? 0 : (r / 3) % it.lots.size();
          roll.Add(
              {Day(date), o.mach, o.serl, dn,
               o.machName + QLatin1Char('-') + date.toString(QStringLiteral("yyMMdd")) + Two(seq),
               it.lots.value(lotIndex), rpm, 1, kg.weight, kg.realKg,
               QStringLiteral("0%1").arg(1 + seq % 4), worker, it.passes.value(lotIndex), stamp,
               worker});
        }
      }
    }
  }
  for (const Inserter* ins : {&day, &roll})
    if (!ins->ok()) return p.Fail(*ins);
  return true;
}

// Fifty-four ordinary and eight sample POs; && stops at the first step that fails, leaving its
// error in p.
bool BuildNormal(Plant& p) {
  return AddReference(p) && AddStyles(p, 54, 8) && AddMachinesAndOrders(p) &&
         AddSchedulesAndRolls(p);
}

// ---- the benchmark plant -----------------------------------------------------------------------

bool BuildLarge(Plant& p) {
  // Still needed here: it provides the customers and team 3011's workers, which every order and
  // roll below uses.
  if (!AddReference(p)) return false;
  constexpr int kMachines = 100, kOrdersEach = 50, kRollsPerDay = 40;
  // A department shows at most 70 machine buttons: the plant's hundred stand in two departments.
  constexpr int kMachinesPerDept = 50;
  Inserter mach(p.db, "MK_MACHINE", {"MACH_CODE", "MACH_NAME", "USE_YN", "FT_CODE"});
  Inserter style(p.db, "MK_JSTYLE",
                 {"PO_NO", "COM_CODE", "STYLE_NO", "IS_MAKE", "MAKE_DATE", "HOLD_YN"});
  Inserter ws(p.db, "MK_WORKSHEET",
              {"PO_NO", "COM_CODE", "WS_SERL", "WS_NAME", "STYLE_NO", "BUY_CODE", "TG_CODE",
               "CHIM_SU", "DELI_DATE", "OUT_COM"});
  Inserter pat(p.db, "MK_WS_PATTERN",
               {"PO_NO", "COM_CODE", "WS_SERL", "NAME_NO", "GUBUN_NAME", "ORDER_KG"});
  Inserter lot(p.db, "MK_LOT",
               {"COM_CODE", "PO_NO", "WS_SERL", "NAME_NO", "LOT_NO", "PASS_COM", "LOT_DATE"});
  Inserter ord(
      p.db, "MK_ROLL_ORDER",
      {"MACH_CODE", "SERL", "COM_CODE", "PO_NO", "WS_SERL", "NAME_NO", "LOT_NO", "PASS_COM",
       "CHIM_SU", "UNITCOUNT", "ROLL_KG", "HIDE_YN", "INS_DATE", "IPT_CODE", "WORK_ID"});
  Inserter day(p.db, "MK_DAY_ORDER",
               {"MACH_CODE", "ORD_SERL", "ORDER_DATE", "DAY_GUBUN", "PO_NO", "COM_CODE", "WS_SERL",
                "NAME_NO", "ORDER_KG", "TG_CODE", "TGT_RPM", "RPM", "THIS_COUNT", "ROLL_CNT",
                "ORDER_ID", "WORK_ID", "MACH_STATUS", "CHIM_SU"});
  Inserter roll(
      p.db, "MK_DAYMAKE",
      {"JOB_DATE", "MACH_CODE", "ORD_SERL", "DAY_GUBUN", "ROLL_NUM", "LOT_NO", "RPM", "THIS_COUNT",
       "WEIGHT", "REAL_KG", "IPT_CODE", "MANAGER", "PASS_COM", "INS_DATE", "INS_SCODE"});
  const QStringList& team = p.teamWorkers[QStringLiteral("3011")];
  const QString yy = p.date.toString(QStringLiteral("yy"));
  const QString today = Day(p.date);
  for (int m = 0; m < kMachines; ++m) {
    // The machines are M01001 to M01100, named 환편001 to 환편100; FT_CODE is "01" for the first fifty
    // and "02" for the rest.
    const QString code = QStringLiteral("M01%1").arg(m + 1, 3, 10, QLatin1Char('0'));
    const QString name = QStringLiteral("환편%1").arg(m + 1, 3, 10, QLatin1Char('0'));
    mach.Add({code, name, "Y", Two(m / kMachinesPerDept + 1)});
    // Each four orders share a PO (one worksheet, four colours).
    for (int j = 0; j < kOrdersEach; ++j) {
      // n numbers all orders plant-wide, and four consecutive n share a PO. For m = 1 and j = 3, n
      // = 53, which is PO 14, colour 2. With fifty orders per machine, a PO can span two machines,
      // and its style is written once, at colour 1.
      const int n = m * kOrdersEach + j;
      const Named& cust = kCustomers[(n / 4) % 12];
      const Named& fabric = kFabrics[(n / 4) % 12];
      const QString po = QStringLiteral("B%1%2").arg(yy).arg(n / 4 + 1, 5, 10, QLatin1Char('0'));
      const int colour = n % 4 + 1;
      if (colour == 1) {
        style.Add({po, cust.code, QStringLiteral("BM-%1").arg(n / 4 + 1), "Y",
                   Day(p.date.addDays(-300)), "N"});
        ws.Add({po, cust.code, 1, QString::fromUtf8(fabric.name),
                QStringLiteral("BM-%1").arg(n / 4 + 1), kBuyers[n % 8].code, fabric.code, 24,
                Day(p.date.addDays(30)), "0101"});
      }
      const QString lotNo = QStringLiteral("L%1-%2").arg(po.mid(1)).arg(colour);
      pat.Add({po, cust.code, 1, colour, QString::fromUtf8(kColours[n % 12]), 50000.0});
      lot.Add({cust.code, po, 1, colour, lotNo, "동진염색", Day(p.date.addDays(-300))});
      ord.Add({code, j + 1, cust.code, po, 1, colour, lotNo, "동진염색", 24, 1, 20, "N",
               Stamp(p.date.addDays(-300 + j), 8, m % 60), "01", team.value(j % team.size())});
      for (const char* dn : {"D", "N"})
        day.Add({code, j + 1, today, dn, po, cust.code, 1, colour, 300.0, fabric.code, 25, 24, 1,
                 15, "P1", team.value((j + m) % team.size()), "1", 24});
    }
  }
  for (const Inserter* ins : {&mach, &style, &ws, &pat, &lot, &ord, &day})
    if (!ins->ok()) return p.Fail(*ins);

  // The history runs back day by day from the job date until it holds the asked-for rolls, so a
  // larger plant is the same plant some years on. Each machine ships the day's first order.
  Inserter ship(p.db, "MK_SHIPMENT",
                {"COM_CODE", "PO_NO", "WS_SERL", "NAME_NO", "OUT_DATE", "OUT_KG", "OUT_COM"});
  long long made = 0;
  // Goes back one day per pass, writing up to 100 machines times 40 rolls, 4000 a day. For 10000
  // rolls, the job date and the day before fill completely, and two days back stops after machine
  // 50.
  for (int b = 0; made < p.largeRolls; ++b) {
    const QDate date = p.date.addDays(-b);
    const QString jobDate = Day(date);
    for (int m = 0; m < kMachines && made < p.largeRolls; ++m) {
      const QString code = QStringLiteral("M01%1").arg(m + 1, 3, 10, QLatin1Char('0'));
      const QString name = QStringLiteral("환편%1").arg(m + 1, 3, 10, QLatin1Char('0'));
      const QString prefix = name + QLatin1Char('-') + date.toString(QStringLiteral("yyMMdd"));
      for (int s = 1; s <= kRollsPerDay && made < p.largeRolls; ++s, ++made) {
        // Ten consecutive rolls share an order, so a day touches four orders, and the starting
        // order moves on by 7 each day back.
        const int j = (b * 7 + (s - 1) / 10) % kOrdersEach;
        const int n = m * kOrdersEach + j;
        const QString po = QStringLiteral("B%1%2").arg(yy).arg(n / 4 + 1, 5, 10, QLatin1Char('0'));
        // Rolls 21 to 40 are the night shift.
        const bool night = s > kRollsPerDay / 2;
        const RollWeights kg =
            BookedWeights(p.rng.Kg(18, 27), QString::fromLatin1(kCustomers[(n / 4) % 12].code));
        const QString worker = team.value((m + s) % team.size());
        // Here the inserters are checked on each Add, so the first failure ends the build at once.
        if (s == 1 &&
            !ship.Add({kCustomers[(n / 4) % 12].code, po, 1, n % 4 + 1, jobDate, 400.0, "0101"}))
          return p.Fail(ship);
        if (!roll.Add({jobDate, code, j + 1, night ? "N" : "D", prefix + Two(s),
                       QStringLiteral("L%1-%2").arg(po.mid(1)).arg(n % 4 + 1), 24, 1, kg.weight,
                       kg.realKg, "01", worker, "동진염색", Stamp(date, night ? 20 : 9, s),
                       worker}))
          return p.Fail(roll);
      }
    }
  }
  return true;
}

}  // namespace

// Uses the given time or now. A job date other than the running one yields the earlier of that
// moment and noon of the job date. A past date gets its noon, leaving out its rolls stamped later;
// a future date keeps the earlier moment, so none of its rolls are made.
QDateTime DemoPlantMoment(const DemoOptions& options) {
  const QDateTime made = options.madeAt.isValid() ? options.madeAt : QDateTime::currentDateTime();
  const QDate running = ParseQueryDate(ShiftAt(made).jobDate);
  if (!options.jobDate.isValid() || options.jobDate == running) return made;
  return std::min(made, QDateTime(options.jobDate, QTime(12, 0)));
}

bool BuildDemoPlant(QSqlDatabase& db, const DemoOptions& options, QString* error) {
  Plant p;
  p.db = db;
  p.asOf = DemoPlantMoment(options);
  // Without an asked job date, the plant's date is the job date of the shift running at its
  // moment.
  p.date = options.jobDate.isValid() ? options.jobDate : ParseQueryDate(ShiftAt(p.asOf).jobDate);
  p.largeRolls = options.largeRolls;
  QSqlQuery pragma(db);
  // Only while building, and only safe because a failed build is thrown away as a whole: no
  // journal, no syncing, and a cache large enough to keep the roll indexes in memory.
  pragma.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
  pragma.exec(QStringLiteral("PRAGMA synchronous=OFF"));
  // A negative cache_size counts KiB in SQLite, so this asks for 256 MiB.
  pragma.exec(QStringLiteral("PRAGMA cache_size=-262144"));
  if (!db.transaction()) {
    if (error) *error = db.lastError().text();
    return false;
  }
  const bool ok = options.large ? BuildLarge(p) : BuildNormal(p);
  if (!ok) {
    // The rollback discards the partial build; the error reported is the one the failing step
    // stored in p.
    db.rollback();
    if (error) *error = p.error;
    return false;
  }
  if (!db.commit()) {
    if (error) *error = db.lastError().text();
    return false;
  }
  // Runs after the commit to restore durable settings for the finished file; only the switch to
  // WAL is checked.
  pragma.exec(QStringLiteral("ANALYZE"));
  pragma.exec(QStringLiteral("PRAGMA synchronous=FULL"));
  if (!pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
    if (error) *error = pragma.lastError().text();
    return false;
  }
  return true;
}

}  // namespace kt::demo
