// args: --set ADatabase=periodA.db;periodB.db --set PeriodFrom=01/01/2025 --set PeriodTo=31/12/2025 --statements 1001,9999 --out .
// exit: 1
// stderr: 9999: no such account
// A month end from the command line: the statement of each listed account
// for the period, the same page the print button writes; a key that names no
// account is a failure.
