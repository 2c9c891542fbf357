-- The job template "db1.mdb": every table of a job with every column, and the fixed rows.
-- Every job file is a copy of this file; no code creates a table, a column or a fixed row, except when a
-- job file of an earlier version is brought forward to this text on open (src/data/schema.cpp).
--
-- Declared types are read by the data layer: TEXT, DOUBLE, SINGLE, LONG, INTEGER, YESNO (0 / -1).
-- Row order: a declared primary key, else an index whose name ends in "_keyorder", else insertion order.
-- Tables whose columns are written by position (Plates, report1, shotgun) keep their column order here.

-- The file's mark and schema version. Raise the version with every change of a table or column below:
-- a job file of a lower version gets the missing tables (with their rows here) and the missing columns
-- (with their DEFAULT, else Null) when it is opened; a file of a higher version is refused. A column
-- added later declares the DEFAULT that the rows of older files should get.
PRAGMA application_id = 1146505794; -- "DVJB"
PRAGMA user_version = 1;

-- The one job record: project texts, unit system, application type, water table and the shown extents.
-- Length fields are in the job's units (metres when units is metric, feet otherwise).
CREATE TABLE JobInfo (
    JobName              TEXT,
    JobNumber            TEXT,
    BoringNo             TEXT,
    Comment              TEXT,
    StartDate            TEXT,
    Contact              TEXT,
    Email                TEXT,
    Street1              TEXT,
    Street2              TEXT,
    City                 TEXT,
    State                TEXT,
    Zip                  TEXT,
    Country              TEXT,
    units                TEXT,
    anchortype           TEXT,
    watertable           TEXT,    -- depth as text, or "None"
    overburdencorrection TEXT,    -- critical depth as text, or "None"
    noloadzone           DOUBLE,
    depthshown           DOUBLE,
    horizontalshown      DOUBLE,  -- twips
    programnote          TEXT,    -- close protocol: "EXIT REQUESTED", "STAY" or " "
    SoilNailWallHeight   DOUBLE,
    SoilNailSpacing      DOUBLE,
    SoilNailDistance     DOUBLE,
    SoilNailLength       DOUBLE,
    SoilNailInstallAngle DOUBLE
);

-- An English tension job with no water table and no overburden correction; a new job overwrites
-- units, anchortype, watertable, depthshown and horizontalshown anyway. The soil-nail wall fields
-- stay empty until the wall dialog is used.
INSERT INTO JobInfo (units, anchortype, watertable, overburdencorrection, noloadzone, depthshown,
                     horizontalshown, programnote)
VALUES ('English', 'tension', 'None', 'None', 0, 75, 6396, ' ');

-- Eight anchor slots, numbered 1 to 8 and kept in that order: a slot's row position and its number are
-- the same slot everywhere. A slot whose extensionlength is 0 is free.
-- Series (anchorfamily), helix count and configuration (leadconfiguration, leadconfigurex), the user
-- helices and the shaft sections mean "absent" while Null, so the template leaves them Null.
CREATE TABLE Anchors (
    anchornumber      INTEGER NOT NULL,
    datumdepth        DOUBLE,
    datumx            DOUBLE,
    installangle      DOUBLE,
    extensionlength   DOUBLE,
    anchorfamily      INTEGER,
    leadconfiguration INTEGER,
    leadconfigurex    INTEGER,
    cpwidth1          DOUBLE,
    cpwidth2          DOUBLE,
    cpwidth3          DOUBLE,
    cpwidth4          DOUBLE,
    cpwidth5          DOUBLE,
    cpwidth6          DOUBLE,
    cpdistance1       DOUBLE,
    cpdistance2       DOUBLE,
    cpdistance3       DOUBLE,
    cpdistance4       DOUBLE,
    cpdistance5       DOUBLE,
    cpdistance6       DOUBLE,
    discwidth1        DOUBLE,
    discwidth2        DOUBLE,
    discwidth3        DOUBLE,
    discwidth4        DOUBLE,
    discdistance1     DOUBLE,
    discdistance2     DOUBLE,
    discdistance3     DOUBLE,
    discdistance4     DOUBLE,
    platethickness    INTEGER,  -- 0 = 3/8 in, 1 = 1/2 in
    plategrade        INTEGER,  -- 0 = 50 ksi, 1 = 80 ksi
    method            TEXT,     -- "0" Alpha, "1" Gouvenot, "2" US Navy, "3" User Defined
    calculate         TEXT,     -- "0" bearing only, "1" friction only, "2" both
    frictionmaterial  TEXT      -- "CONCRETE" or "STEEL"
);
CREATE UNIQUE INDEX Anchors_keyorder ON Anchors (anchornumber);

-- Slot 1 holds the default first anchor of an English job (a new job rewrites its length and angle);
-- slots 2 to 8 are free. Material, method and mode hold what the configuration dialog would store for
-- an anchor that has none, so that every reader sees the same values.
INSERT INTO Anchors (anchornumber, datumdepth, datumx, installangle, extensionlength,
                     platethickness, plategrade, method, calculate, frictionmaterial)
VALUES (1, 0, 0, 90, 10, 0, 0, '1', '0', 'CONCRETE'),
       (2, 0, 0, 90, 0, 0, 0, '1', '0', 'CONCRETE'),
       (3, 0, 0, 90, 0, 0, 0, '1', '0', 'CONCRETE'),
       (4, 0, 0, 90, 0, 0, 0, '1', '0', 'CONCRETE'),
       (5, 0, 0, 90, 0, 0, 0, '1', '0', 'CONCRETE'),
       (6, 0, 0, 90, 0, 0, 0, '1', '0', 'CONCRETE'),
       (7, 0, 0, 90, 0, 0, 0, '1', '0', 'CONCRETE'),
       (8, 0, 0, 90, 0, 0, 0, '1', '0', 'CONCRETE');

-- One row per soil layer, read in ascending order of its top depth. The depth is a number so that the
-- order is numeric (a text order would put 10 before 5); two layers at one depth must stay storable so
-- that the soil check can report them. The other values are texts of numbers as typed (Nc may hold a
-- single blank). Physical order matters: the summary report reads columns 0 to 5, 8, 10 and 11.
CREATE TABLE SoilLayers (
    depth       DOUBLE,
    soiltype    TEXT,
    c           TEXT,
    phi         TEXT,
    N           TEXT,
    gamma       TEXT,
    GammaCalc   TEXT,
    qu          TEXT,
    NC          TEXT,
    PICTUREFILE TEXT,
    NQ          TEXT,
    adhesion    TEXT
);
CREATE INDEX SoilLayers_keyorder ON SoilLayers (depth);

-- The result table of the last calculation: formatted text only, read back in the order written.
-- The summary report copies positions 0 to 9 into report1, so both tables carry the same ten names in
-- the same order.
CREATE TABLE Plates (
    anchornumber TEXT,
    platedepth   TEXT,
    qh           TEXT,
    qt           TEXT,
    trunkedqt    TEXT,
    insttorque   TEXT,
    family       TEXT,
    "group"      TEXT,
    bcf          TEXT,
    underline    TEXT
);

-- Ground-surface profile and failure-surface points: x and y as texts of numbers, read in the order of
-- the text key xsort (x is field 0, y field 1).
CREATE TABLE Profiles (
    x     TEXT,
    y     TEXT,
    xsort TEXT
);
CREATE INDEX Profiles_keyorder ON Profiles (xsort);

CREATE TABLE Faults (
    x     TEXT,
    y     TEXT,
    xsort TEXT
);
CREATE INDEX Faults_keyorder ON Faults (xsort);

-- Six trial copies of the current anchor for the shotgun graph, addressed by position 0 to 5. The copy
-- is made column by column by position, so the columns are those of Anchors in the same order. No key:
-- every row may carry the same anchornumber.
CREATE TABLE shotgun (
    anchornumber      INTEGER,
    datumdepth        DOUBLE,
    datumx            DOUBLE,
    installangle      DOUBLE,
    extensionlength   DOUBLE,
    anchorfamily      INTEGER,
    leadconfiguration INTEGER,
    leadconfigurex    INTEGER,
    cpwidth1          DOUBLE,
    cpwidth2          DOUBLE,
    cpwidth3          DOUBLE,
    cpwidth4          DOUBLE,
    cpwidth5          DOUBLE,
    cpwidth6          DOUBLE,
    cpdistance1       DOUBLE,
    cpdistance2       DOUBLE,
    cpdistance3       DOUBLE,
    cpdistance4       DOUBLE,
    cpdistance5       DOUBLE,
    cpdistance6       DOUBLE,
    discwidth1        DOUBLE,
    discwidth2        DOUBLE,
    discwidth3        DOUBLE,
    discwidth4        DOUBLE,
    discdistance1     DOUBLE,
    discdistance2     DOUBLE,
    discdistance3     DOUBLE,
    discdistance4     DOUBLE,
    platethickness    INTEGER,
    plategrade        INTEGER,
    method            TEXT,
    calculate         TEXT,
    frictionmaterial  TEXT
);

-- An angle of 0 marks a blank trial, so a fresh job has six blank trials.
INSERT INTO shotgun (installangle, extensionlength)
VALUES (0, 0), (0, 0), (0, 0), (0, 0), (0, 0), (0, 0);

-- The summary report table: text lines of a printed page, written by position, read by name, in the
-- order written. Positions 0 to 9 are those of Plates.
CREATE TABLE report1 (
    anchornumber TEXT,
    platedepth   TEXT,
    qh           TEXT,
    qt           TEXT,
    trunkedQT    TEXT,
    insttorque   TEXT,
    family       TEXT,
    "group"      TEXT,
    bcf          TEXT,
    underline    TEXT,
    n            TEXT,
    nq           TEXT
);
