#pragma once
// The made-weight totals a roll's save keeps beside the rolls, checked against the rolls
// themselves. The journal's tests, the outage window test and the stress runs all ask the same.

namespace kt::test {

// Orders whose KT_ORDER_MADE roll count or grams disagree with their MK_DAYMAKE rows (an order
// with rolls but no totals row counts too). One row, one column: the number of such orders.
inline constexpr char kOrderSumsDisagreeingSql[] =
    "SELECT COUNT(*) FROM (SELECT MACH_CODE, ORD_SERL, "
    "SUM(CAST(ROUND(IFNULL(WEIGHT, 0) * 1000) AS INTEGER)) AS G, COUNT(*) AS N FROM MK_DAYMAKE "
    "GROUP BY 1, 2) R LEFT JOIN KT_ORDER_MADE M ON M.MACH_CODE = R.MACH_CODE AND "
    "M.ORD_SERL = R.ORD_SERL WHERE M.ROLL_CNT IS NULL OR M.ROLL_CNT <> R.N OR M.MADE_G <> R.G";

}  // namespace kt::test
