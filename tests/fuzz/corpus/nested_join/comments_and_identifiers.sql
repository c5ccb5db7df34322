SELECT "JOIN" FROM a JOIN b JOIN c ON "x" -- ON
 ON /* JOIN */ a = b