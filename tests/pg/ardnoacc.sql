-- A company database without the accounts table.
DROP TABLE Accounts;
