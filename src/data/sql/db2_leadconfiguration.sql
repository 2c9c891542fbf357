-- The stock lead configurations of the product catalogue (table LeadConfiguration), and the two
-- length prices of every product series (AnchorFamily). Runs after db2.sql, which creates both tables
-- and inserts the fourteen series rows.
--
-- How the list is made, so that the next configuration can be added the same way:
--
-- Rows and keys
--   * menulevel is two digits without blanks: the helix count n (1 to 6), then the configuration
--     number k, counted from 1 within the count without gaps; at most 8 configurations per count
--     (the configuration dialog has eight options).
--   * Each configuration is one header row (captions and prices; platenumber Null) directly followed
--     by its n helix rows (Selection, SelectionMetric and every price Null; platenumber 1, nearest the
--     tip, upward). The table has no key and no "_keyorder" index, so every reader gets the rows in the
--     order they are inserted here: keep each block together and in this order. The helix rows carry
--     no price because the helix-count check of the configuration dialog reads the price of every row.
--
-- Helices
--   * Diameters are the stock sizes the capacity engine knows: 6, 8, 10, 12, 14 and 16 in.
--   * Diameters never shrink away from the tip: a tapered layout has its smallest helix at the tip,
--     which cuts the path the larger helices above it follow.
--   * Helix 1 sits 6 in from the tip, as the first helix of a user configuration does.
--   * Each further helix sits three diameters of the helix below it above that helix, the usual
--     spacing for helices that bear individually (the same rule the user configuration applies).
--   * The layouts: one helix of each stock size; tapered pairs; the four tapered three-helix leads
--     6-8-10, 8-10-12, 10-12-14 and 12-14-16 and a uniform 12-12-12; four, five and six helices are
--     those tapered leads with one, two or three extension helices of the lead's top size.
--
-- Captions
--   * Selection: the diameters from the tip up, each with an inch mark, joined by "-" (8"-10"-12").
--   * SelectionMetric: the same diameters as the engine's millimetre sizes 152, 203, 254, 305, 356 and
--     406, joined by "-" and followed by " mm" (203-254-305 mm).
--
-- Shaft classes: what a series can carry, and its price weight f
--     series               rated torque  helices   f      PriceFoot  PriceUpset
--     WJ 2                  4000 ft-lb   6-14 in   0.85   3.4        17
--     ZQ1.1                 4500 ft-lb   6-14 in   0.90   3.6        18
--     WJ 1, WJ 3, ZQ1.2     5500 ft-lb   6-14 in   1.00   4          20
--     WJ 4                  7000 ft-lb   8-16 in   1.15   4.6        23
--     ZQ1.3                 7500 ft-lb   8-16 in   1.20   4.8        24
--     WJ 5                 11000 ft-lb   8-16 in   1.45   5.8        29
--     ZQ2.1                13000 ft-lb   8-16 in   1.60   6.4        32
--     WJ 6                 16000 ft-lb  10-16 in   1.85   7.4        37
--     WJ 7, ZQ3.1          23000 ft-lb  10-16 in   2.30   9.2        46
--     KV, PX               no rating     8-16 in   1.15   4.6        23
--   A small shaft cannot turn a 16 in helix into the ground, and a 6 or 8 in helix leaves too
--   narrow a plate around a large shaft to bear (large shafts start at 10 in, the 6 in helix is for
--   the small shafts alone). KV and PX have no torque rating; they are priced as the 7000 ft-lb class
--   so that an anchor filed under them can still be configured.
--
-- Prices (relative weights, whole numbers)
--   * A configuration is offered for a series (price above 0) exactly when every one of its helices
--     lies within the series' helix range; otherwise its price there is 0.
--   * Price = f x (40 + the sum of its helix weights), rounded to a whole number, where 40 stands for
--     the lead shaft with its tip and the helix weights are
--         6 in: 20   8 in: 24   10 in: 29   12 in: 35   14 in: 42   16 in: 50.
--     A price therefore grows with each helix added, with each helix made larger and with the shaft.
--   * PriceFoot = 4 x f per foot of shaft, PriceUpset = 20 x f per 80-inch shaft length.
--   * A series may price at most 22 configurations: the user-load window lists at most 23 and puts
--     its buttons in the first row it leaves free.


-- One helix

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('6"', '152 mm', '11',
      60,    0,    0,    0,    0,    0,    0,   51,   60,    0,   54,    0,   60,    0);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('11', 1,   6,  6);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('8"', '203 mm', '12',
      64,   74,   93,    0,    0,   74,   74,   54,   64,  102,   58,   77,   64,    0);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('12', 1,   6,  8);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('10"', '254 mm', '13',
      69,   79,  100,  128,  159,   79,   79,   59,   69,  110,   62,   83,   69,  159);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('13', 1,   6, 10);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('12"', '305 mm', '14',
      75,   86,  109,  139,  173,   86,   86,   64,   75,  120,   68,   90,   75,  173);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('14', 1,   6, 12);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('14"', '356 mm', '15',
      82,   94,  119,  152,  189,   94,   94,   70,   82,  131,   74,   98,   82,  189);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('15', 1,   6, 14);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('16"', '406 mm', '16',
       0,  103,  131,  167,  207,  103,  103,    0,    0,  144,    0,  108,    0,  207);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('16', 1,   6, 16);

-- Two helices

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('6"-8"', '152-203 mm', '21',
      84,    0,    0,    0,    0,    0,    0,   71,   84,    0,   76,    0,   84,    0);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('21', 1,   6,  6),
    ('21', 2,  24,  8);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('8"-10"', '203-254 mm', '22',
      93,  107,  135,    0,    0,  107,  107,   79,   93,  149,   84,  112,   93,    0);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('22', 1,   6,  8),
    ('22', 2,  30, 10);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('10"-12"', '254-305 mm', '23',
     104,  120,  151,  192,  239,  120,  120,   88,  104,  166,   94,  125,  104,  239);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('23', 1,   6, 10),
    ('23', 2,  36, 12);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('12"-14"', '305-356 mm', '24',
     117,  135,  170,  216,  269,  135,  135,   99,  117,  187,  105,  140,  117,  269);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('24', 1,   6, 12),
    ('24', 2,  42, 14);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('14"-16"', '356-406 mm', '25',
       0,  152,  191,  244,  304,  152,  152,    0,    0,  211,    0,  158,    0,  304);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('25', 1,   6, 14),
    ('25', 2,  48, 16);

-- Three helices

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('6"-8"-10"', '152-203-254 mm', '31',
     113,    0,    0,    0,    0,    0,    0,   96,  113,    0,  102,    0,  113,    0);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('31', 1,   6,  6),
    ('31', 2,  24,  8),
    ('31', 3,  48, 10);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('8"-10"-12"', '203-254-305 mm', '32',
     128,  147,  186,    0,    0,  147,  147,  109,  128,  205,  115,  154,  128,    0);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('32', 1,   6,  8),
    ('32', 2,  30, 10),
    ('32', 3,  60, 12);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('10"-12"-14"', '254-305-356 mm', '33',
     146,  168,  212,  270,  336,  168,  168,  124,  146,  234,  131,  175,  146,  336);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('33', 1,   6, 10),
    ('33', 2,  36, 12),
    ('33', 3,  72, 14);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('12"-14"-16"', '305-356-406 mm', '34',
       0,  192,  242,  309,  384,  192,  192,    0,    0,  267,    0,  200,    0,  384);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('34', 1,   6, 12),
    ('34', 2,  42, 14),
    ('34', 3,  84, 16);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('12"-12"-12"', '305-305-305 mm', '35',
     145,  167,  210,  268,  334,  167,  167,  123,  145,  232,  131,  174,  145,  334);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('35', 1,   6, 12),
    ('35', 2,  42, 12),
    ('35', 3,  78, 12);

-- Four helices

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('6"-8"-10"-10"', '152-203-254-254 mm', '41',
     142,    0,    0,    0,    0,    0,    0,  121,  142,    0,  128,    0,  142,    0);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('41', 1,   6,  6),
    ('41', 2,  24,  8),
    ('41', 3,  48, 10),
    ('41', 4,  78, 10);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('8"-10"-12"-12"', '203-254-305-305 mm', '42',
     163,  187,  236,    0,    0,  187,  187,  139,  163,  261,  147,  196,  163,    0);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('42', 1,   6,  8),
    ('42', 2,  30, 10),
    ('42', 3,  60, 12),
    ('42', 4,  96, 12);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('10"-12"-14"-14"', '254-305-356-356 mm', '43',
     188,  216,  273,  348,  432,  216,  216,  160,  188,  301,  169,  226,  188,  432);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('43', 1,   6, 10),
    ('43', 2,  36, 12),
    ('43', 3,  72, 14),
    ('43', 4, 114, 14);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('12"-14"-16"-16"', '305-356-406-406 mm', '44',
       0,  250,  315,  401,  499,  250,  250,    0,    0,  347,    0,  260,    0,  499);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('44', 1,   6, 12),
    ('44', 2,  42, 14),
    ('44', 3,  84, 16),
    ('44', 4, 132, 16);

-- Five helices

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('6"-8"-10"-10"-10"', '152-203-254-254-254 mm', '51',
     171,    0,    0,    0,    0,    0,    0,  145,  171,    0,  154,    0,  171,    0);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('51', 1,   6,  6),
    ('51', 2,  24,  8),
    ('51', 3,  48, 10),
    ('51', 4,  78, 10),
    ('51', 5, 108, 10);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('8"-10"-12"-12"-12"', '203-254-305-305-305 mm', '52',
     198,  228,  287,    0,    0,  228,  228,  168,  198,  317,  178,  238,  198,    0);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('52', 1,   6,  8),
    ('52', 2,  30, 10),
    ('52', 3,  60, 12),
    ('52', 4,  96, 12),
    ('52', 5, 132, 12);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('10"-12"-14"-14"-14"', '254-305-356-356-356 mm', '53',
     230,  265,  334,  426,  529,  265,  265,  196,  230,  368,  207,  276,  230,  529);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('53', 1,   6, 10),
    ('53', 2,  36, 12),
    ('53', 3,  72, 14),
    ('53', 4, 114, 14),
    ('53', 5, 156, 14);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('12"-14"-16"-16"-16"', '305-356-406-406-406 mm', '54',
       0,  307,  387,  494,  614,  307,  307,    0,    0,  427,    0,  320,    0,  614);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('54', 1,   6, 12),
    ('54', 2,  42, 14),
    ('54', 3,  84, 16),
    ('54', 4, 132, 16),
    ('54', 5, 180, 16);

-- Six helices

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('6"-8"-10"-10"-10"-10"', '152-203-254-254-254-254 mm', '61',
     200,    0,    0,    0,    0,    0,    0,  170,  200,    0,  180,    0,  200,    0);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('61', 1,   6,  6),
    ('61', 2,  24,  8),
    ('61', 3,  48, 10),
    ('61', 4,  78, 10),
    ('61', 5, 108, 10),
    ('61', 6, 138, 10);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('8"-10"-12"-12"-12"-12"', '203-254-305-305-305-305 mm', '62',
     233,  268,  338,    0,    0,  268,  268,  198,  233,  373,  210,  280,  233,    0);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('62', 1,   6,  8),
    ('62', 2,  30, 10),
    ('62', 3,  60, 12),
    ('62', 4,  96, 12),
    ('62', 5, 132, 12),
    ('62', 6, 168, 12);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('10"-12"-14"-14"-14"-14"', '254-305-356-356-356-356 mm', '63',
     272,  313,  394,  503,  626,  313,  313,  231,  272,  435,  245,  326,  272,  626);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('63', 1,   6, 10),
    ('63', 2,  36, 12),
    ('63', 3,  72, 14),
    ('63', 4, 114, 14),
    ('63', 5, 156, 14),
    ('63', 6, 198, 14);

INSERT INTO LeadConfiguration (Selection, SelectionMetric, menulevel,
    PriceHelixWJ1, PriceHelixWJ4, PriceHelixWJ5, PriceHelixWJ6, PriceHelixWJ7, PriceHelixKV, PriceHelixPX, PriceHelixWJ2, PriceHelixWJ3, PriceHelixZQ21, PriceHelixZQ11, PriceHelixZQ13, PriceHelixZQ12, PriceHelixZQ31)
VALUES ('12"-14"-16"-16"-16"-16"', '305-356-406-406-406-406 mm', '64',
       0,  365,  460,  586,  729,  365,  365,    0,    0,  507,    0,  380,    0,  729);
INSERT INTO LeadConfiguration (menulevel, platenumber, platefromend, platewidth) VALUES
    ('64', 1,   6, 12),
    ('64', 2,  42, 14),
    ('64', 3,  84, 16),
    ('64', 4, 132, 16),
    ('64', 5, 180, 16),
    ('64', 6, 228, 16);


-- Prices per foot of shaft and per 80-inch shaft length, by the same shaft classes.
UPDATE AnchorFamily SET PriceFoot = 4, PriceUpset = 20 WHERE selection = 'WJ 1';
UPDATE AnchorFamily SET PriceFoot = 4.6, PriceUpset = 23 WHERE selection = 'WJ 4';
UPDATE AnchorFamily SET PriceFoot = 5.8, PriceUpset = 29 WHERE selection = 'WJ 5';
UPDATE AnchorFamily SET PriceFoot = 7.4, PriceUpset = 37 WHERE selection = 'WJ 6';
UPDATE AnchorFamily SET PriceFoot = 9.2, PriceUpset = 46 WHERE selection = 'WJ 7';
UPDATE AnchorFamily SET PriceFoot = 4.6, PriceUpset = 23 WHERE selection = 'KV';
UPDATE AnchorFamily SET PriceFoot = 4.6, PriceUpset = 23 WHERE selection = 'PX';
UPDATE AnchorFamily SET PriceFoot = 3.4, PriceUpset = 17 WHERE selection = 'WJ 2';
UPDATE AnchorFamily SET PriceFoot = 4, PriceUpset = 20 WHERE selection = 'WJ 3';
UPDATE AnchorFamily SET PriceFoot = 6.4, PriceUpset = 32 WHERE selection = 'ZQ2.1';
UPDATE AnchorFamily SET PriceFoot = 3.6, PriceUpset = 18 WHERE selection = 'ZQ1.1';
UPDATE AnchorFamily SET PriceFoot = 4.8, PriceUpset = 24 WHERE selection = 'ZQ1.3';
UPDATE AnchorFamily SET PriceFoot = 4, PriceUpset = 20 WHERE selection = 'ZQ1.2';
UPDATE AnchorFamily SET PriceFoot = 9.2, PriceUpset = 46 WHERE selection = 'ZQ3.1';
