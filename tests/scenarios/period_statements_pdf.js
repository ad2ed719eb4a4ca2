// args: --set ADatabase=periodA.db;periodB.db --set PeriodFrom=01/01/2025 --set PeriodTo=31/12/2025 --statements 9999,1001,6001 --pdf --out .
// exit: 1
// stderr: 9999: no such account
// The same as PDF files; an account that is missing does not stop the ones
// after it, and the line count leaves out the opening rows.
