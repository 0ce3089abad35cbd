{"uid":"100001","uhash":"5f2b9c0e7a41d3c86b10"}
