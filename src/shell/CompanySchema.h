#pragma once
// What a company database made from an older template lacks and the program relies on, added
// when the company is opened. Each statement leaves a current database as it is. A database that
// cannot take them (read only, locked by another program) works as before, only slower, so a
// failure here is not shown.
class DataSource;

void UpgradeCompanyDatabase(DataSource& db);
