-- The plant's server-side routines for the embedded database. Each body is one SQLite SELECT in
-- which every @name stands where an expression may stand: a function call DBO.NAME(a, b, ...)
-- becomes "(BODY)" with each @name replaced by "(argument)", an EXEC becomes BODY with each
-- @name replaced by the literal passed. Aliases inside the bodies carry a routine prefix (MJ_,
-- LK_, PQ_) so that an argument such as A.COM_CODE still names the caller's table.
-- Apostrophes inside a body are doubled because the body itself is a quoted value here.

-- MAKE_JAN: weight made minus weight ordered for an order, in kg (above 0 = over-produced).
--   The order is every MK_ROLL_ORDER row with the given company, PO, worksheet serial and name
--   number, on any machine; when a sample number is given, only its rows of that sample and
--   body division. (The board passes the sample key from the shift's schedule, so an order
--   without a schedule arrives with an empty sample key and is taken whole.)
--   Made: the booked WEIGHT of all rolls of those rows, every job date and shift (a roll
--   belongs to the order row with its machine and ORD_SERL = SERL), read from the per-order
--   totals in KT_ORDER_MADE that the roll table's triggers keep (in grams, so the
--   sum is exact).
--   Ordered: for sample orders the sample requests of their sample number, body division and
--   name number (SMP_REQ.ORDER_KG); otherwise the worksheet item's MK_WS_PATTERN.ORDER_KG;
--   0 when neither exists.
INSERT INTO KT_ROUTINE (NAME, KIND, PARAMS, BODY) VALUES ('MAKE_JAN', 'FUNCTION',
'@COM_CODE,@PO_NO,@WS_SERL,@NAME_NO,@SMP_NO,@BODY_GUBUN',
'SELECT ROUND(
  IFNULL((SELECT SUM(MJ_M.MADE_G) / 1000.0
            FROM MK_ROLL_ORDER MJ_R
            JOIN KT_ORDER_MADE MJ_M ON MJ_M.MACH_CODE = MJ_R.MACH_CODE AND MJ_M.ORD_SERL = MJ_R.SERL
           WHERE MJ_R.COM_CODE = @COM_CODE AND MJ_R.PO_NO = @PO_NO
             AND MJ_R.WS_SERL = @WS_SERL AND MJ_R.NAME_NO = @NAME_NO
             AND (IFNULL(@SMP_NO, '''') = ''''
                  OR (MJ_R.SMP_NO = @SMP_NO AND IFNULL(MJ_R.BODY_GUBUN, '''') = IFNULL(@BODY_GUBUN, ''''))))
  , 0)
  - COALESCE(
      (SELECT SUM(MJ_G.ORDER_KG)
         FROM SMP_REQ MJ_G
        WHERE MJ_G.SERL = @NAME_NO
          AND EXISTS (SELECT 1 FROM MK_ROLL_ORDER MJ_S
                       WHERE MJ_S.COM_CODE = @COM_CODE AND MJ_S.PO_NO = @PO_NO
                         AND MJ_S.WS_SERL = @WS_SERL AND MJ_S.NAME_NO = @NAME_NO
                         AND MJ_S.SMP_NO = MJ_G.SMP_NO AND MJ_S.BODY_GUBUN = MJ_G.BODY_GUBUN
                         AND (IFNULL(@SMP_NO, '''') = ''''
                              OR (MJ_S.SMP_NO = @SMP_NO AND MJ_S.BODY_GUBUN = IFNULL(@BODY_GUBUN, ''''))))),
      (SELECT MJ_P.ORDER_KG
         FROM MK_WS_PATTERN MJ_P
        WHERE MJ_P.COM_CODE = @COM_CODE AND MJ_P.PO_NO = @PO_NO
          AND MJ_P.WS_SERL = @WS_SERL AND MJ_P.NAME_NO = @NAME_NO),
      0)
, 2)');

-- CHK_LOT_NO_PASS_COM_MULTI: lot numbers (column 0) and pass companies (column 1) of an order.
--   Lots of the company, PO, worksheet serial and name number; for a sample order (sample number
--   given) only the lots of that sample and body division. A lot registered after the job date
--   is not offered yet; a lot without a date always is, after the dated ones. Oldest lot first.
INSERT INTO KT_ROUTINE (NAME, KIND, PARAMS, BODY) VALUES ('CHK_LOT_NO_PASS_COM_MULTI', 'PROCEDURE',
'@COM_CODE,@PO_NO,@WS_SERL,@NAME_NO,@JOB_DATE,@SMP_NO,@BODY_GUBUN',
'SELECT LK_L.LOT_NO, IFNULL(LK_L.PASS_COM, '''') AS PASS_COM
   FROM MK_LOT LK_L
  WHERE LK_L.COM_CODE = @COM_CODE AND LK_L.PO_NO = @PO_NO
    AND LK_L.WS_SERL = @WS_SERL AND LK_L.NAME_NO = @NAME_NO
    AND (IFNULL(LK_L.LOT_DATE, '''') = '''' OR IFNULL(@JOB_DATE, '''') = ''''
         OR LK_L.LOT_DATE <= REPLACE(@JOB_DATE, ''-'', ''/''))
    AND (IFNULL(@SMP_NO, '''') = ''''
         OR (LK_L.SMP_NO = @SMP_NO AND LK_L.BODY_GUBUN = IFNULL(@BODY_GUBUN, '''')))
  ORDER BY LK_L.LOT_DATE IS NULL OR LK_L.LOT_DATE = '''', LK_L.LOT_DATE, LK_L.LOT_NO');

-- FJFQ0107_4: progress of styles per customer, style and fabric item for an inquiry date.
--   Arguments in call order: inquiry date ('YYYY/MM/DD'), customer code, textile group code,
--   progress (-1 or 0 all, 1 in production by the date, 2 not yet in production by the date,
--   3 on hold; styles on hold count only under 3), PO number, buyer code, a spare, needle count
--   (0 = all), five spares. Empty codes do not filter.
--   One row per worksheet item (MK_WS_PATTERN): ordered kg, kg shipped on the date, kg shipped up
--   to and including the date, remaining = ordered - shipped to date. Sorted by customer name and
--   code, style, PO and fabric item so that each group's rows are adjacent.
--   Both shipment sums come from one grouped pass over the covering shipment index: over every
--   shipment when no customer is asked for, over that customer's alone when one is (only one of
--   the two branches has rows; the other's condition is false before any row is read).
INSERT INTO KT_ROUTINE (NAME, KIND, PARAMS, BODY) VALUES ('FJFQ0107_4', 'PROCEDURE',
'@NOW_DATE,@COM_CODE,@TG_CODE,@GUBUN,@PO_NO,@BUY_CODE,@SPARE_7,@CHIM_CNT,@SPARE_9,@SPARE_10,@SPARE_11,@SPARE_12,@SPARE_13',
'SELECT PQ_P.COM_CODE,
        IFNULL(PQ_F.SNAME, '''') AS CUST_NAME,
        IFNULL(PQ_B.BUY_NAME, '''') AS BUY_NAME,
        PQ_S.STYLE_NO,
        PQ_W.WS_NAME,
        PQ_W.WS_CHASU,
        IFNULL(PQ_W.DELI_DATE, '''') AS DELI_DATE,
        PQ_P.NAME_NO,
        IFNULL(PQ_P.GUBUN_NAME, '''') AS GUBUN_NAME,
        IFNULL(PQ_P.ORDER_KG, 0.0) AS ORDER_KG,
        IFNULL(PQ_H.DAY_KG, 0.0) AS DAY_KG,
        IFNULL(PQ_H.TOT_KG, 0.0) AS TOT_KG,
        ROUND(IFNULL(PQ_P.ORDER_KG, 0) - IFNULL(PQ_H.TOT_KG, 0), 2) AS JAN_KG,
        IFNULL(PQ_O.SNAME, '''') AS OUT_NAME,
        IFNULL(PQ_W.REMARK, '''') AS REMARK,
        IFNULL(PQ_W.SUB_COM, '''') AS SUB_COM,
        IFNULL(PQ_W.OUT_COM, '''') AS OUT_COM,
        PQ_W.CHIM_SU,
        PQ_P.PO_NO,
        PQ_P.WS_SERL
   FROM MK_WS_PATTERN PQ_P
   JOIN MK_WORKSHEET PQ_W
     ON PQ_W.PO_NO = PQ_P.PO_NO AND PQ_W.COM_CODE = PQ_P.COM_CODE AND PQ_W.WS_SERL = PQ_P.WS_SERL
   JOIN MK_JSTYLE PQ_S ON PQ_S.PO_NO = PQ_P.PO_NO AND PQ_S.COM_CODE = PQ_P.COM_CODE
   LEFT JOIN TSL15 PQ_F ON PQ_F.CODE = PQ_P.COM_CODE
   LEFT JOIN MK_BUYER PQ_B ON PQ_B.BUY_CODE = PQ_W.BUY_CODE
   LEFT JOIN TSL15 PQ_O ON PQ_O.CODE = PQ_W.OUT_COM
   LEFT JOIN (SELECT COM_CODE, PO_NO, WS_SERL, NAME_NO,
                     SUM(CASE WHEN OUT_DATE = REPLACE(@NOW_DATE, ''-'', ''/'') THEN OUT_KG ELSE 0 END) AS DAY_KG,
                     SUM(OUT_KG) AS TOT_KG
                FROM MK_SHIPMENT
               WHERE OUT_DATE <= REPLACE(@NOW_DATE, ''-'', ''/'') AND IFNULL(@COM_CODE, '''') = ''''
               GROUP BY COM_CODE, PO_NO, WS_SERL, NAME_NO
              UNION ALL
              SELECT COM_CODE, PO_NO, WS_SERL, NAME_NO,
                     SUM(CASE WHEN OUT_DATE = REPLACE(@NOW_DATE, ''-'', ''/'') THEN OUT_KG ELSE 0 END),
                     SUM(OUT_KG)
                FROM MK_SHIPMENT
               WHERE OUT_DATE <= REPLACE(@NOW_DATE, ''-'', ''/'') AND IFNULL(@COM_CODE, '''') <> ''''
                 AND COM_CODE = @COM_CODE
               GROUP BY COM_CODE, PO_NO, WS_SERL, NAME_NO) PQ_H
     ON PQ_H.COM_CODE = PQ_P.COM_CODE AND PQ_H.PO_NO = PQ_P.PO_NO
    AND PQ_H.WS_SERL = PQ_P.WS_SERL AND PQ_H.NAME_NO = PQ_P.NAME_NO
  WHERE (IFNULL(@COM_CODE, '''') = '''' OR PQ_P.COM_CODE = @COM_CODE)
    AND (IFNULL(@TG_CODE, '''') = '''' OR PQ_W.TG_CODE = @TG_CODE)
    AND (IFNULL(@PO_NO, '''') = '''' OR PQ_P.PO_NO = @PO_NO)
    AND (IFNULL(@BUY_CODE, '''') = '''' OR PQ_W.BUY_CODE = @BUY_CODE)
    AND (IFNULL(CAST(@CHIM_CNT AS INTEGER), 0) = 0 OR PQ_W.CHIM_SU = CAST(@CHIM_CNT AS INTEGER))
    AND CASE IFNULL(CAST(@GUBUN AS INTEGER), -1)
          WHEN 1 THEN IFNULL(PQ_S.HOLD_YN, ''N'') <> ''Y'' AND PQ_S.IS_MAKE = ''Y''
                      AND (IFNULL(PQ_S.MAKE_DATE, '''') = '''' OR PQ_S.MAKE_DATE <= REPLACE(@NOW_DATE, ''-'', ''/''))
          WHEN 2 THEN IFNULL(PQ_S.HOLD_YN, ''N'') <> ''Y''
                      AND (IFNULL(PQ_S.IS_MAKE, ''N'') <> ''Y''
                           OR (IFNULL(PQ_S.MAKE_DATE, '''') <> '''' AND PQ_S.MAKE_DATE > REPLACE(@NOW_DATE, ''-'', ''/'')))
          WHEN 3 THEN IFNULL(PQ_S.HOLD_YN, ''N'') = ''Y''
          ELSE 1
        END
  ORDER BY IFNULL(PQ_F.SNAME, ''''), PQ_P.COM_CODE, PQ_S.STYLE_NO, PQ_P.PO_NO,
           PQ_W.WS_NAME, PQ_P.WS_SERL, PQ_W.WS_CHASU, PQ_W.DELI_DATE, PQ_P.NAME_NO');
