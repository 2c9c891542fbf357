-- The settings database "db2.mdb": the user's preferences, the recent-file list and start-up flags,
-- the product-series catalogue and the scratch tables of four reports. One file for every job; the
-- program only changes fields in place and refills the scratch tables. The LeadConfiguration rows are
-- kept in db2_leadconfiguration.sql, which the build runs after this file.
--
-- Declared types are read by the data layer: TEXT, DOUBLE, SINGLE, LONG, INTEGER, YESNO (0 / -1).
-- Tables without a key keep their rows in the order written.

-- The file's mark and schema version. Raise the version with every change of a table or column below:
-- a settings database of a lower version gets the missing tables (with their rows here) and the missing
-- columns (with their DEFAULT, else Null) at start-up; a file of a higher version is refused. A column
-- added later declares the DEFAULT that the user's existing row should get.
PRAGMA application_id = 1146508116; -- "DVST"
PRAGMA user_version = 1;

-- One row: recent files (newest first; Null = empty slot), the add-anchor sound switch, the first-run
-- flag and the switch that offers the user helix configuration. The row is the defaults: a fresh
-- installation shows the first-run disclaimer and offers the user helix configuration; the add-anchor
-- sound starts off and the recent-file list empty.
CREATE TABLE Settings (
    lastopenedfile1 TEXT,
    lastopenedfile2 TEXT,
    lastopenedfile3 TEXT,
    lastopenedfile4 TEXT,
    soundeffects    YESNO DEFAULT 0,
    VIRGINPROGRAM   YESNO DEFAULT -1,
    userconfig      YESNO DEFAULT -1
);
INSERT INTO Settings DEFAULT VALUES;

-- One row of preferences. Every field holds a value: the program never writes Null here and its
-- readers do not guard against one, so every field has a default (a field added later too, so that an
-- older file's row gets it). The row is the defaults: US units, a light grey background (224, 224, 224),
-- colour graphs, the untitled job ready to use, the result table and the soil grids shown, and every
-- toolbar button shown.
CREATE TABLE user (
    username             TEXT  DEFAULT '',
    units                TEXT  DEFAULT 'English',  -- "Metric" or "English": the unit system given to new jobs
    FormBackColor        LONG  DEFAULT 14737632,   -- red, green, blue in the low three bytes (red lowest)
    printmultigraphcolor YESNO DEFAULT -1,
    ShowNewWorksheet     YESNO DEFAULT -1,
    displaystate         TEXT  DEFAULT 'ALL',      -- "ALL", "TABLE", "SOIL" or "NONE"
    showinfoicon         YESNO DEFAULT -1,
    showprinticon        YESNO DEFAULT -1,
    showzoomicon         YESNO DEFAULT -1,
    showcompressicon     YESNO DEFAULT -1,
    showtensionicon      YESNO DEFAULT -1,
    showtiebackicon      YESNO DEFAULT -1,
    showsoilnailicon     YESNO DEFAULT -1,
    showfamilyicon       YESNO DEFAULT -1,
    showprofileicon      YESNO DEFAULT -1,
    showrunicon          YESNO DEFAULT -1,
    showtableicon        YESNO DEFAULT -1,
    showshotgunicon      YESNO DEFAULT -1,
    showfilenewicon      YESNO DEFAULT -1,
    showopenicon         YESNO DEFAULT -1,
    showsaveicon         YESNO DEFAULT -1,
    showsaveasicon       YESNO DEFAULT -1,
    showpreviewicon      YESNO DEFAULT -1,
    showfrictionicon     YESNO DEFAULT -1,
    showuserloadicon     YESNO DEFAULT -1,
    showcustomicon       YESNO DEFAULT -1
);
INSERT INTO user DEFAULT VALUES;

-- The product series. A row's position (from 0) is the series index stored with every anchor, so the
-- order of these rows is part of the file's format. Square-shaft names keep their blank; round-shaft
-- names are written without it. The two prices are relative weights per foot of shaft and per
-- 80-inch shaft length, used only by the user-load cost figure.
CREATE TABLE AnchorFamily (
    selection  TEXT,
    PriceFoot  DOUBLE,
    PriceUpset DOUBLE
);

-- The length prices (PriceFoot, PriceUpset) are set beside the lead configurations, in
-- db2_leadconfiguration.sql, so that every price of the catalogue is kept in one place.
INSERT INTO AnchorFamily (selection) VALUES ('WJ 1');
INSERT INTO AnchorFamily (selection) VALUES ('WJ 4');
INSERT INTO AnchorFamily (selection) VALUES ('WJ 5');
INSERT INTO AnchorFamily (selection) VALUES ('WJ 6');
INSERT INTO AnchorFamily (selection) VALUES ('WJ 7');
INSERT INTO AnchorFamily (selection) VALUES ('KV');
INSERT INTO AnchorFamily (selection) VALUES ('PX');
INSERT INTO AnchorFamily (selection) VALUES ('WJ 2');
INSERT INTO AnchorFamily (selection) VALUES ('WJ 3');
INSERT INTO AnchorFamily (selection) VALUES ('ZQ2.1');
INSERT INTO AnchorFamily (selection) VALUES ('ZQ1.1');
INSERT INTO AnchorFamily (selection) VALUES ('ZQ1.3');
INSERT INTO AnchorFamily (selection) VALUES ('ZQ1.2');
INSERT INTO AnchorFamily (selection) VALUES ('ZQ3.1');

-- The stock lead (helix) configurations: per key (menulevel: helix count, then configuration number)
-- one header row (caption in Selection, prices) directly followed by its helix rows (Selection Null,
-- platenumber 1 nearest the tip, distance from the tip and diameter in inches). One price column per
-- series, in series-index order; Null or 0 means the configuration is not offered for that series.
CREATE TABLE LeadConfiguration (
    Selection       TEXT,
    menulevel       TEXT,
    platenumber     INTEGER,
    platefromend    DOUBLE,
    platewidth      DOUBLE,
    PriceHelixWJ1   DOUBLE,
    PriceHelixWJ4   DOUBLE,
    PriceHelixWJ5   DOUBLE,
    PriceHelixWJ6   DOUBLE,
    PriceHelixWJ7   DOUBLE,
    PriceHelixKV    DOUBLE,
    PriceHelixPX    DOUBLE,
    PriceHelixWJ2   DOUBLE,
    PriceHelixWJ3   DOUBLE,
    PriceHelixZQ21  DOUBLE,
    PriceHelixZQ11  DOUBLE,
    PriceHelixZQ13  DOUBLE,
    PriceHelixZQ12  DOUBLE,
    PriceHelixZQ31  DOUBLE,
    SelectionMetric TEXT
);

-- Scratch rows of the user-load search grid: one per trial length. The capacity columns are addressed
-- by position: bearing capacity of the j-th configuration at position 1 + j, the same truncated at the
-- helix strength at position 26 + j.
CREATE TABLE report2 (
    anchorlength TEXT,
    tipdepth     TEXT,
    capacity01  TEXT,
    capacity02  TEXT,
    capacity03  TEXT,
    capacity04  TEXT,
    capacity05  TEXT,
    capacity06  TEXT,
    capacity07  TEXT,
    capacity08  TEXT,
    capacity09  TEXT,
    capacity10  TEXT,
    capacity11  TEXT,
    capacity12  TEXT,
    capacity13  TEXT,
    capacity14  TEXT,
    capacity15  TEXT,
    capacity16  TEXT,
    capacity17  TEXT,
    capacity18  TEXT,
    capacity19  TEXT,
    capacity20  TEXT,
    capacity21  TEXT,
    capacity22  TEXT,
    capacity23  TEXT,
    capacity24  TEXT,
    capacity25  TEXT,
    capacityu01 TEXT,
    capacityu02 TEXT,
    capacityu03 TEXT,
    capacityu04 TEXT,
    capacityu05 TEXT,
    capacityu06 TEXT,
    capacityu07 TEXT,
    capacityu08 TEXT,
    capacityu09 TEXT,
    capacityu10 TEXT,
    capacityu11 TEXT,
    capacityu12 TEXT,
    capacityu13 TEXT,
    capacityu14 TEXT,
    capacityu15 TEXT,
    capacityu16 TEXT,
    capacityu17 TEXT,
    capacityu18 TEXT,
    capacityu19 TEXT,
    capacityu20 TEXT,
    capacityu21 TEXT,
    capacityu22 TEXT,
    capacityu23 TEXT,
    capacityu24 TEXT,
    capacityu25 TEXT
);

-- Rows of the user-load report, written by position: up to five printed configurations at positions
-- 2 to 6 and their truncated capacities at 8 to 12. Position 7 is never written.
CREATE TABLE report2a (
    anchorlength TEXT,
    tipdepth     TEXT,
    capacity01   TEXT,
    capacity02   TEXT,
    capacity03   TEXT,
    capacity04   TEXT,
    capacity05   TEXT,
    spare        TEXT,
    capacityu01  TEXT,
    capacityu02  TEXT,
    capacityu03  TEXT,
    capacityu04  TEXT,
    capacityu05  TEXT
);

-- Friction detail of the last friction calculation: one row per shaft segment, top down, numbers
-- stored as text.
CREATE TABLE report3 (
    colb TEXT,
    colc TEXT,
    cold TEXT,
    cole TEXT,
    colf TEXT,
    colg TEXT,
    colh TEXT,
    coli TEXT,
    colj TEXT,
    colk TEXT,
    coll TEXT,
    colm TEXT
);

-- Trial rows of the shotgun analysis, in the order written: per angle a separator, a header and one
-- row per trial length.
CREATE TABLE report4 (
    cola TEXT,
    colb TEXT,
    colc TEXT,
    cold TEXT,
    cole TEXT,
    colf TEXT,
    colg TEXT,
    colh TEXT,
    colI TEXT,
    colJ TEXT,
    colK TEXT,
    colL TEXT,
    colM TEXT,
    colN TEXT,
    colO TEXT,
    colP TEXT,
    colQ TEXT,
    colR TEXT
);
