-- Tables of a SQL Server database shared by the workstations.
CREATE TABLE tb_SchemaVersion (Version int NOT NULL);
CREATE TABLE tb_ReceiptMain (
  ID int IDENTITY(1,1) PRIMARY KEY,
  ReceiptNO nvarchar(100) NOT NULL,
  ReceiptDate datetime,
  PayUnit nvarchar(1000),
  PayType nvarchar(1000),
  Accountant nvarchar(1000),
  Payee nvarchar(1000),
  TotalMoney numeric(18,2),
  TotalMoneyBig nvarchar(200),
  Remark nvarchar(4000),
  CreateUser nvarchar(200)
);
CREATE UNIQUE INDEX ux_ReceiptMain_ReceiptNO ON tb_ReceiptMain (ReceiptNO);
CREATE INDEX ix_ReceiptMain_ReceiptDate ON tb_ReceiptMain (ReceiptDate);
CREATE TABLE tb_ReceiptDetail (
  ID int IDENTITY(1,1) PRIMARY KEY,
  [index] int,
  ReceiptNO nvarchar(100) NOT NULL,
  Product nvarchar(800),
  ProUnit nvarchar(1000),
  Price numeric(18,2),
  Num numeric(18,2),
  SubTotal numeric(18,2),
  Remark nvarchar(4000),
  Money1 nvarchar(2), Money2 nvarchar(2), Money3 nvarchar(2), Money4 nvarchar(2), Money5 nvarchar(2),
  Money6 nvarchar(2), Money7 nvarchar(2), Money8 nvarchar(2), Money9 nvarchar(2)
);
CREATE INDEX ix_ReceiptDetail_ReceiptNO ON tb_ReceiptDetail (ReceiptNO);
CREATE TABLE tb_PrintSetting (
  id int PRIMARY KEY,
  Logo nvarchar(1000),
  ReceiptTitle nvarchar(1000),
  RightRemark nvarchar(1000),
  BottomRemark nvarchar(4000)
);
CREATE TABLE tb_Product (
  ID int IDENTITY(1,1) PRIMARY KEY,
  Code nvarchar(200),
  Name nvarchar(800),
  Unit nvarchar(1000),
  Price numeric(18,4),
  Remark nvarchar(1000)
);
CREATE INDEX ix_Product_Name ON tb_Product (Name);
CREATE INDEX ix_Product_Code ON tb_Product (Code);
CREATE TABLE tb_ProductUnit (ID int IDENTITY(1,1) PRIMARY KEY, Name nvarchar(1000));
CREATE TABLE tb_PayUnit (ID int IDENTITY(1,1) PRIMARY KEY, Name nvarchar(1000));
CREATE TABLE tb_PayType (ID int IDENTITY(1,1) PRIMARY KEY, Name nvarchar(1000));
CREATE TABLE tb_Accountant (ID int IDENTITY(1,1) PRIMARY KEY, Name nvarchar(1000));
CREATE TABLE tb_Payee (ID int IDENTITY(1,1) PRIMARY KEY, Name nvarchar(1000));
CREATE TABLE tb_Remark (ID int IDENTITY(1,1) PRIMARY KEY, Name nvarchar(1000));
CREATE TABLE tb_User (
  ID int IDENTITY(1,1) PRIMARY KEY,
  UserName nvarchar(200),
  RealName nvarchar(200),
  PWD nvarchar(32),
  Power nvarchar(20),
  Status nvarchar(20)
);
CREATE INDEX ix_User_UserName ON tb_User (UserName);
