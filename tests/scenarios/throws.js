// exit: 1
// stderr: נכשל בכוונה
// stderr: throws.js:5
print("before");
throw new Error("נכשל בכוונה");
