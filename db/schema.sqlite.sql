-- Production database, SQLite.
-- The database file is attached as schema dbo to an in-memory main database,
-- so every table is created as dbo.<Name>. Date-times are ISO-8601 text
-- ('yyyy-MM-dd HH:mm:ss', declared DATETIME so they read back as text);
-- floats are 8-byte REAL; identities are INTEGER PRIMARY KEY AUTOINCREMENT.
-- Codes are VARCHAR, not fixed-width CHAR: blank-padded codes would not match
-- the same code held in a VARCHAR column of another table.
-- Indexes of an attached database are named dbo.<Index> and take the bare
-- table name.

-- Users and rights ----------------------------------------------------------

CREATE TABLE dbo.Role (
    RoleID          INTEGER PRIMARY KEY AUTOINCREMENT,
    RoleDescription VARCHAR(50)
);

CREATE TABLE dbo.User (
    UserName VARCHAR(60) NOT NULL PRIMARY KEY,
    Password VARCHAR(10),
    RoleID   INTEGER
);

-- No key: rows are matched by their values. Two rows may name the same area
-- (the later one wins at login) and the fifth standard row has an empty area.
CREATE TABLE dbo.ProductionAuthority (
    UserName   VARCHAR(25),
    ScreenName VARCHAR(50),
    Authority  VARCHAR(50),
    Visible    BLOB
);
CREATE INDEX dbo.IX_ProductionAuthority_UserName ON ProductionAuthority (UserName);

-- One row; the next work order and feedback record numbers.
CREATE TABLE dbo.NumberCounter (
    ProductionWorkOrderID     INTEGER,
    ProductionLaborFeedbackID INTEGER
);

-- Work orders ---------------------------------------------------------------

CREATE TABLE dbo.ProductionWorkOrderType (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    WorkOrderType VARCHAR(50)
);

CREATE TABLE dbo.ProductionWorkOrder (
    RecordID        INTEGER NOT NULL PRIMARY KEY,
    WorkOrderNo     INTEGER,
    SalesOrderID    INTEGER,
    LotNo           VARCHAR(20),
    WorkOrderTypeID INTEGER,
    StockCode       VARCHAR(25),
    Quantity        REAL,
    RoutingCode     VARCHAR(10),
    BOMCode         VARCHAR(10),
    Priority        VARCHAR(20),
    Status          VARCHAR(20),
    ScheduledDate   DATETIME,
    DepartmentNo    VARCHAR(10),
    StartDate       DATETIME,
    EndDate         DATETIME,
    Instructions    TEXT
);
CREATE INDEX dbo.IX_ProductionWorkOrder_WorkOrderNo ON ProductionWorkOrder (WorkOrderNo);

-- One line per position of the routing.
CREATE TABLE dbo.ProductionWorkOrderRouting (
    WorkOrderID    INTEGER NOT NULL,
    OrderNo        INTEGER NOT NULL,
    OperationCode  VARCHAR(20) NOT NULL,
    Quantity       REAL,
    ScheduledStart DATETIME,
    ScheduledEnd   DATETIME,
    WorkCenterCode VARCHAR(10),
    MachineCode    VARCHAR(15),
    Note           TEXT,
    Yield          REAL,
    PRIMARY KEY (WorkOrderID, OrderNo)
);

-- One line per component issued to the work order.
CREATE TABLE dbo.ProductionWorkOrderPickingList (
    WorkOrderID INTEGER NOT NULL,
    StockCode   VARCHAR(25) NOT NULL,
    Required    REAL,
    Requested   REAL,
    UnitCode    VARCHAR(10),
    Notes       VARCHAR(50),
    PRIMARY KEY (WorkOrderID, StockCode)
);

-- Labor feedback ------------------------------------------------------------

CREATE TABLE dbo.ProductionLaborFeedbackType (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    FeedbackType VARCHAR(50)
);

CREATE TABLE dbo.ProductionLaborFeedback (
    RecordID       INTEGER NOT NULL PRIMARY KEY,
    ReceiptNo      INTEGER,
    WorkOrderNo    INTEGER,
    StockCode      VARCHAR(25),
    OperationCode  VARCHAR(10),
    EmployeeCode   VARCHAR(20),
    WorkCenterCode VARCHAR(10),
    MachineCode    VARCHAR(10),
    FeedbackTypeID SMALLINT,
    Shift          VARCHAR(10),
    StartTime      DATETIME,
    EndTime        DATETIME,
    Quantity       REAL,
    Notes          TEXT,
    Downtimes      REAL,
    Rate           REAL
);
CREATE INDEX dbo.IX_ProductionLaborFeedback_WorkOrderNo ON ProductionLaborFeedback (WorkOrderNo);
CREATE INDEX dbo.IX_ProductionLaborFeedback_StartTime ON ProductionLaborFeedback (StartTime);

-- The three detail lists have no key of their own: a row is known only by its
-- feedback record and its values (two identical moves are legitimate entries).
CREATE TABLE dbo.ProductionLaborFeedbackMove (
    RecordID        INTEGER NOT NULL,
    MoveDate        DATETIME NOT NULL,
    StockCode       VARCHAR(25) NOT NULL,
    Quantity        REAL,
    TransactionType VARCHAR(25),
    WorkCenterCode  VARCHAR(10),
    ReceiptNo       INTEGER NOT NULL,
    Explanation     VARCHAR(100)
);
CREATE INDEX dbo.IX_ProductionLaborFeedbackMove_RecordID ON ProductionLaborFeedbackMove (RecordID);

CREATE TABLE dbo.ProductionLaborFeedbackDefect (
    RecordID   INTEGER NOT NULL,
    StockCode  VARCHAR(25) NOT NULL,
    DefectCode VARCHAR(10) NOT NULL,
    Type       VARCHAR(50),
    Quantity   REAL
);
CREATE INDEX dbo.IX_ProductionLaborFeedbackDefect_RecordID ON ProductionLaborFeedbackDefect (RecordID);

CREATE TABLE dbo.ProductionLaborFeedbackDowntime (
    RecordID      INTEGER NOT NULL,
    BreakdownCode VARCHAR(10) NOT NULL,
    DownTime      DATETIME NOT NULL,
    Startup       DATETIME,
    Explanation   VARCHAR(100)
);
CREATE INDEX dbo.IX_ProductionLaborFeedbackDowntime_RecordID ON ProductionLaborFeedbackDowntime (RecordID);

CREATE TABLE dbo.InspectionDefect (
    FailureCode        VARCHAR(10) NOT NULL PRIMARY KEY,
    FailureDescription VARCHAR(150)
);

CREATE TABLE dbo.ProductionBreakdown (
    BreakdownCode VARCHAR(10) NOT NULL PRIMARY KEY,
    BreakdownName VARCHAR(100)
);

-- The titles: one row, no key.
CREATE TABLE dbo.ProductionLaborFeedbackFlexibleFieldLabel (
    Field1  VARCHAR(20),
    Field2  VARCHAR(20),
    Field3  VARCHAR(20),
    Field4  VARCHAR(20),
    Field5  VARCHAR(20),
    Field6  VARCHAR(20),
    Field7  VARCHAR(20),
    Field8  VARCHAR(20),
    Field9  VARCHAR(20),
    Field10 VARCHAR(20),
    Field11 VARCHAR(20),
    Field12 VARCHAR(20)
);

-- The values: at most one row per feedback record.
CREATE TABLE dbo.ProductionLaborFeedbackFlexible (
    RecordID INTEGER NOT NULL PRIMARY KEY,
    Field1   VARCHAR(80),
    Field2   VARCHAR(80),
    Field3   VARCHAR(80),
    Field4   VARCHAR(80),
    Field5   VARCHAR(80),
    Field6   VARCHAR(80),
    Field7   VARCHAR(80),
    Field8   VARCHAR(80),
    Field9   VARCHAR(80),
    Field10  VARCHAR(80),
    Field11  VARCHAR(80),
    Field12  VARCHAR(80)
);

-- Parts and the standard bill of materials ------------------------------------

CREATE TABLE dbo.InventoryUnitOfMeasurement (
    UnitCode VARCHAR(10) NOT NULL PRIMARY KEY,
    UnitName VARCHAR(100)
);

CREATE TABLE dbo.Inventory (
    StockCode             VARCHAR(25) NOT NULL PRIMARY KEY,
    InventoryName         VARCHAR(100),
    UnitCode              VARCHAR(10) NOT NULL,
    InventoryTypeID       SMALLINT,
    PartCode              VARCHAR(25),
    DepartmentCode        VARCHAR(10),
    EconomicOrderQuantity REAL,
    Status                VARCHAR(10),
    ABC                   VARCHAR(1),
    Notes                 TEXT,
    Active                BOOLEAN,
    BOMTypeID             SMALLINT,
    BOMNotes              TEXT,
    LeadTime              REAL
);

-- One row per direct component of a part.
CREATE TABLE dbo.InventoryComponent (
    StockCode          VARCHAR(25) NOT NULL,
    ComponentStockCode VARCHAR(25) NOT NULL,
    Quantity           REAL,
    UnitCode           VARCHAR(10),
    PRIMARY KEY (StockCode, ComponentStockCode)
);

-- One row per operation sequence number of a part.
CREATE TABLE dbo.InventoryOperation (
    StockCode               VARCHAR(25) NOT NULL,
    [Order]                 INTEGER NOT NULL,
    PreviousOperationNeeded INTEGER,
    ArriveTime              REAL,
    OperationCode           VARCHAR(10),
    WorkCenterCode          VARCHAR(10),
    SetupTime               REAL,
    StandardTime            REAL,
    Overlap                 REAL,
    Note                    TEXT,
    ResourceGroupCode       VARCHAR(10),
    PRIMARY KEY (StockCode, [Order])
);

-- Standard operations ---------------------------------------------------------

CREATE TABLE dbo.ProductionOperationType (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    OperationType VARCHAR(50)
);

CREATE TABLE dbo.ProductionStandardOperation (
    StandardOperationCode VARCHAR(10) NOT NULL PRIMARY KEY,
    StandardOperationName VARCHAR(100),
    TypeID                SMALLINT,
    Notes                 TEXT
);

CREATE TABLE dbo.ProductionStandardOperationInstruction (
    StandardOperationCode VARCHAR(10) NOT NULL,
    [Order]               INTEGER NOT NULL,
    Instruction           VARCHAR(200),
    PRIMARY KEY (StandardOperationCode, [Order])
);

-- Routing plans -----------------------------------------------------------------

CREATE TABLE dbo.ProductionRoutingType (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    RoutingType VARCHAR(50)
);

CREATE TABLE dbo.ProductionRoutingPlan (
    RoutingCode        VARCHAR(10) NOT NULL PRIMARY KEY,
    RoutingDescription VARCHAR(100),
    RoutingTypeID      INTEGER,
    Instructions       TEXT
);

CREATE TABLE dbo.ProductionRoutingPlanOperation (
    RoutingCode    VARCHAR(10) NOT NULL,
    [Order]        INTEGER NOT NULL,
    OperationCode  VARCHAR(10) NOT NULL,
    WorkCenterCode VARCHAR(10),
    MachineGroup   INTEGER,
    Setuptime      REAL,
    Yield          REAL,
    PRIMARY KEY (RoutingCode, [Order])
);

-- Custom bills of material ------------------------------------------------------

CREATE TABLE dbo.ProductionBOMType (
    ID      INTEGER PRIMARY KEY AUTOINCREMENT,
    BOMType VARCHAR(50)
);

CREATE TABLE dbo.ProductionBOM (
    BOMCode        VARCHAR(10) NOT NULL PRIMARY KEY,
    BOMDescription VARCHAR(100),
    StockCode      VARCHAR(25)
);

-- A node is identified by its number within its BOM.
CREATE TABLE dbo.ProductionBOMDetail (
    BOMCode            VARCHAR(10) NOT NULL,
    ID                 INTEGER NOT NULL,
    PARENT             INTEGER,
    StockCode          VARCHAR(25),
    InventoryName      VARCHAR(100),
    ParentStockCode    VARCHAR(25),
    NAME               VARCHAR(200),
    [Order]            INTEGER,
    Level              INTEGER,
    Quantity           REAL,
    UnitCode           VARCHAR(10),
    UnitName           VARCHAR(50),
    QuantityExploded   REAL,
    LeadTime           REAL,
    LeadTimeCumulative REAL,
    CDATE              DATETIME,
    CBY                VARCHAR(100),
    WIDTH              INTEGER,
    HEIGHT             INTEGER,
    TYPE               VARCHAR(20),
    COLOR              INTEGER,
    IMAGE              INTEGER,
    IMAGEALIGN         VARCHAR(20),
    ALIGN              VARCHAR(20),
    PRIMARY KEY (BOMCode, ID)
);

-- Resources ---------------------------------------------------------------------

CREATE TABLE dbo.ProductionCapacityResourceGroup (
    ResourceGroupCode        VARCHAR(10) NOT NULL PRIMARY KEY,
    ResourceGroupDescription VARCHAR(100)
);

CREATE TABLE dbo.ProductionWorkCenter (
    WorkCenterCode VARCHAR(10) NOT NULL PRIMARY KEY,
    WorkCenterName VARCHAR(100),
    Explanations   TEXT
);

CREATE TABLE dbo.EquipmentType (
    TypeCode VARCHAR(10) NOT NULL PRIMARY KEY,
    TypeName VARCHAR(100)
);

CREATE TABLE dbo.MaintenanceLocation (
    LocationCode VARCHAR(10) NOT NULL PRIMARY KEY,
    LocationName VARCHAR(150)
);

CREATE TABLE dbo.Equipment (
    EquipmentCode     VARCHAR(15) NOT NULL PRIMARY KEY,
    Description       VARCHAR(150),
    EquipmentTypeCode VARCHAR(10),
    GroupCode         VARCHAR(10),
    Status            VARCHAR(15),
    ManufaturerCode   VARCHAR(10),
    DepartmentCode    VARCHAR(10),
    LocationCode      VARCHAR(10),
    WarrantyStartDate DATETIME,
    WarrantyEndDate   DATETIME,
    WarrantyCost      REAL,
    WarrantyCoverage  TEXT,
    Model             VARCHAR(50),
    ModelYear         SMALLINT,
    SerialNo          VARCHAR(50),
    PurchaseDate      DATETIME,
    PurchaseAmount    REAL,
    Vendor            VARCHAR(50),
    ModelNotes        TEXT,
    GeneralNotes      TEXT,
    ResourceGroupCode VARCHAR(10),
    WorkCenterCode    VARCHAR(10)
);

-- One picture per machine.
CREATE TABLE dbo.EquipmentPicture (
    EquipmentCode VARCHAR(15) NOT NULL PRIMARY KEY,
    Picture       BLOB
);

-- Maintenance records kept by the maintenance programs of the shared database;
-- this program only removes a machine's rows when the machine is deleted, so
-- only EquipmentCode is relied upon. The other columns are a plausible minimum.
CREATE TABLE dbo.EquipmentMaintenancePlan (
    EquipmentCode VARCHAR(15) NOT NULL,
    PlanCode      VARCHAR(10) NOT NULL,
    Description   VARCHAR(100),
    IntervalDays  INTEGER,
    NextDueDate   DATETIME,
    PRIMARY KEY (EquipmentCode, PlanCode)
);

CREATE TABLE dbo.EquipmentCalibration (
    EquipmentCode   VARCHAR(15) NOT NULL,
    CalibrationDate DATETIME NOT NULL,
    Result          VARCHAR(50),
    NextDueDate     DATETIME,
    PRIMARY KEY (EquipmentCode, CalibrationDate)
);

CREATE TABLE dbo.EquipmentFlexible (
    EquipmentCode VARCHAR(15) NOT NULL PRIMARY KEY,
    Field1        VARCHAR(80),
    Field2        VARCHAR(80),
    Field3        VARCHAR(80),
    Field4        VARCHAR(80)
);

-- Departments and employees -------------------------------------------------------

CREATE TABLE dbo.Department (
    DepartmentNo   VARCHAR(10) NOT NULL PRIMARY KEY,
    DepartmentName VARCHAR(100),
    Explanations   TEXT
);

CREATE TABLE dbo.EmployeePositionTree (
    ID           INTEGER NOT NULL PRIMARY KEY,
    PositionName VARCHAR(100)
);

CREATE TABLE dbo.Employee (
    EmployeeNo        VARCHAR(20) NOT NULL PRIMARY KEY,
    FullName          VARCHAR(80),
    HireStartDate     DATETIME,
    HireEndDate       DATETIME,
    CurrentPositionID INTEGER,
    DepartmentCode    VARCHAR(10)
);
